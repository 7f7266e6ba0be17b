/*
 * Turns the command-line arguments into ServerOptions in one pass. The help, reply-cache and
 * forced-update switches take no value; every other name consumes the next argument as its value.
 * That value is checked by a number range, an address form or the update rules before it is
 * stored. The update record's parts are gathered apart and combined only after the last argument,
 * so their order does not matter. The first bad or unknown option stops parsing with an error.
 */
#include "ServerOptions.h"

#include <charconv>

#include "core/wire/UpdateFiles.h"

namespace kv::server {
namespace {

// The whole text must be a decimal number from low to high. "12x", "" and "+5" fail, since
// from_chars accepts neither trailing text nor a plus sign.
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
  // The cast cannot lose digits, because ParseNumber already bounded the port to 65535.
  options.listenPort = static_cast<std::uint16_t>(port);
  return !options.listenHost.empty();
}

// The update record's parts, given in any order; only --set-update writes it.
struct UpdateParts {
  // These are optional rather than empty strings, so a part given with an empty value still counts
  // as given.
  std::optional<std::string> version;
  std::optional<std::string> log;
  std::optional<std::string> url;
  bool forced = false;
};

// Returns false only for a name that is no update part. For one that is, ok reports whether the
// value is acceptable: a version text, or for the address either empty or a web address. The log
// is taken as given.
bool TakeUpdatePart(const std::string& name, const std::string& value, UpdateParts& parts,
                    bool& ok) {
  if (name == "--set-update") {
    ok = IsVersionText(value);
    parts.version = value;
  } else if (name == "--update-log") {
    parts.log = value;
  } else if (name == "--download-url") {
    ok = value.empty() || IsWebAddress(value);
    parts.url = value;
  } else {
    return false;
  }
  return true;
}

bool CombineUpdateParts(const UpdateParts& parts, ServerOptions& options, std::string& error) {
  // Without a version, any other part is an error; with one, a missing log or address becomes
  // empty.
  if (!parts.version) {
    if (!parts.log && !parts.url && !parts.forced) return true;
    error = "--update-log, --update-forced and --download-url need --set-update";
    return false;
  }
  options.setUpdate =
      UpdateSettings{*parts.version, parts.log.value_or(""), parts.forced, parts.url.value_or("")};
  return true;
}

}  // namespace

const char kServerUsage[] =
    "Usage: korvane-dataserver [options]\n"
    "The data service of Korvane: key names and update records over TCP.\n"
    "\n"
    "  --listen HOST:PORT     address to listen on (default 127.0.0.1:9180)\n"
    "  --db PATH              database file, created and seeded on first start\n"
    "                         (default korvane-data.db beside the program)\n"
    "  --db postgresql://USER@HOST:PORT/DATABASE\n"
    "                         a PostgreSQL database shared by several service hosts,\n"
    "                         its schema created on first start; without a password\n"
    "                         (a connection string with one goes in the settings\n"
    "                         file as [Service] Database=..., or use PGPASSFILE)\n"
    "  --db-pool N            PostgreSQL connections per kind of login (default 8)\n"
    "  --settings PATH        deployment settings (default Service.ini beside the program)\n"
    "  --pid-file PATH        write the process id there while serving; SIGTERM or\n"
    "                         SIGINT stops the service and removes the file\n"
    "  --charset NAME         code page of the clients' texts (default GBK)\n"
    "  --max-connections N    connections served at once (default 256)\n"
    "  --idle-seconds N       an idle connection is closed after N seconds (default 120)\n"
    "  --login-seconds N      a connection that has not logged in N seconds after it\n"
    "                         was accepted is closed (default 5)\n"
    "  --statement-seconds N  a statement running longer is stopped and answered with\n"
    "                         an error (default 10)\n"
    "  --no-reply-cache       query every request anew (set it when anything else\n"
    "                         writes to the database)\n"
    "  --add-account NAME:RIGHTS\n"
    "                         store an account (RIGHTS read or readwrite) whose password\n"
    "                         is the first line of standard input, then exit\n"
    "  --updates-dir DIR      offer the files in DIR for download as the update\n"
    "                         (without it none is offered); an optional\n"
    "                         DIR/update-manifest.txt holds UTF-8 \"Key=Value\" lines:\n"
    "                         Number= and Text= (the first two lines of up.cfg),\n"
    "                         Prefix= (removed from each name on the client) and\n"
    "                         File= (one a line, relative to DIR; without any,\n"
    "                         every file below DIR is offered)\n"
    "  --set-update VERSION   write the update record at start: the version offered\n"
    "                         (e.g. 2012.935; the program's own version offers no\n"
    "                         update), with\n"
    "    --update-log TEXT    the change log the update window shows (default empty)\n"
    "    --update-forced      a forced update: the program ends after sending the\n"
    "                         user to the download address\n"
    "    --download-url URL   the download address, http:// or https:// (default\n"
    "                         empty); the record keeps its values until the next\n"
    "                         --set-update\n"
    "  --help                 show this text\n";

std::optional<ServerOptions> ParseServerOptions(const std::vector<std::string>& arguments,
                                                std::string& error) {
  ServerOptions options;
  UpdateParts update;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    // Switches come first and consume no argument.
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    if (name == "--no-reply-cache") {
      options.cacheReplies = false;
      continue;
    }
    if (name == "--update-forced") {
      update.forced = true;
      continue;
    }
    // Any other name needs one more argument, so an unknown switch at the end is reported as
    // missing its value.
    if (i + 1 >= arguments.size()) {
      error = "unknown option or missing value: " + name;
      return std::nullopt;
    }
    // The next argument is taken as the value whatever its form, so --db --listen stores
    // "--listen" as the database path.
    const std::string& value = arguments[++i];
    bool ok = true;
    // A repeated option overwrites the earlier value.
    if (name == "--listen") {
      ok = ParseListen(value, options);
    } else if (name == "--db") {
      options.databasePath = value;
    } else if (name == "--db-pool") {
      ok = ParseNumber(value, 1, 1000, options.databasePool);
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
    } else if (name == "--login-seconds") {
      ok = ParseNumber(value, 1, 600, options.loginSeconds);
    } else if (name == "--statement-seconds") {
      ok = ParseNumber(value, 1, 3600, options.statementSeconds);
    } else if (name == "--add-account") {
      options.addAccount = value;
    } else if (name == "--updates-dir") {
      options.updatesDir = value;
    } else if (!TakeUpdatePart(name, value, update, ok)) {
      ok = false;
    }
    if (!ok) {
      error = "bad option: " + name + " " + value;
      return std::nullopt;
    }
  }
  // Runs after the loop, so --update-log may come before --set-update.
  if (!CombineUpdateParts(update, options, error)) return std::nullopt;
  return options;
}

}  // namespace kv::server
