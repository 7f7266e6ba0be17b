// Feeds arbitrary bytes to the readers of script files and settings files, as
// both kinds of file may be damaged or not ours at all, and checks what must
// hold for any input: no ill-formed text and no line breaks come out, a
// script written back reads back the same, and an INI file keeps reading the
// same after a value is set.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzRequire.h"
#include "core/base/Text.h"
#include "core/platform/AnsiCodePage.h"
#include "core/settings/IniDocument.h"
#include "core/settings/ProgramRelativePath.h"
#include "core/settings/ScriptFile.h"

namespace kv {
namespace {

// Bytes above 0x7F pair up into made-up characters, as a double-byte code
// page does, so that ANSI input reaches the splitter with any code unit.
class PairingCodePage : public AnsiCodePage {
 public:
  Text DecodeAnsi(std::string_view bytes) override {
    Text text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const auto lead = static_cast<unsigned char>(bytes[i]);
      if (lead < 0x80 || i + 1 == bytes.size()) {
        text += static_cast<char16_t>(lead);
      } else {
        text += static_cast<char16_t>((lead << 8) | static_cast<unsigned char>(bytes[++i]));
      }
    }
    return text;
  }
};

bool IsWellFormed(TextView text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}

void CheckScript(std::string_view bytes) {
  PairingCodePage ansi;
  const ScriptFileText read = DecodeScriptFile(bytes, ansi);
  Require(read.status == ScriptReadStatus::Read, "any short input reads");
  for (const Text& line : read.lines) {
    Require(IsWellFormed(line), "lines are well-formed UTF-16");
    Require(
        std::none_of(line.begin(), line.end(),
                     [](char16_t c) { return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0; }),
        "no line holds a break or a NUL");
  }
  const ScriptFileText again = DecodeScriptFile(EncodeScriptFile(read.lines), ansi);
  Require(again.lines == read.lines, "written lines read back the same");
  Require(again.encoding == TextEncoding::Utf16Le, "scripts are written in UTF-16 LE");
}

void CheckIni(std::string_view bytes) {
  PairingCodePage ansi;
  IniDocument document = IniDocument::Parse(DecodeTextFile(bytes, ansi).text);
  const Text text = document.ToText();
  const IniDocument reread = IniDocument::Parse(text);
  Require(reread.ToText() == text, "writing an INI text is stable");
  Require(reread.KeyNames(u"sound") == document.KeyNames(u"sound"), "key names survive");
  document.Set(u"sound", u"fuzz.wav", u".\\fuzz.wav");
  Require(IniDocument::Parse(document.ToText()).Value(u"SOUND", u"FUZZ.WAV") == u".\\fuzz.wav",
          "a value set reads back");
  for (const Text& name : document.KeyNames(u"sound")) {
    const Text stored = ProgramRelativePath(u"C:\\App", name);
    Require(stored == name || stored.rfind(u".\\", 0) == 0,
            "stored paths are relative or as given");
  }
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kv::CheckScript(bytes);
  kv::CheckIni(bytes);
  return 0;
}
