#pragma once
// Comparing capture bytes with picture bytes under a per-byte tolerance, and
// finding which of 16 neighbouring capture pixels a colour window accepts.
// SSE2 where the target has it (the 32-bit Windows build is compiled with
// -msse2), plain loops otherwise; both give the same answers.
#include <cstdint>

#include "core/capture/ColorWindow.h"
#include "core/capture/PixelView.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::search {

inline int AbsDiff(std::uint8_t a, std::uint8_t b) { return a > b ? a - b : b - a; }

#if defined(__SSE2__)
inline bool ChunkWithin(const std::uint8_t* large, const std::uint8_t* small,
                        const std::uint8_t* tolerance) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(large));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(small));
  const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tolerance));
  const __m128i distance = _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
  const __m128i beyond = _mm_subs_epu8(distance, t);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(beyond, _mm_setzero_si128())) == 0xFFFF;
}
#endif

// Whether every one of `count` bytes of `large` lies within the tolerance
// byte of the matching `small` byte.
inline bool BytesWithin(const std::uint8_t* large, const std::uint8_t* small,
                        const std::uint8_t* tolerance, std::int32_t count) {
#if defined(__SSE2__)
  if (count >= 16) {
    std::int32_t i = 0;
    for (; i + 16 <= count; i += 16) {
      if (!ChunkWithin(large + i, small + i, tolerance + i)) return false;
    }
    // The last chunk overlaps the previous one rather than reading past the row.
    return i == count ||
           ChunkWithin(large + count - 16, small + count - 16, tolerance + count - 16);
  }
#endif
  for (std::int32_t i = 0; i < count; ++i) {
    if (AbsDiff(large[i], small[i]) > tolerance[i]) return false;
  }
  return true;
}

// The same test pixel by pixel, where a capture pixel of the capture's
// transparent colour matches whatever it is compared with.
inline bool PixelsWithin(const std::uint8_t* large, const std::uint8_t* small,
                         const std::uint8_t* tolerance, std::int32_t pixels,
                         std::int32_t largeTransparent) {
  for (std::int32_t i = 0; i < 3 * pixels; i += 3) {
    if (ColorOf(large + i) == largeTransparent) continue;
    for (int c = 0; c < 3; ++c) {
      if (AbsDiff(large[i + c], small[i + c]) > tolerance[i + c]) return false;
    }
  }
  return true;
}

// Bit 3i of the result is set when pixel i of the 16 starting at `pixels`
// lies in the window (or, with kLargeTransparent, has that colour). Reads
// exactly 48 bytes.
inline constexpr std::uint64_t kPixelStartBits = 0x249249249249ULL;  // bits 0, 3, ..., 45

class WindowLanes {
 public:
  WindowLanes(const ColorWindow& window, std::int32_t transparent)
      : window_(window), transparent_(transparent) {
#if defined(__SSE2__)
    // The window's three channels repeated over 48 bytes (16 pixels).
    std::uint8_t lo[48], span[48], exact[48];
    for (int k = 0; k < 48; ++k) {
      lo[k] = window.lo[k % 3];
      span[k] = window.span[k % 3];
      exact[k] = static_cast<std::uint8_t>(transparent >> (8 * (k % 3)));
    }
    for (int v = 0; v < 3; ++v) {
      lo_[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo + 16 * v));
      span_[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(span + 16 * v));
      exact_[v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(exact + 16 * v));
    }
#endif
  }

  // kExact: the window is one colour (no tolerance), tested by plain
  // equality. Exact colours are rare on a capture, so most blocks are settled
  // by one test across the three vectors with a well-predicted branch: every
  // pixel has two neighbouring bytes inside one vector (pixel 5 is bytes 15
  // to 17, pixel 10 bytes 30 to 32), so a block where no vector holds two
  // neighbouring equal bytes holds no equal pixel. With a tolerance, passing
  // bytes are common on gradients and noise, that branch would be a coin toss
  // (measured: 4 to 9 times slower on noise), and the pixel mask is built
  // without it.
  template <bool kLargeTransparent, bool kExact>
  std::uint64_t Hits(const std::uint8_t* pixels) const {
#if defined(__SSE2__)
    __m128i byWindow[3];
    __m128i byTransparent[3];
    __m128i pairs = _mm_setzero_si128();
    for (int v = 0; v < 3; ++v) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 16 * v));
      if constexpr (kExact) {
        byWindow[v] = _mm_cmpeq_epi8(bytes, lo_[v]);
        pairs = _mm_or_si128(pairs, _mm_and_si128(byWindow[v], _mm_srli_si128(byWindow[v], 1)));
      } else {
        const __m128i beyond = _mm_subs_epu8(_mm_sub_epi8(bytes, lo_[v]), span_[v]);
        byWindow[v] = _mm_cmpeq_epi8(beyond, _mm_setzero_si128());
      }
      if constexpr (kLargeTransparent) {
        byTransparent[v] = _mm_cmpeq_epi8(bytes, exact_[v]);
        if constexpr (kExact) {
          pairs = _mm_or_si128(
              pairs, _mm_and_si128(byTransparent[v], _mm_srli_si128(byTransparent[v], 1)));
        }
      }
    }
    if (kExact && _mm_movemask_epi8(pairs) == 0) return 0;
    // A pixel passes when its three bytes pass the same way.
    std::uint64_t hits = PixelStarts(byWindow);
    if constexpr (kLargeTransparent) hits |= PixelStarts(byTransparent);
    return hits;
#else
    std::uint64_t hits = 0;
    for (int i = 0; i < 16; ++i) {
      const std::uint8_t* p = pixels + 3 * i;
      if (InWindow(p, window_) || (kLargeTransparent && ColorOf(p) == transparent_)) {
        hits |= std::uint64_t{1} << (3 * i);
      }
    }
    return hits;
#endif
  }

  template <bool kLargeTransparent>
  bool Accepts(const std::uint8_t* pixel) const {
    return InWindow(pixel, window_) || (kLargeTransparent && ColorOf(pixel) == transparent_);
  }

 private:
#if defined(__SSE2__)
  static std::uint64_t PixelStarts(const __m128i (&passed)[3]) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(_mm_movemask_epi8(passed[0])) |
                                static_cast<std::uint64_t>(_mm_movemask_epi8(passed[1])) << 16 |
                                static_cast<std::uint64_t>(_mm_movemask_epi8(passed[2])) << 32;
    return bytes & (bytes >> 1) & (bytes >> 2) & kPixelStartBits;
  }
#endif

  ColorWindow window_;
  std::int32_t transparent_;
#if defined(__SSE2__)
  __m128i lo_[3];
  __m128i span_[3];
  __m128i exact_[3];
#endif
};

}  // namespace kv::search
