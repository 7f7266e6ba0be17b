/*
 * Implements every host role for runner tests on a virtual clock. RunUntil fires scheduled events
 * and enabled line timers in time order, and each timer tick calls the attached runner's LineTick
 * with current_line_ set, so every recorded effect carries the line that caused it. Sends,
 * searches, messages, sounds and hook changes append to trace, which Ticks and Effects format.
 * Searches and pixel reads consume per-line scripted observations; a 'B' search re-enters RunUntil
 * for box_open_ms, so timers and events fire nested inside the tick that searched.
 */
#include "runner/FakeRunnerHost.h"

#include <algorithm>
#include <sstream>

namespace kv::fakes {

namespace {

const char* MethodName(SendMethod method) {
  // Each name table is indexed by the enum's underlying value, so its order must follow the enum's
  // order.
  static const char* const names[] = {"Foreground", "Background", "Hardware", "Api", "Driver"};
  return names[static_cast<int>(method)];
}

const char* ModifierName(ModifierKey modifier) {
  static const char* const names[] = {"None", "Ctrl", "Alt", "Shift"};
  return names[static_cast<int>(modifier)];
}

const char* PressName(PressType press) {
  static const char* const names[] = {"Normal", "Down", "Up"};
  return names[static_cast<int>(press)];
}

const char* MouseName(MouseAction action) {
  static const char* const names[] = {
      "LeftClick", "RightClick", "LeftDoubleClick", "RightDoubleClick", "Drag",
      "Move",      "LeftDown",   "LeftUp",          "RightDown",        "RightUp"};
  return names[static_cast<int>(action)];
}

std::string PointText(Point p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

}  // namespace

FakeRunnerHost::FakeRunnerHost() = default;

void FakeRunnerHost::SetScript(const std::vector<std::string>& utf8_lines) {
  // Replaces the whole script, converting each line from UTF-8.
  lines.clear();
  for (const auto& line : utf8_lines) lines.push_back(FromUtf8(line));
}

Text FakeRunnerHost::LineText(int index) {
  // An index outside the script yields empty text.
  if (index < 0 || index >= LineCount()) return {};
  return lines[static_cast<std::size_t>(index)];
}

// --- the clock ---

void FakeRunnerHost::ScheduleAt(std::uint64_t time, std::function<void()> event) {
  // The running counter breaks ties, so events at one moment run in the order they were scheduled.
  scheduled_.push_back({time, schedule_order_++, std::move(event)});
}

// Returns false when no event is left, the earliest lies past end_ms, or a timer is due strictly
// earlier. An event at 10 therefore runs before a timer due at 10, because 10 < 10 is false.
bool FakeRunnerHost::RunNextScheduled(std::uint64_t end_ms) {
  auto next = std::min_element(scheduled_.begin(), scheduled_.end(), [](auto& a, auto& b) {
    return a.time != b.time ? a.time < b.time : a.order < b.order;
  });
  if (next == scheduled_.end() || next->time > end_ms) return false;
  const auto timer = NextDueTimer();
  if (timer && timers_.at(*timer).due < next->time) return false;
  // The clock never runs backwards: an event scheduled at 5 while a box has already moved now_ to
  // 290 runs at 290.
  now_ = std::max(now_, next->time);
  auto event = std::move(next->event);
  scheduled_.erase(next);
  // Effects of an event are recorded as #-1, outside any tick.
  current_line_ = -1;
  event();
  return true;
}

std::optional<int> FakeRunnerHost::NextDueTimer() const {
  std::optional<int> best;
  for (const auto& [tag, timer] : timers_) {
    // Disabled and zero-interval timers are skipped, which is why an interval of 0 never fires.
    if (!timer.enabled || timer.interval == 0) continue;
    // std::map iterates in tag order, so the first of equal due times wins.
    if (!best || timer.due < timers_.at(*best).due) best = tag;
  }
  return best;
}

void FakeRunnerHost::RunUntil(std::uint64_t end_ms) {
  // Runs nested inside a tick while a box is open: the tick's line is
  // restored for what the tick records afterwards.
  const int outer_line = current_line_;
  for (;;) {
    if (RunNextScheduled(end_ms)) continue;
    const auto tag = NextDueTimer();
    if (!tag || timers_.at(*tag).due > end_ms) break;
    Timer& timer = timers_.at(*tag);
    now_ = std::max(now_, timer.due);
    // The due time is moved on before LineTick. Otherwise a nested RunUntil inside the tick would
    // find this timer still due at or before now_ and fire it again for the same moment.
    const std::uint64_t meant = TickMeant(timer.meant, now_);
    SetDue(timer, RepeatTimerDue(meant, timer.interval, now_));
    // Snapshot of arms: if the tick disables and re-enables the timer, EnableLineTimer has already
    // set its due time, and that time is kept below.
    const std::uint64_t arms = timer.arms;
    // Saved and restored so that a tick nested behind a box hands the outer tick's meant time back
    // to EnableLineTimer.
    const auto outer_meant = tick_meant_;
    tick_meant_ = meant;
    current_line_ = *tag;
    Record("tick", "");
    if (runner_) runner_->LineTick(*tag);
    current_line_ = -1;
    tick_meant_ = outer_meant;
    // A timer left on fires again one interval after it was meant to run,
    // counted once the tick is over.
    auto still = timers_.find(*tag);
    // The clock may have moved during the tick (sends, pauses, a box), so the repeat is recomputed
    // from now_. A freed, disabled or re-armed timer is left alone.
    if (still != timers_.end() && still->second.enabled && still->second.arms == arms)
      SetDue(still->second, RepeatTimerDue(meant, still->second.interval, now_));
  }
  // The clock reaches end_ms even when nothing fired, e.g. Now() is 100 after RunUntil(100) with
  // no live timer.
  now_ = std::max(now_, end_ms);
  current_line_ = outer_line;
}

// A refused tag gets no timer (the timers' window could not be made) or
// gets one it can never switch on (the system ran out of timers).
bool FakeRunnerHost::CreateLineTimer(int tag, std::uint32_t interval_ms) {
  // Creation is refused only when timer_creation_refused is set. Otherwise a refused tag still
  // gets a timer, which EnableLineTimer then declines to switch on.
  if (timer_creation_refused && timers_refused.count(tag) != 0) return false;
  // Recreating a tag replaces its timer, resetting enabled and arms.
  timers_[tag] = Timer{interval_ms};
  return true;
}

bool FakeRunnerHost::EnableLineTimer(int tag) {
  auto it = timers_.find(tag);
  // A missing timer, or one already on, reports success and keeps its due time.
  if (it == timers_.end() || it->second.enabled) return true;
  if (timers_refused.count(tag) != 0) return false;
  it->second.enabled = true;
  it->second.arms += 1;
  // Inside a tick the interval counts from that tick's meant time; outside, tick_meant_ is
  // nullopt.
  SetDue(it->second, NextTimerDue(tick_meant_, it->second.interval, now_));
  return true;
}

void FakeRunnerHost::SetDue(Timer& timer, TimerDue due) {
  timer.meant = due.meant;
  timer.due = due.fire;
}

void FakeRunnerHost::DisableLineTimer(int tag) {
  auto it = timers_.find(tag);
  // Disabling keeps due and meant; only a later enable recomputes them.
  if (it != timers_.end()) it->second.enabled = false;
}

bool FakeRunnerHost::TimerEnabled(int tag) const {
  auto it = timers_.find(tag);
  return it != timers_.end() && it->second.enabled;
}

// --- triggers ---

void FakeRunnerHost::PressHotKey(std::uint32_t value) {
  // Only the manager that registered the combination receives it.
  if (hot_keys_.count(value) != 0 && runner_) runner_->RemapHotKeyHandler(value);
}

void FakeRunnerHost::MouseEvent(TextView action_text) {
  // Mouse events reach the runner only while the hook is running.
  if (hook_running_ && runner_) runner_->RemapMouseHandler(action_text);
}

// --- recording ---

void FakeRunnerHost::Record(std::string action, std::string sent) {
  // Each entry is stamped with the current clock and line.
  trace.push_back({now_, current_line_, std::move(action), std::move(sent)});
}

std::string FakeRunnerHost::Ticks() const {
  std::string text;
  for (const auto& entry : trace) {
    if (entry.action != "tick") continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(entry.time) + ":" + std::to_string(entry.line);
  }
  return text;
}

std::vector<std::string> FakeRunnerHost::Effects() const {
  std::vector<std::string> effects;
  for (const auto& entry : trace) {
    // Ticks are left out; sent is appended only when non-empty, e.g. "1100 #0 box-closed".
    if (entry.action == "tick") continue;
    std::string text =
        std::to_string(entry.time) + " #" + std::to_string(entry.line) + " " + entry.action;
    if (!entry.sent.empty()) text += " " + entry.sent;
    effects.push_back(text);
  }
  return effects;
}

char FakeRunnerHost::NextObservation() {
  auto it = observations.find(current_line_);
  if (it == observations.end()) return 'N';
  // A per-line cursor, also for line -1 outside ticks; once the string is used up every result is
  // 'N'.
  std::size_t& used = observations_used_[current_line_];
  return used < it->second.size() ? it->second[used++] : 'N';
}

// --- RunnerHost ---

Text FakeRunnerHost::ReadSetting(TextView section, TextView key) {
  auto it = settings.find({Text(section), Text(key)});
  return it == settings.end() ? Text() : it->second;
}

void FakeRunnerHost::PlaySoundAsync(TextView path) { Record("sound", ToUtf8(path)); }

void FakeRunnerHost::SendKey(SendMethod method, KeyCode key, ModifierKey modifier, PressType press,
                             std::uint32_t key_interval_ms) {
  // The send's cost moves the clock before recording, so the effect's time includes it.
  now_ += send_ms;
  Record("key", std::string(MethodName(method)) + " " + std::to_string(key) + " " +
                    ModifierName(modifier) + " " + PressName(press) + " " +
                    std::to_string(key_interval_ms));
}

void FakeRunnerHost::SendMouse(SendMethod method, MouseAction action, Point at, Point drop_at,
                               std::uint32_t key_interval_ms) {
  now_ += send_ms;
  std::string sent =
      std::string(MethodName(method)) + " " + MouseName(action) + " " + PointText(at);
  // Only a drag shows its drop point.
  if (action == MouseAction::Drag) sent += "->" + PointText(drop_at);
  Record("mouse", sent + " " + std::to_string(key_interval_ms));
}

void FakeRunnerHost::SendText(SendMethod method, TextView text) {
  Record("text", std::string(MethodName(method)) + " " + ToUtf8(text));
}

WindowHandle FakeRunnerHost::TargetOf(SendMethod method) {
  return method == SendMethod::Background ? target_window : 0;
}

// "release Method key Modifier @window" or "release Method Button (x,y) @window".
void FakeRunnerHost::Release(const HeldInput& held) {
  std::string sent = std::string(MethodName(held.method)) + " ";
  if (held.kind == HeldInput::Kind::Key) {
    sent += std::to_string(held.key) + " " + ModifierName(held.modifier);
  } else {
    // Any button other than Left is written as Right.
    sent += std::string(held.button == MouseButton::Left ? "Left " : "Right ") + PointText(held.at);
  }
  Record("release", sent + " @" + std::to_string(held.target));
}

std::optional<ColorRef> FakeRunnerHost::ReadScreenPixel(SendMethod method, Point point) {
  // The outcome is taken before recording: 'X' gives no pixel, 'Y' gives 0x0000FF, anything else
  // 0.
  const char outcome = NextObservation();
  Record("pixel", std::string(MethodName(method)) + " " + PointText(point));
  if (outcome == 'X') return std::nullopt;
  return outcome == 'Y' ? ColorRef{0x0000FF} : ColorRef{0};
}

std::optional<Point> FakeRunnerHost::FindImageInWindow(SearchWindow window, TextView path,
                                                       const SearchArea& area) {
  const char outcome = NextObservation();
  std::ostringstream sent;
  sent << (window == SearchWindow::Target ? "Target " : "Desktop ") << ToUtf8(path) << " ["
       << area.left << "," << area.top << "," << area.right << "," << area.bottom << "]";
  Record("find", sent.str());
  // The box runs the clock for box_open_ms, then records box-closed, and the search reports not
  // found. For a search at 40 with a 250 ms box, box-closed is stamped 290.
  if (outcome == 'B') {
    ShowMessage(u"导入文件出错：" + Text(path));
    RunUntil(now_ + box_open_ms);
    Record("box-closed", "");
  }
  if (outcome != 'Y') return std::nullopt;
  auto it = found_points.find(current_line_);
  // Without a point set for the line, a hit is at (300, 200).
  return it == found_points.end() ? Point{300, 200} : it->second;
}

void FakeRunnerHost::ShowMessage(TextView text) {
  messages.emplace_back(text);
  Record("message", ToUtf8(text));
}

void FakeRunnerHost::InstallSystemKeyFilter() {
  // The message depends on the flag's old value, so only a second install reports.
  if (filter_installed_) ShowMessage(u"键盘钩子已设置！ ");
  filter_installed_ = true;
}

void FakeRunnerHost::RemoveSystemKeyFilter() {
  if (!filter_installed_) ShowMessage(u"没有发现键盘钩子！ ");
  filter_installed_ = false;
}

TriggerStart FakeRunnerHost::RegisterRemapHotKey(int line, std::uint32_t value) {
  // A value held by another program, or already registered by any line, is refused.
  if (hot_keys_held_elsewhere.count(value) != 0 || hot_keys_.count(value) != 0)
    return TriggerStart::Refused;
  hot_keys_[value] = line;
  return TriggerStart::Started;
}

void FakeRunnerHost::FreeRemapHotKeys(int line) {
  // Frees every value registered by that line.
  std::erase_if(hot_keys_, [line](const auto& entry) { return entry.second == line; });
}

Text FakeRunnerHost::HotKeyDisplayText(std::uint32_t value) {
  // 113 displays as F2; any other value as K plus its number, e.g. 65 gives K65.
  return value == 113 ? Text(u"F2") : u"K" + FromUtf8(std::to_string(value));
}

TriggerStart FakeRunnerHost::StartMouseHook(TextView process_filter) {
  // Recorded before the failure check, so a refused hook still appears in the trace.
  Record("start-hook", ToUtf8(process_filter));
  if (mouse_hook_fails) return TriggerStart::Refused;
  hook_running_ = true;
  hook_filter_ = Text(process_filter);
  return TriggerStart::Started;
}

}  // namespace kv::fakes
