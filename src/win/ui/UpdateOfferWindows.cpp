#include "win/ui/UpdateOfferWindows.h"

#include <shellapi.h>

#include <string>

#include "core/language/TextFill.h"
#include "korvane/Win32Handles.h"
#include "win/base/NestedLoops.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"
#include "win/ui/UpdateInfoWindow.h"

namespace kv::win {
namespace {

// Ours: what a run nobody watches writes in place of the update window and
// the browser.
constexpr TranslatableText kUpdateNotShown = {"QuietUpdateNotShown_lang",
                                              u"有新版本可用；无人值守运行时不显示更新窗口。"};
constexpr TranslatableText kDownloadNotOpened = {"QuietDownloadNotOpened_lang",
                                                 u"无人值守运行时不打开下载地址：{url}"};

}  // namespace

// Each request of the download is an exchange of its own: while the window
// merely stands open, the connection's keep-alive goes on.
bool UpdateOfferWindows::ShowUpdateWindow(TextView log) {
  if (parts_.logInstead) {
    parts_.logInstead(Translated(parts_.lookup, kUpdateNotShown));
    return false;
  }
  const std::string folder = parts_.clientHost.ToWireText(parts_.clientHost.ProgramFolder());
  return RunUpdateWindow(parts_.owner, log, parts_.captionSuffix, parts_.lookup, [&] {
    return StartUpdate(parts_.connection, *this, folder, parts_.lookup);
  });
}

// A program that is being ended opens nothing more.
void UpdateOfferWindows::OpenWebAddress(std::string_view address) {
  if (NestedLoop::EndWaiting()) return;
  if (parts_.logInstead) {
    const Text text = Translated(parts_.lookup, kDownloadNotOpened);
    return parts_.logInstead(FillIn(text, u"url", parts_.clientHost.FromWireText(address)));
  }
  const std::wstring wide = ToWide(parts_.clientHost.FromWireText(address));
  ShellExecuteW(parts_.owner, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The main window goes without its question; the loop ends with it.
void UpdateOfferWindows::EndProgram() { PostMessageW(parts_.owner, kEndProgramMessage, 0, 0); }

bool UpdateOfferWindows::FileExists(const std::string& path) {
  return parts_.files.FileExists(parts_.clientHost.FromWireText(path));
}

bool UpdateOfferWindows::WriteLines(const std::string& path,
                                    const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return parts_.clientHost.WriteFile(parts_.clientHost.FromWireText(path), text);
}

void UpdateOfferWindows::RemoveFile(const std::string& path) {
  parts_.clientHost.RemoveFile(parts_.clientHost.FromWireText(path));
}

bool UpdateOfferWindows::SaveFile(const std::string& path, const std::string& bytes) {
  return SaveUpdateFile(parts_.files, parts_.clientHost, path, bytes);
}

// "up.exe  " followed by the program's own file name, in the program folder.
std::int32_t UpdateOfferWindows::StartUpdater() {
  const std::wstring folder = ProgramFolder();
  wchar_t own[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, own, MAX_PATH);
  const std::wstring ownPath(own);
  std::wstring commandLine = L"up.exe  " + ownPath.substr(ownPath.find_last_of(L"\\/") + 1);
  const std::wstring updater = folder + L"up.exe";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(updater.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &process)) {
    return static_cast<std::int32_t>(GetLastError());
  }
  const KernelHandle thread(process.hThread);
  const KernelHandle started(process.hProcess);
  return 0;
}

}  // namespace kv::win
