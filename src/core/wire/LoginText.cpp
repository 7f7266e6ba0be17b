/*
 * Joins the four login fields, each scrambled under the shared key and followed by "|", and splits
 * such a text back into its fields.
 */
#include "core/wire/LoginText.h"

#include <algorithm>

#include "core/wire/Scramble.h"

namespace kv {

std::string MakeLoginText(const LoginFields& fields, std::string_view key) {
  return Scramble(fields.user, key) + "|" + Scramble(fields.password, key) + "|" +
         Scramble(fields.third, key) + "|" + Scramble(fields.fourth, key) + "|";
}

std::optional<LoginFields> ReadLoginText(std::string_view text, std::string_view key) {
  // The count test runs first, so an empty text fails before text.back() is reached.
  if (std::count(text.begin(), text.end(), '|') != 4 || text.back() != '|') return std::nullopt;
  std::array<std::string, 4> plain;
  std::size_t start = 0;
  for (auto& field : plain) {
    const std::size_t end = text.find('|', start);
    // For the fourth field, find returns the final "|" that the check above guarantees, so every
    // substring ends just before a bar.
    auto unscrambled = Unscramble(text.substr(start, end - start), key);
    if (!unscrambled) return std::nullopt;
    field = std::move(*unscrambled);
    start = end + 1;
  }
  return LoginFields{plain[0], plain[1], plain[2], plain[3]};
}

}  // namespace kv
