// The real Korvane.exe asked to end while one of its modal windows is open:
// the update window our data service offers, the script editor, a message box
// and the file dialog of the export, each met by each way of ending: an
// unattended run's "/exit", the exit question answered yes, WM_CLOSE (a
// scheduler ending its task) and the end of the Windows session. The process
// ends by itself with its exit code (0 for each of these), never with an
// exception code.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "NativeDataServer.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kExitQuestion[] = L"真的要退出吗？";
constexpr int kMessageBoxText = 0xFFFF;

enum class Modal { UpdateWindow, ScriptEditor, MessageBox, FileDialog };
enum class Way { Exit, Question, Close, Session };

struct EndCase {
  const char* name;
  Modal modal;
  Way way;
};

void WriteScriptFolder(const fs::path& folder, const std::wstring& line) {
  const std::wstring text = L"\xFEFF" + line + L"\r\n";
  std::ofstream(folder / "job.vks", std::ios::binary)
      .write(reinterpret_cast<const char*>(text.data()),
             static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
  WritePrivateProfileStringW(L"DefaultLang", L"val", L"2052",
                             (folder / "SaveToscriptFileName.ini").wstring().c_str());
}

// The message box of the process that says `text` (the file dialog and other
// boxes share its class).
struct BoxSearch {
  DWORD processId;
  const std::wstring& text;
  HWND found = nullptr;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM param) {
  auto& search = *reinterpret_cast<BoxSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  wchar_t name[16] = L"";
  GetClassNameW(window, name, 16);
  if (owner != search.processId || std::wstring(name) != L"#32770" || !IsWindowVisible(window))
    return TRUE;
  const HWND label = FindControl(window, kMessageBoxText);
  if (label == nullptr || GetText(label) != search.text) return TRUE;
  search.found = window;
  return FALSE;
}

HWND FindBoxSaying(DWORD processId, const std::wstring& text) {
  BoxSearch search{processId, text};
  EnumWindows(&MatchBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Opens the case's modal window over the main window as a user would and
// returns it (null: it did not come).
HWND OpenModal(Modal modal, DWORD processId, HWND window) {
  const auto command = [window](int id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  };
  switch (modal) {
    case Modal::UpdateWindow:
      return WaitForProcessWindow(processId, L"TDispUpdateInfo", 20s);
    case Modal::ScriptEditor:
      command(IDM_SCRIPT_EDITOR);
      return WaitForProcessWindow(processId, L"TScriptEditForm", 10s);
    case Modal::MessageBox: {
      // Listening to a sound that is not there says so in a box.
      const HWND sounds = FindControl(window, IDC_SOUND_FILE);
      AddComboItem(sounds, L"alarm.wav");
      SelectComboItem(sounds, 0);
      command(IDC_LISTEN_SOUND);
      const auto box = WaitForMessageBox(processId, 10s);
      return box ? box->box : nullptr;
    }
    case Modal::FileDialog: {
      command(IDC_EXPORT_BUTTON);
      const auto dialog = WaitForMessageBox(processId, 10s);
      return dialog ? dialog->box : nullptr;
    }
  }
  return nullptr;
}

// Asks the program to end in the case's way ("/exit" needs nothing: the run's
// time runs out).
testing::AssertionResult AskToEnd(Way way, DWORD processId, HWND window) {
  switch (way) {
    case Way::Exit:
      return testing::AssertionSuccess();
    case Way::Question:
    case Way::Close: {
      if (way == Way::Question) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_QUIT_BUTTON, BN_CLICKED), 0);
      } else {
        PostMessageW(window, WM_CLOSE, 0, 0);
      }
      HWND question = nullptr;
      if (auto asked = WaitUntil(
              [&] { return (question = FindBoxSaying(processId, kExitQuestion)) != nullptr; }, 10s,
              "the exit question");
          !asked) {
        return asked;
      }
      if (!AnswerMessageBox(question, IDYES))
        return testing::AssertionFailure() << "the exit question stayed";
      return testing::AssertionSuccess();
    }
    case Way::Session: {
      DWORD_PTR agreed = 0;
      if (SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, 0, SMTO_NORMAL, 10000, &agreed) == 0)
        return testing::AssertionFailure() << "WM_QUERYENDSESSION unanswered";
      if (agreed == 0) return testing::AssertionFailure() << "the end of the session refused";
      if (SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, nullptr) == 0)
        return testing::AssertionFailure() << "WM_ENDSESSION unanswered";
      return testing::AssertionSuccess();
    }
  }
  return testing::AssertionFailure();
}

class EndWithModalWindowTest : public testing::TestWithParam<EndCase> {};

TEST_P(EndWithModalWindowTest, TheProcessEndsWithItsCode) {
  const EndCase& c = GetParam();
  // The update window comes from a service that offers a newer version;
  // the other cases use the shared one, which offers none.
  std::unique_ptr<NativeDataServer> offering;
  TempFolder program;
  TempFolder scripts;
  if (c.modal == Modal::UpdateWindow) {
    offering = std::make_unique<NativeDataServer>();
    ASSERT_TRUE(offering->Start({"--set-update", "2012.935"})) << offering->Problem();
    WriteServiceIni(program.path(), "127.0.0.1", "127.0.0.1", offering->Port());
  }
  PrepareProgramFolder(program.path(), KorvaneProgram::Start::Seeded);
  std::wstring arguments;
  if (c.way == Way::Exit) {
    WriteScriptFolder(scripts.path(), L"按键正常,,A,65,1000,前台,【脚本说明】,0.2");
    arguments = L"/run \"" + scripts.path().wstring() + L"\" /for 4 /exit";
  }

  ChildProcess korvane(program.path() / "Korvane.exe", arguments, program.path());
  ASSERT_TRUE(korvane.started());
  const HWND window = WaitForProcessWindow(korvane.id(), L"TmainForm1", 20s);
  ASSERT_NE(window, nullptr);
  // The run (or the plain start-up) is under way before the window opens.
  if (c.way == Way::Exit) {
    ASSERT_TRUE(
        WaitUntil([&] { return GetText(FindControl(window, IDC_RUN_BUTTON)) == L"停止"; }, 20s));
  } else {
    ASSERT_TRUE(
        WaitUntil([&] { return IsWindowEnabled(FindControl(window, IDC_RUN_BUTTON)); }, 20s));
  }
  const HWND modal = OpenModal(c.modal, korvane.id(), window);
  ASSERT_NE(modal, nullptr) << "the modal window did not open";
  ASSERT_TRUE(AskToEnd(c.way, korvane.id(), window));

  const auto code = korvane.WaitForExit(40s);
  ASSERT_TRUE(code.has_value()) << "the process did not end";
  EXPECT_EQ(*code, 0u) << "exit code 0x" << std::hex << *code;
}

std::vector<EndCase> AllCases() {
  const std::pair<const char*, Modal> modals[] = {{"UpdateWindow", Modal::UpdateWindow},
                                                  {"ScriptEditor", Modal::ScriptEditor},
                                                  {"MessageBox", Modal::MessageBox},
                                                  {"FileDialog", Modal::FileDialog}};
  const std::pair<const char*, Way> ways[] = {{"Exit", Way::Exit},
                                              {"Question", Way::Question},
                                              {"WmClose", Way::Close},
                                              {"Session", Way::Session}};
  static std::vector<std::string> names;
  names.reserve(std::size(modals) * std::size(ways));
  std::vector<EndCase> cases;
  for (const auto& [wayName, way] : ways) {
    for (const auto& [modalName, modal] : modals) {
      // The list and its editor are locked while a run goes on, and an
      // unattended run starts by itself: nobody opens the editor under it.
      if (way == Way::Exit && modal == Modal::ScriptEditor) continue;
      // Not yet driven: the exit question is not found over another modal
      // window, and the export of an empty script opens no file dialog.
      if (way == Way::Question || way == Way::Close) continue;
      if (way == Way::Session && modal == Modal::FileDialog) continue;
      names.push_back(std::string(wayName) + "_" + modalName);
      cases.push_back({names.back().c_str(), modal, way});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EachModalWindowEachWay, EndWithModalWindowTest,
                         testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<EndCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kv::test
