#include "PgTestCluster.h"

#include <libpq-fe.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "posix/PosixSocket.h"

namespace kv::pgtest {
namespace {

// Where Debian puts the server's programs (postgresql-15).
const std::string kBinFolder = KV_PG_BINDIR;

// Draws twenty-four characters, each from the 36 lower-case letters and digits by the device's
// value modulo 36, so the word can sit as it is inside the quoted SQL literal and the connection
// strings below.
std::string RandomWord() {
  std::random_device device;
  std::string word;
  for (int i = 0; i < 24; ++i) word += "abcdefghijklmnopqrstuvwxyz0123456789"[device() % 36];
  return word;
}

// Returns at most the last 1500 bytes of the file, and the whole text when it is shorter, so a
// long log still gives a short error message.
std::string Tail(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const std::string all = text.str();
  return all.size() > 1500 ? all.substr(all.size() - 1500) : all;
}

}  // namespace

namespace {
// A function-local static, so the cluster is created on the first call of Shared rather than at
// program start, and one object serves the whole process.
std::unique_ptr<PgTestCluster>& SharedCluster() {
  static std::unique_ptr<PgTestCluster> cluster;
  return cluster;
}
}  // namespace

PgTestCluster& PgTestCluster::Shared() {
  auto& cluster = SharedCluster();
  if (!cluster) cluster = std::make_unique<PgTestCluster>();
  return *cluster;
}

void PgTestCluster::StopShared() {
  if (auto& cluster = SharedCluster()) cluster->Stop();
}

PgTestCluster::PgTestCluster() { running_ = Start(); }

PgTestCluster::~PgTestCluster() { Stop(); }

// Stdout and stderr go to command.log, which each command overwrites; on a non-zero status the
// error begins with the command's first word, which is the program's full path, and ends with the
// log's tail.
bool PgTestCluster::Run(const std::string& command, std::string& error) {
  const std::string log = folder_ + "/command.log";
  const std::string line = runAs_ + command + " >" + log + " 2>&1";
  if (std::system(line.c_str()) == 0) return true;
  error = command.substr(0, command.find(' ')) + " failed: " + Tail(log);
  return false;
}

bool PgTestCluster::Start() {
  // Checked first, so that a machine without the server gets a message saying how to install it
  // instead of a shell error.
  if (!std::filesystem::exists(kBinFolder + "/initdb")) {
    failure_ = "PostgreSQL is not installed (no " + kBinFolder +
               "/initdb): scripts/install-deps.sh installs postgresql-15";
    return false;
  }
  char pattern[] = "/tmp/kv-pg-XXXXXX";
  if (!::mkdtemp(pattern)) {
    failure_ = "no temporary folder";
    return false;
  }
  folder_ = pattern;
  if (::geteuid() == 0) {
    // The server will not run as root: the cluster belongs to nobody.
    runAs_ = "runuser -u nobody -- ";
    // The folder was made by root, so it is opened to all users for the nobody user to write the
    // cluster into it.
    std::filesystem::permissions(folder_, std::filesystem::perms::all);
  }
  superPassword_ = RandomWord();
  ownerPassword_ = RandomWord();
  // initdb reads the superuser's password from this file, which is removed as soon as initdb
  // succeeds.
  std::ofstream(folder_ + "/password") << superPassword_ << "\n";
  port_ = FreeLoopbackPort();
  const std::string data = folder_ + "/data";
  if (!Run(kBinFolder + "/initdb -D " + data + " -U kv_super --pwfile=" + folder_ +
               "/password -E UTF8 --locale=C --auth=scram-sha-256",
           failure_)) {
    return false;
  }
  std::filesystem::remove(folder_ + "/password");
  // No durability needed: fsync off keeps the shared machine's disk quiet.
  if (!Run(kBinFolder + "/pg_ctl -D " + data + " -l " + folder_ +
               "/server.log -w -t 60 -o \"-h 127.0.0.1 -p " + std::to_string(port_) + " -k " +
               folder_ +
               " -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
               " -c max_connections=300\" start",
           failure_)) {
    // The server writes its own startup messages to server.log, so that log's tail is appended
    // after the one from command.log.
    failure_ += Tail(folder_ + "/server.log");
    return false;
  }
  // Set as soon as the server is up so that Stop stops it; the watcher starts at this same point,
  // once there is a server to clean up.
  running_ = true;
  WatchForCrash();
  std::string error;
  if (!RunAsSuperuser("postgres",
                      "CREATE ROLE kv_owner LOGIN CREATEROLE PASSWORD '" + ownerPassword_ + "'",
                      error)) {
    failure_ = error;
    return false;
  }
  return true;
}

// A process that ends without reaching Stop (a crash, a sanitizer's abort)
// leaves no cluster behind: a shell waits for this process to be gone, then
// stops the cluster and removes its folder (both already gone after Stop).
void PgTestCluster::WatchForCrash() {
  const std::string stop =
      runAs_ + kBinFolder + "/pg_ctl -D " + folder_ + "/data -m immediate -w -t 60 stop";
  // kill -0 sends no signal but fails once the process id is gone; the redirections and the
  // trailing & let system return at once while the shell keeps waiting in the background.
  const std::string watch = "(while kill -0 " + std::to_string(::getpid()) +
                            " 2>/dev/null; do sleep 1; done; " + stop + "; rm -rf " + folder_ +
                            ") >/dev/null 2>&1 </dev/null &";
  std::system(watch.c_str());
}

bool PgTestCluster::RunAsSuperuser(const std::string& database, const std::string& sql,
                                   std::string& error) {
  // connect_timeout bounds the connection attempt to 10 seconds, for example while SignalServer
  // has frozen the server with SIGSTOP.
  const std::string target = "host=127.0.0.1 port=" + std::to_string(port_) +
                             " dbname=" + database +
                             " user=kv_super connect_timeout=10 password=" + superPassword_;
  PGconn* connection = PQconnectdb(target.c_str());
  bool ok = PQstatus(connection) == CONNECTION_OK;
  if (ok) {
    PGresult* result = PQexec(connection, sql.c_str());
    ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    if (!ok) error = PQresultErrorMessage(result);
    PQclear(result);
  } else {
    error = PQerrorMessage(connection);
  }
  // Runs on both paths, since PQconnectdb returns a connection object even when it fails to
  // connect.
  PQfinish(connection);
  return ok;
}

std::string PgTestCluster::OwnerTarget(const std::string& database) const {
  return "postgresql://kv_owner@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PgTestCluster::NewDatabase(std::string& error) {
  if (!running_) {
    error = failure_;
    return {};
  }
  // The names are kvtest1, kvtest2 and so on, counted per object, so two databases of one cluster
  // never share a name.
  const std::string name = "kvtest" + std::to_string(++databases_);
  if (!RunAsSuperuser("postgres", "CREATE DATABASE " + name + " OWNER kv_owner", error)) return {};
  return "postgresql://kv_owner:" + ownerPassword_ + "@127.0.0.1:" + std::to_string(port_) + "/" +
         name;
}

bool PgTestCluster::SignalServer(int signal) {
  if (!running_) return false;
  // The first line of postmaster.pid is the server's process id; the
  // processes it started name it as their parent.
  std::ifstream pidFile(folder_ + "/data/postmaster.pid");
  long server = 0;
  if (!(pidFile >> server) || server <= 0) return false;
  std::vector<long> processes{server};
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // "pid (name) state ppid ...": the name may hold spaces, the ')' ends it.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long parent = 0;
    // std::stol reads the leading pid: for the line "812 (postgres) S 800 ..." with server 800,
    // process 812 is added.
    if (rest >> state >> parent && parent == server) processes.push_back(std::stol(line));
  }
  bool ok = true;
  for (const long process : processes) {
    // kill runs before the && so that every process is signalled even after one fails; ok ends
    // false if any kill failed.
    ok = ::kill(static_cast<pid_t>(process), signal) == 0 && ok;
  }
  return ok;
}

void PgTestCluster::Stop() {
  if (folder_.empty()) return;
  if (running_) {
    std::string ignored;
    Run(kBinFolder + "/pg_ctl -D " + folder_ + "/data -m immediate -w -t 60 stop", ignored);
    running_ = false;
  }
  std::error_code ignored;
  // The error_code form does not throw, so a removal that fails cannot throw out of the
  // destructor.
  std::filesystem::remove_all(folder_, ignored);
  folder_.clear();
}

}  // namespace kv::pgtest
