#pragma once
// What the down lines of a run hold: keys and mouse buttons pressed and not
// yet let go by a later line of the same method to the same window. Every
// stop lets them go, last pressed first, by the method that pressed them and
// at the window it addressed then, so that no stop (the run button, the run
// hot key, a failure, the end of the program) leaves a modifier or a button
// down.
#include <cstdint>
#include <vector>

#include "core/input/SendTypes.h"
#include "core/platform/PlatformTypes.h"

namespace kv {

struct HeldInput {
  enum class Kind : std::uint8_t { Key, Button };
  Kind kind = Kind::Key;
  SendMethod method = SendMethod::Foreground;
  // The window the method addressed; 0 for the methods that send to the
  // desktop.
  WindowHandle target = 0;
  // Kind::Key: the key and the modifier still down (either may be 0/None
  // once the other went up on its own).
  KeyCode key = 0;
  ModifierKey modifier = ModifierKey::None;
  // Kind::Button: the button, and where the method last pointed at.
  MouseButton button = MouseButton::Left;
  Point at;
  friend bool operator==(const HeldInput&, const HeldInput&) = default;
};

class HeldInputs {
 public:
  // A key line as it was sent. A down press holds its key and modifier; an
  // up or a whole press lets go of them, also of a part of a chord held by
  // another line (a Ctrl-up after a Ctrl+C down).
  void NoteKey(SendMethod method, WindowHandle target, KeyCode key, ModifierKey modifier,
               PressType press);
  // A mouse line as it was sent: a down holds its button, an up or any
  // action that ends with the button up (click, double click, drag) lets it
  // go; every action moves the held buttons' point.
  void NoteMouse(SendMethod method, WindowHandle target, MouseAction action, Point at,
                 Point drop_at);
  // Everything held, in the order to let go (last pressed first); nothing is
  // held afterwards.
  std::vector<HeldInput> TakeAll();
  bool Empty() const { return held_.empty(); }

 private:
  std::vector<HeldInput> held_;
};

}  // namespace kv
