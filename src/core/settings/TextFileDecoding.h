#pragma once
// Text files as the program reads them (script files and settings files): the
// encoding told by the byte order mark, the system's ANSI code page without
// one, and lines broken at CR LF, LF, CR or U+2028.
#include <cstddef>
#include <string_view>
#include <vector>

#include "core/base/Text.h"
#include "core/platform/AnsiCodePage.h"

namespace kv {

enum class TextEncoding { Utf16Le, Utf16Be, Utf8, Ansi };

struct DecodedText {
  Text text;
  TextEncoding encoding = TextEncoding::Ansi;
  // A UTF-16 file of an odd length: its last byte became U+FFFD.
  bool oddByteCount = false;
  // Unpaired surrogates in a UTF-16 file, each replaced by U+FFFD so that no
  // ill-formed text leaves the reader.
  std::size_t unpairedSurrogates = 0;
};

// FF FE: UTF-16 LE; FE FF: UTF-16 BE; EF BB BF: UTF-8 (bad sequences become
// U+FFFD); anything else: the ANSI code page. The mark is not part of the text.
DecodedText DecodeTextFile(std::string_view bytes, AnsiCodePage& ansi);

struct TextLines {
  std::vector<Text> lines;
  // The text held a NUL: it ends there, and what followed was dropped.
  bool endedAtNul = false;
};

// Each of CR LF, LF, CR and U+2028 ends a line; a break at the very end adds
// no empty line; the first NUL ends the text. "" has no lines, "\r\n" one
// empty line.
TextLines SplitTextLines(TextView text);

}  // namespace kv
