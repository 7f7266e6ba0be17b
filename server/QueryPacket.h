#pragma once
// The rows of a compiled SELECT as a data packet. A column's type is its
// declared type (INT..., REAL/FLOA/DOUB..., BLOB, anything else text), or for
// an expression the type of its first value.
#include <sqlite3.h>

#include "DataStore.h"

namespace kv::server {

// Fails with an error text when stepping fails or the rows would exceed
// what a client accepts.
StoreResult PacketOfRows(sqlite3* db, sqlite3_stmt* statement);

}  // namespace kv::server
