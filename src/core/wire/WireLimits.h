#pragma once
// Upper bounds on every length a peer sends. A length above its bound ends
// the exchange before anything is allocated, so a hostile peer cannot make
// either side exhaust its memory.
#include <cstdint>

namespace kv::wire {

// A text preceded by its length: statements, error texts, login texts.
inline constexpr std::int32_t kMaxTextBytes = 1 << 20;
// The compressed bytes of one block.
inline constexpr std::int32_t kMaxBlockBytes = 32 << 20;
// The uncompressed bytes a block may announce.
inline constexpr std::int64_t kMaxUnpackedBytes = 64 << 20;

// The longest text of an update exchange: a prefix, the up.cfg text, the file
// list are short; anything longer is a broken reply.
inline constexpr std::int32_t kMaxUpdateText = 1 << 20;

inline bool IsTextLength(std::int32_t n) { return n >= 0 && n <= kMaxTextBytes; }
inline bool IsBlockLength(std::int32_t n) { return n >= 0 && n <= kMaxBlockBytes; }

}  // namespace kv::wire
