#include "core/recording/Recorder.h"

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

}  // namespace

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

bool Recorder::Wanted(const RecordedEvent& event) const {
  if (event.own_input || event.place == EventPlace::Korvane) return false;
  return !options_.background || event.place == EventPlace::TargetProgram;
}

void Recorder::Add(const RecordedEvent& event) {
  if (!Wanted(event)) return;
  switch (event.kind) {
    case RecordedEventKind::KeyDown:
      KeyDown(event);
      break;
    case RecordedEventKind::KeyUp:
      KeyUp(event);
      break;
    case RecordedEventKind::ButtonDown:
      ButtonDown(event);
      break;
    case RecordedEventKind::ButtonUp:
      ButtonUp(event);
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
  if (heldKeys_.contains(event.key_code)) return;  // the keyboard's auto-repeat
  EndTrip(std::nullopt);
  Item item;
  item.kind = ItemKind::Key;
  item.time_us = event.time_us;
  item.open = true;
  item.key_code = event.key_code;
  heldKeys_[event.key_code] = Push(item);
}

void Recorder::KeyUp(const RecordedEvent& event) {
  const auto held = heldKeys_.find(event.key_code);
  if (held == heldKeys_.end()) return;  // pressed before the recording began
  const std::size_t index = held->second;
  heldKeys_.erase(held);
  items_[index].open = false;
  if (IsLast(index)) {
    items_[index].press = PressType::Normal;
    return;
  }
  items_[index].press = PressType::Down;
  Item up = items_[index];
  up.time_us = event.time_us;
  up.press = PressType::Up;
  items_[index].release = Push(up);
}

void Recorder::ButtonDown(const RecordedEvent& event) {
  pointer_ = event.point;
  if (!Recordable(event.button)) {
    ++withoutLineForm_;
    return;
  }
  if (heldButtons_.contains(event.button)) return;
  EndTrip(event.point);
  Item item;
  item.kind = ItemKind::Mouse;
  item.time_us = event.time_us;
  item.open = true;
  item.button = event.button;
  item.point = event.point;
  heldButtons_[event.button] = {Push(item), event.point};
}

void Recorder::ButtonUp(const RecordedEvent& event) {
  pointer_ = event.point;
  tripStart_ = event.point;
  const auto held = heldButtons_.find(event.button);
  if (held == heldButtons_.end()) return;  // pressed before the start, or not recordable
  const std::size_t index = held->second.item;
  heldButtons_.erase(held);
  Item& item = items_[index];
  item.open = false;
  const RecordedButton button = item.button;
  if (IsLast(index) && WithinBox(item.point, event.point, options_.drag_size)) {
    item.action = ActionsOf(button).click;
    MergeDoubleClick(index);
    return;
  }
  if (IsLast(index) && button == RecordedButton::Left) {
    item.kind = ItemKind::Drag;
    item.to = event.point;
    return;
  }
  // Held across other events, or a right drag (which has no line of its own):
  // the press where it began, the release where it ended.
  item.action = ActionsOf(button).down;
  Item up = item;
  up.time_us = event.time_us;
  up.action = ActionsOf(button).up;
  up.point = event.point;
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
      return builder_.KeyLine(item.press, u"", name, item.key_code, values);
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

void Recorder::CutStopGesture(int stop_key) {
  std::optional<std::size_t> cut;
  for (std::size_t i = items_.size(); i-- > 0;) {
    const Item& item = items_[i];
    if (item.kind == ItemKind::Key && item.key_code == stop_key && item.press != PressType::Up) {
      cut = i;
      break;
    }
  }
  if (!cut) return;
  items_.resize(*cut);
  for (Item& item : items_) {
    if (item.release && *item.release >= *cut) item.open = true;
  }
}

RecordingResult Recorder::Finish(std::optional<int> stop_key) {
  EndTrip(std::nullopt);
  if (stop_key) CutStopGesture(*stop_key);
  std::vector<const Item*> done;
  for (const Item& item : items_)
    if (!item.open) done.push_back(&item);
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
  heldKeys_.clear();
  heldButtons_.clear();
  return result;
}

}  // namespace kv
