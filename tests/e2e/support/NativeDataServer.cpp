/*
 * Runs the Linux data server under Wine for a Windows test. Each Linux command is a Z: drive path
 * started with CreateProcessW, and its process handle is closed at once, so every wait instead
 * polls for a file to appear or vanish. The constructor starts Winsock, makes a folder unique to
 * the process and tick, and picks a loopback port. AddAccount pipes a password into the server
 * through /bin/sh, Start launches it and waits for its pid file, and Stop kills that pid and waits
 * for the file to go. The destructor stops the server, removes the folder and ends Winsock.
 */
#include "NativeDataServer.h"

#include <windows.h>
#include <winsock2.h>

#include <string>

#include "Driver.h"

namespace kv::win_test {
namespace {

// The Linux server binary, from the native tree's build.
constexpr char kServer[] = KV_NATIVE_DATASERVER;
// Every wait here, whether for a shell marker or for the pid file appearing or vanishing, gives up
// after 20 seconds.
constexpr DWORD kWaitMs = 20000;

// Copies each byte to one wide character unchanged, so it expects ASCII text, as are the paths and
// arguments built in this file.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A Linux path as Wine's Z: drive shows it.
std::wstring WinePath(const std::string& linuxPath) {
  // For example, "/tmp/kv/data.db" becomes "Z:\tmp\kv\data.db".
  std::wstring path = L"Z:" + Widen(linuxPath);
  for (auto& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

bool FileExists(const std::string& linuxPath) {
  // Existence is asked of Windows, so a Linux file is seen through Wine's Z: mapping of the root.
  return GetFileAttributesW(WinePath(linuxPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Starts a Linux program; Wine returns no handle worth keeping for it.
bool StartLinux(std::wstring line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // With no application name, the first token of the line, a Z: path, names the program. The line
  // is taken by value because CreateProcessW may write into the buffer it gets.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  // Both handles are closed at once, so true means only that the process was started, not that it
  // ran to any end.
  if (process.hThread) CloseHandle(process.hThread);
  if (process.hProcess) CloseHandle(process.hProcess);
  return true;
}

// A shell command line run by /bin/sh, its end marked by `marker`.
bool RunShell(const std::string& command, const std::string& marker) {
  // The shell's exit cannot be awaited, so the command is followed by "; touch marker", which runs
  // even when the command fails, and the marker's appearance ends the wait. The command sits
  // inside double quotes.
  return StartLinux(L"Z:\\bin\\sh -c \"" + Widen(command) + L" ; touch " + Widen(marker) + L"\"") &&
         e2e::WaitUntil([&] { return FileExists(marker); }, kWaitMs);
}

std::uint16_t FreePort() {
  // Binding to port 0, as left by the zeroed address, lets the system choose an unused port, and
  // getsockname reads it back. The socket is then closed so the server can bind that port later.
  const SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  closesocket(probe);
  return ntohs(address.sin_port);
}

}  // namespace

NativeDataServer::NativeDataServer() {
  WSADATA data{};
  WSAStartup(MAKEWORD(2, 2), &data);
  // For example, pid 4242 at tick 987654 gives "/tmp/kv-wine-dataserver-4242-987654", so servers
  // in different test processes, or made at different ticks in one process, get separate folders.
  folder_ = "/tmp/kv-wine-dataserver-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(GetTickCount64());
  CreateDirectoryW(WinePath(folder_).c_str(), nullptr);
  // Needs the WSAStartup above before any socket call.
  port_ = FreePort();
}

NativeDataServer::~NativeDataServer() {
  Stop();
  // The removal is started but not awaited.
  StartLinux(L"Z:\\bin\\rm -rf " + Widen(folder_));
  WSACleanup();
}

bool NativeDataServer::AddAccount(const std::string& nameAndRights, const std::string& password) {
  // The tick count keeps the markers of calls made at different ticks apart, so a call does not
  // see an older marker.
  const std::string marker = folder_ + "/account-" + std::to_string(GetTickCount64());
  // The password is printed as one single-quoted line into the server's standard input. The
  // database is data.db in the folder, the same file that Start serves.
  return RunShell("printf '%s\\n' '" + password + "' | " + kServer + " --db " + folder_ +
                      "/data.db --add-account " + nameAndRights,
                  marker);
}

bool NativeDataServer::Start() {
  if (!FileExists(kServer)) {
    problem_ = std::string("no native server at ") + kServer + ": build the native tree first";
    return false;
  }
  // The pid file path is the one that Stop later reads and waits on.
  const std::string arguments = " --listen 127.0.0.1:" + std::to_string(port_) + " --db " +
                                folder_ + "/data.db --pid-file " + folder_ + "/server.pid";
  // The pid file appears once the server listens.
  if (!StartLinux(WinePath(kServer) + Widen(arguments)) ||
      !e2e::WaitUntil([this] { return FileExists(folder_ + "/server.pid"); }, kWaitMs)) {
    problem_ = std::string("the server did not start: ") + kServer + arguments;
    return false;
  }
  // Set only once the pid file exists, so after a failed Start a Stop returns true without sending
  // a kill.
  running_ = true;
  return true;
}

bool NativeDataServer::Stop() {
  if (!running_) return true;
  // Cleared before waiting, so a Stop that times out is not tried again by a later Stop or by the
  // destructor.
  running_ = false;
  const std::string pidFile = folder_ + "/server.pid";
  // The $(cat ...) runs in the Linux shell, which reads the pid the server wrote.
  StartLinux(L"Z:\\bin\\sh -c \"kill $(cat " + Widen(pidFile) + L")\"");
  if (!e2e::WaitUntil([&] { return !FileExists(pidFile); }, kWaitMs)) {
    problem_ = "the server did not stop";
    return false;
  }
  return true;
}

}  // namespace kv::win_test
