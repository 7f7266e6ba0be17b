/*
 * Tests the skin files: ParseSkinFile turns INI-style bytes with [Colors], [Font] and [Buttons]
 * sections into a Skin. Each value it cannot read is listed in problems with its name, and that
 * field keeps its default. LoadSkin looks a skin up by name in the Skins folder under the program
 * folder. The skins shipped in the source tree must parse without problems.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/ui/SkinFile.h"
#include "settings/FakeFileStore.h"

namespace kv {
namespace {

TEST(SkinFileTest, ReadsColoursFontAndButtonShape) {
  // Covers a UTF-8 mark, a ';' comment, CRLF endings, blanks around '=', and colours with or
  // without '#'.
  const SkinFile file = ParseSkinFile(
      "\xEF\xBB\xBF; a skin\r\n[Colors]\r\nWindow=#1E1F22\r\ntext = 00ff80\r\n"
      "[Font]\r\nFace=Tahoma\r\nSize=10\r\n[Buttons]\r\nShape=Flat\r\n");
  EXPECT_TRUE(file.problems.empty());
  EXPECT_EQ(file.skin.window, (SkinColor{0x1E, 0x1F, 0x22}));
  EXPECT_EQ(file.skin.text, (SkinColor{0x00, 0xFF, 0x80}));  // names ignore case
  // Sections may leave values out, and the default fills them.
  EXPECT_EQ(file.skin.buttonFace, Skin().buttonFace);        // left out: the default
  EXPECT_EQ(file.skin.fontFace, u"Tahoma");
  EXPECT_EQ(file.skin.fontSize, 10);
  EXPECT_EQ(file.skin.buttonShape, ButtonShape::Flat);
}

TEST(SkinFileTest, NamesEveryValueItCannotReadAndKeepsTheDefault) {
  // The window colour has five digits, the edit colour is not hex, size 99 is refused and Round is
  // no known shape; the valid Text line between them is still read.
  const SkinFile file = ParseSkinFile(
      "[Colors]\nWindow=#12345\nEdit=#GGGGGG\nText=#010203\n[Font]\nSize=99\n"
      "[Buttons]\nShape=Round\n");
  // The problems are listed in the order of the file.
  ASSERT_EQ(file.problems.size(), 4u);
  EXPECT_NE(file.problems[0].what.find("Window"), std::string::npos);
  EXPECT_NE(file.problems[1].what.find("Edit"), std::string::npos);
  EXPECT_NE(file.problems[2].what.find("Size"), std::string::npos);
  EXPECT_NE(file.problems[3].what.find("Shape"), std::string::npos);
  EXPECT_EQ(file.skin.window, Skin().window);
  EXPECT_EQ(file.skin.text, (SkinColor{1, 2, 3}));
  EXPECT_EQ(file.skin.fontSize, Skin().fontSize);
  EXPECT_EQ(file.skin.buttonShape, ButtonShape::Raised);
}

TEST(SkinFileTest, AListEntryNamesTheSkinUpToItsFirstDot) {
  EXPECT_EQ(SkinNameOfEntry(u"Acryl.asz"), u"Acryl");
  // Only the part up to the first dot is kept, so "Dark.blue" is not the name.
  EXPECT_EQ(SkinNameOfEntry(u"Dark.blue.asz"), u"Dark");
  EXPECT_EQ(SkinNameOfEntry(u"Plain"), u"Plain");
}

TEST(SkinFileTest, LoadsANamedSkinFromTheSkinsFolderOnly) {
  FakeFileStore files;
  files.AddFile(u"C:\\App\\Skins\\Dark.asz", "[Colors]\nWindow=#000000\n");
  files.AddFile(u"C:\\App\\Other.asz", "[Colors]\nWindow=#000000\n");
  const auto dark = LoadSkin(files, u"C:\\App", u"Dark");
  ASSERT_TRUE(dark.has_value());
  EXPECT_EQ(dark->window, (SkinColor{0, 0, 0}));
  // A missing file gives no skin rather than the default.
  EXPECT_FALSE(LoadSkin(files, u"C:\\App", u"Missing"));
  EXPECT_FALSE(LoadSkin(files, u"C:\\App", u""));
  // Other.asz exists one folder up, but a name with a parent step, using either separator, or with
  // a drive prefix finds nothing.
  EXPECT_FALSE(LoadSkin(files, u"C:\\App", u"..\\Other"));
  EXPECT_FALSE(LoadSkin(files, u"C:\\App", u"../Other"));
  EXPECT_FALSE(LoadSkin(files, u"C:\\App", u"C:Other"));
}

TEST(SkinFileTest, ShippedSkinsReadWithoutProblems) {
  // Reads the real deploy folder under KV_SOURCE_ROOT, so this test depends on the source tree
  // being present.
  const std::filesystem::path folder = std::filesystem::path(KV_SOURCE_ROOT) / "deploy" / "Skins";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(ParseSkinFile(bytes).problems.empty()) << entry.path();
    ++count;
  }
  // Guards against an empty or moved folder passing silently.
  EXPECT_GE(count, 3);
  EXPECT_TRUE(std::filesystem::exists(folder / "Ubuntu.asz"));
}

}  // namespace
}  // namespace kv
