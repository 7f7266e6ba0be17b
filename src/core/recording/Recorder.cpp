#include "core/recording/Recorder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/recording/MovePath.h"
#include "core/recording/RecordedDelays.h"

namespace kv {
namespace {

bool WithinBox(Point a, Point b, int width) {
  const int half = width / 2;
  return std::abs(a.x - b.x) <= half && std::abs(a.y - b.y) <= half;
}

bool Recordable(RecordedButton button) {
  return button == RecordedButton::Left || button == RecordedButton::Right;
}

// The mouse line actions of the two buttons that have them.
struct ButtonActions {
  MouseTypeItem click;
  MouseTypeItem double_click;
  MouseTypeItem down;
  MouseTypeItem up;
};

const ButtonActions& ActionsOf(RecordedButton b) {
  static constexpr ButtonActions kLeft = {MouseTypeItem::LeftClick, MouseTypeItem::LeftDoubleClick,
                                          MouseTypeItem::LeftDown, MouseTypeItem::LeftUp};
  static constexpr ButtonActions kRight = {MouseTypeItem::RightClick,
                                           MouseTypeItem::RightDoubleClick,
                                           MouseTypeItem::RightDown, MouseTypeItem::RightUp};
  return b == RecordedButton::Left ? kLeft : kRight;
}

std::optional<ModifierKey> ModifierOf(int generic_code) {
  switch (generic_code) {
    case 0x10:
      return ModifierKey::Shift;
    case 0x11:
      return ModifierKey::Ctrl;
    case 0x12:
      return ModifierKey::Alt;
    default:
      return std::nullopt;
  }
}

TextView ModifierText(ModifierKey modifier) {
  switch (modifier) {
    case ModifierKey::Ctrl:
      return u"Ctrl";
    case ModifierKey::Alt:
      return u"Alt";
    case ModifierKey::Shift:
      return u"Shift";
    case ModifierKey::None:
      break;
  }
  return u"";
}

}  // namespace

int GenericKeyCode(int key_code) {
  if (key_code < 0xA0 || key_code > 0xA5) return key_code;
  static constexpr int kGeneric[] = {0x10, 0x11, 0x12};
  return kGeneric[(key_code - 0xA0) / 2];
}

Text KeyNameForLine(TextView name, int key_code) {
  if (!name.empty() && name.find(FieldSeparator) == TextView::npos) return Text(name);
  Text fallback = u"VK";
  for (const char c : std::to_string(key_code)) fallback += static_cast<char16_t>(c);
  return fallback;
}

Recorder::Recorder(LineBuilder builder, KeyNameOf key_name, ScreenMapping screens,
                   RecordingOptions options, std::int64_t start_us)
    : builder_(std::move(builder)),
      keyName_(std::move(key_name)),
      screens_(std::move(screens)),
      options_(std::move(options)),
      startUs_(start_us) {}

// The release of a recorded press counts wherever it happened: a key let go
// after switching to Korvane, a drag ending outside the target.
bool Recorder::IsHeldRelease(const RecordedEvent& event) const {
  if (event.kind == RecordedEventKind::KeyUp) return heldKeys_.contains(event.key_code);
  if (event.kind == RecordedEventKind::ButtonUp) return heldButtons_.contains(event.button);
  return false;
}

bool Recorder::Wanted(const RecordedEvent& event) const {
  if (event.own_input) return false;
  if (IsHeldRelease(event)) return true;
  if (event.place == EventPlace::Korvane) return false;
  return !options_.background || event.place == EventPlace::TargetProgram;
}

// Where each press began among the items, for every key the user pressed,
// recorded or not (an auto-repeat is no new press).
void Recorder::NotePress(const RecordedEvent& event) {
  if (event.own_input) return;
  if (event.kind == RecordedEventKind::KeyUp) {
    pressedAnywhere_.erase(event.key_code);
    return;
  }
  if (event.kind != RecordedEventKind::KeyDown) return;
  const bool repeat = pressedAnywhere_.contains(event.key_code) && event.system_down.value_or(true);
  if (!repeat) pressedAnywhere_[event.key_code] = items_.size();
  lastPressAt_[event.key_code] = pressedAnywhere_[event.key_code];
}

void Recorder::Add(const RecordedEvent& raw) {
  RecordedEvent event = raw;
  event.key_code = GenericKeyCode(raw.key_code);
  NotePress(event);
  if (!Wanted(event)) return;
  switch (event.kind) {
    case RecordedEventKind::KeyDown:
      KeyDown(event);
      break;
    case RecordedEventKind::KeyUp:
      KeyUp(event.key_code, event.time_us);
      break;
    case RecordedEventKind::ButtonDown:
      ButtonDown(event);
      break;
    case RecordedEventKind::ButtonUp:
      ButtonUp(event.button, event.point, event.time_us);
      break;
    case RecordedEventKind::Wheel:
      ++withoutLineForm_;
      break;
    case RecordedEventKind::Move:
      Move(event);
      break;
  }
}

std::size_t Recorder::Push(Item item) {
  items_.push_back(std::move(item));
  return items_.size() - 1;
}

void Recorder::KeyDown(const RecordedEvent& event) {
  if (heldKeys_.contains(event.key_code)) {
    if (event.system_down.value_or(true)) return;  // the keyboard's auto-repeat
    KeyUp(event.key_code, event.time_us);          // its release was never seen
  }
  if (!Room()) return;
  EndTrip(std::nullopt);
  Item item;
  item.kind = ItemKind::Key;
  item.time_us = event.time_us;
  item.open = true;
  item.key_code = event.key_code;
  heldKeys_[event.key_code] = Push(item);
}

void Recorder::KeyUp(int key_code, std::int64_t time_us) {
  const auto held = heldKeys_.find(key_code);
  if (held == heldKeys_.end()) return;  // pressed before the recording began
  const std::size_t index = held->second;
  heldKeys_.erase(held);
  items_[index].open = false;
  if (IsLast(index) && time_us - items_[index].time_us < kLongPressUs) {
    items_[index].press = PressType::Normal;
    return;
  }
  if (AbsorbModifier(index)) return;
  items_[index].press = PressType::Down;
  Item up = items_[index];
  up.time_us = time_us;
  up.press = PressType::Up;
  items_[index].release = Push(up);
}

// A modifier released after nothing but taps of other keys without a
// modifier of their own becomes their modifier field and writes no line.
bool Recorder::AbsorbModifier(std::size_t index) {
  const auto modifier = ModifierOf(items_[index].key_code);
  if (!modifier || IsLast(index)) return false;
  for (std::size_t i = index + 1; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (item.absorbed) continue;
    if (item.kind != ItemKind::Key || item.open || item.press != PressType::Normal ||
        item.modifier != ModifierKey::None || ModifierOf(item.key_code)) {
      return false;
    }
  }
  for (std::size_t i = index + 1; i < items_.size(); ++i) {
    if (!items_[i].absorbed) items_[i].modifier = *modifier;
  }
  items_[index].absorbed = true;
  ++absorbed_;
  return true;
}

void Recorder::ButtonDown(const RecordedEvent& event) {
  pointer_ = event.point;
  if (!Recordable(event.button)) {
    ++withoutLineForm_;
    return;
  }
  if (const auto held = heldButtons_.find(event.button); held != heldButtons_.end()) {
    if (event.system_down.value_or(true)) return;
    // Its release was never seen: the press ends where it began.
    ButtonUp(event.button, held->second.down, event.time_us);
  }
  if (!Room()) return;
  EndTrip(event.point);
  Item item;
  item.kind = ItemKind::Mouse;
  item.time_us = event.time_us;
  item.open = true;
  item.button = event.button;
  item.point = event.point;
  heldButtons_[event.button] = {Push(item), event.point};
}

void Recorder::ButtonUp(RecordedButton button_up, Point point, std::int64_t time_us) {
  pointer_ = point;
  tripStart_ = point;
  const auto held = heldButtons_.find(button_up);
  if (held == heldButtons_.end()) return;  // pressed before the start, or not recordable
  const std::size_t index = held->second.item;
  heldButtons_.erase(held);
  Item& item = items_[index];
  item.open = false;
  const RecordedButton button = item.button;
  if (IsLast(index) && WithinBox(item.point, point, options_.drag_size)) {
    item.action = ActionsOf(button).click;
    MergeDoubleClick(index);
    return;
  }
  if (IsLast(index) && button == RecordedButton::Left) {
    item.kind = ItemKind::Drag;
    item.to = point;
    return;
  }
  // Held across other events, or a right drag (which has no line of its own):
  // the press where it began, the release where it ended.
  item.action = ActionsOf(button).down;
  Item up = item;
  up.time_us = time_us;
  up.action = ActionsOf(button).up;
  up.point = point;
  items_[index].release = Push(up);
}

void Recorder::MergeDoubleClick(std::size_t index) {
  if (index == 0) return;
  Item& first = items_[index - 1];
  const Item& second = items_[index];
  if (first.kind != ItemKind::Mouse || first.action != ActionsOf(second.button).click) return;
  if (second.time_us - first.time_us > std::int64_t{options_.double_click_ms} * 1000) return;
  if (!WithinBox(first.point, second.point, options_.double_click_size)) return;
  first.action = ActionsOf(second.button).double_click;
  items_.pop_back();
}

void Recorder::Move(const RecordedEvent& event) {
  pointer_ = event.point;
  if (!options_.record_moves || !heldButtons_.empty()) return;
  trip_.push_back({event.point, event.time_us});
  // The piece so far becomes its move lines, its last point kept: the
  // trip goes on from there.
  if (trip_.size() >= kTripPiece) EndTrip(std::nullopt);
}

void Recorder::EndTrip(std::optional<Point> end) {
  const std::optional<Point> start = tripStart_;
  tripStart_ = end ? end : pointer_;
  if (trip_.empty()) return;
  std::vector<Point> path;
  if (start) path.push_back(*start);
  for (const TripPoint& p : trip_) path.push_back(p.point);
  if (end) path.push_back(*end);
  const std::size_t first_move = start ? 1 : 0;
  const std::size_t past_moves = first_move + trip_.size();
  for (const std::size_t kept : SimplifyPath(path, options_.move_tolerance)) {
    if (kept < first_move || kept >= past_moves) continue;  // the ends are not moves
    Item item;
    item.kind = ItemKind::Mouse;
    item.action = MouseTypeItem::Move;
    item.time_us = trip_[kept - first_move].time_us;
    item.point = path[kept];
    Push(item);
  }
  trip_.clear();
}

Point Recorder::Replayed(Point physical) const {
  Point p = screens_.ToLogical(physical);
  if (options_.background) {
    p.x -= options_.target_client_origin.x;
    p.y -= options_.target_client_origin.y;
  }
  return p;
}

ScriptLine Recorder::LineOf(const Item& item, const CommonValues& values) const {
  switch (item.kind) {
    case ItemKind::Key: {
      const Text name = KeyNameForLine(keyName_ ? keyName_(item.key_code) : Text(), item.key_code);
      return builder_.KeyLine(item.press, ModifierText(item.modifier), name, item.key_code, values);
    }
    case ItemKind::Drag: {
      const Point from = Replayed(item.point);
      const Point to = Replayed(item.to);
      return builder_.DragLine(from.x, from.y, to.x, to.y, values);
    }
    case ItemKind::Mouse:
      break;
  }
  const Point at = Replayed(item.point);
  return builder_.MouseLine(item.action, at.x, at.y, values);
}

// Everything from the hot key's own press on is the stop gesture; a press
// whose release came within it (the hot key's modifier) was held at the stop.
void Recorder::CutStopGesture(int stop_key) {
  const auto press = lastPressAt_.find(GenericKeyCode(stop_key));
  if (press == lastPressAt_.end()) return;
  const std::size_t cut = std::min(press->second, items_.size());
  for (std::size_t i = cut; i < items_.size(); ++i) {
    if (items_[i].absorbed) --absorbed_;
  }
  items_.resize(cut);
  for (Item& item : items_) {
    if (item.release && *item.release >= cut) item.open = true;
  }
}

RecordingResult Recorder::Finish(std::optional<int> stop_key) {
  EndTrip(std::nullopt);
  if (stop_key) CutStopGesture(*stop_key);
  std::vector<const Item*> done;
  for (const Item& item : items_) {
    if (done.size() == options_.max_lines) break;
    if (!item.open && !item.absorbed) done.push_back(&item);
  }
  std::vector<std::int64_t> times;
  for (const Item* item : done) times.push_back(item->time_us - startUs_);
  const std::vector<std::int64_t> delays = DelaysFromTimes(times);
  RecordingResult result;
  result.without_line_form = withoutLineForm_;
  for (std::size_t i = 0; i < done.size(); ++i) {
    CommonValues values;
    values.loop_count = 1;
    values.level = LineLevel::First;
    values.send_type_text = options_.send_type_text;
    const std::int64_t ms = options_.fixed_delay_ms ? *options_.fixed_delay_ms : delays[i];
    values.delay = static_cast<double>(ms) / 1000.0;
    result.lines.push_back(LineOf(*done[i], values));
  }
  items_.clear();
  absorbed_ = 0;
  heldKeys_.clear();
  heldButtons_.clear();
  return result;
}

}  // namespace kv
