#include "StatementText.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace kv::server {
namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Where the quoted text, comment or other token starting at `at` ends.
std::size_t SkipQuotedOrComment(std::string_view sql, std::size_t at) {
  const char c = sql[at];
  if (c == '\'' || c == '"' || c == '`') {
    const std::size_t end = sql.find(c, at + 1);
    return end == std::string_view::npos ? sql.size() : end + 1;
  }
  if (sql.substr(at, 2) == "--") {
    const std::size_t end = sql.find('\n', at);
    return end == std::string_view::npos ? sql.size() : end + 1;
  }
  if (sql.substr(at, 2) == "/*") {
    const std::size_t end = sql.find("*/", at + 2);
    return end == std::string_view::npos ? sql.size() : end + 2;
  }
  return at;
}

// Calls `visit(start, length)` for each word outside quotes and comments,
// until it returns false.
void ForEachWord(std::string_view sql, const std::function<bool(std::size_t, std::size_t)>& visit) {
  std::size_t at = 0;
  while (at < sql.size()) {
    const std::size_t skipped = SkipQuotedOrComment(sql, at);
    if (skipped != at) {
      at = skipped;
    } else if (IsWordChar(sql[at]) || sql[at] == ':' || sql[at] == '$') {
      std::size_t end = at + 1;
      while (end < sql.size() && IsWordChar(sql[end])) ++end;
      if (!visit(at, end - at)) return;
      at = end;
    } else {
      ++at;
    }
  }
}

bool SameWord(std::string_view text, std::string_view lowerWord) {
  return text.size() == lowerWord.size() &&
         std::equal(text.begin(), text.end(), lowerWord.begin(),
                    [](char a, char b) { return Lower(a) == b; });
}

}  // namespace

std::string LeadingKeyword(std::string_view sql) {
  std::string word;
  ForEachWord(sql, [&](std::size_t start, std::size_t length) {
    for (char c : sql.substr(start, length)) word += Lower(c);
    return false;
  });
  return word;
}

bool HasWord(std::string_view sql, std::string_view word) {
  bool found = false;
  ForEachWord(sql, [&](std::size_t start, std::size_t length) {
    found = SameWord(sql.substr(start, length), word);
    return !found;
  });
  return found;
}

bool IsIdentifier(std::string_view name) {
  if (name.empty() || name.size() > 64 || std::isdigit(static_cast<unsigned char>(name[0]))) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), IsWordChar);
}

std::string ReplaceParameter(std::string_view sql, std::string_view name,
                             std::string_view replacement, bool& found) {
  std::string result;
  std::size_t copied = 0;
  found = false;
  ForEachWord(sql, [&](std::size_t start, std::size_t length) {
    if (sql.substr(start, length) == name) {
      result.append(sql.substr(copied, start - copied));
      result.append(replacement);
      copied = start + length;
      found = true;
    }
    return true;
  });
  result.append(sql.substr(copied));
  return result;
}

}  // namespace kv::server
