#pragma once
// The script file (".vks"): the lines of the script list, each followed by
// CR LF, in UTF-16 LE with the mark FF FE. Reading also accepts UTF-16 BE,
// UTF-8 with its mark and the ANSI code page without a mark.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Text.h"
#include "core/platform/AnsiCodePage.h"
#include "core/platform/FileStore.h"
#include "core/settings/TextFileDecoding.h"

namespace kv {

// A script of the largest size the runner can hold (1001 lines) stays far
// below this; anything longer is not a script, and reading it whole into the
// list would only stall the window.
inline constexpr std::size_t kMaxScriptFileBytes = 8u * 1024 * 1024;

enum class ScriptReadStatus { Read, Missing, TooLarge, Unreadable };

struct ScriptFileText {
  ScriptReadStatus status = ScriptReadStatus::Missing;
  std::vector<Text> lines;
  TextEncoding encoding = TextEncoding::Utf16Le;
  // Clear notes about damaged input that was still read (see DecodedText).
  bool endedAtNul = false;
  bool oddByteCount = false;
  std::size_t unpairedSurrogates = 0;
};

// The lines of a script file's bytes; longer than kMaxScriptFileBytes gives
// TooLarge and no lines.
ScriptFileText DecodeScriptFile(std::string_view bytes, AnsiCodePage& ansi);

// Reads and decodes the file at `path` (absolute).
ScriptFileText ReadScriptFile(FileStore& files, AnsiCodePage& ansi, TextView path);

// FF FE, then every line in UTF-16 LE followed by CR LF (the last one too).
// A CR, LF, U+2028 or NUL inside a line would split it or cut the file short
// when read back; each is written as a blank, so the file always reads back
// as the same number of lines.
std::string EncodeScriptFile(const std::vector<Text>& lines);

}  // namespace kv
