#pragma once
// A database for the real data server in a temporary folder: the seeded
// store with its client account, an account "editor" with write rights and a
// table Notes of the tests' own. The folder goes when it does.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "SqliteStore.h"

namespace kv::remote_test {

struct ServiceDatabase {
  ServiceDatabase() {
    char pattern[] = "/tmp/kv-service-XXXXXX";
    folder = ::mkdtemp(pattern);
    std::string error;
    store = server::SqliteStore::Open(folder + "/data.db", "client password", {}, error);
    if (!store) throw std::runtime_error("the test database: " + error);
    store->SetAccount({"editor", server::Rights::ReadWrite}, "editor password");
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/data.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE Notes(id INTEGER PRIMARY KEY, name TEXT, picture BLOB)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
  }
  ~ServiceDatabase() {
    store.reset();
    std::filesystem::remove_all(folder);
  }
  ServiceDatabase(const ServiceDatabase&) = delete;
  ServiceDatabase& operator=(const ServiceDatabase&) = delete;

  std::string folder;
  std::unique_ptr<server::SqliteStore> store;
};

}  // namespace kv::remote_test
