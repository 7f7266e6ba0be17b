/*
 * Reads a PostgreSQL connection string with libpq into keyword and value pairs, keeping only the
 * keywords the text sets. It builds a text for messages from the user, host, port and database
 * alone, so a password among the pairs never appears in it.
 */
#include "PgTarget.h"

#include "core/settings/IniDocument.h"

namespace kv::server {
namespace {

// Returns the first pair with that keyword, or empty when none has it. For pairs from
// ParsePgTarget, which drops empty values, empty means absent.
std::string Value(const PgParameters& parameters, const std::string& keyword) {
  for (const auto& [name, value] : parameters) {
    if (name == keyword) return value;
  }
  return {};
}

}  // namespace

bool IsPgTarget(const std::string& text) {
  // rfind from position 0 only tests the prefix; the keyword form is recognised by either keyword
  // anywhere in the text.
  return text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0 ||
         text.find("dbname=") != std::string::npos || text.find("host=") != std::string::npos;
}

std::optional<PgParameters> ParsePgTarget(const std::string& text, std::string& error) {
  char* message = nullptr;
  PQconninfoOption* options = PQconninfoParse(text.c_str(), &message);
  if (!options) {
    // libpq's message quotes the faulty part, which may be the password:
    // only the kind of fault is passed on.
    error = "not a PostgreSQL connection string";
    PQfreemem(message);
    return std::nullopt;
  }
  PgParameters parameters;
  // libpq returns every keyword it knows, ending at a null keyword; those the text does not set
  // have no value and are skipped.
  for (const PQconninfoOption* option = options; option->keyword; ++option) {
    if (option->val && *option->val) parameters.emplace_back(option->keyword, option->val);
  }
  PQconninfoFree(options);
  return parameters;
}

bool HasPassword(const PgParameters& parameters) { return !Value(parameters, "password").empty(); }

std::string PrintableTarget(const PgParameters& parameters) {
  const std::string user = Value(parameters, "user");
  const std::string host = Value(parameters, "host");
  const std::string port = Value(parameters, "port");
  const std::string database = Value(parameters, "dbname");
  return "postgresql://" + (user.empty() ? "" : user + "@") + (host.empty() ? "(socket)" : host) +
         (port.empty() ? "" : ":" + port) + "/" + database;
}

std::string DatabaseSetting(TextView iniText) {
  const auto value = IniDocument::Parse(iniText).Value(u"Service", u"Database");
  return value ? ToUtf8(*value) : std::string();
}

}  // namespace kv::server
