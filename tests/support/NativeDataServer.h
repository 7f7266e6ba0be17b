#pragma once
// The native korvane-dataserver of the Linux build, started from a Windows
// test under Wine (Wine starts Linux programs named by their Z: path) on a
// free port over a database in a fresh folder. Wine gives such a process no
// handle to wait on or end, so the server writes a pid file and is stopped
// with a Linux "kill" of that pid; both are awaited through the files.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kv::test {

class NativeDataServer {
 public:
  NativeDataServer();
  ~NativeDataServer();
  NativeDataServer(const NativeDataServer&) = delete;
  NativeDataServer& operator=(const NativeDataServer&) = delete;

  // Stores an account (before Start or between runs); false on a time-out.
  bool AddAccount(const std::string& nameAndRights, const std::string& password);
  // Starts the server with these further options (UTF-8) and waits until
  // it listens.
  bool Start(const std::vector<std::string>& options = {});
  // Stops it and waits until it has closed its port (its pid file is gone).
  bool Stop();
  bool Running() const { return running_; }
  std::uint16_t Port() const { return port_; }
  // Why the last Start or Stop failed.
  const std::string& Problem() const { return problem_; }

  // A place in the server's own folder, as the server names it and as a
  // Windows program reaches it.
  std::string LinuxPath(const std::string& name) const { return folder_ + "/" + name; }
  std::filesystem::path WindowsPath(const std::string& name) const;

  // The one server of this test program, started on first use.
  static NativeDataServer& Shared();

 private:
  std::string folder_;  // a Linux path
  std::uint16_t port_ = 0;
  bool running_ = false;
  std::string problem_;
};

// A throwaway PostgreSQL cluster with one new database, from the native
// tree's kv-pg-test-cluster, for service hosts that share it. Stopped and
// removed when this ends.
class NativePgDatabase {
 public:
  NativePgDatabase();
  ~NativePgDatabase();
  NativePgDatabase(const NativePgDatabase&) = delete;
  NativePgDatabase& operator=(const NativePgDatabase&) = delete;

  bool Running() const { return !target_.empty(); }
  const std::string& Problem() const { return problem_; }
  // Writes a settings file for `server`, the shipped deployment values and
  // the database (its password stays off the command line), into the
  // server's folder; the options that make the server use it.
  std::vector<std::string> ServerOptions(const NativeDataServer& server) const;
  // One statement through psql as the database's owner, as an operator
  // would change the data; `sql` holds no quotes (use $$...$$ for texts).
  bool RunSql(const std::string& sql) const;

 private:
  std::string folder_;  // a Linux path
  std::string target_;
  std::string problem_;
};

// A port on 127.0.0.1 that nothing listens on now.
std::uint16_t FreeLoopbackPort();

// Writes "Service.ini" into the program folder: the build's deployment
// secrets with these hosts and port.
void WriteServiceIni(const std::filesystem::path& programFolder, const std::string& firstHost,
                     const std::string& secondHost, std::uint16_t port);

}  // namespace kv::test
