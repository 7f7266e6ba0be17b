// korvane-dataserver: serves the key names and the update record to Korvane.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "DataServer.h"
#include "PgStore.h"
#include "PgTarget.h"
#include "ServerOptions.h"
#include "SqliteStore.h"
#include "UpdateFolder.h"
#include "UpdateRecord.h"
#include "core/wire/DeploymentSettings.h"

namespace {

using namespace kv;
using namespace kv::server;

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  const std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.rfind('/') + 1);
}

std::atomic<const DataServer*> running{nullptr};

// How long a stop waits for the requests under way.
constexpr std::chrono::seconds kStopPatience{3};

void StopOnSignal(int) {
  if (const DataServer* server = running.load()) server->RequestStopFromSignal();
}

// The process id in a file while the service runs. Declared before the
// server, so the file goes only after the server has closed its listener and
// ended its connections: a gone file means a stopped service.
class PidFile {
 public:
  explicit PidFile(std::string path) : path_(std::move(path)) {}
  ~PidFile() { Remove(); }
  PidFile(const PidFile&) = delete;
  PidFile& operator=(const PidFile&) = delete;

  void Write() {
    if (path_.empty()) return;
    std::ofstream(path_) << ::getpid() << "\n";
    written_ = true;
  }

  void Remove() {
    if (written_) ::unlink(path_.c_str());
    written_ = false;
  }

 private:
  std::string path_;
  bool written_ = false;
};

Text LoadSettingsText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  std::stringstream text;
  text << file.rdbuf();
  return FromUtf8(text.str());
}

int AddAccount(DataStore& store, const std::string& nameAndRights) {
  const std::size_t colon = nameAndRights.rfind(':');
  const std::string rights = colon == std::string::npos ? "" : nameAndRights.substr(colon + 1);
  if (colon == 0 || (rights != "read" && rights != "readwrite")) {
    std::cerr << "korvane-dataserver: --add-account expects NAME:read or NAME:readwrite\n";
    return 2;
  }
  std::string password;
  std::getline(std::cin, password);
  const Account account{nameAndRights.substr(0, colon),
                        rights == "readwrite" ? Rights::ReadWrite : Rights::ReadKeyData};
  if (!store.SetAccount(account, password)) {
    std::cerr << "korvane-dataserver: the account could not be stored\n";
    return 1;
  }
  return 0;
}

// A PostgreSQL store; a password on the command line is refused, since
// every user of the machine can read a process's arguments.
std::unique_ptr<DataStore> OpenPgStore(const std::string& target, bool fromCommandLine,
                                       const ServerOptions& options, std::string_view password,
                                       const UpdateRow& seed, std::string& shown,
                                       std::string& error) {
  // Until it is read, the target is not shown: it may hold a password.
  shown = "the PostgreSQL database";
  const auto parameters = ParsePgTarget(target, error);
  if (!parameters) return nullptr;
  shown = PrintableTarget(*parameters);
  if (fromCommandLine && HasPassword(*parameters)) {
    error =
        "a password does not belong on the command line: put the connection string in the"
        " settings file ([Service] Database=) or the password in PGPASSFILE";
    return nullptr;
  }
  PgStoreOptions pg{*parameters, options.databasePool,
                    std::chrono::seconds(options.statementSeconds)};
  return PgStore::Open(pg, password, seed, error);
}

std::unique_ptr<DataStore> OpenSqliteStore(const std::string& path, const ServerOptions& options,
                                           const std::string& password, const UpdateRow& seed,
                                           std::string& error) {
  auto store = SqliteStore::Open(path, password, seed, error);
  if (store) store->LimitStatementTime(std::chrono::seconds(options.statementSeconds));
  return store;
}

// The store, with the update record the options set. Null after a message.
std::unique_ptr<DataStore> OpenStore(const std::string& database, bool fromCommandLine,
                                     const DeploymentSettings& settings, WireCharset& charset,
                                     const ServerOptions& options, std::string& shown) {
  std::string error;
  const UpdateRow seed = EncipherUpdate(UpdateSettings{}, settings.CipherKey, charset);
  const std::string password = ToUtf8(settings.ClientPassword);
  shown = database;
  std::unique_ptr<DataStore> store =
      IsPgTarget(database)
          ? OpenPgStore(database, fromCommandLine, options, password, seed, shown, error)
          : OpenSqliteStore(database, options, password, seed, error);
  if (!store) {
    std::cerr << "korvane-dataserver: cannot open " << shown << ": " << error << "\n";
    return nullptr;
  }
  if (options.setUpdate &&
      !store->WriteUpdateRow(EncipherUpdate(*options.setUpdate, settings.CipherKey, charset))) {
    std::cerr << "korvane-dataserver: the update record could not be written\n";
    return nullptr;
  }
  return store;
}

// The updates folder, checked once at start so that a mistake shows now.
bool ConfigureUpdates(const ServerOptions& options, ServiceConfig& config) {
  if (options.updatesDir.empty()) return true;
  config.updates = std::make_shared<UpdateFolder>(options.updatesDir);
  std::string error;
  if (config.updates->Read(error)) return true;
  std::cerr << "korvane-dataserver: " << error << "\n";
  return false;
}

int Serve(const ServerOptions& options) {
  const std::string folder = ProgramFolder();
  const Text settingsText = LoadSettingsText(options.settingsPath.empty() ? folder + "Service.ini"
                                                                          : options.settingsPath);
  const DeploymentSettings settings = ReadDeploymentSettings(settingsText);
  const std::string configured = DatabaseSetting(settingsText);
  const std::string database = !options.databasePath.empty() ? options.databasePath
                               : !configured.empty()         ? configured
                                                             : folder + "korvane-data.db";
  if (!HasSecrets(settings)) {
    std::cerr << "korvane-dataserver: the deployment settings lack the client password or a key;"
                 " put Service.ini beside the program or name one with --settings\n";
    return 2;
  }
  WireCharset charset(options.charset);
  if (!charset.Valid()) {
    std::cerr << "korvane-dataserver: unknown charset " << options.charset << "\n";
    return 2;
  }
  std::string shown;
  auto store =
      OpenStore(database, !options.databasePath.empty(), settings, charset, options, shown);
  if (!store) return 1;
  if (!options.addAccount.empty()) return AddAccount(*store, options.addAccount);
  ServiceConfig config;
  config.scrambleKey = settings.DefaultScrambleKey;
  config.wireCharset = options.charset;
  config.cipherKey = settings.CipherKey;
  if (!ConfigureUpdates(options, config)) return 2;
  std::string error;
  PidFile pid(options.pidFile);
  DataServer server(*store, config,
                    ServerLimits{options.maxConnections, options.idleSeconds, options.cacheReplies,
                                 std::min(options.loginSeconds, options.idleSeconds)});
  if (!server.Listen(options.listenHost, options.listenPort, error)) {
    std::cerr << "korvane-dataserver: cannot listen on " << options.listenHost << ":"
              << options.listenPort << ": " << error << "\n";
    return 1;
  }
  std::cout << "korvane-dataserver: listening on " << options.listenHost << ":" << server.Port()
            << ", database " << shown << std::endl;
  running = &server;
  ::signal(SIGTERM, StopOnSignal);
  ::signal(SIGINT, StopOnSignal);
  pid.Write();
  server.Run();
  running = nullptr;
  // A request may be inside something that does not look at the stop (one
  // long step of the SQLite engine, a database that does not answer): the
  // service does not wait for it beyond this. Leaving then is safe for the
  // data: SQLite's journal and PostgreSQL's own transaction end are built
  // for a process that ends mid-statement.
  if (!server.StopWithin(kStopPatience)) {
    std::cerr << "korvane-dataserver: a request was still running; stopped without it\n";
    pid.Remove();
    std::cout.flush();
    std::_Exit(0);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ::signal(SIGPIPE, SIG_IGN);
  // A thread per connection would otherwise get a malloc arena each.
  ::mallopt(M_ARENA_MAX, 4);
  std::string error;
  const auto options = ParseServerOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "korvane-dataserver: " << error << "\n" << kServerUsage;
    return 2;
  }
  if (options->help) {
    std::cout << kServerUsage;
    return 0;
  }
  return Serve(*options);
}
