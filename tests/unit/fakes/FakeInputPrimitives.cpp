/*
 * A recording fake of the system input services. Each call is appended to the shared EventLog as a
 * "name(arg,...)" entry, and the call then changes a small model of system state. That state
 * covers a 256-entry key table shared by keyboard events, mouse buttons and the thread keyboard
 * state, a clamped cursor, a count of queued keyboard messages, a virtual clock, and open device
 * contexts. Keyboard and mouse injection both go through ApplyKey and ApplyMouseFlags, so
 * keybd_event, mouse_event and SendInput leave identical state. Misuse, such as releasing a device
 * context for the wrong window, is reported through log_.Violation rather than by failing.
 */
#include "fakes/FakeInputPrimitives.h"

#include <algorithm>

#include "core/input/InputCodes.h"

namespace kv::fakes {
namespace {

// Builds the call form used for every log entry. An empty list gives "name()", and arguments are
// joined by commas with no spaces.
std::string Call(const char* name, std::initializer_list<std::string> arguments) {
  std::string text = name;
  text += '(';
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) text += ',';
    text += argument;
    first = false;
  }
  text += ')';
  return text;
}

// Signed decimal through int64, so unsigned 32-bit values such as mouse data print as their full
// unsigned value.
std::string Dec(std::int64_t value) { return std::to_string(value); }

// The few characters of code page 936 that tests use.
struct ChineseChar {
  char16_t unit;
  std::uint8_t lead;
  std::uint8_t trail;
};
constexpr ChineseChar kChinese[] = {
    {u'中', 0xD6, 0xD0},
    {u'文', 0xCE, 0xC4},
    {u'字', 0xD7, 0xD6},
};

}  // namespace

// Only these virtual keys have a scan code until SetScanCode adds more. ScanCodeOf returns 0 for
// any other key.
std::map<std::uint32_t, std::uint32_t> FakeInputPrimitives::DefaultScanCodes() {
  // Set 1 codes as MapVirtualKey gives them; Home in the extended form some
  // systems return, so that callers must take the low byte.
  return {{0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38},   {0x41, 0x1E}, {0x43, 0x2E}, {0x56, 0x2F},
          {0x70, 0x3B}, {0x73, 0x3E}, {0x24, 0xE047}, {0x2E, 0x53}, {0x90, 0x45}};
}

void FakeInputPrimitives::SetScreenSize(std::int32_t width, std::int32_t height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

void FakeInputPrimitives::SetMouseHardware(std::int32_t buttons, bool wheel) {
  mouseButtons_ = buttons;
  mouseWheel_ = wheel;
}

void FakeInputPrimitives::SetPixel(WindowHandle window, Point point, ColorRef color) {
  pixels_[{window, {point.x, point.y}}] = color;
}

// Reads bit 7 of the table entry, the same bit GetKeyState reports for a held key.
bool FakeInputPrimitives::IsDown(std::uint32_t vk) const {
  return (KeyStateOf(vk) & codes::kKeyStateDown) != 0;
}

// Walks all 256 entries in ascending order, so mouse buttons (0x01, 0x02, 0x04) come before
// letters in the result.
std::vector<std::uint32_t> FakeInputPrimitives::HeldKeys() const {
  std::vector<std::uint32_t> held;
  for (std::uint32_t vk = 0; vk < keys_.size(); ++vk) {
    if (IsDown(vk)) held.push_back(vk);
  }
  return held;
}

// Only the low byte indexes the table, so vk 0x141 updates entry 0x41. A release clears the down
// bit and leaves the toggle bit as it was.
void FakeInputPrimitives::ApplyKey(std::uint32_t vk, bool up) {
  std::uint8_t& state = keys_[vk & 0xFF];
  if (up) {
    state &= static_cast<std::uint8_t>(~codes::kKeyStateDown);
    return;
  }
  // The toggle bit flips on a press, not on the repeats of a held key.
  if ((state & codes::kKeyStateDown) == 0) state ^= codes::kKeyStateToggled;
  state |= codes::kKeyStateDown;
}

void FakeInputPrimitives::KeyboardEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags) {
  // The entry is logged before the state changes, so a violation raised by the observer appears
  // after the call in the log.
  log_.Add(Call("keybd_event", {Hex(vk), Hex(scan), Hex(flags)}));
  const bool up = (flags & codes::kKeyEventKeyUp) != 0;
  ApplyKey(vk, up);
  // Each injected event queues one message, whether it is a press or a release. Only
  // DrainKeyboardMessages resets the count.
  ++pendingKeyboardMessages_;
  if (keyObserver_) keyObserver_(vk, up);
}

std::uint32_t FakeInputPrimitives::ScanCodeOf(std::uint32_t vk) {
  const auto found = scanCodes_.find(vk);
  return found == scanCodes_.end() ? 0 : found->second;
}

void FakeInputPrimitives::SetThreadKeyboardState(const KeyboardState& state) {
  log_.Add("SetKeyboardState");
  // Replaces the whole table, including the toggle bits and the mouse button entries.
  keys_ = state;
}

void FakeInputPrimitives::DrainKeyboardMessages() {
  log_.Add("DrainKeyboardMessages");
  pendingKeyboardMessages_ = 0;
}

void FakeInputPrimitives::ApplyMouseFlags(std::uint32_t flags, std::int32_t dx, std::int32_t dy) {
  if (flags & codes::kMouseMove) {
    // Example: dx 65246 on a 1920-wide screen gives 65246*1920/65536 = 1911 after truncation. The
    // int64 product cannot overflow, and the result is clamped into int32 before Clamp bounds it
    // to the screen.
    if (flags & codes::kMouseAbsolute) {
      // The system maps 0..65535 onto the primary screen's pixels.
      const std::int64_t x = std::int64_t{dx} * screenWidth_ / 65536;
      const std::int64_t y = std::int64_t{dy} * screenHeight_ / 65536;
      cursor_ =
          Clamp({static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)),
                 static_cast<std::int32_t>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX))});
    } else {
      // A relative move adds to the current position, so a move that runs past an edge stops at
      // the edge.
      cursor_ = Clamp({cursor_.x + dx, cursor_.y + dy});
    }
  }
  struct Button {
    std::uint32_t down, up, vk;
  };
  constexpr Button kButtons[] = {
      {codes::kMouseLeftDown, codes::kMouseLeftUp, codes::kVkLButton},
      {codes::kMouseRightDown, codes::kMouseRightUp, codes::kVkRButton},
      {codes::kMouseMiddleDown, codes::kMouseMiddleUp, codes::kVkMButton},
  };
  // Down is applied before up, so one call with both flags leaves the button released.
  for (const Button& b : kButtons) {
    if (flags & b.down) ApplyKey(b.vk, false);
    if (flags & b.up) ApplyKey(b.vk, true);
  }
}

void FakeInputPrimitives::MouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy,
                                     std::uint32_t data) {
  log_.Add(Call("mouse_event", {Hex(flags), Dec(dx), Dec(dy), Dec(data)}));
  ApplyMouseFlags(flags, dx, dy);
}

Point FakeInputPrimitives::Clamp(Point point) const {
  // The max with 0 keeps each upper bound at 0 or above, so std::clamp never gets hi below lo when
  // a test sets the screen size to zero.
  return {std::clamp(point.x, 0, std::max(screenWidth_ - 1, 0)),
          std::clamp(point.y, 0, std::max(screenHeight_ - 1, 0))};
}

void FakeInputPrimitives::MoveCursorTo(Point screen) {
  log_.Add(Call("SetCursorPos", {Dec(screen.x), Dec(screen.y)}));
  cursor_ = Clamp(screen);
}

void FakeInputPrimitives::SendInputRecord(const InputRecord& record) {
  // Every record that is not a keyboard record is read as a mouse record.
  if (record.type == InputType::Keyboard) {
    const KeyboardInput& k = record.keyboard;
    log_.Add(Call("SendInput", {"kbd", Hex(k.vk), Hex(k.scan), Hex(k.flags)}));
    const bool up = (k.flags & codes::kKeyEventKeyUp) != 0;
    ApplyKey(k.vk, up);
    ++pendingKeyboardMessages_;
    // The observer gets only the low byte of vk, which is the same entry ApplyKey updates.
    if (keyObserver_) keyObserver_(static_cast<std::uint8_t>(k.vk), up);
    return;
  }
  const MouseInput& m = record.mouse;
  log_.Add(Call("SendInput", {"mouse", Dec(m.dx), Dec(m.dy), Dec(m.mouseData), Hex(m.flags)}));
  ApplyMouseFlags(m.flags, m.dx, m.dy);
}

SendOutcome FakeInputPrimitives::SendWindowMessage(WindowHandle window, std::uint32_t message,
                                                   std::uint32_t wParam, std::uint32_t lParam,
                                                   std::uint32_t timeoutMs) {
  // Each bound is recorded even when the send succeeds, so tests can check the timeout the caller
  // chose.
  timeoutsUsed_.insert(timeoutMs);
  const auto found = outcomes_.find(window);
  const SendOutcome outcome = found == outcomes_.end() ? SendOutcome::Processed : found->second;
  std::string entry = Call("SendMessage", {Hex(window), Hex(message), Hex(wParam), Hex(lParam)});
  if (outcome == SendOutcome::TimedOut) {
    entry += "=timeout";
    // Only a timed-out send advances the clock, by the full bound. A processed send takes no
    // virtual time.
    elapsedMs_ += timeoutMs;
  }
  log_.Add(std::move(entry));
  return outcome;
}

void FakeInputPrimitives::PostWindowMessage(WindowHandle window, std::uint32_t message,
                                            std::uint32_t wParam, std::uint32_t lParam) {
  log_.Add(Call("PostMessage", {Hex(window), Hex(message), Hex(wParam), Hex(lParam)}));
}

void FakeInputPrimitives::Pause(std::uint32_t ms) {
  log_.Add(Call("Sleep", {Dec(ms)}));
  elapsedMs_ += ms;
}

DeviceContext FakeInputPrimitives::AcquireWindowDc(WindowHandle window) {
  log_.Add(Call("GetWindowDC", {Hex(window)}));
  // The attempt is logged even when it fails. A failed attempt returns 0 and records no open
  // context.
  if (noDc_.count(window) != 0) return 0;
  // Handles count upward from 0xDC01 and are never reused, so a stale handle never matches a later
  // context.
  const DeviceContext dc = nextDc_++;
  openDcs_[dc] = window;
  return dc;
}

void FakeInputPrimitives::ReleaseWindowDc(WindowHandle window, DeviceContext dc) {
  log_.Add(Call("ReleaseDC", {Hex(window)}));
  const auto found = openDcs_.find(dc);
  // When the handle or the window does not match, the context stays open. A later release with the
  // right window still closes it.
  if (found == openDcs_.end() || found->second != window) {
    log_.Violation("ReleaseDC of a device context not handed out for " + Hex(window));
    return;
  }
  openDcs_.erase(found);
}

ColorRef FakeInputPrimitives::ReadPixel(DeviceContext dc, Point point) {
  log_.Add(Call("GetPixel", {Dec(point.x), Dec(point.y)}));
  const auto open = openDcs_.find(dc);
  if (open == openDcs_.end()) {
    log_.Violation("GetPixel on a device context that is not open");
    return codes::kInvalidColor;
  }
  // Pixels are looked up by the window the context was opened for, not by the handle. Unset pixels
  // read as kInvalidColor.
  const auto found = pixels_.find({open->second, {point.x, point.y}});
  return found == pixels_.end() ? codes::kInvalidColor : found->second;
}

std::int32_t FakeInputPrimitives::ScreenMetric(SystemMetric metric) {
  switch (metric) {
    case SystemMetric::ScreenWidth:
      return screenWidth_;
    case SystemMetric::ScreenHeight:
      return screenHeight_;
    case SystemMetric::MouseButtons:
      return mouseButtons_;
    case SystemMetric::MouseWheelPresent:
      return mouseWheel_ ? 1 : 0;
  }
  // Reached only for a metric value outside the enumerators.
  return 0;
}

std::string FakeInputPrimitives::ToAnsi(TextView text) {
  std::string bytes;
  for (char16_t unit : text) {
    // ASCII passes through unchanged on both code pages.
    if (unit < 0x80) {
      bytes += static_cast<char>(unit);
      continue;
    }
    const ChineseChar* known = nullptr;
    if (codePage_ == FakeCodePage::Chinese) {
      // The table is searched only on the Chinese page. On that page, Latin-1 characters such as é
      // have no mapping and become '?'.
      for (const ChineseChar& c : kChinese) {
        if (c.unit == unit) known = &c;
      }
    }
    if (known != nullptr) {
      bytes += static_cast<char>(known->lead);
      bytes += static_cast<char>(known->trail);
    } else if (codePage_ == FakeCodePage::Western && unit < 0x100) {
      bytes += static_cast<char>(unit);  // Latin-1 stands in for code page 1252
    } else {
      bytes += '?';  // the code page's default character
    }
  }
  return bytes;
}

bool FakeInputPrimitives::IsAnsiLeadByte(std::uint8_t byte) {
  // This is always false on the Western page. On the Chinese page, any byte from 0x81 to 0xFE
  // counts as a lead byte, whether or not it is in the table.
  return codePage_ == FakeCodePage::Chinese && byte >= 0x81 && byte <= 0xFE;
}

}  // namespace kv::fakes
