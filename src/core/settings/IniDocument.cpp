/*
 * Parse keeps one Line per source line: its raw text plus the kind, name and value that ReadLine
 * finds in it. Lookups use line indices from FindSection, EndOfSection and FindKey, where
 * lines_.size() means not found. Set and Remove change lines_, and ToText writes each raw text
 * back, so untouched lines come out exactly as read.
 */
#include "core/settings/IniDocument.h"

#include "core/settings/PathText.h"
#include "core/settings/TextFileDecoding.h"

namespace kv {
namespace {

bool IsIniBlank(char16_t c) { return c == u' ' || c == u'\t'; }

TextView TrimIniBlanks(TextView text) {
  while (!text.empty() && IsIniBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsIniBlank(text.back())) text.remove_suffix(1);
  return text;
}

TextView Unquoted(TextView value) {
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

Text OnOneLine(TextView text) {
  Text line(text);
  for (char16_t& c : line) {
    if (c == u'\r' || c == u'\n' || c == u'\0' || c == 0x2028) c = u' ';
  }
  return line;
}

}  // namespace

IniDocument::Line IniDocument::ReadLine(TextView raw, bool inSection) {
  Line line;
  line.raw = Text(raw);
  const TextView trimmed = TrimIniBlanks(raw);
  // A line starting with "[" is a section even before any other section. Its name runs to the
  // first "]", or to the end of the line when none follows.
  if (!trimmed.empty() && trimmed.front() == u'[') {
    const TextView inner = trimmed.substr(1);
    line.kind = LineKind::Section;
    line.name = Text(TrimIniBlanks(inner.substr(0, inner.find(u']'))));
    return line;
  }
  // Before the first section, every line stays Other, so a key in front of any section is never
  // read.
  if (!inSection || trimmed.empty() || trimmed.front() == u';') return line;
  line.kind = LineKind::Key;
  const std::size_t equals = trimmed.find(u'=');
  line.name = Text(TrimIniBlanks(trimmed.substr(0, equals)));
  // Without "=", find gives npos, so the whole line becomes the name and the value stays empty.
  if (equals != TextView::npos)
    line.value = Text(Unquoted(TrimIniBlanks(trimmed.substr(equals + 1))));
  return line;
}

IniDocument IniDocument::Parse(TextView text) {
  IniDocument document;
  bool inSection = false;
  for (const Text& raw : SplitTextLines(text).lines) {
    document.lines_.push_back(ReadLine(raw, inSection));
    // Once a header has been seen, every later line counts as inside a section.
    inSection = inSection || document.lines_.back().kind == LineKind::Section;
  }
  return document;
}

std::size_t IniDocument::FindSection(TextView section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::Section && EqualIgnoringCase(lines_[i].name, section)) return i;
  }
  return lines_.size();
}

std::size_t IniDocument::EndOfSection(std::size_t sectionLine) const {
  std::size_t end = sectionLine + 1;
  while (end < lines_.size() && lines_[end].kind != LineKind::Section) ++end;
  return end;
}

std::size_t IniDocument::FindKey(std::size_t sectionLine, TextView key) const {
  const std::size_t end = EndOfSection(sectionLine);
  for (std::size_t i = sectionLine + 1; i < end; ++i) {
    if (lines_[i].kind == LineKind::Key && EqualIgnoringCase(lines_[i].name, key)) return i;
  }
  return lines_.size();
}

std::optional<Text> IniDocument::Value(TextView section, TextView key) const {
  const std::size_t sectionLine = FindSection(section);
  if (sectionLine == lines_.size()) return std::nullopt;
  const std::size_t keyLine = FindKey(sectionLine, key);
  if (keyLine == lines_.size()) return std::nullopt;
  return lines_[keyLine].value;
}

std::vector<Text> IniDocument::KeyNames(TextView section) const {
  std::vector<Text> names;
  const std::size_t sectionLine = FindSection(section);
  if (sectionLine == lines_.size()) return names;
  const std::size_t end = EndOfSection(sectionLine);
  for (std::size_t i = sectionLine + 1; i < end; ++i) {
    // A line such as "=x" is a key with an empty name, and it is left out here.
    if (lines_[i].kind == LineKind::Key && !lines_[i].name.empty()) names.push_back(lines_[i].name);
  }
  return names;
}

void IniDocument::Set(TextView section, TextView key, TextView value) {
  const Text cleanKey = OnOneLine(TrimIniBlanks(key));
  const Text cleanValue = OnOneLine(value);
  Line line;
  line.kind = LineKind::Key;
  line.value = Text(Unquoted(TrimIniBlanks(cleanValue)));
  std::size_t sectionLine = FindSection(section);
  if (sectionLine == lines_.size()) {
    // The new header is pushed at the old size, which equals sectionLine. The lookups below
    // therefore find it without searching again.
    lines_.push_back(ReadLine(u"[" + OnOneLine(TrimIniBlanks(section)) + u"]", false));
  }
  const std::size_t keyLine = FindKey(sectionLine, cleanKey);
  if (keyLine != lines_.size()) {
    // Keep the key's own spelling, as the profile API does.
    line.name = lines_[keyLine].name;
    // The written line keeps the value as given, quotes included. value holds it trimmed and
    // unquoted, as ReadLine would read it back.
    line.raw = line.name + u"=" + cleanValue;
    lines_[keyLine] = std::move(line);
    return;
  }
  line.name = cleanKey;
  line.raw = cleanKey + u"=" + cleanValue;
  // After the section's last non-blank line, so blank lines between sections stay between them.
  std::size_t insert = EndOfSection(sectionLine);
  while (insert > sectionLine + 1 && TrimIniBlanks(lines_[insert - 1].raw).empty()) --insert;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
}

bool IniDocument::Remove(TextView section, TextView key) {
  const std::size_t sectionLine = FindSection(section);
  if (sectionLine == lines_.size()) return false;
  const std::size_t keyLine = FindKey(sectionLine, key);
  if (keyLine == lines_.size()) return false;
  // Only the first matching key goes; a later duplicate then becomes the one read.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(keyLine));
  return true;
}

Text IniDocument::ToText() const {
  Text text;
  for (const Line& line : lines_) {
    text += line.raw;
    text += u"\r\n";
  }
  return text;
}

}  // namespace kv
