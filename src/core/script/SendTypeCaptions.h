#pragma once
// The captions of the send method choice (SendType). Every action line stores
// the caption that was selected when it was added, as SendTypeText; readers
// map it back by its position among the current captions. The positions are
// the order of the send methods: 0 foreground, 1 background, 2 hardware,
// 3 API, 4 driver. Language keys: "SendType.Items[i]".
#include <array>
#include <cstddef>
#include <optional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

using SendTypeCaptions = std::array<Text, 5>;

const std::array<TranslatableText, 5>& SendTypeCaptionTable();

SendTypeCaptions LoadSendTypeCaptions(const TextLookup& lookup);

// The position of the caption equal to `send_type_text` (exact comparison,
// first match), or nullopt: an unknown caption is for the reader to handle.
std::optional<std::size_t> FindSendTypeIndex(const SendTypeCaptions& captions,
                                             TextView send_type_text);

}  // namespace kv
