/*
 * Forwards each of the run's sends to the InputSender after pointing it at the window picked now,
 * and answers screen reads and image searches from that same window. The targetWindow callback is
 * read at the moment of each send, so a window picked mid-run is used from the next send on.
 * Release points the sender at the window a held input went to and then back at the picked one.
 * The port and driver libraries are loaded from the program folder at construction, and port
 * access is opened there once, before any send.
 */
#include "win/runner/Win32RunSender.h"

#include "win/base/ProgramFolder.h"

namespace kv::win {

// sender_ takes system_, ports_ and driverLibrary_ by reference; the header declares them before
// sender_, so they are built first.
Win32RunSender::Win32RunSender(RunSendInputs inputs, ImageSearchReport& report)
    : inputs_(std::move(inputs)),
      report_(report),
      ports_(ProgramFolder() + L"WinIo32.dll"),
      driverLibrary_(ProgramFolder() + L"dd32.dll"),
      sender_(system_, ports_, driverLibrary_),
      random_(GetTickCount()) {
  sender_.OpenPortAccess();
}

void Win32RunSender::SyncTarget() {
  sender_.SetTargetWindow(reinterpret_cast<WindowHandle>(inputs_.targetWindow()));
}

void Win32RunSender::SendKey(SendMethod method, KeyCode key, ModifierKey modifier, PressType press,
                             std::uint32_t keyIntervalMs) {
  // The target is set before the interval and the send, so this key goes to the window picked now.
  SyncTarget();
  sender_.SetKeyInterval(keyIntervalMs);
  sender_.SendKey(method, key, modifier, press);
}

void Win32RunSender::SendMouse(SendMethod method, MouseAction action, Point at, Point dropAt,
                               std::uint32_t keyIntervalMs) {
  SyncTarget();
  sender_.SetKeyInterval(keyIntervalMs);
  sender_.SendMouse(method, action, at, dropAt);
}

void Win32RunSender::SendText(SendMethod method, TextView text) {
  SyncTarget();
  sender_.SendText(method, text);
}

// Only background sends address a window; every other method gets 0.
WindowHandle Win32RunSender::TargetOf(SendMethod method) {
  if (method != SendMethod::Background) return 0;
  return reinterpret_cast<WindowHandle>(inputs_.targetWindow());
}

// The window the press went to, not the one picked since: the next send
// takes the picked one again.
void Win32RunSender::Release(const HeldInput& held) {
  sender_.SetTargetWindow(held.target);
  if (held.kind == HeldInput::Kind::Key) {
    sender_.ReleaseKey(held.method, held.key, held.modifier);
  } else {
    sender_.ReleaseButton(held.method, held.button, held.at);
  }
  // The next send would sync anyway; this puts the picked window back at once.
  SyncTarget();
}

std::optional<ColorRef> Win32RunSender::ReadScreenPixel(SendMethod method, Point point) {
  SyncTarget();
  return sender_.ReadScreenPixel(method, point);
}

std::optional<Point> Win32RunSender::FindImageInWindow(SearchWindow window, TextView path,
                                                       const SearchArea& area) {
  // Target searches the picked window; any other choice searches the whole desktop.
  const HWND searched =
      window == SearchWindow::Target ? inputs_.targetWindow() : GetDesktopWindow();
  return kv::FindImageInWindow(screen_, report_, reinterpret_cast<WindowHandle>(searched),
                               inputs_.resolve(path), area.left, area.top, area.right, area.bottom,
                               inputs_.searchSettings(), inputs_.lookup);
}

std::uint32_t Win32RunSender::DrawRandom(std::uint32_t bound) {
  // A zero bound gives 0 instead of a division by zero.
  if (bound == 0) return 0;
  random_.seed(GetTickCount());
  // The draw modulo the bound, so bound 6 gives 0 to 5.
  return static_cast<std::uint32_t>(random_() % bound);
}

}  // namespace kv::win
