#pragma once
// Reading a client's statement text the way the database reads it: tokens
// by the engine's own lexical rules (PostgreSQL nests comments, knows E'',
// U&"" and dollar quotes; SQLite has [names] and `names`), then whether the
// text is exactly one statement of a kind a client may send. Whatever the
// reader cannot follow is refused, never guessed at.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::server {

enum class SqlDialect { Postgres, Sqlite };

enum class TokenKind {
  Word,        // an unquoted name or keyword, lower case
  QuotedName,  // "name", U&"name", [name], `name`: decoded, case kept
  String,      // any string or blob literal (its text is not kept)
  Number,
  Parameter,  // $1, ?1, :name, @name
  Symbol,     // one punctuation or operator character, or "::"
};

struct SqlToken {
  TokenKind kind;
  std::string text;
  std::size_t start = 0;  // where it begins in the statement text
  std::size_t length = 0;
};

// The tokens of `sql`, comments and blanks left out; none with `error` set
// when the text holds anything the dialect's reader would not accept as
// read here (an unterminated quote or comment, an unknown character, a
// bad escape).
std::optional<std::vector<SqlToken>> Tokenize(std::string_view sql, SqlDialect dialect,
                                              std::string& error);

enum class StatementUse {
  Read,    // a query: SELECT, VALUES or a WITH that only reads
  Change,  // INSERT, UPDATE, DELETE, or any of the read kinds
};

// The refusals' texts, as the clients already know them.
inline constexpr char kNotAuthorized[] = "not authorized";
inline constexpr char kOnlyRead[] = "a query must only read";
inline constexpr char kOneStatement[] = "only one statement per request";

// Empty when `sql` is one statement a client may send for `use`;
// otherwise the refusal's text. Refused are other kinds of statement,
// a second statement, SELECT ... INTO, calls of functions not on the
// allow-list, and names of the engines' catalogs.
std::string AdmissionRefusal(std::string_view sql, SqlDialect dialect, StatementUse use);

// The functions a query over the data tables may call, by their lower-case
// name: aggregates and plain text and number functions whose result is no
// larger than their arguments.
bool IsAllowedFunction(std::string_view name);

// Letters, digits and "_", not starting with a digit, at most 64 characters.
bool IsIdentifier(std::string_view name);

// The text with every parameter `name` (":Pbob") outside quotes and
// comments replaced by `replacement`; `found` says whether there was one.
// A text the dialect cannot read comes back unchanged with `found` false.
std::string ReplaceParameter(std::string_view sql, SqlDialect dialect, std::string_view name,
                             std::string_view replacement, bool& found);

}  // namespace kv::server
