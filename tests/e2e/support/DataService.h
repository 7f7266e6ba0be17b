#pragma once
// Our data service (the native korvane-dataserver) started from a Windows
// test on 127.0.0.1 and a free port, over a database in a folder of its own,
// and the "Service.ini" that points a Korvane program folder at it.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Driver.h"

namespace kv::e2e {

class DataService {
 public:
  // `arguments` are added to the server's command line (Unix text).
  explicit DataService(const std::vector<std::string>& arguments = {});
  ~DataService();
  DataService(const DataService&) = delete;
  DataService& operator=(const DataService&) = delete;

  bool ready() const { return ready_; }
  std::uint16_t port() const { return port_; }
  const std::filesystem::path& folder() const { return folder_.path(); }
  void Stop();

  // The one service of this test program, started on first use.
  static DataService& Shared();

 private:
  TempFolder folder_;
  std::uint16_t port_ = 0;
  std::string pidFile_;
  bool ready_ = false;
};

// A port on 127.0.0.1 that nothing listens on now.
std::uint16_t FreeLoopbackPort();

// The Unix path of a Windows path, as Wine maps it.
std::string UnixPath(const std::filesystem::path& path);

// Writes "Service.ini" into the program folder: the build's deployment
// secrets with these hosts and port.
void WriteServiceIni(const std::filesystem::path& programFolder, const std::string& firstHost,
                     const std::string& secondHost, std::uint16_t port);

}  // namespace kv::e2e
