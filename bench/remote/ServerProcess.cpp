/*
 * Starts a server program as a child process on a loopback port taken from FreeLoopbackPort, polls
 * until that port accepts TCP connections, and later stops and reaps it. The pid in ServerProcess
 * is the shared state: -1 marks a failed start, and StopServer then does nothing. The memory
 * helpers read /proc/PID/status and write /proc/PID/clear_refs, so they need Linux's procfs.
 */
#include "ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "posix/PosixSocket.h"

extern char** environ;

namespace kv::bench {
namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

}  // namespace

ServerProcess StartServer(const std::string& program, const std::string& folder,
                          const std::vector<std::string>& extraArguments) {
  ServerProcess server;
  server.port = FreeLoopbackPort();
  std::vector<std::string> arguments = {
      program, "--listen", "127.0.0.1:" + std::to_string(server.port), "--charset", "UTF-8"};
  if (!folder.empty()) {
    arguments.push_back("--db");
    arguments.push_back(folder + "/data.db");
  }
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  std::vector<char*> argv;
  // The pointers point into `arguments`, so that vector must stay alive and unchanged until
  // posix_spawn returns.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  // posix_spawn requires argv to end with a null pointer.
  argv.push_back(nullptr);
  // Not the PATH-searching variant, so `program` must be a path; the child inherits this process's
  // environment.
  if (posix_spawn(&server.pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    server.pid = -1;
  }
  return server;
}

bool WaitUntilAccepting(std::uint16_t port) {
  PosixSocketSystem sockets;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    SocketError error = SocketError::None;
    auto probe = sockets.OpenTcp(error);
    // A failed socket open or a refused connect just retries until the deadline.
    if (probe && probe->Connect(kLoopback, port) == SocketError::None) return true;
    std::this_thread::yield();
  }
  return false;
}

void StopServer(const ServerProcess& server) {
  // kill with pid -1 would signal every process this user may signal, so a failed start must be
  // skipped.
  if (server.pid < 0) return;
  ::kill(server.pid, SIGTERM);
  ::waitpid(server.pid, nullptr, 0);
}

// Reads from the line that starts with `field` and returns its kB count in MiB: "VmRSS:   20480
// kB" gives 20480 / 1024 = 20.0. Returns 0 when the file cannot be read or has no such field.
double MemoryMb(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) {
      return std::atof(line.c_str() + std::string_view(field).size()) / 1024.0;
    }
  }
  return 0;
}

bool ResetPeakMemory(pid_t pid) {
  std::ofstream clear("/proc/" + std::to_string(pid) + "/clear_refs");
  // Linux resets the VmHWM peak to the current resident size when "5" is written here.
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace kv::bench
