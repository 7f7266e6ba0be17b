/*
 * Cuts the line at each separator in turn. When a trailing separator empties the rest, the loop
 * ends without adding an empty last field.
 */
#include "core/script/SplitLine.h"

#include "core/script/ScriptLine.h"

namespace kv {

LineFields SplitLine(TextView line) {
  LineFields fields;
  while (!line.empty()) {
    const auto separator = line.find(FieldSeparator);
    if (separator == TextView::npos) {
      fields.emplace_back(line);
      break;
    }
    fields.emplace_back(line.substr(0, separator));
    line.remove_prefix(separator + 1);
  }
  return fields;
}

}  // namespace kv
