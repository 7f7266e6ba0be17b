/*
 * Gives a test two markers that show earlier events on its thread have been handled.
 * TimersDueWithinTicked starts a timer due after any timers set with the given interval. It
 * reports whether that timer fired. HotKeyMarker registers Ctrl+Alt+Shift+F12 on a message-only
 * window and counts its WM_HOTKEY messages through the window's user data. PressAndAwait presses
 * the chord and waits for the count to rise.
 */
#include "ThreadMarkers.h"

#include <string>

#include "Wait.h"
#include "WindowDriver.h"

namespace kv::test {
namespace {

// The marker timers that ticked; a timer of its own thread only, so no lock.
thread_local UINT_PTR lastTicked = 0;

void CALLBACK MarkerTimerTicked(HWND, UINT, UINT_PTR id, DWORD) { lastTicked = id; }

constexpr wchar_t kMarkerClass[] = L"KvHotKeyMarker";
constexpr int kMarkerHotKeyId = 0xBF00;  // inside the range an application may use

}  // namespace

testing::AssertionResult TimersDueWithinTicked(std::chrono::milliseconds interval) {
  // Twice the interval, so timers of that interval started earlier fall due first; for 500 ms, the
  // marker is due at 1000 ms and waited for up to 11 s.
  const auto due = 2 * interval;
  const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(due.count()), MarkerTimerTicked);
  if (id == 0) return testing::AssertionFailure() << "no marker timer: " << GetLastError();
  auto ticked = WaitUntil([id] { return lastTicked == id; }, due + 10s,
                          "a marker timer of " + std::to_string(due.count()) + " ms");
  // The timer is removed whether it fired or not, so a late tick cannot set lastTicked afterwards.
  KillTimer(nullptr, id);
  return ticked;
}

HotKeyMarker::HotKeyMarker() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &HotKeyMarker::Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kMarkerClass;
  RegisterClassW(&windowClass);  // fails harmlessly when already registered
  // HWND_MESSAGE makes the window message-only: it is never shown, but it still receives
  // WM_HOTKEY.
  window_.reset(CreateWindowExW(0, kMarkerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr));
  // Gives Procedure the address of the counter; messages that arrive before this find null and are
  // not counted.
  SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&arrived_));
  // Fails when the chord is already registered; PressAndAwait then reports this instead of
  // waiting.
  registered_ = RegisterHotKey(window_.get(), kMarkerHotKeyId, MOD_CONTROL | MOD_ALT | MOD_SHIFT,
                               VK_F12) != FALSE;
}

HotKeyMarker::~HotKeyMarker() {
  // Unregistered only if this object registered it, so a chord held by another owner is left
  // alone.
  if (registered_) UnregisterHotKey(window_.get(), kMarkerHotKeyId);
}

LRESULT CALLBACK HotKeyMarker::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_HOTKEY && wParam == kMarkerHotKeyId) {
    if (auto* arrived = reinterpret_cast<int*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) ++*arrived;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

testing::AssertionResult HotKeyMarker::PressAndAwait() {
  if (!registered_) return testing::AssertionFailure() << "the marker hot key is held elsewhere";
  // Compared with the count at this moment, so each call needs a new WM_HOTKEY of its own.
  const int before = arrived_;
  PressChord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F12});
  return WaitUntil([&] { return arrived_ > before; }, kWaitDeadline,
                   "the marker hot key Ctrl+Alt+Shift+F12");
}

}  // namespace kv::test
