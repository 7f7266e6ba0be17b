#pragma once
// The command line of korvane-dataserver.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "UpdateRecord.h"

namespace kv::server {

struct ServerOptions {
  std::string listenHost = "127.0.0.1";
  std::uint16_t listenPort = 9180;
  std::string databasePath;  // empty: "korvane-data.db" beside the program
  // A PostgreSQL database (see PgTarget.h): connections per kind of login.
  int databasePool = 8;
  std::string settingsPath;  // empty: "Service.ini" beside the program
  std::string charset = "GBK";
  std::string pidFile;  // written once listening, removed at exit
  int maxConnections = 256;
  int idleSeconds = 120;
  // A connection must have logged in this long after it was accepted.
  int loginSeconds = 5;
  // A request's statements are stopped after this long, with an error text
  // (SQLite's progress check, PostgreSQL's statement time limit).
  int statementSeconds = 10;
  bool cacheReplies = true;
  // --add-account NAME:read|readwrite (the password comes from standard input)
  std::string addAccount;
  // --updates-dir DIR: the folder files are offered from (none: no updates)
  std::string updatesDir;
  // --set-update VERSION [--update-log TEXT] [--update-forced]
  // [--download-url URL]: the update record written at start
  std::optional<UpdateSettings> setUpdate;
  bool help = false;
};

// None with `error` set for an unknown option or a bad value.
std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                                std::string& error);

extern const char kServerUsage[];

}  // namespace kv::server
