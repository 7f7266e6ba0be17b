// The recorder in the real program with real input (SendInput from this
// process): keys typed and two clicks made on KvTarget.exe become lines in
// the list, a run of those lines gives the target the same keys and the
// clicks at the same points, the press on Korvane's own stop control is not
// recorded, and neither is the run's injected input. The record hot key
// starts and stops it from another program, and its own press is left out.
// A chord, a held key and a drag are recorded in the forms that replay them
// as made.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

constexpr wchar_t kRecordCaption[] = L"录制";
constexpr wchar_t kStopCaption[] = L"停止录制";

std::vector<std::wstring> Fields(const std::wstring& line) {
  std::vector<std::wstring> fields;
  size_t start = 0;
  for (size_t comma; (comma = line.find(L',', start)) != std::wstring::npos; start = comma + 1)
    fields.push_back(line.substr(start, comma - start));
  fields.push_back(line.substr(start));
  return fields;
}

bool CaptionIs(const KorvaneProgram& korvane, int id, const wchar_t* caption) {
  return WaitUntil([&] { return GetText(korvane.Control(id)) == caption; });
}

// Recording takes a script in sequential mode, the run's order.
testing::AssertionResult SequentialMode(const KorvaneProgram& korvane) {
  korvane.Command(IDM_EXECUTION_MODE);
  if (WaitUntil(
          [&] { return GetText(korvane.Control(IDC_SCRIPT_GROUP)) == L"当前脚本-[顺序模式]"; })) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "the script is not in sequential mode";
}

// A click whose press and release carry the point themselves: under Wine a
// low-level mouse hook (the recorder's) holds a move until it has answered,
// and a bare press sent meanwhile can land at the pointer's old place.
void ClickAt(POINT screen) {
  MovePointerTo(screen);
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[2]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = (screen.x * 65535 + width / 2) / (width - 1);
    input.mi.dy = (screen.y * 65535 + height / 2) / (height - 1);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

POINT Middle(HWND window) {
  const RECT r = ScreenRect(window);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The target's record of a left press at `screen` on its edit.
std::string LeftDownAt(const TargetProgram& target, POINT screen) {
  POINT client = screen;
  ScreenToClient(target.edit(), &client);
  char line[64];
  std::snprintf(line, sizeof(line), "edit 0201 00000001 %08lx",
                static_cast<unsigned long>((client.y << 16) | (client.x & 0xFFFF)));
  return line;
}

// The target's record of a left release at `screen` on its edit.
std::string LeftUpAt(const TargetProgram& target, POINT screen) {
  POINT client = screen;
  ScreenToClient(target.edit(), &client);
  char line[64];
  std::snprintf(line, sizeof(line), "edit 0202 00000000 %08lx",
                static_cast<unsigned long>((client.y << 16) | (client.x & 0xFFFF)));
  return line;
}

std::string KeyDownOf(UINT vk) {
  char line[32];
  std::snprintf(line, sizeof(line), "edit 0100 %08x", vk);
  return line;
}

std::string KeyUpOf(UINT vk) {
  char line[32];
  std::snprintf(line, sizeof(line), "edit 0101 %08x", vk);
  return line;
}

void SendKey(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof(INPUT));
}

void SendLeftButton(bool up) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &input, sizeof(INPUT));
}

// Whether the target's log, from line `from` on, holds `wanted` in order.
bool ArrivedInOrder(const TargetProgram& target, size_t from,
                    const std::vector<std::string>& wanted) {
  const auto log = target.Lines();
  size_t next = 0;
  for (size_t i = from; i < log.size(); ++i) {
    if (next < wanted.size() && log[i].rfind(wanted[next], 0) == 0) ++next;
  }
  return next == wanted.size();
}

TEST(RecorderTest, RecordedKeysAndClicksReplayOnTheTargetAndKorvanesOwnInputIsLeftOut) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  korvane.PickSendType(0);  // foreground: screen points
  korvane.PlaceBesideTarget(target.window());
  const HWND record = korvane.Control(IDC_BTN_RECORD);
  ASSERT_NE(record, nullptr);

  ASSERT_TRUE(SequentialMode(korvane));

  // Started with a real click on the control, which is not recorded either.
  ClickAt(Middle(record));
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kStopCaption));
  EXPECT_EQ(korvane.StatusText(), L"正在录制……再按“停止录制”或录制快捷键结束。");
  EXPECT_FALSE(IsWindowEnabled(korvane.Control(IDC_RUN_BUTTON))) << "the run button is not locked";

  ASSERT_TRUE(target.Focus());
  PressChord({'K'});
  PressChord({'V'});
  const RECT edit = ScreenRect(target.edit());
  const POINT first{edit.left + 20, edit.top + 15};
  const POINT second{edit.left + 70, edit.top + 45};
  ClickAt(first);
  ClickAt(second);
  ASSERT_TRUE(target.WaitForLine(LeftDownAt(target, second)));
  // The stop, a real click on Korvane's control: had it been recorded, it
  // would be the last line.
  ClickAt(Middle(record));
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kRecordCaption));
  EXPECT_TRUE(IsWindowEnabled(korvane.Control(IDC_RUN_BUTTON)));
  EXPECT_EQ(korvane.StatusText(), L"已录制 4 行，插入在选中行下面。");

  const std::vector<std::wstring> lines = korvane.ScriptLines();
  ASSERT_EQ(lines.size(), 4u);
  const struct {
    const wchar_t* action;
    std::wstring code_or_x;
    std::wstring y;
  } expected[] = {
      {L"按键正常", L"75", L""},
      {L"按键正常", L"86", L""},
      {L"点击", std::to_wstring(first.x), std::to_wstring(first.y)},
      {L"点击", std::to_wstring(second.x), std::to_wstring(second.y)},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(Utf8(lines[i]));
    const auto fields = Fields(lines[i]);
    ASSERT_EQ(fields.size(), 8u);
    EXPECT_EQ(fields[0], expected[i].action);
    EXPECT_EQ(fields[5], L"前台");
    EXPECT_GE(std::stod(fields[7]), 0.001);
    if (i < 2) {
      EXPECT_EQ(fields[3], expected[i].code_or_x);
    } else {
      EXPECT_EQ(fields[1], L"鼠标左键单击");
      EXPECT_EQ(fields[2], expected[i].code_or_x);
      EXPECT_EQ(fields[3], expected[i].y);
    }
  }

  // The run, from the first line.
  SelectListLine(korvane.Control(KorvaneProgram::kScriptListId), 0);
  ASSERT_TRUE(target.Focus());
  target.Sync();
  const size_t runStart = target.Lines().size();
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(CaptionIs(korvane, IDC_RUN_BUTTON, L"停止"));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return ArrivedInOrder(target, runStart,
                              {KeyDownOf('K'), KeyDownOf('V'), LeftDownAt(target, first),
                               LeftDownAt(target, second)});
      },
      15s))
      << "the replay did not reach the target as recorded";

  // Recording while the run goes on: its injected keys and clicks carry
  // Korvane's mark. Two more rounds of the script pass before the stop.
  korvane.Click(IDC_BTN_RECORD);
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kStopCaption));
  target.Sync();
  const size_t recordingStart = target.Lines().size();
  ASSERT_TRUE(WaitUntil(
      [&] {
        return ArrivedInOrder(target, recordingStart,
                              {KeyDownOf('K'), KeyDownOf('V'), LeftDownAt(target, first),
                               LeftDownAt(target, second), KeyDownOf('K')});
      },
      20s));
  korvane.Click(IDC_BTN_RECORD);
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kRecordCaption));
  EXPECT_EQ(korvane.StatusText(), L"已录制 0 行，脚本停止运行后插入在选中行下面。");
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(CaptionIs(korvane, IDC_RUN_BUTTON, L"运行"));
  EXPECT_EQ(korvane.ScriptLines(), lines);
}

// Ctrl+C is one line with its modifier field (the hooks report left Ctrl,
// the line holds the modifier every method knows); W held for 400 ms is a
// down and an up line; a left press moved away and released is a drag. The
// foreground replay gives the target each as it was made.
TEST(RecorderTest, AChordAHeldKeyAndADragReplayAsMade) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  korvane.PickSendType(0);
  korvane.PlaceBesideTarget(target.window());
  ASSERT_TRUE(SequentialMode(korvane));
  const HWND record = korvane.Control(IDC_BTN_RECORD);
  ClickAt(Middle(record));
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kStopCaption));

  ASSERT_TRUE(target.Focus());
  PressChord({VK_CONTROL, 'C'});
  SendKey('W', false);
  ASSERT_TRUE(target.WaitForLine(KeyDownOf('W')));
  // The hold itself is the input recorded, not a wait for a result.
  Sleep(400);
  SendKey('W', true);
  const RECT edit = ScreenRect(target.edit());
  const POINT from{edit.left + 10, edit.top + 10};
  const POINT to{edit.left + 90, edit.top + 50};
  MovePointerTo(from);
  SendLeftButton(false);
  MovePointerTo(to);
  SendLeftButton(true);
  ASSERT_TRUE(target.WaitForLine(LeftUpAt(target, to)));
  ClickAt(Middle(record));
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kRecordCaption));

  const std::vector<std::wstring> lines = korvane.ScriptLines();
  ASSERT_EQ(lines.size(), 4u);
  const auto chord = Fields(lines[0]);
  const auto down = Fields(lines[1]);
  const auto up = Fields(lines[2]);
  const auto drag = Fields(lines[3]);
  EXPECT_EQ(chord[0] + L"," + chord[1] + L"," + chord[3], L"按键正常,Ctrl,67");
  EXPECT_EQ(down[0] + L"," + down[1] + L"," + down[3], L"按键按下,,87");
  EXPECT_EQ(up[0] + L"," + up[3], L"按键抬起,87");
  EXPECT_GE(std::stod(up[7]), 0.25) << "the hold time is lost";
  ASSERT_EQ(drag.size(), 10u) << Utf8(lines[3]);
  EXPECT_EQ(drag[1], L"鼠标拖拽模拟");
  EXPECT_EQ(drag[2] + L";" + drag[3], std::to_wstring(from.x) + L";" + std::to_wstring(from.y));
  EXPECT_EQ(drag[6] + L";" + drag[7], std::to_wstring(to.x) + L";" + std::to_wstring(to.y));

  SelectListLine(korvane.Control(KorvaneProgram::kScriptListId), 0);
  ASSERT_TRUE(target.Focus());
  target.Sync();
  const size_t runStart = target.Lines().size();
  korvane.Click(IDC_RUN_BUTTON);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return ArrivedInOrder(
            target, runStart,
            {KeyDownOf(VK_CONTROL), KeyDownOf('C'), KeyUpOf('C'), KeyUpOf(VK_CONTROL),
             KeyDownOf('W'), KeyUpOf('W'), LeftDownAt(target, from), LeftUpAt(target, to)});
      },
      15s))
      << "the replay did not reach the target as recorded";
  korvane.Click(IDC_RUN_BUTTON);
  EXPECT_TRUE(CaptionIs(korvane, IDC_RUN_BUTTON, L"运行"));
}

constexpr const wchar_t* kCtrlF11 = L"16506";  // 0x407A

TEST(RecorderTest, TheRecordHotKeyStartsAndStopsFromAnotherProgramAndIsNotRecorded) {
  TempFolder folder;
  const auto settings = folder.path() / "HotKey.ini";
  WritePrivateProfileStringW(L"CreateIcon", L"IsYN", L"0", settings.c_str());
  WritePrivateProfileStringW(L"HotKey", L"RecordHotkey", kCtrlF11, settings.c_str());
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  KorvaneProgram korvane(folder.path());
  ASSERT_TRUE(korvane.ready());
  korvane.PickSendType(0);
  ASSERT_TRUE(SequentialMode(korvane));
  ASSERT_TRUE(target.Focus());

  PressChord({VK_CONTROL, VK_F11});
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kStopCaption));
  PressChord({'Q'});
  ASSERT_TRUE(target.WaitForLine(KeyDownOf('Q')));
  PressChord({VK_CONTROL, VK_F11});
  ASSERT_TRUE(CaptionIs(korvane, IDC_BTN_RECORD, kRecordCaption));

  const auto lines = korvane.ScriptLines();
  ASSERT_EQ(lines.size(), 1u) << Utf8(lines.empty() ? L"" : lines.back());
  const auto fields = Fields(lines[0]);
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_EQ(fields[0], L"按键正常");
  EXPECT_EQ(fields[3], L"81");
}

}  // namespace
}  // namespace kv::test
