/*
 * Runs the native Linux data server and a PostgreSQL test cluster from a Windows test process
 * under Wine. Linux paths are reached through the Z: drive and Linux programs through
 * CreateProcessW. Because no useful process handle comes back, each step signals its end with a
 * file: the server's pid file, a touched marker, or database.txt, failure.txt and stopped. Each
 * server gets its own /tmp folder and a free loopback port chosen when it is constructed. Shared
 * gives one server for the whole run, and WriteServiceIni points a program folder's settings at
 * it.
 */
#include "NativeDataServer.h"

#include <windows.h>
#include <winsock2.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include "Driver.h"
#include "korvane/Win32Handles.h"

namespace kv::test {
namespace {

// The Linux server binary, from the native tree's build.
constexpr char kServer[] = KV_NATIVE_DATASERVER;
// This is the script that sets up a cluster in the folder it is given and reports back through
// files in that folder.
constexpr char kPgCluster[] = KV_NATIVE_PG_CLUSTER;
// This bounds the server's start, its stop and each shell command.
constexpr std::chrono::milliseconds kServerDeadline = 20s;

std::wstring Widen(const std::string& utf8) {
  // UTF-8 never needs more UTF-16 units than bytes, so utf8.size() is enough; the resize keeps the
  // count written, which is zero on failure.
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(),
                                                      static_cast<int>(utf8.size()), wide.data(),
                                                      static_cast<int>(wide.size()))));
  return wide;
}

// A Linux path as Wine's Z: drive shows it.
std::wstring WinePath(const std::string& linuxPath) {
  // For example, "/tmp/a" becomes "Z:\tmp\a".
  std::wstring path = L"Z:" + Widen(linuxPath);
  for (auto& c : path) {
    if (c == L'/') c = L'\\';
  }
  return path;
}

bool FileExists(const std::string& linuxPath) {
  // An attribute lookup works as an existence test for both files and folders.
  return GetFileAttributesW(WinePath(linuxPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Starts a Linux program; Wine returns no handle worth keeping for it.
bool StartLinux(std::wstring line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return false;
  }
  // The handles are wrapped only so they get closed at scope end; the program keeps running.
  const win::KernelHandle thread(process.hThread);
  const win::KernelHandle started(process.hProcess);
  return true;
}

// A shell command line run by /bin/sh, its end marked by `marker`.
bool RunShell(const std::string& command, const std::string& marker) {
  // The command and the touch are joined with ";", so the marker appears whether the command
  // succeeded or not. True therefore means only that it finished.
  return StartLinux(L"Z:\\bin\\sh -c \"" + Widen(command) + L" ; touch " + Widen(marker) + L"\"") &&
         WaitUntil([&] { return FileExists(marker); }, kServerDeadline);
}

// One argument of a Windows command line, which Wine splits into the Linux
// program's arguments.
std::wstring Quoted(const std::string& argument) { return L" \"" + Widen(argument) + L"\""; }

struct WinsockStarted {
  WinsockStarted() {
    WSADATA data{};
    // This runs once, through the static in FreeLoopbackPort, and is cleaned up at process exit.
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~WinsockStarted() { WSACleanup(); }
};

}  // namespace

std::uint16_t FreeLoopbackPort() {
  static const WinsockStarted started;
  const SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int size = sizeof address;
  // The zeroed port asks the system for a free one, and getsockname reads it back. The probe is
  // closed so the server can bind the port later.
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  closesocket(probe);
  return ntohs(address.sin_port);
}

NativeDataServer::NativeDataServer() {
  // Servers made in the same millisecond still get folders (and pid files)
  // of their own.
  static std::atomic<int> made{0};
  // The process id, the tick count and the counter together keep folders from colliding between
  // processes and within one.
  folder_ = "/tmp/kv-wine-dataserver-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(GetTickCount64()) + "-" + std::to_string(++made);
  CreateDirectoryW(WinePath(folder_).c_str(), nullptr);
  // The port is fixed for the object's lifetime, so a Stop followed by Start listens on the same
  // port.
  port_ = FreeLoopbackPort();
}

NativeDataServer::~NativeDataServer() {
  Stop();
  StartLinux(L"Z:\\bin\\rm -rf " + Widen(folder_));
}

std::filesystem::path NativeDataServer::WindowsPath(const std::string& name) const {
  return WinePath(LinuxPath(name));
}

NativeDataServer& NativeDataServer::Shared() {
  // It is constructed once. Any call that finds it stopped, including the first, starts it again.
  static NativeDataServer shared;
  if (!shared.running_) shared.Start();
  return shared;
}

bool NativeDataServer::AddAccount(const std::string& nameAndRights, const std::string& password) {
  const std::string marker = folder_ + "/account-" + std::to_string(GetTickCount64());
  // The password reaches the server's standard input through printf; the tick count makes the
  // marker name differ between calls.
  return RunShell("printf '%s\\n' '" + password + "' | " + kServer + " --db " + folder_ +
                      "/data.db --add-account " + nameAndRights,
                  marker);
}

bool NativeDataServer::Start(const std::vector<std::string>& options) {
  if (!FileExists(kServer)) {
    problem_ = std::string("no native server at ") + kServer + ": build the native tree first";
    return false;
  }
  std::wstring line = WinePath(kServer) + Quoted("--listen") +
                      Quoted("127.0.0.1:" + std::to_string(port_)) + Quoted("--db") +
                      Quoted(folder_ + "/data.db") + Quoted("--pid-file") +
                      Quoted(folder_ + "/server.pid");
  // Extra options follow the defaults; ServerOptions, for example, appends a second --db and a
  // --settings.
  for (const std::string& option : options) line += Quoted(option);
  // The pid file appears once the server listens.
  if (!StartLinux(line) ||
      !WaitUntil([this] { return FileExists(folder_ + "/server.pid"); }, kServerDeadline)) {
    problem_ = std::string("the server did not start: ") + kServer;
    return false;
  }
  // running_ is set only once the pid file exists, so a failed start leaves it false.
  running_ = true;
  return true;
}

bool NativeDataServer::Stop() {
  if (!running_) return true;
  // It is cleared before the kill, so a stop that times out is not tried again by Stop, and Shared
  // will start the server anew.
  running_ = false;
  const std::string pidFile = folder_ + "/server.pid";
  // The shell reads the pid from the file; success is the pid file disappearing within the
  // deadline.
  StartLinux(L"Z:\\bin\\sh -c \"kill $(cat " + Widen(pidFile) + L")\"");
  if (!WaitUntil([&] { return !FileExists(pidFile); }, kServerDeadline)) {
    problem_ = "the server did not stop";
    return false;
  }
  return true;
}

NativePgDatabase::NativePgDatabase() {
  folder_ = "/tmp/kv-wine-pg-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(GetTickCount64());
  CreateDirectoryW(WinePath(folder_).c_str(), nullptr);
  if (!FileExists(kPgCluster)) {
    problem_ = std::string("no ") + kPgCluster + ": build the native tree first";
    return;
  }
  // initdb and the server's start take a few seconds.
  if (!StartLinux(WinePath(kPgCluster) + Quoted(folder_)) ||
      !WaitUntil(
          [this] {
            return FileExists(folder_ + "/database.txt") || FileExists(folder_ + "/failure.txt");
          },
          60s)) {
    problem_ = "the PostgreSQL test cluster did not start";
    return;
  }
  if (FileExists(folder_ + "/failure.txt")) {
    // The script's own failure text becomes problem_.
    problem_ = FileBytes(WinePath(folder_ + "/failure.txt"));
    return;
  }
  target_ = FileBytes(WinePath(folder_ + "/database.txt"));
  while (!target_.empty() && (target_.back() == '\n' || target_.back() == '\r')) target_.pop_back();
}

NativePgDatabase::~NativePgDatabase() {
  // Writing the stop file asks the cluster script to shut down. The folder is removed after
  // "stopped" or "failure.txt" appears, or after 60s.
  std::ofstream(std::filesystem::path(WinePath(folder_ + "/stop"))) << "\n";
  WaitUntil(
      [this] { return FileExists(folder_ + "/stopped") || FileExists(folder_ + "/failure.txt"); },
      60s);
  StartLinux(L"Z:\\bin\\rm -rf " + Widen(folder_));
}

std::vector<std::string> NativePgDatabase::ServerOptions(const NativeDataServer& server) const {
  // The server's settings are the shipped Service.ini with a Database line appended that names the
  // cluster's database.
  std::ofstream(server.WindowsPath("Service.ini"), std::ios::binary)
      << FileBytes(BinFolder() / "Service.ini") << "\nDatabase=" << target_ << "\n";
  // An empty --db leaves the choice to the settings file.
  return {"--db", "", "--settings", server.LinuxPath("Service.ini")};
}

bool NativePgDatabase::RunSql(const std::string& sql) const {
  const std::string marker = folder_ + "/sql-" + std::to_string(GetTickCount64());
  // The marker from RunShell is touched in every case, while ".ok" is touched only when psql exits
  // with success. ON_ERROR_STOP makes a failing statement give a nonzero exit.
  return RunShell("psql -q -v ON_ERROR_STOP=1 -d $(cat " + folder_ + "/database.txt) -c '" + sql +
                      "' && touch " + marker + ".ok",
                  marker) &&
         FileExists(marker + ".ok");
}

void WriteServiceIni(const std::filesystem::path& programFolder, const std::string& firstHost,
                     const std::string& secondHost, std::uint16_t port) {
  std::istringstream shipped(FileBytes(BinFolder() / "Service.ini"));
  std::ostringstream text;
  for (std::string line; std::getline(shipped, line);) {
    // rfind with position 0 is a starts-with test; every other line is copied unchanged.
    if (line.rfind("FirstServiceHost=", 0) == 0) line = "FirstServiceHost=" + firstHost;
    if (line.rfind("SecondServiceHost=", 0) == 0) line = "SecondServiceHost=" + secondHost;
    if (line.rfind("ServicePort=", 0) == 0) line = "ServicePort=" + std::to_string(port);
    text << line << "\n";
  }
  std::ofstream(programFolder / "Service.ini", std::ios::binary) << text.str();
}

}  // namespace kv::test
