#pragma once
// The real korvane-dataserver as a child process of a benchmark: started on
// a free loopback port over a database in a given folder, and its memory as
// the system counts it.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kv::bench {

struct ServerProcess {
  pid_t pid = -1;
  std::uint16_t port = 0;
};

// Starts `program` with --listen on a free port, --db in `folder` (none for
// an empty folder: the settings file in `extraArguments` names the
// database), UTF-8 texts and `extraArguments`; pid -1 when it could not be
// started.
ServerProcess StartServer(const std::string& program, const std::string& folder,
                          const std::vector<std::string>& extraArguments = {});
// True once the server accepts connections; false after 20 seconds.
bool WaitUntilAccepting(std::uint16_t port);
// Ends the server (SIGTERM) and waits for it.
void StopServer(const ServerProcess& server);

// A field of /proc/PID/status such as "VmRSS:" or "VmHWM:", in MiB.
double MemoryMb(pid_t pid, const char* field);
// Starts the peak (VmHWM) over from the current resident size; false where
// the system does not allow it.
bool ResetPeakMemory(pid_t pid);

}  // namespace kv::bench
