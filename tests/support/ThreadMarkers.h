#pragma once
// Markers for what a window thread of the test process decides: they travel
// the same way as the events under test, so once a marker has arrived the
// events before it have been handled, and a test can show that nothing else
// happened without waiting for time to pass.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>

#include "korvane/Win32Handles.h"

namespace kv::test {

// Starts a timer on this thread that falls due after twice `interval` and
// dispatches this thread's messages until it ticked. Timers tick in the
// order they fall due, so every timer of this thread that was due within
// `interval` from now has ticked (and done what it does) by then: a timer
// that should have been stopped with an interval up to `interval` would
// have shown itself.
testing::AssertionResult TimersDueWithinTicked(std::chrono::milliseconds interval);

// A hot key of the test's own (Ctrl+Alt+Shift+F12) on a window of this
// thread. The system posts hot key messages in the order the keys come, so
// once this one arrived, every hot key pressed before it has been handled
// by this thread.
class HotKeyMarker {
 public:
  HotKeyMarker();
  ~HotKeyMarker();
  HotKeyMarker(const HotKeyMarker&) = delete;
  HotKeyMarker& operator=(const HotKeyMarker&) = delete;

  bool registered() const { return registered_; }
  // Presses the combination through SendInput and dispatches this thread's
  // messages until its hot key message arrived.
  testing::AssertionResult PressAndAwait();

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  win::OwnedWindow window_;
  bool registered_ = false;
  int arrived_ = 0;
};

}  // namespace kv::test
