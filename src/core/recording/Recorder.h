#pragma once
// Turns the input a user makes while recording into script lines, built with
// the same builders as the action pages:
// - a key pressed and released with nothing recorded in between, within
//   kLongPressUs, is one key line; a key held longer, or across other
//   recorded events, becomes a down line and an up line;
// - the modifier keys are written with their generic codes (Ctrl 0x11,
//   Alt 0x12, Shift 0x10), which every send method knows, not the left and
//   right codes the hooks report; a modifier whose press saw nothing but taps
//   of other keys becomes the modifier field of those taps (Ctrl+C is one
//   line "Ctrl" "C"), otherwise its own down and up lines;
// - a press of a key or button the recorder holds as pressed, which the
//   system had as released when it happened, means the release was never
//   seen (it went to the secure desktop): the earlier press ends there;
// - a left or right click is a click line at its point, two clicks of one
//   button within the double-click time and size are one double-click line,
//   a left press moved beyond the drag size before its release is a drag
//   line, a right one a down and an up line; a button held across other
//   recorded events becomes down and up lines;
// - pointer moves, when asked for, become the few move lines that stay within
//   the tolerance of the trip drawn between two recorded events;
// - the middle and extra buttons and the wheel have no line form: they are
//   counted, and their time is kept in the gaps of the lines around them.
// Events carrying Korvane's own input mark, events on Korvane's own windows
// and, for the background method, events outside the target's program never
// reach a line. A key or button still held when the recording stops (the
// record hot key itself) and a release whose press came before the start are
// left out. A release of a recorded press is taken wherever it happened.
// Pointer trips are reduced in pieces of kTripPiece points as they come, so a
// long trip costs bounded memory. Every line's delay is the gap from the event before it, so a run
// replays the recorded cadence (see RecordedDelays.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "core/base/Text.h"
#include "core/input/SendTypes.h"
#include "core/platform/PlatformTypes.h"
#include "core/recording/ScreenMapping.h"
#include "core/script/LineBuilder.h"
#include "core/script/PressType.h"

namespace kv {

enum class RecordedEventKind { KeyDown, KeyUp, ButtonDown, ButtonUp, Wheel, Move };
enum class RecordedButton { Left, Right, Middle, Extra };
// Whose window the event happened on.
enum class EventPlace { OtherProgram, TargetProgram, Korvane };

struct RecordedEvent {
  std::int64_t time_us = 0;  // any clock, the same as the start's and stop's
  RecordedEventKind kind = RecordedEventKind::Move;
  int key_code = 0;  // virtual-key code of key events
  RecordedButton button = RecordedButton::Left;
  Point point;  // physical screen pixels, as the hooks report them
  int wheel_delta = 0;
  bool own_input = false;  // carries Korvane's injected-input mark
  EventPlace place = EventPlace::OtherProgram;
  // Whether the system had the key or button down just before this event,
  // read when it happened; nullopt when not known.
  std::optional<bool> system_down;
};

// A press held at least this long is written as a down and an up line: a
// held Backspace, arrow or W replays held. Shorter ones are taps; a quick tap
// lasts 50-150 ms, the keyboard's repeat starts after 250 ms or more.
inline constexpr std::int64_t kLongPressUs = 250'000;
// Pointer moves simplified at a time while a trip goes on.
inline constexpr std::size_t kTripPiece = 4096;

struct RecordingOptions {
  Text send_type_text;  // caption of the chosen send method
  // Background: only the target program's events, points relative to the
  // target window's client area, whose top-left corner is given in logical
  // screen pixels.
  bool background = false;
  Point target_client_origin;
  bool record_moves = false;
  int move_tolerance = 8;             // pixels
  std::optional<int> fixed_delay_ms;  // every line gets this delay
  int double_click_ms = 500;
  int double_click_size = 4;  // width of the box around the first click
  int drag_size = 4;          // width of the box a click may wander in
  std::size_t max_lines =
      std::numeric_limits<std::size_t>::max();  // the lines Finish writes at most
};

struct RecordingResult {
  std::vector<ScriptLine> lines;
  int without_line_form = 0;  // middle/extra button presses and wheel steps
};

// The display name of a key for the KeyName field; empty when unknown.
using KeyNameOf = std::function<Text(int key_code)>;

class Recorder {
 public:
  Recorder(LineBuilder builder, KeyNameOf key_name, ScreenMapping screens, RecordingOptions options,
           std::int64_t start_us);

  void Add(const RecordedEvent& event);
  // The lines the events so far make (presses not yet released count).
  std::size_t LineCount() const { return items_.size() - absorbed_; }
  // No new press fits below max_lines (one that is held may need a down and
  // an up line), and none is held: the recording has all it can take.
  bool Full() const { return heldKeys_.empty() && heldButtons_.empty() && !Room(); }
  // Pointer moves waiting for their trip's end; never above kTripPiece.
  std::size_t PendingMoves() const { return trip_.size(); }
  // The lines of everything added, in order; the recorder is spent. A stop
  // by a hot key names its key: the hooks saw the stop press (and, as the
  // hooks run on threads of their own, often its release) before the hot
  // key reached the window, so the last press of that key and all after it
  // are the stop gesture, and a press released only within it (the hot
  // key's modifier) was still held at the stop.
  RecordingResult Finish(std::optional<int> stop_key = std::nullopt);

 private:
  enum class ItemKind { Key, Mouse, Drag };
  struct Item {
    ItemKind kind = ItemKind::Key;
    std::int64_t time_us = 0;
    bool open = false;      // a press still waiting for its release
    bool absorbed = false;  // a modifier written as its keys' modifier field
    PressType press = PressType::Normal;
    int key_code = 0;
    ModifierKey modifier = ModifierKey::None;
    MouseTypeItem action = MouseTypeItem::LeftClick;
    RecordedButton button = RecordedButton::Left;
    Point point;                         // physical
    Point to;                            // drag: physical drop point
    std::optional<std::size_t> release;  // a down item: its up item
  };
  struct HeldButton {
    std::size_t item = 0;
    Point down;
  };
  struct TripPoint {
    Point point;
    std::int64_t time_us = 0;
  };

  bool Wanted(const RecordedEvent& event) const;
  bool Room() const {
    return LineCount() + heldKeys_.size() + heldButtons_.size() + 2 <= options_.max_lines;
  }
  void KeyDown(const RecordedEvent& event);
  bool IsHeldRelease(const RecordedEvent& event) const;
  void NotePress(const RecordedEvent& event);
  void KeyUp(int key_code, std::int64_t time_us);
  bool AbsorbModifier(std::size_t index);
  void ButtonDown(const RecordedEvent& event);
  void ButtonUp(RecordedButton button, Point point, std::int64_t time_us);
  void Move(const RecordedEvent& event);
  // Ends the pointer trip in progress; `end` is where the next recorded event
  // puts the pointer itself (a click), which then needs no move line.
  void EndTrip(std::optional<Point> end);
  std::size_t Push(Item item);
  bool IsLast(std::size_t item) const { return item + 1 == items_.size(); }
  void MergeDoubleClick(std::size_t item);
  void CutStopGesture(int stop_key);
  Point Replayed(Point physical) const;
  ScriptLine LineOf(const Item& item, const CommonValues& values) const;

  LineBuilder builder_;
  KeyNameOf keyName_;
  ScreenMapping screens_;
  RecordingOptions options_;
  std::int64_t startUs_;
  std::vector<Item> items_;
  std::map<int, std::size_t> heldKeys_;
  std::map<RecordedButton, HeldButton> heldButtons_;
  std::optional<Point> pointer_;  // where the pointer was last seen
  std::optional<Point> tripStart_;
  std::vector<TripPoint> trip_;
  int withoutLineForm_ = 0;
  std::size_t absorbed_ = 0;
  // Every key the user holds, wherever it was pressed, and how many items
  // there were at its press: a hot key stop cuts at its own press even when
  // it was made on Korvane's window and recorded nothing.
  std::map<int, std::size_t> pressedAnywhere_;
  std::map<int, std::size_t> lastPressAt_;
};

// The generic code of a modifier key (the left and right codes 0xA0-0xA5
// become 0x10-0x12); any other code as it is.
int GenericKeyCode(int key_code);

// A key name fit for the KeyName field: a name that is empty or holds the
// field separator (the comma key's own name) is replaced by "VK" and the code.
Text KeyNameForLine(TextView name, int key_code);

}  // namespace kv
