/*
 * Gives index-checked access to split fields and joins them with one separator between neighbours;
 * an empty vector gives an empty line.
 */
#include "core/script/LineFields.h"

#include "core/script/ScriptLine.h"

namespace kv {

TextView FieldAt(const LineFields& fields, std::size_t index) {
  return index < fields.size() ? TextView(fields[index]) : TextView();
}

Text JoinFields(const LineFields& fields) {
  Text line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += FieldSeparator;
    line += fields[i];
  }
  return line;
}

}  // namespace kv
