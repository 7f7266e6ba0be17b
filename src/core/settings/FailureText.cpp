#include "settings/FailureText.h"

#include <filesystem>
#include <new>

#include "settings/SettingsAccess.h"

namespace kv {
namespace {

Text Translate(const TextLookup& lookup, const TranslatableText& text) {
  return TranslatedOr(lookup, text.key, text.chinese);
}

// The system's own description follows the path it concerns.
Text FileFailureText(const std::filesystem::filesystem_error& error, const TextLookup& lookup) {
  Text text = Translate(lookup, kFileOperationFailed);
  const auto path = error.path1().u16string();
  if (!path.empty()) text += Text(path.begin(), path.end()) + u" ";
  return text + u"(" + FromUtf8(error.code().message()) + u")";
}

}  // namespace

Text FailureText(const std::exception_ptr& failure, const TextLookup& lookup) {
  try {
    std::rethrow_exception(failure);
  } catch (const SettingsFolderError& error) {
    return Translate(lookup, kFolderNotCreated) + error.Folder();
  } catch (const std::filesystem::filesystem_error& error) {
    return FileFailureText(error, lookup);
  } catch (const std::bad_alloc&) {
    return Translate(lookup, kOutOfMemory);
  } catch (const std::exception& error) {
    return Translate(lookup, kOperationFailed) + FromUtf8(error.what());
  } catch (...) {
    return Translate(lookup, kOperationFailed) + Translate(lookup, kUnknownFailure);
  }
}

}  // namespace kv
