#include "core/language/LanguageFile.h"

#include <memory>
#include <utility>

namespace kv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsKeyCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '[' || c == ']';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "\n", "\r", "\t" and "\\" stand for a line break, carriage return, tab and
// backslash; any other backslash stays as it is, so a path keeps its folders.
std::string Unescape(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    switch (raw[i + 1]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += raw[i];
        continue;
    }
    ++i;
  }
  return out;
}

// The next line of `rest` without its end, removing it from `rest`.
std::string_view NextLine(std::string_view& rest) {
  const std::size_t end = rest.find_first_of("\r\n");
  std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    const bool pair = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (pair ? 2 : 1));
  }
  return line;
}

class Parser {
 public:
  LanguageFile Parse(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    std::size_t number = 0;
    while (!bytes.empty()) ParseLine(++number, NextLine(bytes));
    return std::move(file_);
  }

 private:
  void ParseLine(std::size_t number, std::string_view line) {
    const std::string_view trimmed = TrimBlanks(line);
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == ';') return;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Problem(number, "no '=' between key and text");
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) return Problem(number, "empty key");
    for (char c : key) {
      if (!IsKeyCharacter(c))
        return Problem(number, "key with a character other than A-Z a-z 0-9 _ . [ ]");
    }
    const std::string raw = Unescape(line.substr(equals + 1));
    Text text = FromUtf8(raw);
    if (ToUtf8(text) != raw) Problem(number, "text is not valid UTF-8");
    if (!file_.texts.emplace(std::string(key), std::move(text)).second) {
      Problem(number, "key '" + std::string(key) + "' given twice (the first one counts)");
    }
  }

  void Problem(std::size_t number, std::string what) {
    file_.problems.push_back({number, std::move(what)});
  }

  LanguageFile file_;
};

}  // namespace

std::optional<Text> LanguageFile::Find(std::string_view key) const {
  const auto found = texts.find(key);
  if (found == texts.end()) return std::nullopt;
  return found->second;
}

LanguageFile ParseLanguageFile(std::string_view bytes) { return Parser().Parse(bytes); }

std::string FormatLanguageLine(std::string_view key, TextView text) {
  std::string line(key);
  line += '=';
  for (char c : ToUtf8(text)) {
    switch (c) {
      case '\\':
        line += "\\\\";
        break;
      case '\n':
        line += "\\n";
        break;
      case '\r':
        line += "\\r";
        break;
      case '\t':
        line += "\\t";
        break;
      default:
        line += c;
    }
  }
  return line;
}

TextLookup LookupOf(LanguageFile file) {
  auto shared = std::make_shared<const LanguageFile>(std::move(file));
  return [shared](std::string_view key) { return shared->Find(key); };
}

}  // namespace kv
