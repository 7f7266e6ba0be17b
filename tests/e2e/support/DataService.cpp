#include "DataService.h"

#include <winsock2.h>

#include <fstream>
#include <sstream>

namespace kv::e2e {
namespace {

using WineUnixFileName = char*(__cdecl*)(const wchar_t*);

// Wine starts a Unix program from CreateProcess as it would a Windows one.
void RunUnix(const std::string& program, const std::string& arguments) {
  std::wstring exe = L"Z:" + std::filesystem::path(program).wstring();
  for (wchar_t& c : exe) c = c == L'/' ? L'\\' : c;
  std::wstring wide(arguments.size(), L'\0');
  wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, arguments.data(),
                                                      static_cast<int>(arguments.size()),
                                                      wide.data(), static_cast<int>(wide.size()))));
  ChildProcess process(exe, wide, BinFolder());
  if (process.started()) process.WaitForExit(10000);
}

bool Listening(std::uint16_t port) {
  SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected =
      connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  closesocket(probe);
  return connected;
}

struct WinsockStarted {
  WinsockStarted() {
    WSADATA data{};
    WSAStartup(MAKEWORD(2, 2), &data);
  }
  ~WinsockStarted() { WSACleanup(); }
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

std::uint16_t FreeLoopbackPort() {
  static WinsockStarted started;
  SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  int size = sizeof(address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  closesocket(probe);
  return ntohs(address.sin_port);
}

std::string UnixPath(const std::filesystem::path& path) {
  const auto convert = reinterpret_cast<WineUnixFileName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) return {};
  char* unix = convert(path.c_str());
  if (unix == nullptr) return {};
  std::string result(unix);
  HeapFree(GetProcessHeap(), 0, unix);
  return result;
}

DataService::DataService(const std::vector<std::string>& arguments) {
  port_ = FreeLoopbackPort();
  pidFile_ = UnixPath(folder_.path() / "server.pid");
  std::string line = "--listen 127.0.0.1:" + std::to_string(port_) + " --db " +
                     Quoted(UnixPath(folder_.path() / "data.db")) + " --pid-file " +
                     Quoted(pidFile_) + " --settings " +
                     Quoted(UnixPath(BinFolder() / "Service.ini"));
  for (const std::string& argument : arguments) line += " " + Quoted(argument);
  // A shell runs it in the background so that the test never waits on it.
  RunUnix("/bin/sh", "-c \"" + Quoted(KV_DATASERVER_PATH) + " " + line + " >" +
                         Quoted(UnixPath(folder_.path() / "server.log")) + " 2>&1 &\"");
  ready_ = WaitUntil([&] { return Listening(port_); }, 15000);
}

DataService::~DataService() { Stop(); }

void DataService::Stop() {
  if (pidFile_.empty()) return;
  // The service removes its pid file as it ends.
  RunUnix("/bin/sh", "-c \"kill $(cat " + Quoted(pidFile_) + ") 2>/dev/null\"");
  const auto pidFile = folder_.path() / "server.pid";
  WaitUntil([&] { return !Listening(port_) && !std::filesystem::exists(pidFile); }, 5000);
  pidFile_.clear();
  ready_ = false;
}

DataService& DataService::Shared() {
  static DataService shared;
  return shared;
}

void WriteServiceIni(const std::filesystem::path& programFolder, const std::string& firstHost,
                     const std::string& secondHost, std::uint16_t port) {
  std::ifstream shipped(BinFolder() / "Service.ini", std::ios::binary);
  std::ostringstream text;
  std::string line;
  while (std::getline(shipped, line)) {
    if (line.rfind("FirstServiceHost=", 0) == 0) line = "FirstServiceHost=" + firstHost;
    if (line.rfind("SecondServiceHost=", 0) == 0) line = "SecondServiceHost=" + secondHost;
    if (line.rfind("ServicePort=", 0) == 0) line = "ServicePort=" + std::to_string(port);
    text << line << "\n";
  }
  std::ofstream(programFolder / "Service.ini", std::ios::binary) << text.str();
}

}  // namespace kv::e2e
