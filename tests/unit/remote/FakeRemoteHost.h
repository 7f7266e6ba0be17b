#pragma once
// The program around the remote client, in memory: pauses counted, the
// keep-alive timer's state, a fixed clock, files in a map, UTF-8 as the
// wire's code page, information boxes recorded.
#include <atomic>
#include <functional>
#include <map>
#include <vector>

#include "core/platform/RemoteClientHost.h"

namespace kv::remote_test {

class FakeRemoteHost : public RemoteClientHost {
 public:
  // Touched by the reconnect thread as well.
  std::atomic<int> pauses{0};
  std::atomic<bool> keepAliveTimer{false};
  int adoptions = 0;
  LocalDateTime now{2026, 3, 4, 5, 6, 7};
  std::map<Text, std::string> files;
  std::vector<Text> filesWritten;
  std::vector<Text> information;

  // Runs in each pause, as a message dispatched there would (a timer tick).
  std::function<void()> duringPause;

  void PauseBetweenReads() override {
    ++pauses;
    if (duringPause) duringPause();
  }
  void SetKeepAliveTimer(bool enabled) override { keepAliveTimer = enabled; }
  void AdoptCallingThread() override {
    keepAliveTimer = false;
    ++adoptions;
  }
  LocalDateTime Now() override { return now; }
  Text ProgramFolder() override { return u"C:\\Korvane\\"; }
  bool WriteFile(TextView path, std::string_view bytes) override {
    files[Text(path)] = std::string(bytes);
    filesWritten.emplace_back(path);
    return true;
  }
  std::optional<std::string> ReadFile(TextView path, std::size_t maxBytes) override {
    const auto found = files.find(Text(path));
    if (found == files.end() || found->second.size() > maxBytes) return std::nullopt;
    return found->second;
  }
  void RemoveFile(TextView path) override { files.erase(Text(path)); }
  std::string ToWireText(TextView text) override { return ToUtf8(text); }
  Text FromWireText(std::string_view bytes) override { return FromUtf8(bytes); }
  void ShowInformation(TextView text) override { information.emplace_back(text); }
};

}  // namespace kv::remote_test
