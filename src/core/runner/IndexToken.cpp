/*
 * Encodes record indices as fixed-width zero-padded digit tokens, each ending in FieldSeparator,
 * and reads them back from a run of such tokens. Decoding skips any token that is not all digits
 * followed by the separator.
 */
#include "core/runner/IndexToken.h"

#include "core/script/ScriptLine.h"

namespace kv {

namespace {

constexpr std::size_t kTokenLength = kTokenWidth + 1;

std::optional<int> IndexOfToken(TextView token) {
  if (token.size() != kTokenLength || token.back() != FieldSeparator) return std::nullopt;
  int index = 0;
  for (std::size_t i = 0; i < kTokenWidth; ++i) {
    const char16_t c = token[i];
    if (c < u'0' || c > u'9') return std::nullopt;
    index = index * 10 + (c - u'0');
  }
  return index;
}

}  // namespace

Text IndexToken(int index) {
  // Starts as all zeros, so an index of 0 or less gives a token of zeros; positive indices fill
  // digits from the right.
  Text token(kTokenLength, u'0');
  token.back() = FieldSeparator;
  for (int i = kTokenWidth - 1; i >= 0 && index > 0; --i, index /= 10)
    token[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + index % 10);
  return token;
}

std::vector<int> TokenIndices(TextView tokens) {
  std::vector<int> indices;
  // Steps in whole token lengths, so a trailing partial token is ignored and a malformed one is
  // skipped.
  for (std::size_t at = 0; at + kTokenLength <= tokens.size(); at += kTokenLength) {
    if (auto index = IndexOfToken(tokens.substr(at, kTokenLength))) indices.push_back(*index);
  }
  return indices;
}

std::optional<int> TopTokenIndex(TextView tokens) {
  // Only the last token is read; a shorter text has none.
  if (tokens.size() < kTokenLength) return std::nullopt;
  return IndexOfToken(tokens.substr(tokens.size() - kTokenLength));
}

void RemoveToken(Text& tokens, int index) {
  const Text token = IndexToken(index);
  // Searching again at the same position after each erase removes every copy of the token.
  for (std::size_t at = tokens.find(token); at != Text::npos; at = tokens.find(token, at))
    tokens.erase(at, token.size());
}

// Any separator counts, even one not closing a well-formed token.
bool HasTokens(TextView tokens) { return tokens.find(FieldSeparator) != TextView::npos; }

}  // namespace kv
