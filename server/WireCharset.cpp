/*
 * Converts text between UTF-8 and the wire charset through two iconv handles, opened at
 * construction and closed at destruction; a UTF-8 charset bypasses iconv. Both directions go
 * through Convert, which is strict toward UTF-8 and turns bad bytes into '?' away from it.
 */
#include "WireCharset.h"

#include <cerrno>

namespace kv::server {

WireCharset::WireCharset(const std::string& charset) {
  identity_ = charset == "UTF-8";
  if (identity_) return;
  toUtf8_ = iconv_open("UTF-8", charset.c_str());
  fromUtf8_ = iconv_open(charset.c_str(), "UTF-8");
}

WireCharset::~WireCharset() {
  if (toUtf8_ != kNone) iconv_close(toUtf8_);
  if (fromUtf8_ != kNone) iconv_close(fromUtf8_);
}

std::optional<std::string> WireCharset::ToUtf8(std::string_view wire) {
  if (identity_) return std::string(wire);
  return Convert(toUtf8_, wire, false);
}

std::string WireCharset::FromUtf8(std::string_view utf8) {
  if (identity_) return std::string(utf8);
  return Convert(fromUtf8_, utf8, true).value_or(std::string());
}

std::optional<std::string> WireCharset::Convert(iconv_t converter, std::string_view in,
                                                bool lenient) {
  // Resets the converter's shift state, so state left by an earlier failed call does not carry
  // over.
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  char buffer[1024];
  char* input = const_cast<char*>(in.data());
  std::size_t left = in.size();
  while (left > 0) {
    char* output = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(converter, &input, &left, &output, &room);
    out.append(buffer, static_cast<std::size_t>(output - buffer));
    // E2BIG only means the 1024-byte buffer filled; its output is already appended, so the loop
    // continues.
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (!lenient) return std::nullopt;
    // A character the target lacks, or a broken sequence: one byte becomes "?".
    out += '?';
    ++input;
    --left;
  }
  return out;
}

}  // namespace kv::server
