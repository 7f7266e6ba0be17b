// Letting go of what a down press held, by each method: nothing is held on
// any device afterwards, the pointer stays where it is, and the background
// method says key-up to its window where its own up press would send another
// key-down. Point (10, 20), target window 0x1234.
#include <variant>

#include "input/SendTestSupport.h"

namespace kv::testing {
namespace {

struct KeyHold {
  KeyCode key;
  ModifierKey modifier;
};
struct ButtonHold {
  MouseButton button;
};

struct ReleaseCase {
  const char* name;
  SendMethod method;
  std::variant<KeyHold, ButtonHold> hold;
  Log release;  // empty: only "nothing held" is checked
};

constexpr Point kAt{10, 20};

const ReleaseCase kCases[] = {
    {"FgCtrlA", SendMethod::Foreground, KeyHold{0x41, ModifierKey::Ctrl},
     Seq({FgKey(0x41, 0x1E, 2), FgKey(0x11, 0x1D, 2)})},
    {"FgLeft", SendMethod::Foreground, ButtonHold{MouseButton::Left}, {"mouse_event(0x4,0,0,0)"}},
    {"FgRight",
     SendMethod::Foreground,
     ButtonHold{MouseButton::Right},
     {"mouse_event(0x10,0,0,0)"}},
    {"BgA",
     SendMethod::Background,
     KeyHold{0x41, ModifierKey::None},
     {"SendMessage(0x1234,0x101,0x41,0xc0000001)"}},
    {"BgCtrlA",
     SendMethod::Background,
     KeyHold{0x41, ModifierKey::Ctrl},
     {"PostMessage(0x1234,0x101,0x41,0xc0000001)", "keybd_event(0x11,0x0,0x2)"}},
    {"BgAltA",
     SendMethod::Background,
     KeyHold{0x41, ModifierKey::Alt},
     {"PostMessage(0x1234,0x105,0x41,0xe0000001)"}},
    {"BgShiftA", SendMethod::Background, KeyHold{0x41, ModifierKey::Shift},
     Seq({FgKey(0x41, 0x1E, 2), FgKey(0x10, 0x2A, 2)})},
    {"BgLeft",
     SendMethod::Background,
     ButtonHold{MouseButton::Left},
     {"SendMessage(0x1234,0x202,0x1,0x14000a)"}},
    {"HwCtrlA", SendMethod::Hardware, KeyHold{0x41, ModifierKey::Ctrl}, {}},
    {"HwLeft", SendMethod::Hardware, ButtonHold{MouseButton::Left}, {}},
    {"HwRight", SendMethod::Hardware, ButtonHold{MouseButton::Right}, {}},
    {"ApiCtrlA",
     SendMethod::Api,
     KeyHold{0x41, ModifierKey::Ctrl},
     {"SendInput(kbd,0x41,0x0,0x2)", "SendInput(kbd,0x11,0x0,0x2)"}},
    {"ApiLeft", SendMethod::Api, ButtonHold{MouseButton::Left}, {"SendInput(mouse,0,0,0,0x4)"}},
    {"ApiRight", SendMethod::Api, ButtonHold{MouseButton::Right}, {"SendInput(mouse,0,0,0,0x10)"}},
    {"DrvCtrlA", SendMethod::Driver, KeyHold{0x41, ModifierKey::Ctrl}, {}},
    {"DrvLeft", SendMethod::Driver, ButtonHold{MouseButton::Left}, {"DD_btn(2)"}},
    {"DrvRight", SendMethod::Driver, ButtonHold{MouseButton::Right}, {"DD_btn(8)"}},
};

class ReleaseTest : public SendTest {};

TEST_F(ReleaseTest, EveryMethodLetsGoOfItsOwnDownPress) {
  LoadDriver();
  for (const ReleaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    if (const auto* key = std::get_if<KeyHold>(&c.hold)) {
      sender.SendKey(c.method, key->key, key->modifier, PressType::Down);
      Sent();
      sender.ReleaseKey(c.method, key->key, key->modifier);
    } else {
      const MouseButton button = std::get<ButtonHold>(c.hold).button;
      sender.SendMouse(c.method,
                       button == MouseButton::Left ? MouseAction::LeftDown : MouseAction::RightDown,
                       kAt);
      Sent();
      sender.ReleaseButton(c.method, button, kAt);
    }
    const Log released = Sent();
    if (!c.release.empty()) EXPECT_EQ(released, c.release);
    for (const std::string& entry : released)
      EXPECT_EQ(entry.rfind("SetCursorPos", 0), std::string::npos) << "the pointer moved";
    EXPECT_TRUE(fake.system.HeldKeys().empty()) << "keys or buttons left down";
    EXPECT_TRUE(fake.controller.HeldScanKeys().empty()) << "PS/2 keys left down";
    EXPECT_EQ(fake.controller.HeldMouseButtons(), 0) << "PS/2 buttons left down";
    EXPECT_EQ(fake.driver.HeldButtons(), 0) << "driver buttons left down";
  }
}

// Num Lock's press flips the thread's toggle and holds nothing: its release
// sends nothing and leaves the toggle as the press left it.
TEST_F(ReleaseTest, NumLockIsNotFlippedBack) {
  sender.SendKey(SendMethod::Foreground, 0x90, ModifierKey::None, PressType::Down);
  Sent();
  sender.ReleaseKey(SendMethod::Foreground, 0x90, ModifierKey::None);
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace kv::testing
