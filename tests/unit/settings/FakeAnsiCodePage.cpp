/*
 * Decodes and encodes code page 936 bytes for a fixed table of twelve characters. Bytes below 0x80
 * stand for themselves. A byte at or above 0x80 is taken with the byte after it as a lead and
 * trail pair, which is looked up in the table. DecodeAnsi and EncodeCodePage936 both read this one
 * table.
 */
#include "FakeAnsiCodePage.h"

#include <array>

namespace kv {
namespace {

struct DoubleByte {
  unsigned char lead;
  unsigned char trail;
  char16_t character;
};

constexpr std::array<DoubleByte, 12> kTable = {{
    {0xB0, 0xB4, u'按'},
    {0xBC, 0xFC, u'键'},
    {0xD1, 0xD3, u'延'},
    {0xCA, 0xB1, u'时'},
    {0xC7, 0xB0, u'前'},
    {0xCC, 0xA8, u'台'},
    {0xC5, 0xCC, u'盘'},
    {0xCA, 0xF3, u'鼠'},
    {0xB1, 0xEA, u'标'},
    {0xD7, 0xF3, u'左'},
    {0xB5, 0xA5, u'单'},
    {0xBB, 0xF7, u'击'},
}};

}  // namespace

Text FakeAnsiCodePage936::DecodeAnsi(std::string_view bytes) {
  Text text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      text += static_cast<char16_t>(lead);
      continue;
    }
    // The replacement character stays when the pair is not in the table or when a lead byte ends
    // the input.
    char16_t decoded = 0xFFFD;
    if (i + 1 < bytes.size()) {
      const auto trail = static_cast<unsigned char>(bytes[i + 1]);
      for (const DoubleByte& entry : kTable) {
        if (entry.lead == lead && entry.trail == trail) decoded = entry.character;
      }
      // The trail byte is skipped whether or not the pair matched, so one replacement character
      // stands for both bytes.
      ++i;
    }
    text += decoded;
  }
  return text;
}

std::string EncodeCodePage936(TextView text) {
  std::string bytes;
  for (const char16_t c : text) {
    if (c < 0x80) {
      bytes += static_cast<char>(c);
      continue;
    }
    // A character at or above 0x80 that is not in the table writes no bytes and is silently
    // dropped.
    for (const DoubleByte& entry : kTable) {
      if (entry.character == c) {
        bytes += static_cast<char>(entry.lead);
        bytes += static_cast<char>(entry.trail);
      }
    }
  }
  return bytes;
}

}  // namespace kv
