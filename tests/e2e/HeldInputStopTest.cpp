// A stop in the middle of a held chord leaves nothing held: the foreground
// method presses Ctrl+C and the left button down (over the target's edit),
// the next line waits a minute, and the stop comes. Whether anything is
// still down is asked in KvTarget's process (GetAsyncKeyState). The unattended
// time-out and /exit press the run button, and a failure stops through the
// same step as closing the window; the unit tests hold each kind apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "KorvaneProgram.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

struct StopKind {
  const char* name;
  std::function<void(KorvaneProgram&)> stop;
  bool ends_program;
};

const StopKind kStops[] = {
    {"RunButton", [](KorvaneProgram& korvane) { korvane.Click(IDC_RUN_BUTTON); }, false},
    {"ClosingTheWindow",
     [](KorvaneProgram& korvane) { ASSERT_TRUE(korvane.CloseAndAnswer(IDYES).has_value()); }, true},
};

std::wstring HeldChordScript(HWND edit) {
  RECT area{};
  GetWindowRect(edit, &area);
  const std::wstring x = std::to_wstring((area.left + area.right) / 2);
  const std::wstring y = std::to_wstring((area.top + area.bottom) / 2);
  return L"按键按下,Ctrl,C,67,1,前台,【脚本说明】,0.01\r\n"
         L"点击,鼠标左键按下," +
         x + L"," + y +
         L",1,前台,【脚本说明】,0.01\r\n"
         L"按键正常,,B,66,1,前台,【脚本说明】,60";
}

TEST(HeldInputStopTest, NoStopLeavesAKeyOrButtonHeld) {
  for (const StopKind& kind : kStops) {
    SCOPED_TRACE(kind.name);
    TargetProgram target;
    ASSERT_TRUE(target.ready());
    KorvaneProgram korvane;
    ASSERT_TRUE(korvane.ready());
    korvane.PlaceBesideTarget(target.window());
    ASSERT_EQ(target.HeldKeyCount(), 0);
    ASSERT_TRUE(korvane.TypeScript(HeldChordScript(target.edit())));
    ASSERT_TRUE(korvane.WaitForLineCount(3));
    korvane.Command(IDM_EXECUTION_MODE);
    ASSERT_TRUE(WaitUntil(
        [&] { return GetText(korvane.Control(IDC_SCRIPT_GROUP)) == L"当前脚本-[顺序模式]"; }));

    korvane.Click(IDC_RUN_BUTTON);
    // The run holds what its down lines pressed (how many of Ctrl, left Ctrl,
    // C and the left button a process sees as down varies under Wine).
    ASSERT_TRUE(WaitUntil([&] { return target.HeldKeyCount() >= 1; }, 10s))
        << "held: " << target.HeldKeyCount();
    kind.stop(korvane);
    EXPECT_TRUE(WaitUntil([&] { return target.HeldKeyCount() == 0; }, 10s))
        << "still held: " << target.HeldKeyCount();
    if (kind.ends_program) {
      EXPECT_TRUE(korvane.process().WaitForExit(20s).has_value());
    } else {
      EXPECT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_RUN_BUTTON)) == L"运行"; }));
    }
  }
}

}  // namespace
}  // namespace kv::test
