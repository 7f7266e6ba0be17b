#pragma once
// Lists of translatable item texts (the items of a list or radio group that
// lines store as text). Lines store the item's text, not its index, so readers
// find the item by comparing a field with the current texts in order.
#include <array>
#include <cstddef>
#include <optional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

template <std::size_t N>
std::array<Text, N> LoadItemTexts(const std::array<TranslatableText, N>& table,
                                  const TextLookup& lookup) {
  std::array<Text, N> texts;
  for (std::size_t i = 0; i < N; ++i) texts[i] = Translated(lookup, table[i]);
  return texts;
}

// The index of the first item equal to `text` (exact comparison: callers trim
// the field first where the reader is meant to), or nullopt.
template <std::size_t N>
std::optional<std::size_t> FindItem(const std::array<Text, N>& items, TextView text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (items[i] == text) return i;
  }
  return std::nullopt;
}

}  // namespace kv
