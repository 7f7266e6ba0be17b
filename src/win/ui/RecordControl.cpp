/*
 * Connects the recording session to the main window and the system's input hooks. A button press
 * or the hot key goes through Toggle, and StartRecording gathers a RecordingRequest from the
 * window's parts and the system settings. Hook events arrive as kEventsWaitingMessage; Drain turns
 * each into a RecordedEvent and hands it to the session. The hook-watch timer puts back hooks the
 * system dropped. At the stop, the session's lines go into the script list, or are held until the
 * run ends. The drop-down menu's options are saved to the program settings when chosen.
 */
#include "win/ui/RecordControl.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/editing/KeyListEntry.h"
#include "core/hooks/OwnInput.h"
#include "core/input/SendTypes.h"
#include "core/language/TextFill.h"
#include "core/recording/HookWatch.h"
#include "core/recording/RecordingTexts.h"
#include "core/runner/LineRunState.h"
#include "korvane/Win32Handles.h"
#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"
#include "win/hooks/Win32KeyNames.h"
#include "win/ui/DialogControls.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

// Each monitor's handle with its rectangle, in the coordinate space of the thread that enumerated
// them.
struct Monitors {
  std::vector<std::pair<HMONITOR, RECT>> areas;
};

// EnumDisplayMonitors callback. A monitor whose info cannot be read is skipped. Returning TRUE
// keeps the enumeration going over the rest.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM parameter) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    reinterpret_cast<Monitors*>(parameter)->areas.emplace_back(monitor, info.rcMonitor);
  }
  return TRUE;
}

Monitors EnumerateMonitors() {
  Monitors monitors;
  EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

ScreenRect RectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// SetThreadDpiAwarenessContext exists from Windows 10 1607 on; looked up so
// that the program still starts on older systems (all monitors then share
// one DPI, and the two spaces are one).
using DpiContext = HANDLE;
using SetThreadDpiContext = DpiContext(WINAPI*)(DpiContext);
const DpiContext kPerMonitorAware = reinterpret_cast<DpiContext>(static_cast<LONG_PTR>(-3));

}  // namespace

// Enumerates the monitors twice: once in the thread's current DPI context, giving the logical
// rectangles, and once switched to per-monitor awareness, giving the physical ones. The two lists
// are paired by monitor handle. When the function is missing or the context cannot be set, it
// returns a default ScreenMapping.
ScreenMapping SystemScreenMapping() {
  const Monitors logical = EnumerateMonitors();
  const auto setContext = reinterpret_cast<SetThreadDpiContext>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
  if (setContext == nullptr) return {};
  // The previous context is restored right after the second enumeration, so the rest of the thread
  // keeps its own awareness.
  const DpiContext previous = setContext(kPerMonitorAware);
  if (previous == nullptr) return {};
  const Monitors physical = EnumerateMonitors();
  setContext(previous);
  std::vector<MonitorArea> areas;
  // A monitor found in only one of the two enumerations gets no area.
  for (const auto& [monitor, rect] : logical.areas) {
    for (const auto& [other, physicalRect] : physical.areas) {
      if (other == monitor) areas.push_back({RectOf(physicalRect), RectOf(rect)});
    }
  }
  return ScreenMapping(std::move(areas));
}

RecordControl::RecordControl(RecordControlParts parts)
    : parts_(std::move(parts)),
      hooks_(parts_.window, kEventsWaitingMessage),
      session_(
          LineBuilder(parts_.vocabulary), [this](int code) { return KeyName(code); }, parts_.lookup,
          *this, *this),
      settings_(LoadRecordingSettings(parts_.programSettings)) {}

RecordControl::~RecordControl() { hooks_.Stop(); }

void RecordControl::Toggle(std::optional<int> hotKey) {
  if (!session_.Recording()) {
    StartRecording();
    return;
  }
  Stop(hotKey);
}

// Drain, which StopHooks runs, calls Stop when the session is full. The flag makes such a call,
// made while a stop is already under way, return at once.
void RecordControl::Stop(std::optional<int> hotKey) {
  if (stopping_) return;
  stopping_ = true;
  // During a run the list is not touched: the session keeps its lines, and LockForRun inserts them
  // once the run ends.
  if (parts_.running()) {
    session_.Stop(nullptr, hotKey);
  } else {
    ScriptList list = parts_.readList();
    session_.Stop(&list, hotKey);
    parts_.showList(list);
  }
  stopping_ = false;
}

void RecordControl::LockForRun(bool locked) {
  // Only the unlock counts, and only when lines are held and no new recording has started since.
  if (locked || !session_.Holding() || session_.Recording()) return;
  ScriptList list = parts_.readList();
  session_.InsertHeld(list);
  parts_.showList(list);
}

void RecordControl::StartRecording() {
  RecordingRequest request;
  const auto method = parts_.sendType();
  const SendTypeCaptions& captions = parts_.vocabulary.send_type_captions;
  if (method && *method < captions.size()) request.send_type_text = captions[*method];
  // With no send type selected the optional holds nothing, so the comparison is false and the
  // recording is not a background one.
  request.background = method == static_cast<std::size_t>(SendMethod::Background);
  request.concurrent = parts_.concurrent();
  const std::size_t lines = parts_.readList().lines.size();
  request.line_limit = kRunTableSize;
  // The room is clamped at zero: a list already at or above kRunTableSize lines gets 0 rather than
  // a wrapped-around size.
  request.line_room = lines < kRunTableSize ? kRunTableSize - lines : 0;
  targetProcess_ = 0;
  // With no live target window, targetProcess_ stays 0, so PlaceOf never reports TargetProgram.
  if (const HWND target = parts_.target(); target != nullptr && IsWindow(target)) {
    POINT origin{0, 0};
    ClientToScreen(target, &origin);
    request.target_client_origin = Point{origin.x, origin.y};
    GetWindowThreadProcessId(target, &targetProcess_);
  }
  // The mapping is taken again at each start, so a monitor layout changed between recordings is
  // used.
  screens_ = SystemScreenMapping();
  request.screens = screens_;
  request.settings = settings_;
  request.delay_box_seconds = parts_.delayBox();
  request.double_click_ms = static_cast<int>(GetDoubleClickTime());
  request.double_click_size = GetSystemMetrics(SM_CXDOUBLECLK);
  request.drag_size = GetSystemMetrics(SM_CXDRAG);
  // The key list as it is now names the keys.
  keyNames_.assign(256, std::nullopt);
  // When two entries share a code, the first one keeps the name. The codes are used as indexes
  // into the 256 slots.
  for (const Text& item : ComboItems(parts_.keyList)) {
    if (const auto entry = ParseKeyListEntry(item); entry && !entry->name.empty()) {
      if (!keyNames_[static_cast<std::size_t>(entry->code)]) {
        keyNames_[static_cast<std::size_t>(entry->code)] = entry->name;
      }
    }
  }
  // Event times are measured from this tick, so the session's clock starts at 0.
  startTick_ = GetTickCount();
  request.start_us = 0;
  session_.Start(request);
}

Text RecordControl::KeyName(int keyCode) const {
  if (keyCode >= 0 && static_cast<std::size_t>(keyCode) < keyNames_.size() &&
      keyNames_[static_cast<std::size_t>(keyCode)]) {
    return *keyNames_[static_cast<std::size_t>(keyCode)];
  }
  // Codes without a name from the key list fall back to the display text of their low byte. For
  // example, 0x1A5 is shown as 0xA5.
  return HotKeyDisplayText(static_cast<std::uint32_t>(keyCode) & 0xFF);
}

RecordingHookOptions RecordControl::HookOptions() const {
  // The lambda captures a copy of this start's mapping, so hook points are converted with the
  // layout that was read when recording began.
  return {settings_.record_moves, [screens = screens_](POINT physical) {
            const Point logical = screens.ToLogical({physical.x, physical.y});
            return POINT{logical.x, logical.y};
          }};
}

bool RecordControl::StartHooks() {
  if (!hooks_.Start(HookOptions())) return false;
  // The count returned here is discarded, so the one StopHooks returns covers only this recording.
  hooks_.TakeDropped();
  SetTimer(parts_.window, kHookWatchTimer, kHookWatchIntervalMs, nullptr);
  return true;
}

// The hook threads end inside Stop, so what they queued is all there is.
std::size_t RecordControl::StopHooks() {
  KillTimer(parts_.window, kHookWatchTimer);
  hooks_.Stop();
  Drain();
  return hooks_.TakeDropped();
}

// A recording that holds all a run can take stops at once (the session
// says why).
void RecordControl::Drain() {
  // Events the table does not know (EventOf returns nothing) are skipped.
  for (const HookedInput& input : hooks_.Take()) {
    if (const auto event = EventOf(input)) session_.Add(*event);
  }
  if (session_.Full()) Stop(std::nullopt);
}

// Hooks the system removed are put back; what happened meanwhile is lost.
void RecordControl::OnTimer(UINT_PTR id) {
  if (id != kHookWatchTimer || !session_.Recording()) return;
  LASTINPUTINFO last{};
  last.cbSize = sizeof(last);
  // Only when the system reports input newer than anything the hooks delivered are the hooks taken
  // for lost.
  if (!GetLastInputInfo(&last) || !HooksLost(last.dwTime, hooks_.LastEventTime())) return;
  hooks_.Stop();
  // What the old hooks had queued is added before they are replaced.
  Drain();
  const bool restored = hooks_.Start(HookOptions());
  session_.HooksRestored(restored);
  if (!restored) Stop(std::nullopt);
}

EventPlace RecordControl::PlaceOf(DWORD process) const {
  // A process id of 0 never matches, so input without one counts as OtherProgram.
  if (process != 0 && process == GetCurrentProcessId()) return EventPlace::Korvane;
  if (process != 0 && process == targetProcess_) return EventPlace::TargetProgram;
  return EventPlace::OtherProgram;
}

std::optional<RecordedEvent> RecordControl::EventOf(const HookedInput& input) const {
  RecordedEvent event;
  // Signed: an event stamped just before the start counts as at the start.
  event.time_us =
      static_cast<std::int64_t>(static_cast<std::int32_t>(input.time - startTick_)) * 1000;
  event.own_input = IsOwnInput(input.extraInfo);
  if (input.keyboard) {
    event.kind =
        (input.flags & LLKHF_UP) != 0 ? RecordedEventKind::KeyUp : RecordedEventKind::KeyDown;
    event.key_code = static_cast<int>(input.key);
    event.place = PlaceOf(input.process);
    // The system-key flag is kept for presses only. A release leaves it at its default.
    if (event.kind == RecordedEventKind::KeyDown) event.system_down = input.systemDown;
    return event;
  }
  struct MouseMessage {
    UINT message;
    RecordedEventKind kind;
    RecordedButton button;
  };
  // A message not listed here is not recorded. The button field of the wheel and move rows is only
  // a filler.
  static constexpr MouseMessage kMessages[] = {
      {WM_LBUTTONDOWN, RecordedEventKind::ButtonDown, RecordedButton::Left},
      {WM_LBUTTONUP, RecordedEventKind::ButtonUp, RecordedButton::Left},
      {WM_RBUTTONDOWN, RecordedEventKind::ButtonDown, RecordedButton::Right},
      {WM_RBUTTONUP, RecordedEventKind::ButtonUp, RecordedButton::Right},
      {WM_MBUTTONDOWN, RecordedEventKind::ButtonDown, RecordedButton::Middle},
      {WM_MBUTTONUP, RecordedEventKind::ButtonUp, RecordedButton::Middle},
      {WM_XBUTTONDOWN, RecordedEventKind::ButtonDown, RecordedButton::Extra},
      {WM_XBUTTONUP, RecordedEventKind::ButtonUp, RecordedButton::Extra},
      {WM_MOUSEWHEEL, RecordedEventKind::Wheel, RecordedButton::Middle},
      {WM_MOUSEHWHEEL, RecordedEventKind::Wheel, RecordedButton::Middle},
      {WM_MOUSEMOVE, RecordedEventKind::Move, RecordedButton::Left},
  };
  const auto* found =
      std::find_if(std::begin(kMessages), std::end(kMessages),
                   [&](const MouseMessage& m) { return m.message == input.message; });
  if (found == std::end(kMessages)) return std::nullopt;
  event.kind = found->kind;
  event.button = found->button;
  // The high word is taken as signed, so a wheel turned back gives a negative delta.
  event.wheel_delta = static_cast<short>(HIWORD(input.mouseData));
  event.point = {input.point.x, input.point.y};
  event.place = PlaceOf(input.process);
  if (event.kind == RecordedEventKind::ButtonDown) event.system_down = input.systemDown;
  return event;
}

void RecordControl::ShowRecording(bool recording, TextView caption) {
  ShowControlText(parts_.button, caption);
  if (recording) {
    // The run button's state is remembered at the start, so the end of the recording puts back
    // whatever it was, enabled or not.
    runButtonWasEnabled_ = IsWindowEnabled(parts_.runButton) != FALSE;
    EnableControl(parts_.runButton, false);
  } else {
    EnableControl(parts_.runButton, runButtonWasEnabled_);
  }
}

ComponentRoutes RecordControl::Routes() const {
  // The tolerance range spans one id per entry of kMoveTolerances. With three entries it is FIRST
  // to FIRST+2.
  return {{OneId(IDC_BTN_RECORD),
           OneId(IDM_RECORD_MOVES),
           OneId(IDM_RECORD_FIXED_DELAY),
           {IDM_RECORD_TOLERANCE_FIRST,
            IDM_RECORD_TOLERANCE_FIRST + static_cast<int>(kMoveTolerances.size()) - 1}},
          {OneId(static_cast<int>(kHookWatchTimer))}};
}

void RecordControl::OnCommand(int id, int code, HWND /*control*/) {
  // Every id other than the button comes from the options menu, as Routes limits which ids arrive
  // here.
  if (id != IDC_BTN_RECORD) return ChooseOption(id);
  if (code == BN_CLICKED) Toggle();
}

void RecordControl::OnNotify(const NMHDR& header) {
  if (header.hwndFrom == parts_.button && header.code == BCN_DROPDOWN) ShowMenu();
}

std::optional<INT_PTR> RecordControl::OnMessage(UINT message, WPARAM, LPARAM) {
  if (message != kEventsWaitingMessage) return std::nullopt;
  Drain();
  // TRUE tells the window procedure that the message was handled.
  return TRUE;
}

// Built when shown, in the interface language, ticked as the options stand.
void RecordControl::ShowMenu() {
  const Menu tolerances(CreatePopupMenu());
  // Item i gets id IDM_RECORD_TOLERANCE_FIRST + i, which ChooseOption maps back to
  // kMoveTolerances[i]. The current tolerance is ticked.
  for (std::size_t i = 0; i < kMoveTolerances.size(); ++i) {
    const std::wstring text = ToWide(FillIn(Translated(parts_.lookup, recording_texts::kPixels),
                                            u"count", DecimalText(kMoveTolerances[i])));
    AppendMenuW(tolerances.get(),
                MF_STRING | (kMoveTolerances[i] == settings_.move_tolerance ? MF_CHECKED : 0),
                IDM_RECORD_TOLERANCE_FIRST + static_cast<UINT>(i), text.c_str());
  }
  Menu menu(CreatePopupMenu());
  const auto item = [&](const TranslatableText& text) {
    return ToWide(Translated(parts_.lookup, text));
  };
  AppendMenuW(menu.get(), MF_STRING | (settings_.record_moves ? MF_CHECKED : 0), IDM_RECORD_MOVES,
              item(recording_texts::kRecordMoves).c_str());
  // The sub-menu sits at position 1, the position that RemoveMenu detaches below.
  AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(tolerances.get()),
              item(recording_texts::kMoveTolerance).c_str());
  AppendMenuW(menu.get(), MF_STRING | (settings_.fixed_delay ? MF_CHECKED : 0),
              IDM_RECORD_FIXED_DELAY, item(recording_texts::kFixedDelay).c_str());
  RECT area{};
  GetWindowRect(parts_.button, &area);
  ShowPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, area.left, area.bottom,
                parts_.window);
  // Each menu is destroyed by its own handle: the sub-menu leaves its parent
  // first.
  RemoveMenu(menu.get(), 1, MF_BYPOSITION);
}

// Options chosen during a recording count from the next one.
void RecordControl::ChooseOption(int id) {
  if (id == IDM_RECORD_MOVES) {
    settings_.record_moves = !settings_.record_moves;
  } else if (id == IDM_RECORD_FIXED_DELAY) {
    settings_.fixed_delay = !settings_.fixed_delay;
  } else {
    // The index is the id's offset from the first tolerance id, the reverse of how ShowMenu
    // numbered them.
    settings_.move_tolerance =
        kMoveTolerances[static_cast<std::size_t>(id - IDM_RECORD_TOLERANCE_FIRST)];
  }
  SaveRecordingSettings(parts_.programSettings, settings_);
}

}  // namespace kv::win
