// The end-to-end driver against a peer process: this test program started a
// second time with the peer flag (WindowDriverPeer.h), showing a window with a list, a combo box,
// buttons and an edit, whose caption reports every click and selection change
// it is told of. Message boxes are shown by Win32MessageBoxes in this process
// and answered through the same driver.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Driver.h"
#include "ModalThread.h"
#include "WindowDriver.h"
#include "WindowDriverPeer.h"
#include "korvane/Win32Handles.h"
#include "win/ui/Win32MessageBoxes.h"

namespace kv::win {
namespace {

using namespace std::chrono_literals;

using test::GetText;

constexpr std::chrono::milliseconds kDeadline = std::chrono::seconds(10);
// ---- the driver against the peer ----

std::filesystem::path ThisProgram() {
  wchar_t buffer[MAX_PATH];
  // The length is the count of characters copied, so the path holds no trailing nulls.
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::wstring(buffer, length);
}

class WindowDriverTest : public testing::Test {
 protected:
  // Each test starts its own copy of this program with the peer flag, so it begins with a fresh
  // window.
  WindowDriverTest() : peer_(ThisProgram(), std::wstring(kPeerFlag), test::BinFolder()) {}

  void SetUp() override {
    ASSERT_TRUE(peer_.started());
    // Allows 20 seconds, twice kDeadline, for a new process to show its window.
    window_ = test::WaitForProcessWindow(peer_.id(), kPeerClass, 20s);
    ASSERT_NE(window_, nullptr) << "the peer showed no window";
  }
  void TearDown() override {
    // SetUp found no window, so there is nothing to close or wait for.
    if (window_ == nullptr) return;
    PostMessageW(window_, WM_CLOSE, 0, 0);
    // An exit code of 0 means the peer's loop ended through WM_CLOSE and WM_DESTROY; 1 means it
    // never created its window.
    EXPECT_EQ(peer_.WaitForExit(kDeadline), std::optional<DWORD>(0));
  }

  HWND Control(int id) const { return test::FindControl(window_, id); }
  // True once the peer's caption reads `report`.
  bool Reported(const std::wstring& report) const {
    // Polls, because the peer handles the driver's input on its own thread and sets its caption
    // later.
    return test::WaitUntil([&] { return GetText(window_) == report; }, kDeadline);
  }

  test::ChildProcess peer_;
  HWND window_ = nullptr;
};

TEST_F(WindowDriverTest, FindsControlsAtAnyDepthAndMovesTheirText) {
  EXPECT_EQ(GetParent(Control(kList)), window_);
  const HWND edit = Control(kEdit);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), Control(kPanel));
  // No control in the peer has id 4999.
  EXPECT_EQ(Control(4999), nullptr);

  EXPECT_EQ(GetText(Control(kButton)), L"运行");
  test::SetText(edit, L"文本,你好 世界");
  EXPECT_EQ(GetText(edit), L"文本,你好 世界");
  test::SetText(edit, L"");
  EXPECT_EQ(GetText(edit), L"");
}

TEST_F(WindowDriverTest, ReadsAndSelectsTheLinesOfAListOfAnotherProcess) {
  const HWND list = Control(kList);
  EXPECT_EQ(test::ListBoxLines(list), kListLines);
  // LB_ERR because nothing is selected when the list is filled.
  EXPECT_EQ(test::ListBoxSelection(list), LB_ERR);

  test::SelectListLine(list, 3);
  // The report shows that the list sent LBN_SELCHANGE (code 1) to its parent with index 3
  // selected; LB_SETCURSEL alone would send no notification.
  EXPECT_TRUE(Reported(L"3001 1 3")) << "caption: " << GetText(window_);
  EXPECT_EQ(test::ListBoxSelection(list), 3);
}

TEST_F(WindowDriverTest, ReadsAddsAndSelectsComboItems) {
  const HWND combo = Control(kCombo);
  EXPECT_EQ(test::ComboItems(combo), kComboItems);

  test::AddComboItem(combo, L"驱动");
  std::vector<std::wstring> expected = kComboItems;
  expected.push_back(L"驱动");
  EXPECT_EQ(test::ComboItems(combo), expected);

  // Index 3 is the item just added, after the three from kComboItems.
  test::SelectComboItem(combo, 3);
  EXPECT_TRUE(Reported(L"3002 1 3")) << "caption: " << GetText(window_);
  EXPECT_EQ(GetText(combo), L"驱动");
}

TEST_F(WindowDriverTest, ClicksButtonsAndSetsChecksAsAClickWould) {
  test::ClickButton(Control(kButton));
  // Id 3006 is kButton, code 0 is a click, and a push button's check state reads 0.
  EXPECT_TRUE(Reported(L"3006 0 0")) << "caption: " << GetText(window_);

  test::SetCheck(Control(kCheck), true);
  EXPECT_TRUE(Reported(L"3003 0 1"));
  test::SetCheck(Control(kCheck), false);
  EXPECT_TRUE(Reported(L"3003 0 0"));
  EXPECT_FALSE(test::IsChecked(Control(kCheck)));

  test::SetCheck(Control(kCheck), true);
  test::SetCheck(Control(kRadioFirst), true);
  EXPECT_TRUE(Reported(L"3004 0 1"));
  test::SetCheck(Control(kRadioSecond), true);
  EXPECT_TRUE(Reported(L"3005 0 1"));
  // The second radio's auto behaviour cleared the first, since both are in the group started by
  // kRadioFirst.
  EXPECT_FALSE(test::IsChecked(Control(kRadioFirst))) << "the group kept two checked radios";
  EXPECT_TRUE(test::IsChecked(Control(kCheck))) << "the check box is in a group of its own";
}

TEST_F(WindowDriverTest, PostsADragAndAKeyThatAnEditActsOn) {
  using Selection = std::pair<WORD, WORD>;
  const HWND edit = Control(kEdit);
  test::SetText(edit, L"abcdefgh");
  // Just inside the left edge of a character, in the edit's client area.
  const auto pointAt = [edit](int index) {
    const LRESULT at = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0);
    // EM_POSFROMCHAR packs the character's client x and y as signed 16-bit halves. Adding 1 and 3
    // moves the point inside the glyph, so a character at x 5 is hit at x 6.
    return POINT{static_cast<short>(LOWORD(at)) + 1, static_cast<short>(HIWORD(at)) + 3};
  };
  // EM_GETSEL's pointers cannot cross processes; its packed result can.
  const auto selection = [edit] {
    // With null pointers EM_GETSEL returns the start in the low word and the end in the high word.
    const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_GETSEL, 0, 0));
    return Selection(LOWORD(packed), HIWORD(packed));
  };
  const auto selects = [&](Selection expected) {
    return test::WaitUntil([&] { return selection() == expected; }, kDeadline);
  };

  test::PostMouseDrag(edit, pointAt(1), pointAt(5));
  // Dragging from character 1 to character 5 selects "bcde", which is {1, 5}.
  EXPECT_TRUE(selects({1, 5})) << selection().first << ".." << selection().second;
  test::PostKey(edit, VK_END);
  // End collapses the selection to the caret after the eighth character.
  EXPECT_TRUE(selects({8, 8})) << selection().first << ".." << selection().second;
}

// ---- message boxes of this process ----

enum class BoxKind { Information, YesNo, YesNoCancel };

std::optional<MessageBoxAnswer> Ask(MessageBoxes& boxes, BoxKind kind, DefaultButton button) {
  const Text caption = u"提示";
  const Text text = u"脚本已修改。\n要保存吗？";
  switch (kind) {
    case BoxKind::Information:
      boxes.ShowInformation(caption, text);
      // An information box gives no answer, so nullopt stands for it in the cases below.
      return std::nullopt;
    case BoxKind::YesNo:
      return boxes.AskYesNo(caption, text, button);
    case BoxKind::YesNoCancel:
      return boxes.AskYesNoCancel(caption, text, button);
  }
  return std::nullopt;
}

// Posts "cancel", "no" and "ok" to a box a failed test left up.
void CloseLeftoverBox() {
  // A wait of 0 ms only looks for a box already up. Posting all three ids closes it whichever
  // buttons it has.
  if (const auto seen = test::WaitForMessageBox(GetCurrentProcessId(), 0ms))
    for (const int id : {IDCANCEL, IDNO, IDOK}) PostMessageW(seen->box, WM_COMMAND, id, 0);
}

// The visible button drawn as the default one (Enter presses it), or 0.
int DefaultButtonOf(HWND box) {
  // BS_TYPEMASK separates the button type from the other style bits.
  for (const int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
    const HWND button = test::FindControl(box, id);
    // BS_TYPEMASK separates the button type from the other style bits.
    if (button != nullptr && IsWindowVisible(button) &&
        (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return id;
  }
  return 0;
}

TEST(Win32MessageBoxesTest, ShowsCaptionTextAndDefaultButtonAndReportsThePressedButton) {
  using enum MessageBoxAnswer;
  struct Case {
    BoxKind kind;
    DefaultButton defaultButton;
    int defaultId;
    int pressed;
    std::optional<MessageBoxAnswer> answer;
  };
  // Each case names the box, the button drawn as default, the button pressed and the answer
  // expected. For example, YesNo with Second makes IDNO the default; pressing IDYES still answers
  // Yes.
  const Case cases[] = {
      {BoxKind::Information, DefaultButton::First, IDOK, IDOK, std::nullopt},
      {BoxKind::YesNo, DefaultButton::First, IDYES, IDYES, Yes},
      {BoxKind::YesNo, DefaultButton::Second, IDNO, IDNO, No},
      {BoxKind::YesNo, DefaultButton::Second, IDNO, IDYES, Yes},
      {BoxKind::YesNoCancel, DefaultButton::First, IDYES, IDNO, No},
      {BoxKind::YesNoCancel, DefaultButton::Second, IDNO, IDYES, Yes},
      {BoxKind::YesNoCancel, DefaultButton::Third, IDCANCEL, IDCANCEL, Cancel},
  };
  for (const Case& box : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(box.kind) << ", default "
                                    << box.defaultId << ", pressed " << box.pressed);
    // The box runs on its own thread because it blocks until answered, while this thread finds and
    // answers it.
    test::ModalThread<std::optional<MessageBoxAnswer>> asking(
        [&box] {
          Win32MessageBoxes boxes(nullptr);
          return Ask(boxes, box.kind, box.defaultButton);
        },
        CloseLeftoverBox);
    const auto seen = test::WaitForMessageBox(GetCurrentProcessId(), kDeadline);
    ASSERT_TRUE(seen.has_value()) << "no message box came up";
    EXPECT_EQ(seen->caption, L"提示");
    EXPECT_EQ(seen->text, L"脚本已修改。\n要保存吗？");
    EXPECT_EQ(DefaultButtonOf(seen->box), box.defaultId);
    EXPECT_TRUE(test::AnswerMessageBox(seen->box, box.pressed)) << "the box stayed up";
    // Finish gives back what Ask returned on the asking thread.
    EXPECT_EQ(asking.Finish(), box.answer);
  }
}

// With an owner the box is owned by it; without one it is task-modal. Either
// way the asking thread's window cannot be used while the box is up.
TEST(Win32MessageBoxesTest, DisablesTheAskingThreadsWindowWithOrWithoutAnOwner) {
  for (const bool giveOwner : {true, false}) {
    SCOPED_TRACE(giveOwner ? "with an owner" : "without an owner");
    std::atomic<HWND> window{nullptr};
    test::ModalThread<std::optional<MessageBoxAnswer>> asking(
        [&window, giveOwner] {
          const OwnedWindow shown(CreateWindowExW(0, L"Static", L"主窗口",
                                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                                                  nullptr, nullptr, nullptr, nullptr));
          // Set before the box is shown, so it already holds the window when the box is found
          // below.
          window = shown.get();
          Win32MessageBoxes boxes(giveOwner ? shown.get() : nullptr);
          return Ask(boxes, BoxKind::YesNo, DefaultButton::First);
        },
        CloseLeftoverBox);
    const auto seen = test::WaitForMessageBox(GetCurrentProcessId(), kDeadline);
    ASSERT_TRUE(seen.has_value()) << "no message box came up";
    EXPECT_EQ(GetWindow(seen->box, GW_OWNER), giveOwner ? window.load() : nullptr);
    EXPECT_FALSE(IsWindowEnabled(window.load()));
    EXPECT_TRUE(test::AnswerMessageBox(seen->box, IDNO));
    EXPECT_EQ(asking.Finish(), MessageBoxAnswer::No);
  }
}

}  // namespace
}  // namespace kv::win
