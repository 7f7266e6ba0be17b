// The data service under load: the real korvane-dataserver (started here on a
// free loopback port over a fresh database) and N concurrent clients, each
// logging in and making M key-list queries. Prints the queries per second
// over all clients once they are logged in, the 99th percentile of one
// query's time, the server's peak resident memory, and how much its resident
// memory grew between the end of the first round of queries and the end of
// the run. The same run over the PostgreSQL store (a throwaway cluster
// started here) with one host, and with two hosts over one database (the
// clients split between them): server_pg_* and server_pg2_* beside the
// SQLite figures.
//   bench_remote_service [clients=64] [queries per client=300]
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchMode.h"
#include "PgTestCluster.h"
#include "ServerProcess.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/wire/DeploymentSettings.h"
#include "posix/PosixSocket.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchHost : public kv::RemoteClientHost {
 public:
  void PauseBetweenReads() override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
  void SetKeepAliveTimer(bool) override {}
  void AdoptCallingThread() override {}
  kv::LocalDateTime Now() override { return {}; }
  kv::Text ProgramFolder() override { return u"/tmp/"; }
  bool WriteFile(kv::TextView, std::string_view) override { return false; }
  std::optional<std::string> ReadFile(kv::TextView, std::size_t) override { return std::nullopt; }
  void RemoveFile(kv::TextView) override {}
  std::string ToWireText(kv::TextView text) override { return kv::ToUtf8(text); }
  kv::Text FromWireText(std::string_view bytes) override { return kv::FromUtf8(bytes); }
  void ShowInformation(kv::TextView) override {}
};

using Server = kv::bench::ServerProcess;
using kv::bench::MemoryMb;

struct ClientRun {
  std::vector<double> latenciesMs;
  bool failed = false;
};

// The deployment's settings, as the server beside its program reads them.
kv::DeploymentSettings Deployment() {
  std::ifstream file(KV_DEPLOYMENT_FILE, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return kv::ReadDeploymentSettings(kv::FromUtf8(text.str()));
}

void RunClient(std::uint16_t port, int queries, std::latch& loggedIn,
               std::atomic<int>& firstRoundLeft, ClientRun& run) {
  const kv::DeploymentSettings settings = Deployment();
  kv::PosixSocketSystem sockets;
  BenchHost host;
  kv::RemoteConnection client(sockets, host, settings.DefaultScrambleKey);
  client.ScrambleStatements();
  const bool accepted = client.Login("127.0.0.1", port, u"client", settings.ClientPassword);
  loggedIn.arrive_and_wait();
  if (!accepted) {
    run.failed = true;
    --firstRoundLeft;
    return;
  }
  kv::ClientDataSet keys;
  for (int i = 0; i < queries; ++i) {
    const auto start = Clock::now();
    try {
      client.OpenQuery(u"select keyboardVal from Keyboard", keys);
    } catch (const kv::RemoteError&) {
      run.failed = true;
      break;
    }
    run.latenciesMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (i == 0) --firstRoundLeft;
  }
  if (run.failed && run.latenciesMs.empty()) --firstRoundLeft;
}

struct Figures {
  std::size_t queries = 0;
  double queriesPerSecond = 0;
  double p99Ms = 0;
  double peakRssMb = 0;
  double rssGrowthMb = 0;
  bool failed = false;
};

// `clients` clients spread over the servers, `queries` key-list queries
// each; memory of the first server.
Figures Measure(const std::vector<Server>& servers, int clients, int queries) {
  std::vector<ClientRun> runs(static_cast<std::size_t>(clients));
  std::atomic<int> firstRoundLeft{clients};
  std::latch loggedIn(clients + 1);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    threads.emplace_back(RunClient, servers[i % servers.size()].port, queries, std::ref(loggedIn),
                         std::ref(firstRoundLeft), std::ref(runs[i]));
  }
  // The logins (a slow hash each, on purpose) are not part of the figures.
  loggedIn.arrive_and_wait();
  const auto start = Clock::now();
  while (firstRoundLeft > 0) std::this_thread::yield();
  const pid_t measured = servers[0].pid;
  const double rssAfterFirstRound = MemoryMb(measured, "VmRSS:");
  for (auto& thread : threads) thread.join();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  Figures figures;
  figures.rssGrowthMb = MemoryMb(measured, "VmRSS:") - rssAfterFirstRound;
  figures.peakRssMb = MemoryMb(measured, "VmHWM:");

  std::vector<double> latencies;
  for (const auto& run : runs) {
    latencies.insert(latencies.end(), run.latenciesMs.begin(), run.latenciesMs.end());
    figures.failed = figures.failed || run.failed;
  }
  std::sort(latencies.begin(), latencies.end());
  figures.queries = latencies.size();
  figures.queriesPerSecond = static_cast<double>(latencies.size()) / seconds;
  figures.p99Ms = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
  return figures;
}

void StopServers(const std::vector<Server>& servers) {
  for (const Server& server : servers) kv::bench::StopServer(server);
}

bool StartAll(std::vector<Server>& servers, const std::string& folder, const std::string& settings,
              int count) {
  for (int i = 0; i < count; ++i) {
    // Over the SQLite file in `folder`, or the database the settings name.
    servers.push_back(settings.empty()
                          ? kv::bench::StartServer(KV_DATASERVER, folder)
                          : kv::bench::StartServer(KV_DATASERVER, "", {"--settings", settings}));
    // One at a time: the first creates the schema, the next finds it.
    if (servers.back().pid < 0 || !kv::bench::WaitUntilAccepting(servers.back().port)) {
      std::fprintf(stderr, "bench_remote_service: the server did not start (%s)\n", KV_DATASERVER);
      return false;
    }
  }
  return true;
}

// The deployment's settings with the database's connection string (its
// password stays off the command line).
std::string PgSettingsFile(const std::string& folder, const std::string& target) {
  std::ifstream deployment(KV_DEPLOYMENT_FILE, std::ios::binary);
  std::stringstream text;
  text << deployment.rdbuf() << "\nDatabase=" << target << "\n";
  const std::string path = folder + "/Service.ini";
  std::ofstream(path, std::ios::binary) << text.str();
  return path;
}

void Print(const char* prefix, const Figures& figures) {
  std::printf("%s_queries=%zu\n", prefix, figures.queries);
  std::printf("%s_queries_per_second=%.0f\n", prefix, figures.queriesPerSecond);
  std::printf("%s_p99_ms=%.2f\n", prefix, figures.p99Ms);
  std::printf("%s_peak_rss_mb=%.1f\n", prefix, figures.peakRssMb);
  std::printf("%s_rss_growth_mb=%.1f\n", prefix, figures.rssGrowthMb);
}

}  // namespace

int main(int argc, char** argv) {
  const kv::bench::BenchMode mode = kv::bench::ModeFromArguments(argc, argv, "[clients [queries]]");
  const std::vector<const char*> counts = kv::bench::PositionalArguments(argc, argv);
  const int clients =
      counts.size() > 0 ? std::max(1, std::atoi(counts[0])) : kv::bench::ForMode(mode, 64, 4);
  const int queries =
      counts.size() > 1 ? std::max(1, std::atoi(counts[1])) : kv::bench::ForMode(mode, 300, 5);
  char pattern[] = "/tmp/kv-bench-service-XXXXXX";
  const std::string folder = ::mkdtemp(pattern);
  std::printf("server_clients=%d\n", clients);
  bool failed = false;

  std::vector<Server> sqlite;
  if (!StartAll(sqlite, folder, "", 1)) return 1;
  const Figures local = Measure(sqlite, clients, queries);
  StopServers(sqlite);
  Print("server", local);
  failed = failed || local.failed;

  kv::pgtest::PgTestCluster cluster;
  std::string error;
  const std::string target = cluster.Running() ? cluster.NewDatabase(error) : "";
  if (target.empty()) {
    std::fprintf(stderr, "bench_remote_service: no PostgreSQL: %s\n",
                 cluster.Running() ? error.c_str() : cluster.Failure().c_str());
    std::filesystem::remove_all(folder);
    return 1;
  }
  const std::string settings = PgSettingsFile(folder, target);
  for (const int hostCount : {1, 2}) {
    std::vector<Server> hosts;
    if (!StartAll(hosts, folder, settings, hostCount)) {
      StopServers(hosts);
      failed = true;
      break;
    }
    const Figures shared = Measure(hosts, clients, queries);
    StopServers(hosts);
    const char* prefix = hostCount == 1 ? "server_pg" : "server_pg2";
    Print(prefix, shared);
    // Against the SQLite host measured in the same run.
    std::printf("%s_queries_ratio_to_sqlite=%.2f\n", prefix,
                shared.queriesPerSecond / std::max(local.queriesPerSecond, 1.0));
    failed = failed || shared.failed;
  }
  cluster.Stop();
  std::filesystem::remove_all(folder);
  if (failed) {
    std::fprintf(stderr, "bench_remote_service: some clients failed\n");
    return 1;
  }
  return 0;
}
