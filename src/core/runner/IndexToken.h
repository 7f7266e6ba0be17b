#pragma once
// Lists of line indices kept as text: each index is a token of TokenWidth
// digits followed by the FieldSeparator ("0007,"). Every token has the same
// width and ends with the separator, so removing a token's text never touches
// its neighbours.
#include <optional>
#include <vector>

#include "core/base/Text.h"

namespace kv {

inline constexpr int kTokenWidth = 4;

// `index` zero-padded to kTokenWidth digits, then the separator. Indices
// must be 0 to 9999.
Text IndexToken(int index);

// The indices of a token list, in order. A malformed piece is skipped.
std::vector<int> TokenIndices(TextView tokens);

// The index of the last token, or nullopt for an empty list.
std::optional<int> TopTokenIndex(TextView tokens);

// Removes every occurrence of `index`'s token.
void RemoveToken(Text& tokens, int index);

// Whether the list holds at least one token (contains a separator).
bool HasTokens(TextView tokens);

}  // namespace kv
