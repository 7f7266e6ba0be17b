/*
 * Rethrows the stored exception so that the catch clauses pick out its type. Each clause builds
 * one line from a translated prefix and the failure's own detail: the folder, the path with the
 * system's message, or what().
 */
#include "core/settings/FailureText.h"

#include <filesystem>
#include <new>

#include "core/settings/SettingsAccess.h"

namespace kv {
namespace {

// The system's own description follows the path it concerns.
Text FileFailureText(const std::filesystem::filesystem_error& error, const TextLookup& lookup) {
  Text text = Translated(lookup, kFileOperationFailed);
  const auto path = error.path1().u16string();
  if (!path.empty()) text += Text(path.begin(), path.end()) + u" ";
  return text + u"(" + FromUtf8(error.code().message()) + u")";
}

}  // namespace

Text FailureText(const std::exception_ptr& failure, const TextLookup& lookup) {
  try {
    std::rethrow_exception(failure);
  } catch (const SettingsFolderError& error) {
    return Translated(lookup, kFolderNotCreated) + error.Folder();
  } catch (const std::filesystem::filesystem_error& error) {
    return FileFailureText(error, lookup);
  } catch (const std::bad_alloc&) {
    return Translated(lookup, kOutOfMemory);
  } catch (const std::exception& error) {
    return Translated(lookup, kOperationFailed) + FromUtf8(error.what());
  } catch (...) {
    return Translated(lookup, kOperationFailed) + Translated(lookup, kUnknownFailure);
  }
}

}  // namespace kv
