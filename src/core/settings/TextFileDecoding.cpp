/*
 * Turns a file's bytes into text by its byte order mark or, without one, the ANSI code page. It
 * counts and repairs ill-formed UTF-16, and splits text into lines.
 */
#include "core/settings/TextFileDecoding.h"

namespace kv {
namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char16_t kLineSeparator = 0x2028;

// substr clamps to the input, so bytes shorter than the mark compare unequal.
bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Replaces every surrogate that is not half of a pair; returns how many.
std::size_t RepairSurrogates(Text& text) {
  std::size_t repaired = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A high surrogate followed by a low one is kept and both are stepped over: D83D DE00 stays,
    // while a lone DC00 becomes U+FFFD.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(text[i]) || IsLowSurrogate(text[i])) {
      text[i] = kReplacement;
      ++repaired;
    }
  }
  return repaired;
}

DecodedText DecodeUtf16(std::string_view bytes, bool bigEndian) {
  DecodedText decoded;
  decoded.encoding = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
  decoded.text.reserve(bytes.size() / 2 + 1);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    decoded.text +=
        static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  if (bytes.size() % 2 != 0) {
    decoded.text += kReplacement;
    decoded.oddByteCount = true;
  }
  decoded.unpairedSurrogates = RepairSurrogates(decoded.text);
  return decoded;
}

}  // namespace

DecodedText DecodeTextFile(std::string_view bytes, AnsiCodePage& ansi) {
  // Each mark is stripped before decoding, so it never reaches the text.
  if (StartsWith(bytes, "\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (StartsWith(bytes, "\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  DecodedText decoded;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    decoded.encoding = TextEncoding::Utf8;
    decoded.text = FromUtf8(bytes.substr(3));
  } else {
    decoded.encoding = TextEncoding::Ansi;
    decoded.text = ansi.DecodeAnsi(bytes);
    // The code page decoder is the system's; do not trust it to pair surrogates.
    decoded.unpairedSurrogates = RepairSurrogates(decoded.text);
  }
  return decoded;
}

TextLines SplitTextLines(TextView text) {
  TextLines result;
  const std::size_t nul = text.find(u'\0');
  if (nul != TextView::npos) {
    text = text.substr(0, nul);
    result.endedAtNul = true;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n' && c != kLineSeparator) continue;
    result.lines.emplace_back(text.substr(start, i - start));
    // CR LF is one break: the LF is skipped so that it does not end a second, empty line.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Text after the last break becomes the final line. A break at the very end leaves start at the
  // size and adds nothing, so "a", CR LF, "b", LF gives the lines a and b.
  if (start < text.size()) result.lines.emplace_back(text.substr(start));
  return result;
}

}  // namespace kv
