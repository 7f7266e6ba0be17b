#pragma once
// KvTarget.exe started for one test: its window, its edit control and the
// log of every message they received.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Driver.h"

namespace kv::test {

class TargetProgram {
 public:
  // Posted by Sync() to mark a point in the target's message log.
  static constexpr UINT kSyncMessage = WM_APP + 0x3FF;
  // Answered with the number of keys and buttons held down (HeldKeyCount).
  static constexpr UINT kHeldKeysMessage = WM_APP + 0x3FE;

  TargetProgram();  // starts it and waits for its window; see ready()
  ~TargetProgram();
  TargetProgram(const TargetProgram&) = delete;
  TargetProgram& operator=(const TargetProgram&) = delete;

  bool ready() const { return window_ != nullptr && edit_ != nullptr; }
  HWND window() const { return window_; }
  HWND edit() const { return edit_; }

  // The recorded lines ("edit 0102 00004e2d 00000000"), in order.
  std::vector<std::string> Lines() const;
  // The recorded lines of one message code, without the others.
  std::vector<std::string> LinesOf(UINT message) const;
  // Waits until a line containing `text` has been recorded.
  testing::AssertionResult WaitForLine(const std::string& text,
                                       std::chrono::milliseconds deadline = kWaitDeadline) const;
  // Waits until the target has handled every message sent before this call.
  void Sync() const;
  std::wstring EditText() const;
  // The keys and mouse buttons the system holds down, as GetAsyncKeyState
  // reads them in the target's process; -1 when it did not answer.
  int HeldKeyCount() const;
  // Brings the target to the foreground with the keyboard focus in the edit.
  bool Focus() const;

 private:
  TempFolder folder_;
  std::filesystem::path log_;
  ChildProcess process_;
  HWND window_ = nullptr;
  HWND edit_ = nullptr;
};

}  // namespace kv::test
