// Korvane's entry point: fixed number formats, common controls, the command
// line, the main window and the message loop.
#include <windows.h>

#include <exception>

#include "win/base/ExceptionBarrier.h"
#include "win/base/FixedFormats.h"
#include "win/ui/CommonControls.h"
#include "win/ui/MainWindow.h"
#include "win/ui/ProgramCommandLine.h"
#include "win/ui/ProgramFailureWords.h"

namespace {

int RunProgram(HINSTANCE instance, int showCommand) {
  kv::win::FixNumberFormats();
  kv::win::InitializeCommonControls();

  const kv::ParsedCommandLine parsed = kv::win::ReadProgramCommandLine();
  const kv::win::ProgramInstanceLock instanceLock;
  if (const auto code = kv::win::AnswerBeforeWindow(parsed, instanceLock)) {
    return kv::ExitCodeValue(*code);
  }
  kv::win::UnattendedRequest request{parsed.value};

  auto mainWindow = kv::win::MainWindow::Create(instance, &request);
  if (!mainWindow) return kv::ExitCodeValue(kv::win::MainWindowNotCreated(parsed));
  mainWindow->Show(request.commandLine.minimized ? SW_SHOWMINNOACTIVE : showCommand);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // The window's keyboard handling is ours too: what it throws is shown
    // and the message goes on to the system.
    const bool taken = kv::win::Guarded(mainWindow->hwnd(), false,
                                        [&] { return mainWindow->PreTranslateMessage(message); });
    if (taken) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  mainWindow.reset();  // its unattended run leaves the code it ended with
  if (request.commandLine.Unattended()) return kv::ExitCodeValue(request.exitCode);
  return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // Until the main window names its language, failures are worded in Chinese.
  const kv::win::FailureWordingScope chineseWording([](const std::exception_ptr& failure) {
    return kv::win::ProgramFailureWords(failure, kv::TextLookup());
  });
  return kv::win::Guarded(nullptr, 1, [&] { return RunProgram(instance, showCommand); });
}
