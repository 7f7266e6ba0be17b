/*
 * Converts between a script file's bytes and its list of lines. Reading goes through FileStore
 * under the size cap, then DecodeTextFile and SplitTextLines, and copies their notes about damaged
 * input into the result. Writing produces UTF-16 LE with a byte-order mark and CR LF after every
 * line.
 */
#include "core/settings/ScriptFile.h"

namespace kv {
namespace {

// Low byte first: u'A' (0x0041) appends 0x41, then 0x00.
void AppendUtf16Le(std::string& out, char16_t c) {
  out += static_cast<char>(c & 0xFF);
  out += static_cast<char>(c >> 8);
}

bool BreaksALine(char16_t c) { return c == u'\r' || c == u'\n' || c == 0x2028 || c == u'\0'; }

}  // namespace

ScriptFileText DecodeScriptFile(std::string_view bytes, AnsiCodePage& ansi) {
  ScriptFileText script;
  // Checked here as well, since bytes may reach DecodeScriptFile without passing through
  // ReadScriptFile.
  if (bytes.size() > kMaxScriptFileBytes) {
    script.status = ScriptReadStatus::TooLarge;
    return script;
  }
  const DecodedText decoded = DecodeTextFile(bytes, ansi);
  TextLines split = SplitTextLines(decoded.text);
  script.status = ScriptReadStatus::Read;
  script.lines = std::move(split.lines);
  script.encoding = decoded.encoding;
  script.endedAtNul = split.endedAtNul;
  script.oddByteCount = decoded.oddByteCount;
  script.unpairedSurrogates = decoded.unpairedSurrogates;
  return script;
}

ScriptFileText ReadScriptFile(FileStore& files, AnsiCodePage& ansi, TextView path) {
  // The cap goes to ReadFile, whose TooLarge maps to the same status as the check in
  // DecodeScriptFile.
  FileContents contents = files.ReadFile(path, kMaxScriptFileBytes);
  ScriptFileText script;
  switch (contents.status) {
    case FileReadStatus::Read:
      return DecodeScriptFile(contents.bytes, ansi);
    case FileReadStatus::Missing:
      script.status = ScriptReadStatus::Missing;
      break;
    case FileReadStatus::TooLarge:
      script.status = ScriptReadStatus::TooLarge;
      break;
    case FileReadStatus::Failed:
      script.status = ScriptReadStatus::Unreadable;
      break;
  }
  return script;
}

std::string EncodeScriptFile(const std::vector<Text>& lines) {
  // Exact size: 2 bytes for the mark plus 2 bytes for each character and for each CR and LF. For
  // example, lines {"ab"} give 2 + 2*(2+2) = 10.
  std::size_t length = 2;
  for (const Text& line : lines) length += 2 * (line.size() + 2);
  std::string bytes;
  bytes.reserve(length);
  bytes += "\xFF\xFE";
  for (const Text& line : lines) {
    for (const char16_t c : line) AppendUtf16Le(bytes, BreaksALine(c) ? u' ' : c);
    AppendUtf16Le(bytes, u'\r');
    AppendUtf16Le(bytes, u'\n');
  }
  return bytes;
}

}  // namespace kv
