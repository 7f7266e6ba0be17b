#include "ServerOptions.h"

#include <charconv>

namespace kv::server {
namespace {

bool ParseNumber(const std::string& text, int low, int high, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool ParseListen(const std::string& text, ServerOptions& options) {
  const std::size_t colon = text.rfind(':');
  int port = 0;
  if (colon == std::string::npos || !ParseNumber(text.substr(colon + 1), 0, 65535, port)) {
    return false;
  }
  options.listenHost = text.substr(0, colon);
  options.listenPort = static_cast<std::uint16_t>(port);
  return !options.listenHost.empty();
}

}  // namespace

const char kServerUsage[] =
    "Usage: korvane-dataserver [options]\n"
    "The data service of Korvane: key names and update records over TCP.\n"
    "\n"
    "  --listen HOST:PORT     address to listen on (default 127.0.0.1:9180)\n"
    "  --db PATH              database file, created and seeded on first start\n"
    "                         (default korvane-data.db beside the program)\n"
    "  --settings PATH        deployment settings (default Service.ini beside the program)\n"
    "  --pid-file PATH        write the process id there while serving; SIGTERM or\n"
    "                         SIGINT stops the service and removes the file\n"
    "  --charset NAME         code page of the clients' texts (default GBK)\n"
    "  --max-connections N    connections served at once (default 256)\n"
    "  --idle-seconds N       an idle connection is closed after N seconds (default 120)\n"
    "  --no-reply-cache       query every request anew (set it when anything else\n"
    "                         writes to the database)\n"
    "  --add-account NAME:RIGHTS\n"
    "                         store an account (RIGHTS read or readwrite) whose password\n"
    "                         is the first line of standard input, then exit\n"
    "  --help                 show this text\n";

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
  ServerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name == "--no-reply-cache") {
      options.cacheReplies = false;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      error = "unknown option or missing value: " + name;
      return std::nullopt;
    }
    const std::string& value = arguments[++i];
    bool ok = true;
    if (name == "--listen") {
      ok = ParseListen(value, options);
    } else if (name == "--db") {
      options.databasePath = value;
    } else if (name == "--settings") {
      options.settingsPath = value;
    } else if (name == "--pid-file") {
      options.pidFile = value;
    } else if (name == "--charset") {
      options.charset = value;
    } else if (name == "--max-connections") {
      ok = ParseNumber(value, 1, 10000, options.maxConnections);
    } else if (name == "--idle-seconds") {
      ok = ParseNumber(value, 1, 86400, options.idleSeconds);
    } else if (name == "--add-account") {
      options.addAccount = value;
    } else {
      ok = false;
    }
    if (!ok) {
      error = "bad option: " + name + " " + value;
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace kv::server
