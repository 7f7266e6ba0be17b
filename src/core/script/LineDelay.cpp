/*
 * Takes Delay as everything after the last separator, so it needs no field count: "…,0.5" gives
 * "0.5".
 */
#include "core/script/LineDelay.h"

#include "core/script/NumberFormat.h"
#include "core/script/ScriptLine.h"

namespace kv {

TextView DelayText(TextView line) {
  const auto separator = line.rfind(FieldSeparator);
  return separator == TextView::npos ? line : line.substr(separator + 1);
}

std::optional<double> ParseDelay(TextView line) { return ParseNumber(DelayText(line)); }

}  // namespace kv
