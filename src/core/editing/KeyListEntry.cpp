/*
 * Parses a key list entry into a name and a code, and rejects entries that would shift the later
 * fields of a key line.
 */
#include "core/editing/KeyListEntry.h"

#include <algorithm>

#include "core/script/NumberFormat.h"
#include "core/script/ScriptLine.h"

namespace kv {

std::optional<KeyListEntry> ParseKeyListEntry(TextView entry) {
  if (entry.empty()) return KeyListEntry{};
  if (std::count(entry.begin(), entry.end(), FieldSeparator) != 1) return std::nullopt;
  const std::size_t comma = entry.find(FieldSeparator);
  const std::optional<double> code = ParseNumber(entry.substr(comma + 1));
  // A parsed 65 passes, while 65.5 fails the whole-number check and 300 fails the range check.
  if (!code || *code < 0 || *code > 255 || *code != static_cast<int>(*code)) return std::nullopt;
  return KeyListEntry{Text(entry.substr(0, comma)), static_cast<int>(*code)};
}

}  // namespace kv
