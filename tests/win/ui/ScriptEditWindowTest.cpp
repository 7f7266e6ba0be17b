// The script editor as its user meets it: a modal, resizable window whose
// memo shows the script above a status bar of hints, and which hands back
// whatever the memo holds when it closes, whichever way it closes.
#include <gtest/gtest.h>

#include <atomic>

#include "Driver.h"
#include "ModalThread.h"
#include "WindowDriver.h"
#include "win/base/WideText.h"
#include "win/ui/ScriptEditResource.h"
#include "win/ui/ScriptEditWindow.h"

namespace kv::win {
namespace {

constexpr std::chrono::milliseconds kDeadline = std::chrono::seconds(10);

HWND FindEditor() {
  return test::FindProcessWindow(GetCurrentProcessId(), kScriptEditFormClassName);
}

// The editor opened with `initialText` on a thread of its own, found by its
// class as another program would find it.
class OpenEditor {
 public:
  explicit OpenEditor(Text initialText, ScriptEditorKeepOpen keepOpen = {})
      : run_([text = std::move(initialText),
              keep = std::move(keepOpen)] { return RunScriptEditor(nullptr, text, {}, keep); },
             [] {
               if (const HWND left = FindEditor()) PostMessageW(left, WM_CLOSE, 0, 0);
             }),
        window_(test::WaitForProcessWindow(GetCurrentProcessId(), kScriptEditFormClassName,
                                           kDeadline)) {}

  HWND window() const { return window_; }
  HWND memo() const { return test::FindControl(window_, IDC_SCRIPT_EDIT_MEMO); }
  HWND status() const { return test::FindControl(window_, IDC_SCRIPT_EDIT_STATUS); }
  // Waits for the window to go away by itself, then gives what came back.
  Text Closed() {
    EXPECT_TRUE(test::WaitGone(window_, kDeadline)) << "the editor did not close";
    return run_.Finish();
  }

 private:
  test::ModalThread<Text> run_;
  HWND window_;
};

RECT ClientRectOf(HWND control, HWND parent) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

Text NumberedLines(int count, TextView what) {
  Text text;
  for (int line = 1; line <= count; ++line)
    text += u"第" + FromWide(std::to_wstring(line)) + u"行 " + Text(what) + u"\r\n";
  return text;
}

TEST(ScriptEditWindowTest, OpensWithTheScriptUnselectedAboveTheHints) {
  // The first line is wider than the window: without word wrap it stays one line.
  const Text script = u"文本," + Text(300, u'长') + u"\r\n\r\n延时,1000";
  OpenEditor editor(script);
  ASSERT_NE(editor.window(), nullptr) << "no visible TScriptEditForm window";

  EXPECT_EQ(test::GetText(editor.window()), L"脚本编辑器");
  EXPECT_TRUE(GetWindowLongPtrW(editor.window(), GWL_STYLE) & WS_THICKFRAME) << "not resizable";
  EXPECT_EQ(test::GetText(editor.status()),
            L"快捷键 复制文本：Ctrl+C  粘贴文本：Ctrl+v  退出当前窗口，自动保存脚本到主调窗口中");
  EXPECT_EQ(FromWide(test::GetText(editor.memo())), script);
  EXPECT_EQ(SendMessageW(editor.memo(), EM_GETLINECOUNT, 0, 0), 3);
  DWORD start = 1;
  DWORD end = 1;
  SendMessageW(editor.memo(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u) << "a key press would replace the selected script";

  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.Closed(), script);
}

TEST(ScriptEditWindowTest, MemoFillsTheClientAreaAboveTheStatusBarAtAnySize) {
  OpenEditor editor(u"延时,1000");
  ASSERT_NE(editor.window(), nullptr);
  const SIZE sizes[] = {{800, 600}, {320, 240}, {1000, 300}};
  for (const SIZE size : sizes) {
    SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
    SetWindowPos(editor.window(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    RECT client{};
    GetClientRect(editor.window(), &client);
    const RECT memo = ClientRectOf(editor.memo(), editor.window());
    const RECT status = ClientRectOf(editor.status(), editor.window());
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.right, client.right);
    EXPECT_GT(status.bottom, status.top);
    EXPECT_EQ(memo.left, 0);
    EXPECT_EQ(memo.top, 0);
    EXPECT_EQ(memo.right, client.right);
    EXPECT_EQ(memo.bottom, status.top);
  }
  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  editor.Closed();
}

// Every way a user closes the editor.
struct Closing {
  const char* way;
  void (*close)(HWND window, HWND memo);
};
const Closing kClosings[] = {
    {"close box", [](HWND window, HWND) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"WM_CLOSE", [](HWND window, HWND) { PostMessageW(window, WM_CLOSE, 0, 0); }},
    {"Esc in the memo", [](HWND, HWND memo) { test::PostKey(memo, VK_ESCAPE); }},
    {"Esc to the window", [](HWND window, HWND) { test::PostKey(window, VK_ESCAPE); }},
};

TEST(ScriptEditWindowTest, HandsBackTheMemoTextExactlyWhicheverWayItCloses) {
  // Blank lines, indents and tabs included: trimming is the caller's business.
  const Text edited = u"\r\n按键正常,Ctrl,A\r\n\r\n  文本,你好\t世界\r\n左键单击,100,200\r\n\r\n";
  for (const Closing& closing : kClosings) {
    SCOPED_TRACE(closing.way);
    OpenEditor editor(u"延时,1000");
    ASSERT_NE(editor.window(), nullptr);
    test::SetText(editor.memo(), ToWide(edited));
    closing.close(editor.window(), editor.memo());
    EXPECT_EQ(editor.Closed(), edited);
  }
}

// While its caller keeps it open (a script runs), every way of closing asks
// the caller, with the editor's window, and leaves the window and its text
// as they are; the question itself is the marker that the close was handled.
// Once the caller lets it go, the same close hands the text back.
TEST(ScriptEditWindowTest, StaysOpenWithItsTextWhileTheCallerKeepsIt) {
  std::atomic<bool> keep{true};
  std::atomic<int> asked{0};
  std::atomic<HWND> askedFor{nullptr};
  OpenEditor editor(u"延时,1000", [&](HWND window) {
    askedFor = window;
    ++asked;
    return keep.load();
  });
  ASSERT_NE(editor.window(), nullptr);
  test::SetText(editor.memo(), L"按键正常,,B,66,1,前台,【脚本说明】,0.5");
  for (const Closing& closing : kClosings) {
    SCOPED_TRACE(closing.way);
    const int before = asked;
    closing.close(editor.window(), editor.memo());
    ASSERT_TRUE(test::WaitUntil([&] { return asked > before; }, kDeadline)) << "not asked";
    EXPECT_EQ(askedFor.load(), editor.window());
    EXPECT_TRUE(IsWindow(editor.window()));
    EXPECT_EQ(test::GetText(editor.memo()), L"按键正常,,B,66,1,前台,【脚本说明】,0.5");
  }
  keep = false;
  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  EXPECT_EQ(editor.Closed(), u"按键正常,,B,66,1,前台,【脚本说明】,0.5");
}

TEST(ScriptEditWindowTest, KeepsABigScriptWholeWhenItGrowsPastTheDefaultLimit) {
  const Text opened = NumberedLines(2000, u"按键正常,Ctrl,A");
  const Text pasted = NumberedLines(2000, u"左键单击,100,200");
  OpenEditor editor(opened);
  ASSERT_NE(editor.window(), nullptr);
  ASSERT_EQ(FromWide(test::GetText(editor.memo())), opened);

  // Typing and pasting go through EM_REPLACESEL, which honours the text limit.
  const auto end = static_cast<WPARAM>(opened.size());
  SendMessageW(editor.memo(), EM_SETSEL, end, static_cast<LPARAM>(end));
  const std::wstring wide = ToWide(pasted);
  SendMessageW(editor.memo(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));

  PostMessageW(editor.window(), WM_CLOSE, 0, 0);
  const Text returned = editor.Closed();
  EXPECT_EQ(returned.size(), opened.size() + pasted.size());
  EXPECT_TRUE(returned == opened + pasted);  // not printed: 120000 characters
}

}  // namespace
}  // namespace kv::win
