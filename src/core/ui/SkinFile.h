#pragma once
// A skin: the colours, font and button look that every window of the program
// is drawn with. Skin files ("*.asz" in the folder "Skins") are UTF-8 text in
// the INI layout (see docs/skins.md); what a file leaves out keeps the value
// of the plain default skin, and every value the parser cannot read is named.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Text.h"
#include "core/platform/FileStore.h"

namespace kv {

struct SkinColor {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const SkinColor&, const SkinColor&) = default;
};

enum class ButtonShape { Raised, Flat };

struct Skin {
  SkinColor window{240, 240, 240};  // window and page background
  SkinColor text{0, 0, 0};          // labels, check boxes, group boxes
  SkinColor buttonFace{225, 225, 225};
  SkinColor buttonText{0, 0, 0};
  SkinColor buttonBorder{173, 173, 173};
  SkinColor buttonPressed{204, 228, 247};
  SkinColor edit{255, 255, 255};  // edit boxes, lists and combo boxes
  SkinColor editText{0, 0, 0};
  Text fontFace;     // empty: the windows keep their own font
  int fontSize = 9;  // points, with a face
  ButtonShape buttonShape = ButtonShape::Raised;
};

struct SkinProblem {
  std::string what;  // English, names the section and key
};

struct SkinFile {
  Skin skin;
  std::vector<SkinProblem> problems;
};

SkinFile ParseSkinFile(std::string_view bytes);

// The skin `name` from "Skins\<name>.asz" below the program folder; nullopt
// when there is no such file, it cannot be read, or the name has a path
// separator or drive colon in it.
std::optional<Skin> LoadSkin(FileStore& files, TextView programFolder, TextView name);

// "#RRGGBB" (the "#" may be left out); nullopt for anything else.
std::optional<SkinColor> ParseSkinColor(TextView text);

// The skin name of a skin list entry: its text up to the first "." (the whole
// text when it has none); "Acryl.asz" names the skin "Acryl".
Text SkinNameOfEntry(TextView entry);

}  // namespace kv
