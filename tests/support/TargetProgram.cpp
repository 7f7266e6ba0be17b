/*
 * Runs KvTarget.exe in a temporary folder, passing it the path of a log file. The tests read that
 * log to see the messages the window and its edit control received. The constructor waits up to 10
 * s for the window, then looks up its EDIT child; ready() reports whether both were found. Lines
 * rereads the whole log on each call. LinesOf, WaitForLine and Sync build on Lines. HeldKeyCount
 * and EditText query the target directly, with a 5 s time-out each.
 */
#include "TargetProgram.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kv::test {
TargetProgram::TargetProgram()
    : log_(folder_.path() / "target.log"),
      process_(BinFolder() / "KvTarget.exe", L"\"" + log_.wstring() + L"\"", folder_.path()) {
  if (!process_.started()) return;
  window_ = WaitForProcessWindow(process_.id(), L"KvTarget", 10s);
  // Only the first EDIT child of the window is taken.
  if (window_ != nullptr) edit_ = FindWindowExW(window_, nullptr, L"EDIT", nullptr);
}

TargetProgram::~TargetProgram() {
  // WM_CLOSE is posted only if the window still exists; the wait for the exit is capped at 5 s.
  if (window_ != nullptr && IsWindow(window_)) {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    process_.WaitForExit(5s);
  }
}

std::vector<std::string> TargetProgram::Lines() const {
  std::vector<std::string> lines;
  std::istringstream in(FileBytes(log_));
  for (std::string line; std::getline(in, line);) {
    // Strips the carriage return, so CRLF and LF logs give the same lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> TargetProgram::LinesOf(UINT message) const {
  char code[8];
  // The spaces on both sides make the four-digit code match only as a separate field; for example,
  // 0x0102 gives " 0102 ".
  std::snprintf(code, sizeof(code), " %04x ", message);
  std::vector<std::string> matching;
  for (const auto& line : Lines())
    if (line.find(code) != std::string::npos) matching.push_back(line);
  return matching;
}

testing::AssertionResult TargetProgram::WaitForLine(const std::string& text,
                                                    std::chrono::milliseconds deadline) const {
  return WaitUntil(
      [&] {
        for (const auto& line : Lines())
          if (line.find(text) != std::string::npos) return true;
        return false;
      },
      deadline, "a line with \"" + text + "\" in the target's log");
}

void TargetProgram::Sync() const {
  // A sent message would be handled before messages posted earlier, so the
  // marker is posted too: once it is in the log, everything before it is.
  static LPARAM marker = 0;
  // The counter is shared by every TargetProgram, so each Sync waits for a marker value that no
  // earlier call used.
  ++marker;
  PostMessageW(window_, kSyncMessage, 0, marker);
  char line[64];
  std::snprintf(line, sizeof(line), "main %04x 00000000 %08llx", kSyncMessage,
                static_cast<unsigned long long>(marker));
  WaitForLine(line, 5s);
}

int TargetProgram::HeldKeyCount() const {
  DWORD_PTR held = 0;
  // Returns -1 if the target does not answer within 5 s.
  if (SendMessageTimeoutW(window_, kHeldKeysMessage, 0, 0, SMTO_NORMAL, 5000, &held) == 0)
    return -1;
  return static_cast<int>(held);
}

std::wstring TargetProgram::EditText() const {
  // Zero-filled, so an unanswered request returns an empty string; longer texts are cut to fit the
  // 1024 characters.
  wchar_t buffer[1024] = {};
  SendMessageTimeoutW(edit_, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 5000,
                      nullptr);
  return buffer;
}

bool TargetProgram::Focus() const {
  SetForegroundWindow(window_);
  return WaitUntil([&] { return GetForegroundWindow() == window_; });
}

}  // namespace kv::test
