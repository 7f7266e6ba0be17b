// The end of the program asked for while one of its modal windows is open, on
// a GUI thread of its own: a window standing for the main window, and a part
// of it whose command opens the modal window and goes on once it returns (as
// the load's timer goes on after the update window). The end is asked for from
// inside the modal loop in each way the program knows: its own request (an
// unattended run's end), WM_CLOSE, the exit question answered over the modal
// window, and the end of the session (WM_QUERYENDSESSION, WM_ENDSESSION sent
// from another thread). Whatever the window, the modal window closes, the part
// finishes its command, nothing new opens, and only then does the window end;
// nothing reaches the part after its end.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Driver.h"
#include "ModalThread.h"
#include "WindowDriver.h"
#include "win/base/NestedLoops.h"
#include "win/base/WindowClass.h"
#include "win/ui/FileDialogs.h"
#include "win/ui/ScriptEditWindow.h"
#include "win/ui/UpdateInfoWindow.h"
#include "win/ui/main/ColourDialog.h"

namespace kv::win {
namespace {

constexpr wchar_t kProgramClass[] = L"KvEndTestProgram";
constexpr wchar_t kQuestionCaption[] = L"KvEndTestQuestion";
constexpr UINT kOpenMessage = WM_APP + 10;
constexpr UINT kEndMessage = WM_APP + 11;
constexpr UINT_PTR kAskTimer = 1;

enum class Modal { MessageBox, ScriptEditor, UpdateWindow, FileDialog, ColourDialog, PopupMenu };
enum class Way { Request, Close, Question, Session };

// What happened, in order. After the window's end the part is gone: anything
// that still reaches it is written down as such.
struct Events {
  std::vector<std::string> seen;
  bool ended = false;
  void Add(const std::string& event) { seen.push_back(ended ? "after the end: " + event : event); }
};

void OpenModal(Modal modal, HWND owner) {
  switch (modal) {
    case Modal::MessageBox:
      // Yes and No only: a box that no close or Esc ends.
      ShowMessageBox(owner, L"继续吗？", L"提示", MB_YESNO);
      return;
    case Modal::ScriptEditor:
      RunScriptEditor(owner, u"a line", TextLookup{});
      return;
    case Modal::UpdateWindow:
      RunUpdateWindow(owner, u"修正了找图", u"", TextLookup{}, [] { return false; });
      return;
    case Modal::FileDialog:
      ChooseFile(owner, FileDialog::Open, L"*.*\0*.*\0", L"C:\\");
      return;
    case Modal::ColourDialog:
      ColourDialog(owner).Pick(RGB(1, 2, 3));
      return;
    case Modal::PopupMenu: {
      const HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING, 1, L"item");
      ShowPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, 10, 10, owner);
      DestroyMenu(menu);
      return;
    }
  }
}

struct Program {
  Program(Modal shown, Way asked) : modal(shown), way(asked) {}

  HWND window = nullptr;
  Modal modal;
  Way way;
  Events events;
  std::thread session;   // the system's side of the end of the session
  std::thread answerer;  // the user's side of the exit question

  // As the main window asks for its end: at once when nothing is nested,
  // else once the nested loops have returned.
  void RequestEnd() {
    if (EndOnceLoopsReturn(window, kEndMessage)) PostMessageW(window, kEndMessage, 0, 0);
  }

  // The part's command: a modal window, then what it does with the answer.
  void Command() {
    events.Add("opens");
    SetTimer(window, kAskTimer, 300, nullptr);
    OpenModal(modal, window);
    events.Add("returned");
    // Going on after its window closed, the part may ask something more:
    // no box comes up once the end is waiting.
    const int answer = ShowMessageBox(window, L"还有吗？", L"提示", MB_YESNO);
    events.Add(answer == 0 ? "nothing more shown" : "another box shown");
    events.Add("done");
  }

  // From inside the modal loop, in the way of the case.
  void Ask() {
    events.Add(NestedLoop::Depth() > 0 ? "asked inside" : "asked outside");
    switch (way) {
      case Way::Request:
        return RequestEnd();
      case Way::Close:
        PostMessageW(window, WM_CLOSE, 0, 0);
        return;
      case Way::Question:
        answerer = std::thread([] {
          HWND box = nullptr;
          test::WaitUntil(
              [&] { return (box = FindWindowW(L"#32770", kQuestionCaption)) != nullptr; },
              std::chrono::seconds(10));
          if (box != nullptr) test::AnswerMessageBox(box, IDYES);
        });
        if (ShowMessageBox(window, L"真的要退出吗？", kQuestionCaption, MB_YESNO) == IDYES) {
          RequestEnd();
        }
        return;
      case Way::Session:
        session = std::thread([target = window] {
          DWORD_PTR agreed = 0;
          SendMessageTimeoutW(target, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &agreed);
          if (agreed != 0) {
            SendMessageTimeoutW(target, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, nullptr);
          }
        });
        return;
    }
  }

  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case kOpenMessage:
        Command();
        return 0;
      case WM_TIMER:
        KillTimer(window, kAskTimer);
        Ask();
        return 0;
      case WM_CLOSE:
        events.Add("WM_CLOSE");
        RequestEnd();
        return 0;
      case WM_ENDSESSION:
        events.Add("WM_ENDSESSION");
        if (wParam != FALSE) RequestEnd();
        return 0;
      case kEndMessage:
        if (!EndOnceLoopsReturn(window, kEndMessage)) return 0;
        events.Add("end");
        DestroyWindow(window);
        return 0;
      case WM_DESTROY:
        events.Add("closing");
        events.ended = true;
        PostQuitMessage(0);
        return 0;
      default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
  }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* program =
          static_cast<Program*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      program->window = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(program));
    }
    auto* program = reinterpret_cast<Program*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (program == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return program->Handle(message, wParam, lParam);
  }

  // The thread's life: the window, the command, the loop until the end.
  std::vector<std::string> Run() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kProgramClass;
    RegisterClassExW(&windowClass);
    CreateWindowExW(0, kProgramClass, L"program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                    nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) return {"no window"};
    PostMessageW(window, kOpenMessage, 0, 0);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // The marker: the last thing the thread does with the window's part.
    events.Add("loop over");
    if (session.joinable()) session.join();
    if (answerer.joinable()) answerer.join();
    if (NestedLoop::Depth() != 0) events.Add("loops left open");
    return events.seen;
  }
};

BOOL CALLBACK CloseLeftover(HWND window, LPARAM /*unused*/) {
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

struct EndCase {
  const char* name;
  Modal modal;
  Way way;
};

class EndWithModalWindowsTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndWithModalWindowsTest, TheModalWindowClosesThePartFinishesAndOnlyThenTheWindowEnds) {
  const EndCase& c = GetParam();
  std::atomic<DWORD> threadId{0};
  test::ModalThread<std::vector<std::string>> program(
      [&] {
        threadId = GetCurrentThreadId();
        Program running(c.modal, c.way);
        return running.Run();
      },
      // A failed case leaves no window waiting for a click.
      [&] { EnumThreadWindows(threadId, &CloseLeftover, 0); });
  std::vector<std::string> expected = {"opens", "asked inside"};
  if (c.way == Way::Close) expected.push_back("WM_CLOSE");
  if (c.way == Way::Session) expected.push_back("WM_ENDSESSION");
  for (const char* event :
       {"returned", "nothing more shown", "done", "end", "closing", "loop over"})
    expected.push_back(event);
  EXPECT_EQ(program.Finish(), expected);
}

std::vector<EndCase> AllCases() {
  const std::pair<const char*, Modal> modals[] = {
      {"MessageBox", Modal::MessageBox},     {"ScriptEditor", Modal::ScriptEditor},
      {"UpdateWindow", Modal::UpdateWindow}, {"FileDialog", Modal::FileDialog},
      {"ColourDialog", Modal::ColourDialog}, {"PopupMenu", Modal::PopupMenu}};
  const std::pair<const char*, Way> ways[] = {{"Request", Way::Request},
                                              {"WmClose", Way::Close},
                                              {"Question", Way::Question},
                                              {"Session", Way::Session}};
  static std::vector<std::string> names;
  names.reserve(std::size(modals) * std::size(ways));
  std::vector<EndCase> cases;
  for (const auto& [modalName, modal] : modals) {
    for (const auto& [wayName, way] : ways) {
      names.push_back(std::string(modalName) + "_" + wayName);
      cases.push_back({names.back().c_str(), modal, way});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachModalWindowEachWay, EndWithModalWindowsTest,
                         testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kv::win
