#pragma once
// The rows of a PostgreSQL result as a data packet, with the same field
// names, types and values the SQLite store gives for the same tables.
#include <libpq-fe.h>

#include <cstdint>
#include <string>

#include "PgConnection.h"
#include "core/wire/DataPacket.h"

namespace kv::server {

class PgPacketBuilder {
 public:
  void DefineFields(const PGresult& description);
  // False once the rows exceed what a client accepts.
  bool AddRow(const PGresult& row);
  std::string Encode() const { return EncodeDataPacket(table_); }

 private:
  DataTable table_;
  std::int64_t bytes_ = 0;
};

}  // namespace kv::server
