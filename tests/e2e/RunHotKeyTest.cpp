// The run hot key of the real program: registered at start-up from
// "HotKey.ini", pressed (SendInput) while another program has the focus.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

constexpr const wchar_t* kCtrlF12 = L"16507";  // 0x407B

void PressCtrlF12() { PressChord({VK_CONTROL, VK_F12}); }

// A program folder whose "HotKey.ini" holds the run hot key Ctrl+F12.
void SeedRunHotKey(const TempFolder& folder, const wchar_t* isDisp) {
  const auto settings = folder.path() / "HotKey.ini";
  WritePrivateProfileStringW(L"CreateIcon", L"IsYN", L"0", settings.c_str());
  WritePrivateProfileStringW(L"HotKey", L"key", kCtrlF12, settings.c_str());
  WritePrivateProfileStringW(L"HotKey", L"IsDisp", isDisp, settings.c_str());
}

// Ctrl+F12 as this system's layout names it (Wine: "Control+F12").
std::wstring CtrlF12Text() {
  wchar_t ctrl[64]{};
  GetKeyNameTextW(static_cast<LONG>(MapVirtualKeyW(VK_CONTROL, MAPVK_VK_TO_VSC) << 16), ctrl, 64);
  return std::wstring(ctrl) + L"+F12";
}

std::wstring RunCaption(const KorvaneProgram& korvane) {
  return GetText(korvane.Control(IDC_RUN_BUTTON));
}

// Without a window manager every window may take the foreground here;
// Windows restricts SetForegroundWindow, which a restore after a hot key
// press (the last input event went to Korvane's hot key) is allowed.
TEST(RunHotKeyTest, StartsAndStopsARunFromAnotherProgramAndBringsKorvaneBack) {
  TempFolder folder;
  SeedRunHotKey(folder, L"1");
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane(folder.path());
  ASSERT_TRUE(korvane.ready());
  const std::wstring ready = L"已准备,热键:" + CtrlF12Text() + L"(运行/停止)";
  ASSERT_TRUE(WaitUntil([&] { return korvane.StatusText() == ready; }));
  korvane.PickSendType(0);
  ASSERT_TRUE(korvane.TypeScript(L"按键正常,,A,65,1,前台,【脚本说明】,0.05"));
  ASSERT_TRUE(korvane.WaitForLineCount(1));

  ASSERT_TRUE(target.Focus());
  PressCtrlF12();
  ASSERT_TRUE(WaitUntil([&] { return RunCaption(korvane) == L"停止"; }));
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(korvane.window()) != 0; }));
  EXPECT_TRUE(target.WaitForLine("edit 0100 00000041")) << "the run's key reached the target";

  ASSERT_TRUE(target.Focus());
  PressCtrlF12();
  ASSERT_TRUE(WaitUntil([&] { return RunCaption(korvane) == L"运行"; }));
  EXPECT_TRUE(WaitUntil(
      [&] { return !IsIconic(korvane.window()) && GetForegroundWindow() == korvane.window(); }));
}

// Another program holds the combination: the start-up says so with the
// key's text, and nothing is written.
TEST(RunHotKeyTest, HotKeyHeldElsewhereIsRefusedWithItsText) {
  TempFolder folder;
  SeedRunHotKey(folder, L"0");
  ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL, VK_F12));
  KorvaneProgram korvane(folder.path());
  ASSERT_TRUE(korvane.ready());
  const auto refused = korvane.Answer(IDOK);
  UnregisterHotKey(nullptr, 1);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, CtrlF12Text() + L"热键已被占用，请修改。");
  EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"HotKey", L"key"), kCtrlF12);
}

// A Korvane started with the run hot key Ctrl+F12 registered and a script
// of one line that sends nothing (a key line without key), so a run can go
// on behind Korvane's own windows without typing into them.
class RunBehindModalWindowTest : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kQuietLine = L"按键正常,,,0,1,前台,【脚本说明】,0.05";

  void SetUp() override {
    SeedRunHotKey(folder, L"0");
    korvane = std::make_unique<KorvaneProgram>(folder.path());
    ASSERT_TRUE(korvane->ready());
    const std::wstring ready = L"已准备,热键:" + CtrlF12Text() + L"(运行/停止)";
    ASSERT_TRUE(WaitUntil([&] { return korvane->StatusText() == ready; }));
    korvane->PickSendType(0);
    ASSERT_TRUE(korvane->TypeScript(kQuietLine));
    ASSERT_TRUE(korvane->WaitForLineCount(1));
  }

  bool PressRunHotKeyUntil(const wchar_t* caption) {
    PressCtrlF12();
    return WaitUntil([&] { return RunCaption(*korvane) == caption; });
  }

  TempFolder folder;
  std::unique_ptr<KorvaneProgram> korvane;
};

// The run hot key starts a run behind the script editor. Closing the editor
// then keeps it open with the edited text and says why; the running script
// stays as it was. Once the run is stopped the same close takes the text.
TEST_F(RunBehindModalWindowTest, TheScriptEditorNeverReplacesARunningScript) {
  korvane->Command(IDM_SCRIPT_EDITOR);
  const HWND editor = WaitForProcessWindow(korvane->processId(), L"TScriptEditForm", 5s);
  ASSERT_NE(editor, nullptr);
  const HWND memo = FindWindowExW(editor, nullptr, L"EDIT", nullptr);
  SetText(memo, L"edited line");
  ASSERT_TRUE(PressRunHotKeyUntil(L"停止"));

  PostMessageW(editor, WM_CLOSE, 0, 0);
  const auto refusal = korvane->Answer(IDOK);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->text,
            L"脚本正在运行，编辑的内容不能替换正在运行的脚本。请先停止运行，再关闭此窗口。");
  EXPECT_TRUE(IsWindow(editor));
  EXPECT_EQ(GetText(memo), L"edited line");
  EXPECT_EQ(korvane->ScriptLines(), std::vector<std::wstring>{kQuietLine});

  ASSERT_TRUE(PressRunHotKeyUntil(L"运行"));
  PostMessageW(editor, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitGone(editor, 5s));
  EXPECT_TRUE(korvane->WaitForLineCount(1));
  EXPECT_EQ(korvane->ScriptLines(), std::vector<std::wstring>{L"edited line"});
}

// The run hot key starts a run while the import's file dialog is open: the
// file chosen afterwards is not imported, and the user is told.
TEST_F(RunBehindModalWindowTest, AnImportChosenDuringARunIsRefused) {
  const auto script = folder.path() / "other.vks";
  const std::wstring text = L"\xFEFF按键正常,,B,66,1,前台,【脚本说明】,0.05\r\n";
  std::ofstream(script, std::ios::binary)
      .write(reinterpret_cast<const char*>(text.data()),
             static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
  korvane->Click(IDC_IMPORT_BUTTON);
  ASSERT_NE(WaitForProcessWindow(korvane->processId(), L"#32770", 10s), nullptr);
  ASSERT_TRUE(PressRunHotKeyUntil(L"停止"));
  ASSERT_TRUE(korvane->ChooseFile(script));
  const auto refusal = korvane->Answer(IDOK);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->text, L"脚本正在运行，不能导入脚本。请先停止运行，再导入。");
  EXPECT_EQ(korvane->ScriptLines(), std::vector<std::wstring>{kQuietLine});
  ASSERT_TRUE(PressRunHotKeyUntil(L"运行"));
}

// The run hot key starts a run while an add button's explanation is open:
// the line that button made is not put into the running script.
TEST_F(RunBehindModalWindowTest, ALineAddedDuringARunIsRefused) {
  korvane->Click(IDC_COLOR_ADD);  // a colour line, explained once
  const auto explanation = WaitForMessageBox(korvane->processId(), 5s);
  ASSERT_TRUE(explanation.has_value());
  ASSERT_TRUE(PressRunHotKeyUntil(L"停止"));
  ASSERT_TRUE(AnswerMessageBox(explanation->box, IDNO));
  const auto refusal = korvane->Answer(IDOK);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->text, L"脚本正在运行，不能修改脚本。请先停止运行，再修改。");
  EXPECT_EQ(korvane->ScriptLines(), std::vector<std::wstring>{kQuietLine});
  ASSERT_TRUE(PressRunHotKeyUntil(L"运行"));
}

}  // namespace
}  // namespace kv::test
