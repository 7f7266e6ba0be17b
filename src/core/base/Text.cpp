/*
 * Converts between UTF-8 and the UTF-16 Text type one code point at a time, and each malformed
 * sequence becomes U+FFFD instead of an error. FromUtf8 decodes with DecodeUtf8 and splits code
 * points above U+FFFF into surrogate pairs; ToUtf8 joins pairs back and encodes with AppendUtf8.
 */
#include "core/base/Text.h"

namespace kv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at `pos`, advancing it; malformed input yields U+FFFD
// and consumes one byte so that decoding resynchronises on the next byte.
char32_t DecodeUtf8(std::string_view in, size_t& pos) {
  const auto lead = static_cast<unsigned char>(in[pos]);
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80) { ++pos; return lead; }
  // The lead byte's high bits give the sequence length and its low bits seed the code point;
  // minimum is the smallest value that length may encode.
  if ((lead & 0xE0) == 0xC0) { length = 2; cp = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; cp = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; cp = lead & 0x07; minimum = 0x10000; }
  else { ++pos; return kReplacement; }
  // A sequence cut off by the end of input consumes only its lead byte, so the bytes after it are
  // decoded on their own.
  if (pos + length > in.size()) { ++pos; return kReplacement; }
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(in[pos + i]);
    if (!IsContinuation(byte)) { ++pos; return kReplacement; }
    cp = (cp << 6) | (byte & 0x3F);
  }
  // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past U+10FFFF and
  // surrogate code points.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++pos; return kReplacement; }
  pos += length;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

Text FromUtf8(std::string_view utf8) {
  Text out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = DecodeUtf8(utf8, pos);
    if (cp >= 0x10000) {
      // Example: U+1F600 minus 0x10000 is 0xF600; its top ten bits 0x3D give D83D and its low ten
      // bits 0x200 give DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string ToUtf8(TextView text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (high || low) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

char16_t AsciiUpper(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

Text AsciiUpper(TextView text) {
  Text out(text);
  for (auto& c : out) c = AsciiUpper(c);
  return out;
}

}  // namespace kv
