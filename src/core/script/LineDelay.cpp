#include "script/LineDelay.h"

#include "script/NumberFormat.h"
#include "script/ScriptLine.h"

namespace kv {

TextView DelayText(TextView line) {
  const auto separator = line.rfind(FieldSeparator);
  return separator == TextView::npos ? line : line.substr(separator + 1);
}

std::optional<double> ParseDelay(TextView line) { return ParseNumber(DelayText(line)); }

}  // namespace kv
