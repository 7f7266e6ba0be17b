#pragma once
// What the action pages and the common value boxes hold at the moment an
// add button is pressed, as plain values. The window reads its controls into
// these and forwards them; the adders decide everything else.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/base/Text.h"
#include "core/editing/ScriptList.h"
#include "core/script/LineBuilder.h"
#include "core/script/LineKind.h"
#include "core/script/MouseActionLists.h"
#include "core/script/PressType.h"

namespace kv {

// The box of common values for the next line.
struct CommonBoxes {
  int loop_count = 1;        // LoopCount: 0 = endlessly
  double sleep_time = 0.01;  // SleepTime: the Delay of the next line, seconds
  double step = 0;           // Step: added to SleepTime after every action line
  bool two_level = false;    // TwoLevlTime: build the second-level form
};

// Everything an adder reads or changes besides its page.
struct EditorState {
  ScriptList list;
  CommonBoxes boxes;
  // The selected SendType item, by position (0 foreground ... 4 driver);
  // nullopt while none is selected.
  std::optional<std::size_t> send_type;
};

// "键盘": FuncKeyList, PressType and the KeyList entry ("name,code", or empty
// when the empty entry or none is selected).
struct KeyPage {
  Text modifier;  // "", "Ctrl", "Alt" or "Shift"
  PressType press = PressType::Normal;
  Text key_entry;
};

// "鼠标": MouseType, the floating-coordinate option schckbx1, the target
// point Mouse_X/Mouse_Y and the pick-up point Mouse_x_from/Mouse_y_from.
struct MousePage {
  std::optional<MouseTypeItem> action;  // nullopt: no MouseType item
  bool floating = false;
  int x = 0;
  int y = 0;
  int from_x = 0;
  int from_y = 0;
};

// "喊话": EdtTextstring as typed.
struct TextPage {
  Text text;
};

// "取色": IfColor (starts at the not-equal item), the colour of Shape1 and
// the picked point Color_x/Color_y.
struct ColorPage {
  ConditionForm condition = ConditionForm::NotEqual;
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  int x = 0;
  int y = 0;
};

// "找图": IsPicture (starts at the equal item), the imagList text and the
// area boxes (all start at -1).
struct FindImagePage {
  ConditionForm condition = ConditionForm::Equal;
  Text image_name;
  FindImageArea area;
};

// "声音": the SoundFile entry.
struct SoundPage {
  Text sound_name;
};

// "改键": the key combination of ChangKey, as the hot key manager writes it.
struct RemapKeyPage {
  Text hot_key_text;
  int hot_key_code = 0;
};

// "改键": the ChangMouseKey item; nullopt when none is selected.
struct RemapMousePage {
  std::optional<ChangMouseKeyItem> event;
};

}  // namespace kv
