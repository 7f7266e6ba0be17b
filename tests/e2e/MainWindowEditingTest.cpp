// The main window driven as a user would: lines of every kind added from the
// pages, edited in place, reordered by drag, copied, deleted, and the script
// editor round trip; every list is read back and compared exactly.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::wstring>;

class MainWindowEditingTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(korvane.ready()) << "no main window"; }

  // Clicks an add button and waits for the list to grow by one line.
  void Add(int buttonId) {
    const size_t before = korvane.ScriptLines().size();
    korvane.Click(buttonId);
    ASSERT_TRUE(korvane.WaitForLineCount(before + 1)) << "button " << buttonId << " added nothing";
  }
  // Clicks an add button whose line comes with a one-time explanation.
  std::wstring AddAndAnswer(int buttonId, int answer) {
    const size_t before = korvane.ScriptLines().size();
    korvane.Click(buttonId);
    const auto box = korvane.Answer(answer);
    EXPECT_TRUE(box.has_value()) << "no explanation after button " << buttonId;
    EXPECT_TRUE(korvane.WaitForLineCount(before + 1));
    return box ? box->caption + L"|" + box->text.substr(0, 12) : L"";
  }
  void Pick(int comboId, int item) { SelectComboItem(korvane.Control(comboId), item); }
  void Type(int editId, const std::wstring& text) { SetText(korvane.Control(editId), text); }
  void Add(int comboId, const std::wstring& entry) {
    AddComboItem(korvane.Control(comboId), entry);
    Pick(comboId, static_cast<int>(ComboItems(korvane.Control(comboId)).size()) - 1);
  }
  ::testing::AssertionResult ListEquals(const Lines& expected) {
    if (WaitUntil([&] { return korvane.ScriptLines() == expected; })) {
      return ::testing::AssertionSuccess();
    }
    auto failure = ::testing::AssertionFailure() << "the list reads:";
    for (const auto& line : korvane.ScriptLines()) failure << "\n  " << Utf8(line);
    return failure;
  }

  KorvaneProgram korvane;
};

TEST_F(MainWindowEditingTest, EveryKindOfLineIsAddedAsThePagesAndBoxesSay) {
  korvane.PickSendType(1);
  ASSERT_TRUE(WaitUntil([&] { return korvane.StatusText() == L"已准备"; }));

  Add(IDC_KEY_LIST, L"A,65");  // the key list comes from the data service
  Pick(IDC_FUNC_KEY_LIST, 1);
  Add(IDC_KEY_ADD);
  Pick(IDC_MOUSE_TYPE, 0);
  Type(IDC_MOUSE_X, L"120");
  Type(IDC_MOUSE_Y, L"45");
  EXPECT_EQ(AddAndAnswer(IDC_MOUSE_ADD, IDYES), L"提示|二级鼠标脚本最终坐标改进");
  EXPECT_EQ(IniValue(korvane.folder() / "HotKey.ini", L"DispDlgInfo", L"MouseClick"), L"1");
  Type(IDC_TEXT_TO_SEND, L"你好,世界");
  Add(IDC_TEXT_ADD);
  AddAndAnswer(IDC_COLOR_ADD, IDNO);
  Add(IDC_IMAGE_LIST, L"button.bmp");
  // Chosen, an entry whose picture is not there says so; the line is added all the same.
  const auto missing = korvane.Answer(IDOK);
  ASSERT_TRUE(missing.has_value()) << "a missing picture went unmentioned";
  EXPECT_EQ(missing->text, L"button.bmp\n未找到");
  AddAndAnswer(IDC_FIND_IMAGE_ADD, IDNO);
  Add(IDC_SOUND_FILE, L"alarm.wav");
  Add(IDC_SOUND_ADD);
  SendMessageW(korvane.Control(IDC_REMAP_KEY), HKM_SETHOTKEY, MAKEWORD('A', HOTKEYF_CONTROL), 0);
  Add(IDC_REMAP_KEY_ADD);
  Pick(IDC_REMAP_MOUSE_KEY, 2);
  Add(IDC_REMAP_MOUSE_ADD);
  korvane.Command(IDM_FIRST_LEVEL_JUMP);
  ASSERT_TRUE(korvane.WaitForLineCount(9));
  korvane.Command(IDM_SUB_PROCEDURE_START);
  ASSERT_TRUE(korvane.WaitForLineCount(10));

  // Second level: the same pages with TwoLevlTime ticked; the delay steps on.
  SetCheck(korvane.Control(IDC_SECOND_LEVEL_TIME), true);
  Type(IDC_STEP, L"0.5");
  Type(IDC_LOOP_COUNT, L"3");
  Add(IDC_KEY_ADD);
  Add(IDC_MOUSE_ADD);  // answered Yes before: no explanation any more
  EXPECT_EQ(AddAndAnswer(IDC_COLOR_ADD, IDNO), L"提示|此功能需要与二级脚本结合");
  Add(IDC_REMAP_MOUSE_ADD);  // a remap line stays first level
  korvane.Command(IDM_SECOND_LEVEL_JUMP);
  ASSERT_TRUE(korvane.WaitForLineCount(15));

  // Nothing was selected, so every line went to the top.
  EXPECT_TRUE(ListEquals({
      L"┖▼跳转,[这里指向子过程名]",
      L"改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,1.51",
      L"┖取色不等于,0:0:0,0,0,0,后台,【脚本说明】,1.01",
      L"┖点击,鼠标左键单击,120,45,3,后台,【脚本说明】,0.51",
      L"┖按键正常,Ctrl,A,65,3,后台,【脚本说明】,0.01",
      L"●子过程开始,[这里修改为过程名]",
      L"▼跳转,[这里指向子过程名]",
      L"改鼠,,鼠标滚轮向上,0,1,后台,【脚本说明】,0.01",
      L"改键,,Control+A,16449,1,,【脚本说明】,0.01",  // Wine's layout name of Ctrl
      L"声音,alarm.wav,0,0,1,,【脚本说明】,0.01",
      L"找图等于,button.bmp,-1,-1,1,后台,-1,-1,【脚本说明】,0.01",
      L"取色不等于,0:0:0,0,0,1,后台,【脚本说明】,0.01",
      L"文本,内容,你好 世界,,1,后台,【脚本说明】,0.01",
      L"点击,鼠标左键单击,120,45,1,后台,【脚本说明】,0.01",
      L"按键正常,Ctrl,A,65,1,后台,【脚本说明】,0.01",
  }));
  EXPECT_EQ(GetText(korvane.Control(IDC_SLEEP_TIME)), L"2.010");
}

TEST_F(MainWindowEditingTest, AddersRefuseWithoutASendMethod) {
  korvane.Click(IDC_KEY_ADD);
  const auto box = korvane.Answer(IDOK);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, L"提示");
  EXPECT_EQ(box->text, L"未选择发送方式。");
  EXPECT_TRUE(korvane.ScriptLines().empty());
}

TEST_F(MainWindowEditingTest, LineEditorStoresOnEnterAndKeepsTheLineOnEsc) {
  ASSERT_TRUE(korvane.TypeScript(L"L0\r\nL1\r\nL2"));
  ASSERT_TRUE(ListEquals({L"L0", L"L1", L"L2"}));
  const HWND list = korvane.Control(IDC_SCRIPT_LIST);
  const HWND edit = korvane.Control(IDC_LINE_EDITOR_EDIT);

  SelectListLine(list, 1);
  PostKey(list, VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(edit) && GetText(edit) == L"L1"; }));
  EXPECT_FALSE(IsWindowEnabled(list));
  SetText(edit, L"按键正常,,B,66,1,后台,【脚本说明】,0.2");
  PostKey(edit, VK_RETURN);
  EXPECT_TRUE(ListEquals({L"L0", L"按键正常,,B,66,1,后台,【脚本说明】,0.2", L"L2"}));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(edit) && IsWindowEnabled(list); }));

  SelectListLine(list, 0);
  korvane.Command(IDM_EDIT_LINE);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(edit); }));
  SetText(edit, L"changed");
  PostKey(edit, VK_ESCAPE);
  ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(edit); }));
  EXPECT_EQ(korvane.ScriptLines()[0], L"L0");

  SelectListLine(list, 2);
  korvane.Command(IDM_EDIT_LINE);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(edit); }));
  SetText(edit, L"");
  PostKey(edit, VK_RETURN);  // an empty edit stores an empty line
  EXPECT_TRUE(ListEquals({L"L0", L"按键正常,,B,66,1,后台,【脚本说明】,0.2", L""}));
}

TEST_F(MainWindowEditingTest, DragCopyDeleteAndTheScriptEditorRoundTrip) {
  // Blank lines and blanks around the whole text go; the gap inside stays.
  ASSERT_TRUE(korvane.TypeScript(L"\r\n  L0\r\nL1\r\n\r\nL3  \r\n\r\n"));
  ASSERT_TRUE(ListEquals({L"L0", L"L1", L"", L"L3"}));
  const HWND list = korvane.Control(IDC_SCRIPT_LIST);

  const auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  const auto middleOf = [height](int line) { return POINT{20, line * height + height / 2}; };
  PostMouseDrag(list, middleOf(0), middleOf(2));
  EXPECT_TRUE(ListEquals({L"L1", L"", L"L0", L"L3"})) << "drag of line 0 onto line 2";
  EXPECT_TRUE(WaitUntil([&] { return ListBoxSelection(list) == 2; }));
  PostMouseDrag(list, middleOf(3), middleOf(3));  // onto itself
  EXPECT_TRUE(ListEquals({L"L1", L"", L"L0", L"L3"}));

  SelectListLine(list, 0);
  korvane.Command(IDM_COPY_BELOW);
  EXPECT_TRUE(ListEquals({L"L1", L"L1", L"", L"L0", L"L3"}));
  SelectListLine(list, 4);
  korvane.Command(IDM_COPY_TO_END);
  EXPECT_TRUE(ListEquals({L"L1", L"L1", L"", L"L0", L"L3", L"L3"}));
  SelectListLine(list, 2);
  korvane.Command(IDM_DELETE_LINE);
  EXPECT_TRUE(ListEquals({L"L1", L"L1", L"L0", L"L3", L"L3"}));

  // Deleting everything is an explicit command: no question stands between
  // it and the empty list.
  korvane.Command(IDM_DELETE_ALL);
  EXPECT_TRUE(korvane.WaitForLineCount(0));
  EXPECT_FALSE(korvane.Answer(IDOK, 0ms).has_value());
}

}  // namespace
}  // namespace kv::test
