#pragma once
// A throwaway PostgreSQL cluster for tests and benchmarks: initdb into a
// temporary folder, started on a free port of 127.0.0.1 (its socket in the
// same folder), run by an unprivileged user when the caller is root (the
// server refuses to run as root). Stopped and removed by Stop, by the
// object's end, or after the process ended without either.
#include <memory>
#include <string>

namespace kv::pgtest {

class PgTestCluster {
 public:
  // The process's cluster, started on first use. A machine without
  // PostgreSQL gets a cluster that is not running, with Failure() saying
  // so: callers fail with it, they never skip.
  static PgTestCluster& Shared();
  // Stops the process's cluster if one was started.
  static void StopShared();

  PgTestCluster();
  ~PgTestCluster();
  PgTestCluster(const PgTestCluster&) = delete;
  PgTestCluster& operator=(const PgTestCluster&) = delete;

  bool Running() const { return running_; }
  const std::string& Failure() const { return failure_; }
  int Port() const { return port_; }

  // A new empty database owned by the owner role (a login that may create
  // roles, not a superuser). Its connection string, with the password;
  // empty with `error` set on a failure.
  std::string NewDatabase(std::string& error);
  // The owner's connection string for `database`, without its password.
  std::string OwnerTarget(const std::string& database) const;
  const std::string& OwnerPassword() const { return ownerPassword_; }

  // Statements run as the cluster's superuser in `database`.
  bool RunAsSuperuser(const std::string& database, const std::string& sql, std::string& error);

  // Sends `signal` to the server and every process it started (SIGSTOP
  // freezes the database as a hung machine would, SIGCONT resumes it).
  // False when the processes could not be found or signalled.
  bool SignalServer(int signal);

  void Stop();

 private:
  bool Start();
  bool Run(const std::string& command, std::string& error);
  void WatchForCrash();

  std::string folder_;
  std::string runAs_;
  std::string superPassword_;
  std::string ownerPassword_;
  int port_ = 0;
  int databases_ = 0;
  bool running_ = false;
  std::string failure_;
};

}  // namespace kv::pgtest
