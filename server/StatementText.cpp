#include "StatementText.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>

namespace kv::server {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsNameStart(char c) { return IsAsciiLetter(c) || c == '_' || IsHigh(c); }
// Both engines let "$" continue a name (a$b is one name, not a dollar quote).
bool IsNameContinue(char c) { return IsNameStart(c) || IsDigit(c) || c == '$'; }

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
}

// PostgreSQL keeps the first 63 bytes of a longer name.
constexpr std::size_t kPgNameBytes = 63;

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The text of a U&"..." name with its escapes (\XXXX, \+XXXXXX, and the
// escape character doubled) decoded; none for an escape PostgreSQL would
// refuse. Surrogate pairs are refused too, though the server would join
// them: no name of this service needs one.
std::optional<std::string> DecodeUnicodeEscapes(std::string_view text, char escape) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != escape) {
      out += text[at++];
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == escape) {
      out += escape;
      at += 2;
      continue;
    }
    std::size_t digits = 4;
    std::size_t from = at + 1;
    if (from < text.size() && text[from] == '+') {
      digits = 6;
      ++from;
    }
    if (from + digits > text.size()) return std::nullopt;
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < digits; ++i) {
      const char c = text[from + i];
      if (!IsHexDigit(c)) return std::nullopt;
      code = code * 16 + static_cast<std::uint32_t>(IsDigit(c) ? c - '0' : Lower(c) - 'a' + 10);
    }
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    AppendUtf8(out, code);
    at = from + digits;
  }
  return out;
}

class Lexer {
 public:
  Lexer(std::string_view sql, SqlDialect dialect) : sql_(sql), dialect_(dialect) {}

  std::optional<std::vector<SqlToken>> Run(std::string& error) {
    std::vector<SqlToken> tokens;
    while (SkipBlanksAndComments(error)) {
      if (at_ >= sql_.size()) return tokens;
      const std::size_t start = at_;
      std::optional<SqlToken> token = Next(error);
      if (!token) return std::nullopt;
      token->start = start;
      token->length = at_ - start;
      tokens.push_back(std::move(*token));
    }
    return std::nullopt;
  }

 private:
  bool Postgres() const { return dialect_ == SqlDialect::Postgres; }
  char At(std::size_t offset = 0) const {
    return at_ + offset < sql_.size() ? sql_[at_ + offset] : '\0';
  }
  bool Fail(std::string& error, const char* what) {
    error = what;
    return false;
  }

  static bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
  }

  // Blanks, "--" comments and "/* */" comments: PostgreSQL nests them and
  // refuses one left open; SQLite ends one at the first "*/" and lets the
  // text end inside it.
  bool SkipBlanksAndComments(std::string& error) {
    while (at_ < sql_.size()) {
      if (IsBlank(At())) {
        ++at_;
      } else if (At() == '-' && At(1) == '-') {
        while (at_ < sql_.size() && At() != '\n' && !(Postgres() && At() == '\r')) ++at_;
      } else if (At() == '/' && At(1) == '*') {
        if (!SkipBlockComment(error)) return false;
      } else {
        break;
      }
    }
    return true;
  }

  bool SkipBlockComment(std::string& error) {
    at_ += 2;
    int depth = 1;
    while (at_ < sql_.size()) {
      if (At() == '*' && At(1) == '/') {
        at_ += 2;
        if (--depth == 0 || !Postgres()) return true;
      } else if (Postgres() && At() == '/' && At(1) == '*') {
        at_ += 2;
        ++depth;
      } else {
        ++at_;
      }
    }
    return Postgres() ? Fail(error, "a comment is not closed") : true;
  }

  std::optional<SqlToken> Next(std::string& error) {
    const char c = At();
    if (Postgres()) {
      if ((c == 'e' || c == 'E') && At(1) == '\'') {
        ++at_;
        return QuotedString(true, error);
      }
      if ((c == 'u' || c == 'U') && At(1) == '&' && (At(2) == '\'' || At(2) == '"')) {
        at_ += 2;
        return At() == '"' ? UnicodeName(error) : QuotedString(false, error);
      }
      if ((c == 'b' || c == 'B' || c == 'x' || c == 'X' || c == 'n' || c == 'N') && At(1) == '\'') {
        ++at_;
        return QuotedString(false, error);
      }
      if (c == '$') return Dollar(error);
    } else {
      if ((c == 'x' || c == 'X') && At(1) == '\'') {
        ++at_;
        return QuotedString(false, error);
      }
      if (c == '[') return Delimited(']', false, error);
      if (c == '`') return Delimited('`', true, error);
      if (c == '?' || ((c == ':' || c == '@' || c == '$') && IsNameStart(At(1)))) {
        return SqliteParameter();
      }
    }
    if (c == '\'') return QuotedString(false, error);
    if (c == '"') return Delimited('"', true, error);
    if (Postgres() && c == ':' && IsNameStart(At(1))) {
      // The service's own blob parameter, replaced before the server sees it.
      ++at_;
      return SqlToken{TokenKind::Parameter, ":" + std::string(Name()), 0, 0};
    }
    if (IsNameStart(c)) return Word();
    if (IsDigit(c) || (c == '.' && IsDigit(At(1)))) return Number(error);
    if (c == ':' && At(1) == ':') {
      at_ += 2;
      return SqlToken{TokenKind::Symbol, "::", 0, 0};
    }
    static constexpr std::string_view kPgSymbols = "()[],;.:+-*/%^<>=~!@#&|`?";
    static constexpr std::string_view kSqliteSymbols = "(),;.+-*/%<>=~!&|";
    if ((Postgres() ? kPgSymbols : kSqliteSymbols).find(c) != std::string_view::npos) {
      ++at_;
      return SqlToken{TokenKind::Symbol, std::string(1, c), 0, 0};
    }
    error = "the statement holds a character the database does not read here";
    return std::nullopt;
  }

  std::string_view Name() {
    const std::size_t start = at_;
    while (at_ < sql_.size() && IsNameContinue(At())) ++at_;
    return sql_.substr(start, at_ - start);
  }

  SqlToken Word() {
    std::string word = LowerAscii(Name());
    if (Postgres() && word.size() > kPgNameBytes) word.resize(kPgNameBytes);
    return SqlToken{TokenKind::Word, std::move(word), 0, 0};
  }

  std::optional<SqlToken> Number(std::string& error) {
    if (!Postgres() && At() == '0' && (At(1) == 'x' || At(1) == 'X') && IsHexDigit(At(2))) {
      at_ += 2;
      while (IsHexDigit(At())) ++at_;
    } else {
      while (IsDigit(At())) ++at_;
      if (At() == '.') {
        ++at_;
        while (IsDigit(At())) ++at_;
      }
      if ((At() == 'e' || At() == 'E') &&
          (IsDigit(At(1)) || ((At(1) == '+' || At(1) == '-') && IsDigit(At(2))))) {
        at_ += 2;
        while (IsDigit(At())) ++at_;
      }
    }
    if (IsNameContinue(At())) {
      error = "a number runs into a name";
      return std::nullopt;
    }
    return SqlToken{TokenKind::Number, "", 0, 0};
  }

  // '...' with '' inside; with `backslashes` (PostgreSQL's E'...') a
  // backslash escapes the next character, quotes included. In PostgreSQL a
  // string continues across a line break into the next quote, in the same
  // mode ('a'<newline>'b' is one string).
  std::optional<SqlToken> QuotedString(bool backslashes, std::string& error) {
    for (;;) {
      ++at_;  // the opening quote
      for (;;) {
        if (at_ >= sql_.size()) {
          error = "a quoted string is not closed";
          return std::nullopt;
        }
        const char c = sql_[at_];
        if (backslashes && c == '\\') {
          at_ += 2;
        } else if (c == '\'' && At(1) == '\'') {
          at_ += 2;
        } else if (c == '\'') {
          ++at_;
          break;
        } else {
          ++at_;
        }
      }
      if (!Postgres() || !ContinuesOnNextLine()) break;
    }
    return SqlToken{TokenKind::String, "", 0, 0};
  }

  // Blanks holding a line break (and "--" comments ending in one), then a
  // quote: PostgreSQL's rule for one string written over several lines.
  // Leaves the position on that quote when so.
  bool ContinuesOnNextLine() {
    std::size_t probe = at_;
    bool lineBreak = false;
    while (probe < sql_.size()) {
      const char c = sql_[probe];
      if (c == '\n' || c == '\r') {
        lineBreak = true;
        ++probe;
      } else if (c == ' ' || c == '\t' || c == '\f') {
        ++probe;
      } else if (lineBreak && c == '-' && probe + 1 < sql_.size() && sql_[probe + 1] == '-') {
        while (probe < sql_.size() && sql_[probe] != '\n' && sql_[probe] != '\r') ++probe;
      } else {
        break;
      }
    }
    if (!lineBreak || probe >= sql_.size() || sql_[probe] != '\'') return false;
    at_ = probe;
    return true;
  }

  // A name between `close` (after the opening character), the closing
  // character doubled inside when `doubling`.
  std::optional<SqlToken> Delimited(char close, bool doubling, std::string& error) {
    ++at_;
    std::string name;
    for (;;) {
      if (at_ >= sql_.size()) {
        error = "a quoted name is not closed";
        return std::nullopt;
      }
      const char c = sql_[at_++];
      if (c == close && doubling && At() == close) {
        name += c;
        ++at_;
      } else if (c == close) {
        break;
      } else {
        name += c;
      }
    }
    if (Postgres() && name.empty()) {
      error = "a quoted name is empty";
      return std::nullopt;
    }
    if (Postgres() && name.size() > kPgNameBytes) name.resize(kPgNameBytes);
    return SqlToken{TokenKind::QuotedName, std::move(name), 0, 0};
  }

  // U&"..." [UESCAPE 'c']: the name as PostgreSQL decodes it.
  std::optional<SqlToken> UnicodeName(std::string& error) {
    std::optional<SqlToken> raw = Delimited('"', true, error);
    if (!raw) return std::nullopt;
    char escape = '\\';
    const std::size_t after = at_;
    std::string ignored;
    if (SkipBlanksAndComments(ignored) && IsNameStart(At()) &&
        LowerAscii(sql_.substr(at_, 7)) == "uescape" && !IsNameContinue(At(7))) {
      at_ += 7;
      if (!SkipBlanksAndComments(error)) return std::nullopt;
      const char chosen = At(1);
      if (At() != '\'' || At(2) != '\'' || IsHexDigit(chosen) || chosen == '+' || chosen == '\'' ||
          chosen == '"' || IsBlank(chosen) || chosen == '\0') {
        error = "a UESCAPE is not one usable character";
        return std::nullopt;
      }
      escape = chosen;
      at_ += 3;
    } else {
      at_ = after;
    }
    std::optional<std::string> decoded = DecodeUnicodeEscapes(raw->text, escape);
    if (!decoded) {
      error = "a Unicode escape in a name is not valid";
      return std::nullopt;
    }
    if (decoded->size() > kPgNameBytes) decoded->resize(kPgNameBytes);
    return SqlToken{TokenKind::QuotedName, std::move(*decoded), 0, 0};
  }

  // $1 (a parameter) or $tag$...$tag$ (a string); a lone "$" is refused.
  std::optional<SqlToken> Dollar(std::string& error) {
    if (IsDigit(At(1))) {
      ++at_;
      while (IsDigit(At())) ++at_;
      if (IsNameContinue(At())) {
        error = "a parameter runs into a name";
        return std::nullopt;
      }
      return SqlToken{TokenKind::Parameter, "", 0, 0};
    }
    std::size_t tagEnd = at_ + 1;
    if (tagEnd < sql_.size() && IsNameStart(sql_[tagEnd])) {
      while (tagEnd < sql_.size() && (IsNameStart(sql_[tagEnd]) || IsDigit(sql_[tagEnd]))) {
        ++tagEnd;
      }
    }
    if (tagEnd >= sql_.size() || sql_[tagEnd] != '$') {
      error = "a \"$\" starts neither a parameter nor a quote";
      return std::nullopt;
    }
    const std::string_view tag = sql_.substr(at_, tagEnd + 1 - at_);
    const std::size_t close = sql_.find(tag, tagEnd + 1);
    if (close == std::string_view::npos) {
      error = "a dollar-quoted string is not closed";
      return std::nullopt;
    }
    at_ = close + tag.size();
    return SqlToken{TokenKind::String, "", 0, 0};
  }

  SqlToken SqliteParameter() {
    const char sign = At();
    ++at_;
    if (sign == '?') {
      while (IsDigit(At())) ++at_;
      return SqlToken{TokenKind::Parameter, "?", 0, 0};
    }
    return SqlToken{TokenKind::Parameter, std::string(1, sign) + std::string(Name()), 0, 0};
  }

  std::string_view sql_;
  SqlDialect dialect_;
  std::size_t at_ = 0;
};

bool IsWord(const SqlToken& token, std::string_view word) {
  return token.kind == TokenKind::Word && token.text == word;
}
bool IsSymbol(const SqlToken& token, std::string_view symbol) {
  return token.kind == TokenKind::Symbol && token.text == symbol;
}

// Unquoted words that stand before "(" as grammar, not as a call: in (...),
// exists (...), values (...), on conflict (...), join (...), over (...).
bool IsSyntaxBeforeParenthesis(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "all",    "and",          "any",       "array",     "as",     "between", "by",      "case",
      "cast",   "conflict",     "cross",     "distinct",  "do",     "else",    "end",     "escape",
      "except", "exists",       "filter",    "from",      "full",   "group",   "having",  "ilike",
      "in",     "inner",        "intersect", "into",      "is",     "join",    "lateral", "like",
      "limit",  "materialized", "not",       "null",      "offset", "on",      "or",      "order",
      "outer",  "over",         "partition", "returning", "row",    "select",  "set",     "some",
      "then",   "union",        "using",     "values",    "when",   "where",   "window",  "with",
      "within"};
  return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Names that lead out of the data: the engines' catalogs and their own
// tables, in any spelling the reader decoded.
bool IsCatalogName(const SqlToken& token) {
  if (token.kind != TokenKind::Word && token.kind != TokenKind::QuotedName) return false;
  const std::string name = LowerAscii(token.text);
  return name.rfind("pg_", 0) == 0 || name.rfind("sqlite_", 0) == 0 || name == "information_schema";
}

bool IsName(const SqlToken& token) {
  return token.kind == TokenKind::Word || token.kind == TokenKind::QuotedName;
}

// The index just after the ")" matching the "(" at `open`, or the end.
std::size_t AfterMatchingParenthesis(const std::vector<SqlToken>& tokens, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < tokens.size(); ++i) {
    if (IsSymbol(tokens[i], "(")) ++depth;
    if (IsSymbol(tokens[i], ")") && --depth == 0) return i + 1;
  }
  return tokens.size();
}

// The "(" that open a WITH query's column list: WITH [RECURSIVE] name (...)
// AS [NOT] [MATERIALIZED] (...), and each further one after a ",". Only
// where the whole shape is there; any other "(" after a name stays a call.
std::vector<bool> WithColumnLists(const std::vector<SqlToken>& tokens) {
  std::vector<bool> lists(tokens.size(), false);
  for (std::size_t with = 0; with < tokens.size(); ++with) {
    if (!IsWord(tokens[with], "with")) continue;
    std::size_t at = with + 1;
    if (at < tokens.size() && IsWord(tokens[at], "recursive")) ++at;
    while (at + 1 < tokens.size() && IsName(tokens[at])) {
      std::size_t next = at + 1;
      std::size_t columns = tokens.size();
      if (IsSymbol(tokens[next], "(")) {
        columns = next;
        next = AfterMatchingParenthesis(tokens, next);
      }
      if (next >= tokens.size() || !IsWord(tokens[next], "as")) break;
      ++next;
      if (next < tokens.size() && IsWord(tokens[next], "not")) ++next;
      if (next < tokens.size() && IsWord(tokens[next], "materialized")) ++next;
      if (next >= tokens.size() || !IsSymbol(tokens[next], "(")) break;
      if (columns < tokens.size()) lists[columns] = true;
      next = AfterMatchingParenthesis(tokens, next);
      if (next >= tokens.size() || !IsSymbol(tokens[next], ",")) break;
      at = next + 1;
    }
  }
  return lists;
}

// Whether the name (or dotted name) from `first` to `last`, followed by
// "(", is a call. Not when it names a table or alias with its columns
// (after INTO or AS), a type's size (after "::"), a WITH query with its
// columns, or is a word of the grammar.
bool IsCall(const std::vector<SqlToken>& tokens, const std::vector<bool>& withColumns,
            std::size_t first, std::size_t last) {
  if (first == last && tokens[last].kind == TokenKind::Word &&
      IsSyntaxBeforeParenthesis(tokens[last].text)) {
    return false;
  }
  if (first > 0) {
    const SqlToken& before = tokens[first - 1];
    if (IsWord(before, "into") || IsWord(before, "as") || IsSymbol(before, "::")) return false;
  }
  return !withColumns[last + 1];
}

// INTO belongs to INSERT (INSERT INTO, SQLite's INSERT OR REPLACE INTO);
// anywhere else (SELECT ... INTO) it makes a table.
bool IntoOfInsert(const std::vector<SqlToken>& tokens, std::size_t into) {
  if (into >= 1 && IsWord(tokens[into - 1], "insert")) return true;
  return into >= 3 && IsWord(tokens[into - 2], "or") && IsWord(tokens[into - 3], "insert");
}

}  // namespace

std::optional<std::vector<SqlToken>> Tokenize(std::string_view sql, SqlDialect dialect,
                                              std::string& error) {
  return Lexer(sql, dialect).Run(error);
}

bool IsAllowedFunction(std::string_view name) {
  // Counting and summing rows, and reading text and numbers. Nothing that
  // reaches the engine, its settings, files, locks or other sessions, and
  // nothing that makes a value larger than its arguments (repeat, printf,
  // zeroblob, replace, string_agg, group_concat).
  static constexpr std::string_view kAllowed[] = {
      "abs",       "avg",   "char_length", "coalesce", "count", "glob",   "greatest",
      "ifnull",    "instr", "least",       "length",   "like",  "lower",  "ltrim",
      "max",       "min",   "nullif",      "round",    "rtrim", "strpos", "substr",
      "substring", "sum",   "total",       "trim",     "upper"};
  return std::find(std::begin(kAllowed), std::end(kAllowed), name) != std::end(kAllowed);
}

std::string AdmissionRefusal(std::string_view sql, SqlDialect dialect, StatementUse use) {
  std::string error;
  std::optional<std::vector<SqlToken>> all = Tokenize(sql, dialect, error);
  if (!all) return kNotAuthorized;
  std::vector<SqlToken>& tokens = *all;
  // One statement: after its first ";" only more of them.
  const auto end = std::find_if(tokens.begin(), tokens.end(),
                                [](const SqlToken& token) { return IsSymbol(token, ";"); });
  if (std::any_of(end, tokens.end(), [](const SqlToken& token) { return !IsSymbol(token, ";"); })) {
    return kOneStatement;
  }
  tokens.erase(end, tokens.end());
  const auto leading = std::find_if(tokens.begin(), tokens.end(),
                                    [](const SqlToken& token) { return !IsSymbol(token, "("); });
  if (leading == tokens.end() || leading->kind != TokenKind::Word) return kNotAuthorized;
  const std::string& kind = leading->text;
  const bool reads = kind == "select" || kind == "values" || kind == "with";
  const bool changes = kind == "insert" || kind == "update" || kind == "delete";
  if (!reads && !changes) return kNotAuthorized;
  bool changesRows = changes;
  const std::vector<bool> withColumns = WithColumnLists(tokens);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SqlToken& token = tokens[i];
    if (IsCatalogName(token)) return kNotAuthorized;
    if (IsWord(token, "insert") || IsWord(token, "update") || IsWord(token, "delete") ||
        IsWord(token, "merge")) {
      changesRows = true;
    }
    if (IsWord(token, "into") && !IntoOfInsert(tokens, i)) return kNotAuthorized;
    if (!IsName(token)) continue;
    // A name, possibly dotted, then "(": a call unless it is grammar.
    std::size_t last = i;
    while (last + 2 < tokens.size() && IsSymbol(tokens[last + 1], ".") &&
           IsName(tokens[last + 2])) {
      last += 2;
    }
    if (last + 1 < tokens.size() && IsSymbol(tokens[last + 1], "(") &&
        IsCall(tokens, withColumns, i, last)) {
      // Only a plain name is looked up among the allowed functions; a
      // schema's name or a quoted spelling calls something else.
      if (last != i || token.kind != TokenKind::Word || !IsAllowedFunction(token.text)) {
        return kNotAuthorized;
      }
    }
    i = last;
  }
  if (use == StatementUse::Read && changesRows) return kOnlyRead;
  return {};
}

bool IsIdentifier(std::string_view name) {
  if (name.empty() || name.size() > 64 || IsDigit(name[0])) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_'; });
}

std::string ReplaceParameter(std::string_view sql, SqlDialect dialect, std::string_view name,
                             std::string_view replacement, bool& found) {
  found = false;
  std::string error;
  const auto tokens = Tokenize(sql, dialect, error);
  if (!tokens) return std::string(sql);
  std::string result;
  std::size_t copied = 0;
  for (const SqlToken& token : *tokens) {
    if (token.kind != TokenKind::Parameter || sql.substr(token.start, token.length) != name) {
      continue;
    }
    result.append(sql.substr(copied, token.start - copied));
    result.append(replacement);
    copied = token.start + token.length;
    found = true;
  }
  result.append(sql.substr(copied));
  return result;
}

}  // namespace kv::server
