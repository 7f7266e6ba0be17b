#pragma once
// The native korvane-dataserver of the Linux build, started from a Windows
// test under Wine (Wine starts Linux programs named by their Z: path) on a
// free port over a database in a fresh folder. Wine gives such a process no
// handle to wait on or end, so the server writes a pid file and is stopped
// with a Linux "kill" of that pid; both are awaited through the files.
#include <cstdint>
#include <string>

namespace kv::win_test {

class NativeDataServer {
 public:
  NativeDataServer();
  ~NativeDataServer();
  NativeDataServer(const NativeDataServer&) = delete;
  NativeDataServer& operator=(const NativeDataServer&) = delete;

  // Stores an account (before Start or between runs); false on a time-out.
  bool AddAccount(const std::string& nameAndRights, const std::string& password);
  // Starts the server and waits until it listens.
  bool Start();
  // Stops it and waits until it has closed its port (its pid file is gone).
  bool Stop();
  std::uint16_t Port() const { return port_; }
  // Why the last Start or Stop failed.
  const std::string& Problem() const { return problem_; }

 private:
  std::string folder_;  // a Linux path
  std::uint16_t port_ = 0;
  bool running_ = false;
  std::string problem_;
};

}  // namespace kv::win_test
