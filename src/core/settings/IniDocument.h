#pragma once
// An INI file in the Windows profile format, held as its lines so that a
// change keeps every other line (comments, unknown sections, odd lines) as it
// was. Section and key names compare without regard to letter case; the
// first of two same-named sections or keys is the one read and written.
//
//   [section]          blanks around the name are ignored; a missing "]"
//                      ends the name at the end of the line
//   key = value        blanks around key and value are ignored; a value in
//                      matching quotes ("..." or '...') is read without them
//   ; comment          kept, never a key
//   anything else      kept as written; a line without "=" inside a section
//                      is a key with an empty value, as the profile API reads it
#include <optional>
#include <vector>

#include "core/base/Text.h"

namespace kv {

class IniDocument {
 public:
  static IniDocument Parse(TextView text);

  std::optional<Text> Value(TextView section, TextView key) const;
  // The key names of the section in file order; empty when there is none.
  std::vector<Text> KeyNames(TextView section) const;

  // Replaces the value of an existing key in place, or adds the key at the
  // end of its section, or adds the section at the end of the file. A CR, LF
  // or NUL in a name or value would break the line apart; each becomes a blank.
  void Set(TextView section, TextView key, TextView value);
  // Removes the key's line; false when there was none.
  bool Remove(TextView section, TextView key);

  // Every line followed by CR LF.
  Text ToText() const;

 private:
  enum class LineKind { Other, Section, Key };
  struct Line {
    Text raw;
    LineKind kind = LineKind::Other;
    Text name;
    Text value;
  };

  static Line ReadLine(TextView raw, bool inSection);
  // The index of the section's header line, or lines_.size().
  std::size_t FindSection(TextView section) const;
  // The index of the key's line within the section, or lines_.size().
  std::size_t FindKey(std::size_t sectionLine, TextView key) const;
  std::size_t EndOfSection(std::size_t sectionLine) const;

  std::vector<Line> lines_;
};

}  // namespace kv
