// Absolute moves put the pointer on the exact pixel; buttons and the wheel
// reach the window under it.
#include <ostream>
#include <string>
#include <vector>

#include "Dd32Fixture.h"
#include "HookRecorder.h"

namespace kv::dd32::test {
namespace {

using testing::ElementsAreArray;

// The rectangle covering every monitor; right and bottom are one past the last pixel, and left and
// top can be negative when a monitor sits left of or above the primary one.
RECT VirtualDesktop() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
          top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// Parks the pointer elsewhere so that a move to `target` is seen to happen.
void ParkCursorAwayFrom(POINT target) {
  const RECT desk = VirtualDesktop();
  // Parks at (left + 7, top + 5), or at left + 9 when the target's x is left + 7, so the parked
  // spot never equals the target.
  SetCursorPos(target.x == desk.left + 7 ? desk.left + 9 : desk.left + 7, desk.top + 5);
}

TEST_F(Dd32Test, MoveLandsOnTheExactPixelAndStopsAtTheDesktopEdges) {
  const RECT desk = VirtualDesktop();
  // Right and bottom are exclusive, so these are the last pixel column and row.
  const int right = desk.right - 1;
  const int bottom = desk.bottom - 1;
  // Reached is the asked point clamped to the desktop, as the last two cases show.
  struct MoveCase {
    POINT asked;
    POINT reached;
  };
  // The pixels next to the edges and to the middle are where a rounding
  // fault in the normalisation shows.
  const MoveCase moves[] = {
      {{desk.left, desk.top}, {desk.left, desk.top}},
      {{desk.left + 1, desk.top + 1}, {desk.left + 1, desk.top + 1}},
      {{desk.left + 2, desk.top + 3}, {desk.left + 2, desk.top + 3}},
      {{(desk.left + right) / 2, (desk.top + bottom) / 2},
       {(desk.left + right) / 2, (desk.top + bottom) / 2}},
      {{(desk.left + right) / 2 + 1, (desk.top + bottom) / 2 + 1},
       {(desk.left + right) / 2 + 1, (desk.top + bottom) / 2 + 1}},
      {{desk.left + 333, desk.top + 517}, {desk.left + 333, desk.top + 517}},
      {{right - 1, bottom - 1}, {right - 1, bottom - 1}},
      {{right, bottom}, {right, bottom}},
      {{desk.left - 50, desk.top - 40}, {desk.left, desk.top}},
      {{right + 50, bottom + 4000}, {right, bottom}},
  };
  for (const MoveCase& move : moves) {
    SCOPED_TRACE(testing::Message() << "asked " << move.asked.x << "," << move.asked.y);
    // Parking first makes the wait below fail if mov does not move the pointer at all.
    ParkCursorAwayFrom(move.reached);
    EXPECT_EQ(library.mov(move.asked.x, move.asked.y), 1);
    EXPECT_TRUE(WaitForCursorAt(move.reached));
    // The axes are compared one at a time, so a failure names the coordinate that is off.
    EXPECT_EQ(CursorPosition().x, move.reached.x);
    EXPECT_EQ(CursorPosition().y, move.reached.y);
  }
}

TEST_F(Dd32Test, WindowMoveGoesToTheClientPointAWindowMessageWouldName) {
  ASSERT_TRUE(window.TakeFocus());
  const POINT client{37, 151};
  POINT onScreen = client;
  // This is where the pointer should land: the client point converted with the window's own
  // origin.
  ClientToScreen(window.hwnd(), &onScreen);
  ParkCursorAwayFrom(onScreen);

  // mouseMove takes client coordinates of the given window, as a mouse message would.
  EXPECT_EQ(library.mouseMove(window.hwnd(), client.x, client.y), 1);
  EXPECT_TRUE(WaitForCursorAt(onScreen));
  ASSERT_TRUE(WaitUntil([&] { return window.Received(WM_MOUSEMOVE); }));
  const auto moves = window.MessagesOf({WM_MOUSEMOVE});
  // The window's latest WM_MOUSEMOVE must carry the same client point it was handed.
  EXPECT_TRUE(PointOf(moves.back().lParam) == client);
}

TEST_F(Dd32Test, WindowMoveRefusesWhatIsNotAWindowAndSendsNothing) {
  // The hooks are installed before the refused calls, so anything those calls injected would be
  // recorded.
  const HookRecorder hooks;
  ASSERT_TRUE(hooks.installed());
  // Once it is destroyed on the next line, this handle no longer names a window.
  const HWND gone = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(library.mouseMove(nullptr, 10, 10), 0);
  EXPECT_EQ(library.mouseMove(gone, 10, 10), 0);

  // Whatever the refused calls might have sent would reach the hook before this move.
  const POINT target = window.SurfacePointOnScreen();
  ASSERT_EQ(library.mouseMove(window.hwnd(), window.SurfacePoint().x, window.SurfacePoint().y), 1);
  ASSERT_TRUE(WaitUntil([&] { return !hooks.InjectedEvents().empty(); }));
  const auto events = hooks.InjectedEvents();
  // Only the one accepted move appears among injected events; the hook reports it in screen
  // coordinates.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].code, static_cast<DWORD>(WM_MOUSEMOVE));
  EXPECT_TRUE(events[0].point == target);
}

struct ButtonCase {
  const char* name;
  std::vector<int> codes;  // one DD_btn call each
  // The button messages expected, in order, across all calls.
  std::vector<UINT> messages;
  std::vector<WORD> xButtons;  // HIWORD(wParam) of each message
};

// Names the case in the test list instead of dumping its bytes.
void PrintTo(const ButtonCase& button, std::ostream* out) { *out << button.name; }

// In the last case one call carries four flags, and the events come as left press, left release,
// right press, right release, whatever order the flags are written in.
const ButtonCase kButtonCases[] = {
    {"LeftInTwoCalls", {DD_BTN_LEFT_DOWN, DD_BTN_LEFT_UP}, {WM_LBUTTONDOWN, WM_LBUTTONUP}, {0, 0}},
    {"RightInTwoCalls",
     {DD_BTN_RIGHT_DOWN, DD_BTN_RIGHT_UP},
     {WM_RBUTTONDOWN, WM_RBUTTONUP},
     {0, 0}},
    {"LeftClickInOneCall",
     {DD_BTN_LEFT_DOWN | DD_BTN_LEFT_UP},
     {WM_LBUTTONDOWN, WM_LBUTTONUP},
     {0, 0}},
    {"Middle", {DD_BTN_MIDDLE_DOWN | DD_BTN_MIDDLE_UP}, {WM_MBUTTONDOWN, WM_MBUTTONUP}, {0, 0}},
    {"X1", {DD_BTN_X1_DOWN | DD_BTN_X1_UP}, {WM_XBUTTONDOWN, WM_XBUTTONUP}, {XBUTTON1, XBUTTON1}},
    {"X2", {DD_BTN_X2_DOWN | DD_BTN_X2_UP}, {WM_XBUTTONDOWN, WM_XBUTTONUP}, {XBUTTON2, XBUTTON2}},
    {"SeveralInAscendingOrder",
     {DD_BTN_RIGHT_UP | DD_BTN_LEFT_UP | DD_BTN_RIGHT_DOWN | DD_BTN_LEFT_DOWN},
     {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP},
     {0, 0, 0, 0}},
};

// Double-click messages are collected too, so a press read as a double click shows up as a
// mismatch.
const std::initializer_list<UINT> kButtonMessages = {
    WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
    WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, WM_XBUTTONDOWN, WM_XBUTTONUP, WM_XBUTTONDBLCLK,
};

std::vector<WindowMessage> ButtonMessagesOf(const InputWindow& window) {
  return window.MessagesOf(kButtonMessages);
}

class Dd32ButtonTest : public Dd32Test, public testing::WithParamInterface<ButtonCase> {
 protected:
  // Focuses the window and moves the pointer onto its surface with the library's own mov, then
  // waits until it is there, so button events go to that window.
  void PointAtTheSurface() {
    ASSERT_TRUE(window.TakeFocus());
    const POINT target = window.SurfacePointOnScreen();
    ASSERT_EQ(library.mov(target.x, target.y), 1);
    ASSERT_TRUE(WaitForCursorAt(target));
  }
};

TEST_P(Dd32ButtonTest, ButtonsReachTheWindowUnderThePointerInOrder) {
  const ButtonCase& button = GetParam();
  PointAtTheSurface();
  for (int code : button.codes) EXPECT_EQ(library.btn(code), 1);

  // Waits for at least the expected count, then compares the whole list, so extra messages still
  // fail.
  ASSERT_TRUE(WaitUntil([&] { return ButtonMessagesOf(window).size() >= button.messages.size(); }));
  const auto received = ButtonMessagesOf(window);
  std::vector<UINT> codes;
  std::vector<WORD> xButtons;
  for (const WindowMessage& m : received) {
    codes.push_back(m.message);
    // The X button number for X messages; 0 for the others.
    xButtons.push_back(HIWORD(m.wParam));
    // Every message must name the surface point in client coordinates.
    EXPECT_TRUE(PointOf(m.lParam) == window.SurfacePoint());
  }
  EXPECT_THAT(codes, ElementsAreArray(button.messages));
  EXPECT_THAT(xButtons, ElementsAreArray(button.xButtons));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Dd32ButtonTest, testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dd32ButtonTest, RefusesUnknownButtonCodesAndSendsNothing) {
  PointAtTheSurface();
  for (int code : {0, -1, 0x400, 0x401, 0x7FFFFFFF}) EXPECT_EQ(library.btn(code), 0) << code;
  // Whatever the refused calls might have sent would arrive before this click.
  library.btn(DD_BTN_LEFT_DOWN | DD_BTN_LEFT_UP);
  ASSERT_TRUE(WaitUntil([&] { return window.Received(WM_LBUTTONUP); }));
  std::vector<UINT> codes;
  for (const WindowMessage& m : ButtonMessagesOf(window)) codes.push_back(m.message);
  // Only the valid click's press and release may appear.
  EXPECT_THAT(codes, testing::ElementsAre(WM_LBUTTONDOWN, WM_LBUTTONUP));
}

TEST_F(Dd32ButtonTest, WheelTurnsOneNotchEachWayAndRefusesOtherDirections) {
  PointAtTheSurface();
  EXPECT_EQ(library.whl(0), 0);
  EXPECT_EQ(library.whl(3), 0);
  EXPECT_EQ(library.whl(-1), 0);
  EXPECT_EQ(library.whl(DD_WHEEL_FORWARD), 1);
  EXPECT_EQ(library.whl(DD_WHEEL_BACKWARD), 1);
  ASSERT_TRUE(WaitUntil([&] { return window.MessagesOf({WM_MOUSEWHEEL}).size() >= 2; }));
  std::vector<int> deltas;
  for (const WindowMessage& m : window.MessagesOf({WM_MOUSEWHEEL}))
    deltas.push_back(GET_WHEEL_DELTA_WPARAM(m.wParam));
  EXPECT_THAT(deltas, testing::ElementsAre(WHEEL_DELTA, -WHEEL_DELTA));
}

}  // namespace
}  // namespace kv::dd32::test
