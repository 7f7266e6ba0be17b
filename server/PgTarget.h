#pragma once
// Where a PostgreSQL store lives: a connection string ("postgresql://..." or
// "host=... dbname=...") from the command line or from the settings file
// ([Service] Database=). Only the settings file may hold a password; what
// is printed about the target never shows one.
#include <optional>
#include <string>

#include "PgConnection.h"
#include "core/base/Text.h"

namespace kv::server {

// Whether a --db value names a PostgreSQL database rather than a file.
bool IsPgTarget(const std::string& text);

// The parameters of a connection string; none with `error` set when libpq
// cannot read it.
std::optional<PgParameters> ParsePgTarget(const std::string& text, std::string& error);

bool HasPassword(const PgParameters& parameters);

// "user@host:port/database", for messages and logs.
std::string PrintableTarget(const PgParameters& parameters);

// The settings file's [Service] Database value (empty when there is none).
std::string DatabaseSetting(TextView iniText);

}  // namespace kv::server
