// The update download's file rules: the list, where files land, "up.cfg",
// the version comparison and which addresses may be opened.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/wire/SoftwareVersion.h"
#include "core/wire/UpdateFiles.h"

namespace kv {
namespace {

using ::testing::ElementsAre;

TEST(UpdateFilesTest, FileListDropsOnlyABlankLastPiece) {
  // Pieces are split on '|'; only an empty or blank last piece is dropped, so an empty piece in
  // the middle stays, and an empty list gives no names.
  EXPECT_THAT(SplitFileList("a.dll|b\\c.txt|"), ElementsAre("a.dll", "b\\c.txt"));
  EXPECT_THAT(SplitFileList("a.dll| "), ElementsAre("a.dll"));
  EXPECT_THAT(SplitFileList("a.dll||b"), ElementsAre("a.dll", "", "b"));
  EXPECT_THAT(SplitFileList(""), ElementsAre());
}

struct PathCase {
  const char* name;
  const char* file;
  const char* prefix;
  // std::nullopt means the name is refused.
  std::optional<std::string> expected;
};

class LocalUpdatePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(LocalUpdatePathTest, LandsInsideTheProgramFolderOrIsRefused) {
  const PathCase& c = GetParam();
  // Every case resolves under the same program folder, "C:\\Korvane".
  EXPECT_EQ(LocalUpdatePath("C:\\Korvane", c.file, c.prefix), c.expected);
}

// The prefix is taken off only once, only from the front and only in its exact case; ".." anywhere
// (also with '/' or trailing blanks), a leading '\\', a drive, a ':' stream, a device name with or
// without extension, a name that is empty once the prefix is gone, and an empty piece are all
// refused.
INSTANTIATE_TEST_SUITE_P(
    Names, LocalUpdatePathTest,
    ::testing::Values(
        PathCase{"PrefixRemovedOnce", "upd\\upd\\a.dll", "upd\\", "C:\\Korvane\\upd\\a.dll"},
        PathCase{"PrefixAbsentKeepsTheName", "Lang\\English.TXT", "upd\\",
                 "C:\\Korvane\\Lang\\English.TXT"},
        PathCase{"PrefixIsCaseSensitive", "UPD\\a.dll", "upd\\", "C:\\Korvane\\UPD\\a.dll"},
        PathCase{"ClimbsOut", "..\\..\\evil.dll", "", std::nullopt},
        PathCase{"ClimbsOutInTheMiddle", "Lang\\..\\..\\evil.dll", "", std::nullopt},
        PathCase{"ClimbsOutWithSlashes", "a/../../evil.dll", "", std::nullopt},
        PathCase{"DotsWithBlanksAreStillUp", "... \\evil.dll", "", std::nullopt},
        PathCase{"Absolute", "\\Windows\\evil.dll", "", std::nullopt},
        PathCase{"Drive", "C:evil.dll", "", std::nullopt},
        PathCase{"Stream", "a.dll:hidden", "", std::nullopt},
        PathCase{"Device", "Lang\\nul.txt", "", std::nullopt},
        PathCase{"DeviceWithNumber", "COM1", "", std::nullopt},
        PathCase{"NotADevice", "console.txt", "", "C:\\Korvane\\console.txt"},
        PathCase{"Empty", "upd\\", "upd\\", std::nullopt},
        PathCase{"EmptyPiece", "a\\\\b.dll", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateFilesTest, ConfigLinesCountTheOfferedNamesAndListTheDownloadedOnes) {
  // The count line is the number of names offered (3), even though only two paths follow it.
  EXPECT_THAT(UpdateConfigLines(7, "Korvane.exe", 3, {"C:\\K\\a.dll", "C:\\K\\b.txt"}),
              ElementsAre("7", "Korvane.exe", "3", "C:\\K\\a.dll", "C:\\K\\b.txt"));
}

TEST(UpdateFilesTest, OnlyWebAddressesMayBeOpened) {
  // Only http and https pass, with the scheme in either case; the address must have a host and no
  // blanks.
  EXPECT_TRUE(IsWebAddress("http://127.0.0.1/korvane"));
  EXPECT_TRUE(IsWebAddress("HTTPS://example.org/download"));
  EXPECT_FALSE(IsWebAddress("https://"));
  EXPECT_FALSE(IsWebAddress("file:///C:/Windows/system32/calc.exe"));
  EXPECT_FALSE(IsWebAddress("C:\\Windows\\system32\\cmd.exe"));
  EXPECT_FALSE(IsWebAddress("ftp://example.org/"));
  EXPECT_FALSE(IsWebAddress("http://a b"));
  EXPECT_FALSE(IsWebAddress(""));
}

TEST(SoftwareVersionTest, OnlyANewerVersionIsAnUpdate) {
  // The texts are compared as numbers: "2012.9" is lower than the program's version, while "2013"
  // is higher; a comma, an empty text and an exponent form offer nothing.
  EXPECT_FALSE(IsNewerVersion("2012.934"));
  EXPECT_TRUE(IsNewerVersion("2012.935"));
  EXPECT_TRUE(IsNewerVersion("2013"));
  EXPECT_FALSE(IsNewerVersion("2012.9"));
  EXPECT_FALSE(IsNewerVersion("2012,935"));  // no number: no offer
  EXPECT_FALSE(IsNewerVersion(""));
  EXPECT_FALSE(IsNewerVersion("1e300"));
}

// The text and the number come from one version source; the text is what
// the program shows and sends, unchanged.
TEST(SoftwareVersionTest, TextAndNumberAreTheSameVersion) {
  EXPECT_EQ(kProgramVersionText, "2012.934");
  // "2012.934" reads as 20129340, the same number as kProgramVersion.
  EXPECT_EQ(VersionNumber(kProgramVersionText), kProgramVersion);
  EXPECT_EQ(kProgramVersion, 20129340);
}

TEST(SoftwareVersionTest, CaptionSuffixCarriesTheVersionAndTheNumber) {
  // The suffix is the label, the version text, " - (", the number and ")".
  EXPECT_EQ(CaptionSuffix(u" Ver:", 4321), u" Ver:2012.934 - (4321)");
}

}  // namespace
}  // namespace kv
