/*
 * Parses skin files into a Skin by laying each recognised INI value over the default skin and
 * recording every value it rejects; it also loads a named skin from the Skins folder. Reader
 * applies colours, font and buttons in turn to one Skin and collects the problems, which
 * ParseSkinFile hands back together with the skin.
 */
#include "core/ui/SkinFile.h"

#include <array>
#include <optional>

#include "core/settings/IniDocument.h"
#include "core/settings/LocaleFreeFormat.h"
#include "core/settings/PathText.h"

namespace kv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kSkinFileLimit = 64 * 1024;

// A pointer to member, so that one loop in Reader::Colors fills all eight colours.
struct ColorKey {
  std::u16string_view key;
  SkinColor Skin::*member;
};

constexpr std::array<ColorKey, 8> kColorKeys = {{
    {u"Window", &Skin::window},
    {u"Text", &Skin::text},
    {u"ButtonFace", &Skin::buttonFace},
    {u"ButtonText", &Skin::buttonText},
    {u"ButtonBorder", &Skin::buttonBorder},
    {u"ButtonPressed", &Skin::buttonPressed},
    {u"Edit", &Skin::edit},
    {u"EditText", &Skin::editText},
}};

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

class Reader {
 public:
  explicit Reader(const IniDocument& ini) : ini_(ini) {}

  void Colors(Skin& skin) {
    for (const auto& color : kColorKeys) {
      const auto value = ini_.Value(u"Colors", color.key);
      // An absent key keeps the default and is no problem; only a value that is present but
      // unreadable is reported.
      if (!value) continue;
      if (const auto parsed = ParseSkinColor(*value)) {
        skin.*color.member = *parsed;
      } else {
        Problem("[Colors] " + ToUtf8(color.key) + " is not a colour #RRGGBB");
      }
    }
  }

  void Font(Skin& skin) {
    // An empty face is ignored without a problem, leaving the windows their own font.
    if (const auto face = ini_.Value(u"Font", u"Face"); face && !face->empty()) {
      skin.fontFace = *face;
    }
    if (const auto size = ini_.Value(u"Font", u"Size")) {
      const auto points = ParseInteger(*size);
      if (points && *points >= 6 && *points <= 24) {
        skin.fontSize = static_cast<int>(*points);
      } else {
        Problem("[Font] Size is not a whole number of points from 6 to 24");
      }
    }
  }

  void Buttons(Skin& skin) {
    const auto shape = ini_.Value(u"Buttons", u"Shape");
    if (!shape) return;
    // The shape is matched exactly, so "flat" is reported rather than taken.
    if (*shape == u"Flat") {
      skin.buttonShape = ButtonShape::Flat;
    } else if (*shape == u"Raised") {
      skin.buttonShape = ButtonShape::Raised;
    } else {
      Problem("[Buttons] Shape is neither Flat nor Raised");
    }
  }

  std::vector<SkinProblem> TakeProblems() { return std::move(problems_); }

 private:
  void Problem(std::string what) { problems_.push_back({std::move(what)}); }

  const IniDocument& ini_;
  std::vector<SkinProblem> problems_;
};

}  // namespace

std::optional<SkinColor> ParseSkinColor(TextView text) {
  // Only one "#" is removed, so "##123456" is left with 7 characters and fails the length check.
  if (text.starts_with(u'#')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::array<int, 6> digits{};
  for (std::size_t i = 0; i < 6; ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  // Each channel takes two digits: "#1A2B3C" gives 1*16+10 = 26, then 43 and 60.
  return SkinColor{static_cast<std::uint8_t>(digits[0] * 16 + digits[1]),
                   static_cast<std::uint8_t>(digits[2] * 16 + digits[3]),
                   static_cast<std::uint8_t>(digits[4] * 16 + digits[5])};
}

SkinFile ParseSkinFile(std::string_view bytes) {
  // The UTF-8 mark is optional; without it the bytes are still read as UTF-8.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  const IniDocument ini = IniDocument::Parse(FromUtf8(bytes));
  SkinFile file;
  Reader reader(ini);
  reader.Colors(file.skin);
  reader.Font(file.skin);
  reader.Buttons(file.skin);
  file.problems = reader.TakeProblems();
  return file;
}

std::optional<Skin> LoadSkin(FileStore& files, TextView programFolder, TextView name) {
  // A name is a file name in "Skins": one naming another folder is no skin.
  if (name.empty() || name.find_first_of(u"\\/:") != TextView::npos) return std::nullopt;
  // For "Acryl" this is Skins\Acryl.asz below the program folder.
  const Text path = JoinPath(JoinPath(programFolder, u"Skins"), Text(name) + u".asz");
  if (!files.FileExists(path)) return std::nullopt;
  const FileContents contents = files.ReadFile(path, kSkinFileLimit);
  if (contents.status != FileReadStatus::Read) return std::nullopt;
  // The list of problems is dropped here; a file that can be read always yields a skin.
  return ParseSkinFile(contents.bytes).skin;
}

// Without a dot, find gives npos and substr keeps the whole text.
Text SkinNameOfEntry(TextView entry) { return Text(entry.substr(0, entry.find(u'.'))); }

}  // namespace kv
