/*
 * Parses the updates manifest line by line: each line loses a trailing carriage return, blanks and
 * "#" lines are skipped, and every other line must be "Key=Value" with a key TakeLine knows. The
 * first line that fails stops the parse, and the error names it with its 1-based number.
 */
#include "UpdateManifest.h"

#include <algorithm>
#include <charconv>

#include "core/wire/UpdateFiles.h"

namespace kv::server {
namespace {

std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsSkipped(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first == std::string_view::npos || line[first] == '#';
}

// The whole text must be the number: "12x", " 12" and "+12" fail, and so does a value outside the
// int32 range.
bool ParseInt(std::string_view text, std::int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// One "Key=Value" line into the manifest; false for a line it cannot take.
bool TakeLine(std::string_view key, std::string_view value, UpdateManifest& manifest) {
  // Keys match exactly and nothing is trimmed, so "Number = 1" gives the unknown key "Number ". A
  // repeated Number, Text or Prefix keeps its last value.
  if (key == "Number") return ParseInt(value, manifest.configNumber);
  if (key == "Text") {
    manifest.configText = value;
  } else if (key == "Prefix") {
    manifest.prefix = value;
  } else if (key == "File" && IsServableName(value)) {
    manifest.files.emplace_back(value);
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool IsServableName(std::string_view name) {
  const bool control = std::any_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  // Bytes 0x80 and above pass, so UTF-8 names are kept.
  return !control && name.find('|') == std::string_view::npos && StaysBelowFolder(name);
}

std::optional<UpdateManifest> ParseUpdateManifest(std::string_view text, std::string& error) {
  UpdateManifest manifest;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
  int number = 0;
  while (!text.empty()) {
    // Taking the minimum with the size also covers a last line without "\n", whose find gives
    // npos.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = WithoutCarriageReturn(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    // Skipped lines are counted too, so the number matches the line in the file.
    ++number;
    if (IsSkipped(line)) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos ||
        !TakeLine(line.substr(0, equals), line.substr(equals + 1), manifest)) {
      error =
          std::string(kManifestName) + " line " + std::to_string(number) + ": " + std::string(line);
      return std::nullopt;
    }
  }
  return manifest;
}

}  // namespace kv::server
