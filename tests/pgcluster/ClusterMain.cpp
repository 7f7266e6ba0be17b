// kv-pg-test-cluster FOLDER: a throwaway PostgreSQL cluster for tests that
// cannot start one themselves (the end-to-end tier runs under Wine). Writes
// FOLDER/database.txt, the owner's connection string of a new database
// (FOLDER/failure.txt instead when that fails), serves until FOLDER/stop
// appears (at most 15 minutes), then stops and removes the cluster and
// writes FOLDER/stopped.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "PgTestCluster.h"

namespace {

// Written beside, then renamed: a reader never sees half a file.
void WriteWhole(const std::string& path, const std::string& text) {
  std::ofstream(path + ".part") << text << "\n";
  std::filesystem::rename(path + ".part", path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kv-pg-test-cluster FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  kv::pgtest::PgTestCluster cluster;
  std::string error;
  const std::string target = cluster.Running() ? cluster.NewDatabase(error) : "";
  if (target.empty()) {
    WriteWhole(folder + "/failure.txt", cluster.Running() ? error : cluster.Failure());
    return 1;
  }
  WriteWhole(folder + "/database.txt", target);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(15);
  while (!std::filesystem::exists(folder + "/stop") &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  cluster.Stop();
  WriteWhole(folder + "/stopped", "");
  return 0;
}
