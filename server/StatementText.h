#pragma once
// Reading a client's statement text without a parser: its first keyword,
// whether a word occurs outside quotes and comments, and plain identifiers.
#include <string>
#include <string_view>

namespace kv::server {

// The first word, lower case, after blanks, comments and "(".
std::string LeadingKeyword(std::string_view sql);

// Whether `word` (lower case) occurs as a whole word outside string
// literals, quoted names and comments, in any letter case.
bool HasWord(std::string_view sql, std::string_view word);

// Letters, digits and "_", not starting with a digit, at most 64 characters.
bool IsIdentifier(std::string_view name);

// The text with every `name` outside quotes and comments replaced by
// `replacement`; `found` says whether there was one.
std::string ReplaceParameter(std::string_view sql, std::string_view name,
                             std::string_view replacement, bool& found);

}  // namespace kv::server
