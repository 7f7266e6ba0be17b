/*
 * Holds the two out-of-line helpers of the shared log: Take, which hands over the recorded entries
 * and leaves the entry list empty, and Hex, which gives the code form used inside entries.
 */
#include "fakes/EventLog.h"

#include <cstdio>
#include <utility>

namespace kv::fakes {

std::vector<std::string> EventLog::Take() {
  std::vector<std::string> taken = std::move(entries_);
  // A moved-from vector is only valid, not necessarily empty, so the clear is what makes the log
  // start empty again; violations are not touched.
  entries_.clear();
  return taken;
}

std::string Hex(std::uint64_t value) {
  char buffer[24];
  // Twenty-four bytes hold "0x", up to sixteen hex digits of a 64-bit value and the terminator;
  // for example 30 becomes "0x1e".
  std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace kv::fakes
