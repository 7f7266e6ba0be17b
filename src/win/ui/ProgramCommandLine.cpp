#include "win/ui/ProgramCommandLine.h"

#include <optional>
#include <vector>

#include "core/editing/EditingTexts.h"
#include "core/settings/StartUpSettings.h"
#include "core/ui/InterfaceLanguageFiles.h"
#include "core/unattended/ProgramInstance.h"
#include "core/unattended/QuietMessageBoxes.h"
#include "core/unattended/UnattendedTexts.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"
#include "win/ui/QuietLog.h"
#include "win/ui/StoredSettings.h"
#include "win/ui/Win32MessageBoxes.h"

namespace kv::win {
namespace {

// "C:\x", "C:/x" and "\\server\x" name their folder whole; anything else
// ("job", "..\job", "\job", "C:job") depends on where the program was
// started from.
bool WholePath(const Text& path) {
  const auto separator = [](char16_t c) { return c == u'\\' || c == u'/'; };
  if (path.size() >= 2 && separator(path[0]) && separator(path[1])) return true;
  return path.size() >= 3 && path[1] == u':' && separator(path[2]);
}

Text WorkingFolder() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  const DWORD length = GetCurrentDirectoryW(size, folder.data());
  folder.resize(length < size ? length : 0);
  return FromWide(folder);
}

Text FullPath(const Text& path) {
  const std::wstring wide = ToWide(path);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return FromWide(full);
}

constexpr char16_t kMainWindowNotCreated[] = u"主窗口创建失败。";

// Before the main window exists: the interface language it will choose.
TextLookup SavedInterfaceLanguage() {
  StoredSettings stored;
  const LanguageFiles languages(stored.Files(), stored.Paths().ProgramFolder());
  try {
    return languages.Load(SavedLanguageIndex(stored.Access(), stored.Paths().ProgramSettings(),
                                             [&](int i) { return languages.Exists(i); }));
  } catch (const SettingsFolderError&) {
    return languages.Load(0);
  }
}

void Say(bool quiet, const TextLookup& lookup, TextView text) {
  const Text caption = Translated(lookup, editing_texts::kCaption);
  if (quiet) {
    Win32LogFile log(QuietLogPath());
    QuietMessageBoxes(log, lookup).ShowInformation(caption, text);
  } else {
    Win32MessageBoxes(nullptr).ShowInformation(caption, text);
  }
}

}  // namespace

ParsedCommandLine ReadProgramCommandLine() {
  ParsedCommandLine parsed = ParseWholeCommandLine(FromWide(GetCommandLineW()));
  if (std::optional<Text>& path = parsed.value.runPath) {
    if (!WholePath(*path)) parsed.value.relativeTo = WorkingFolder();
    path = FullPath(*path);
  }
  return parsed;
}

// The folder as the file system names it: the final path of a handle on it
// resolves 8.3 names, subst and mapped drives and junctions. Upper-cased by
// the system's own table, which knows more than ASCII (the file system
// compares names that way). A folder that cannot be opened keeps the name
// it was given.
Text FinalFolderName(const std::wstring& folder) {
  std::wstring path = folder;
  const KernelHandle handle(CreateFileW(
      folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (handle) {
    const DWORD flags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    const DWORD size = GetFinalPathNameByHandleW(handle.get(), nullptr, 0, flags);
    std::wstring final(size, L'\0');
    const DWORD length =
        size == 0 ? 0 : GetFinalPathNameByHandleW(handle.get(), final.data(), size, flags);
    if (length > 0 && length < size) path = final.substr(0, length);
  }
  const int length = static_cast<int>(path.size());
  const int upperLength = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(),
                                        length, nullptr, 0, nullptr, nullptr, 0);
  if (upperLength > 0) {
    std::wstring upper(static_cast<std::size_t>(upperLength), L'\0');
    if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, path.c_str(), length, upper.data(),
                      upperLength, nullptr, nullptr, 0) == upperLength) {
      path = std::move(upper);
    }
  }
  return FromWide(path);
}

// "Access denied" is a name another Korvane holds with rights this one
// lacks (an elevated one): held, not free.
ProgramInstanceLock::ProgramInstanceLock()
    : mutex_(CreateMutexW(nullptr, FALSE,
                          ToWide(ProgramInstanceName(FinalFolderName(ProgramFolder()))).c_str())) {
  const DWORD error = GetLastError();
  heldByAnother_ = error == ERROR_ALREADY_EXISTS || (!mutex_ && error == ERROR_ACCESS_DENIED);
}

std::optional<ExitCode> AnswerBeforeWindow(const ParsedCommandLine& parsed,
                                           const ProgramInstanceLock& instance) {
  const CommandLine& value = parsed.value;
  const bool secondRun = value.Unattended() && instance.HeldByAnother();
  if (!parsed.error && !value.usage && !secondRun) return std::nullopt;
  const TextLookup lookup = SavedInterfaceLanguage();
  if (parsed.error) {
    Say(value.quiet, lookup, CommandLineErrorText(lookup, *parsed.error));
    return ExitCode::BadArguments;
  }
  if (value.usage) {
    Say(value.quiet, lookup, UsageText(lookup));
    return ExitCode::Stopped;
  }
  Say(value.quiet, lookup, Translated(lookup, unattended_texts::kAlreadyRunning));
  return ExitCode::AlreadyRunning;
}

ExitCode MainWindowNotCreated(const ParsedCommandLine& parsed) {
  Say(parsed.value.quiet, SavedInterfaceLanguage(), kMainWindowNotCreated);
  return ExitCode::ProgramFailure;
}

}  // namespace kv::win
