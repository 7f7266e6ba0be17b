#include "win/ui/ProgramCommandLine.h"

#include <shellapi.h>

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

std::vector<Text> ProgramArguments() {
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<Text> arguments;
  if (split == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(FromWide(split[i]));
  LocalFree(split);
  return arguments;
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
  const std::vector<Text> arguments = ProgramArguments();
  ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (parsed.value.runPath) parsed.value.runPath = FullPath(*parsed.value.runPath);
  return parsed;
}

ProgramInstanceLock::ProgramInstanceLock()
    : mutex_(CreateMutexW(nullptr, FALSE,
                          ToWide(ProgramInstanceName(FromWide(ProgramFolder()))).c_str())),
      heldByAnother_(GetLastError() == ERROR_ALREADY_EXISTS) {}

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
