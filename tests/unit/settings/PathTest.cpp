/*
 * Table tests for path helpers. ProgramRelativePath stores a file below the program folder as a
 * ".\" path and leaves any other path alone; FolderOf, FileNameOf and IsAbsolutePath split and
 * classify a path; ResolvePath joins a relative name to a base; ScriptFileNameOf adds ".vks". Each
 * table row carries its own name, which the lambda given to INSTANTIATE_TEST_SUITE_P turns into
 * the test name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/settings/PathText.h"
#include "core/settings/ProgramRelativePath.h"
#include "core/settings/ScriptExport.h"

namespace kv {
namespace {

// One row: the test name, the program folder, the chosen file and the text expected to be stored.
struct RelativeCase {
  const char* name;
  const char16_t* program;
  const char16_t* file;
  const char16_t* stored;
};

void PrintTo(const RelativeCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << c.name;
}

class ProgramRelativePathCases : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(ProgramRelativePathCases, StoresTheRightForm) {
  EXPECT_EQ(ProgramRelativePath(GetParam().program, GetParam().file), GetParam().stored);
}

// A file counts as below the program folder only when the match ends at a separator, ignoring
// letter case (also beyond ASCII) and slash direction. So "C:\Apple" is not under "C:\App", the
// folder itself and network shares stay absolute, and an empty program folder leaves each path as
// it is.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramRelativePathCases,
    ::testing::Values(
        RelativeCase{"InTheProgramFolder", u"C:\\App", u"C:\\App\\a.wav", u".\\a.wav"},
        RelativeCase{"OneBelow", u"C:\\App", u"C:\\App\\snd\\a.wav", u".\\snd\\a.wav"},
        RelativeCase{"TwoBelow", u"C:\\App", u"C:\\App\\s1\\snd\\a.wav", u".\\s1\\snd\\a.wav"},
        RelativeCase{"OtherDrive", u"C:\\App", u"D:\\t\\a.wav", u"D:\\t\\a.wav"},
        RelativeCase{"SameDriveElsewhere", u"C:\\App", u"C:\\Other\\a.wav", u"C:\\Other\\a.wav"},
        RelativeCase{"FolderThatOnlyStartsAlike", u"C:\\App", u"C:\\Apple\\a.wav",
                     u"C:\\Apple\\a.wav"},
        RelativeCase{"AboveTheProgramFolder", u"C:\\App\\bin", u"C:\\App\\a.wav",
                     u"C:\\App\\a.wav"},
        RelativeCase{"LetterCaseOfTheFolderDiffers", u"C:\\App", u"c:\\APP\\Snd\\A.wav",
                     u".\\Snd\\A.wav"},
        RelativeCase{"NonAsciiLetterCase", u"C:\\Über", u"C:\\über\\a.wav", u".\\a.wav"},
        RelativeCase{"ProgramFolderWithTrailingSeparator", u"C:\\App\\", u"C:\\App\\a.wav",
                     u".\\a.wav"},
        RelativeCase{"ProgramAtTheRoot", u"C:\\", u"C:\\a.wav", u".\\a.wav"},
        RelativeCase{"ProgramAtTheRootFileBelow", u"C:\\", u"C:\\snd\\a.wav", u".\\snd\\a.wav"},
        RelativeCase{"ForwardSlashes", u"C:\\App", u"C:/App/a.wav", u".\\a.wav"},
        RelativeCase{"ChineseFolders", u"C:\\按键", u"C:\\按键\\声音\\a.wav", u".\\声音\\a.wav"},
        RelativeCase{"NetworkShare", u"C:\\App", u"\\\\srv\\App\\a.wav", u"\\\\srv\\App\\a.wav"},
        RelativeCase{"TheFolderItself", u"C:\\App", u"C:\\App\\", u"C:\\App\\"},
        RelativeCase{"AlreadyRelative", u"C:\\App", u".\\a.wav", u".\\a.wav"},
        RelativeCase{"NoProgramFolder", u"", u"C:\\a.wav", u"C:\\a.wav"}),
    [](const auto& info) { return std::string(info.param.name); });

// One split: the expected folder, the file name, and whether the path counts as absolute.
struct PartsCase {
  const char16_t* path;
  const char16_t* folder;
  const char16_t* name;
  bool absolute;
};

void PrintTo(const PartsCase& c, std::ostream* os) {
  std::ostream& out = *os;
  out << ToUtf8(c.path);
}

class PathParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(PathParts, SplitAsWindowsDoes) {
  EXPECT_EQ(FolderOf(GetParam().path), GetParam().folder);
  EXPECT_EQ(FileNameOf(GetParam().path), GetParam().name);
  EXPECT_EQ(IsAbsolutePath(GetParam().path), GetParam().absolute);
}

// "C:b.wav" is drive-relative and so not absolute; a root keeps its backslash as folder "C:\"
// while deeper folders lose the trailing separator; a share path counts as absolute.
INSTANTIATE_TEST_SUITE_P(Table, PathParts,
                         ::testing::Values(PartsCase{u"C:\\a\\b.wav", u"C:\\a", u"b.wav", true},
                                           PartsCase{u"C:\\b.wav", u"C:\\", u"b.wav", true},
                                           PartsCase{u"C:b.wav", u"C:", u"b.wav", false},
                                           PartsCase{u"b.wav", u"", u"b.wav", false},
                                           PartsCase{u".\\s\\b.wav", u".\\s", u"b.wav", false},
                                           PartsCase{u"\\\\srv\\s\\b", u"\\\\srv\\s", u"b", true},
                                           PartsCase{u"D:/x/y", u"D:/x", u"y", true},
                                           PartsCase{u"", u"", u"", false}));

// Leading ".\" segments are dropped before joining to the base, and a base at the root gets no
// second separator.
TEST(Paths, RelativeNamesResolveAfterTheirLeadingDotFolders) {
  EXPECT_EQ(ResolvePath(u"C:\\App", u".\\snd\\a.wav"), u"C:\\App\\snd\\a.wav");
  EXPECT_EQ(ResolvePath(u"C:\\App", u".\\.\\a.wav"), u"C:\\App\\a.wav");
  EXPECT_EQ(ResolvePath(u"C:\\App", u"HotKey.ini"), u"C:\\App\\HotKey.ini");
  EXPECT_EQ(ResolvePath(u"C:\\", u"HotKey.ini"), u"C:\\HotKey.ini");
  // Only relative paths are touched: ".\" inside an absolute path stays.
  EXPECT_EQ(ResolvePath(u"C:\\App", u"D:\\dir.\\a.wav"), u"D:\\dir.\\a.wav");
  // ".." is not folded into the base folder but kept as written.
  EXPECT_EQ(ResolvePath(u"C:\\App", u"..\\a.wav"), u"C:\\App\\..\\a.wav");
}

// ".vks" is added only when the file name has no extension; the dot in folder "S.d" does not
// count.
TEST(Paths, AScriptNameWithoutExtensionGetsVks) {
  EXPECT_EQ(ScriptFileNameOf(u"C:\\S\\run"), u"C:\\S\\run.vks");
  EXPECT_EQ(ScriptFileNameOf(u"C:\\S\\run.vks"), u"C:\\S\\run.vks");
  EXPECT_EQ(ScriptFileNameOf(u"C:\\S\\run.txt"), u"C:\\S\\run.txt");
  EXPECT_EQ(ScriptFileNameOf(u"C:\\S.d\\run"), u"C:\\S.d\\run.vks");
}

}  // namespace
}  // namespace kv
