#pragma once
// The remote client's host on Windows: the thread's messages dispatched
// between partial reads, a thread timer for the keep-alive, local time, the
// program folder, files, the ANSI code page and the information box.
#include <atomic>
#include <cstdint>
#include <functional>

#include "core/platform/RemoteClientHost.h"

namespace kv::win {

class Win32RemoteClientHost : public RemoteClientHost {
 public:
  // `keepAliveTick` runs on each timer tick on the thread that uses the
  // client: the one that made the host, until another adopts it.
  // `showInstead`, when given, takes the host's boxes (a log under
  // "/quiet"); it may be called on any thread.
  explicit Win32RemoteClientHost(std::function<void()> keepAliveTick,
                                 std::function<void(TextView text)> showInstead = nullptr);
  ~Win32RemoteClientHost() override;
  Win32RemoteClientHost(const Win32RemoteClientHost&) = delete;
  Win32RemoteClientHost& operator=(const Win32RemoteClientHost&) = delete;

  void PauseBetweenReads() override;
  void SetKeepAliveTimer(bool enabled) override;
  void AdoptCallingThread() override;
  LocalDateTime Now() override;
  Text ProgramFolder() override;
  bool WriteFile(TextView path, std::string_view bytes) override;
  std::optional<std::string> ReadFile(TextView path, std::size_t maxBytes) override;
  void RemoveFile(TextView path) override;
  std::string ToWireText(TextView text) override;
  Text FromWireText(std::string_view bytes) override;
  void ShowInformation(TextView text) override;

  void RunKeepAliveTick();

 private:
  std::function<void()> keepAliveTick_;
  std::function<void(TextView text)> showInstead_;
  std::atomic<unsigned long> ownerThread_;
  std::uintptr_t timer_ = 0;
};

}  // namespace kv::win
