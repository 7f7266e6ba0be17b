// One INI file as the editor's settings store: it follows the file it is
// given at every call, and a folder that cannot be created only means the
// value is not remembered.
#include <gtest/gtest.h>

#include "FakeAnsiCodePage.h"
#include "FakeFileStore.h"
#include "core/settings/SettingsFileStore.h"

namespace kv {
namespace {

struct SettingsFileStoreTest : ::testing::Test {
  SettingsFileStoreTest() { files.AddFolder(u"C:\\App"); }
  FakeFileStore files;
  FakeAnsiCodePage936 ansi;
  SettingsAccess access{files, ansi, u"C:\\App\\"};
  Text file = u"script\\ScriptConfig.ini";
  SettingsFileStore store{access, [this] { return file; }};
};

TEST_F(SettingsFileStoreTest, FollowsTheFileInForceAtEachCall) {
  ASSERT_TRUE(store.Write(u"schckbx1", u"val", u"1"));
  file = u"C:\\App\\scripts\\SaveToscriptFileName.ini";  // an import switched it
  EXPECT_EQ(store.Read(u"schckbx1", u"val", u"0"), u"0");
  ASSERT_TRUE(store.Write(u"schckbx1", u"val", u"1"));
  EXPECT_TRUE(files.HasFile(u"C:\\App\\scripts\\SaveToscriptFileName.ini"));
  EXPECT_EQ(access.ReadSetting(u"schckbx1", u"val", u"", u"script\\ScriptConfig.ini"), u"1");
}

TEST_F(SettingsFileStoreTest, AFolderThatCannotBeCreatedReadsTheDefaultAndFailsTheWrite) {
  files.refusedFolders.insert(FakeFileStore::Folded(u"C:\\App\\locked"));
  file = u"locked\\s.ini";
  EXPECT_EQ(store.Read(u"a", u"b", u"fallback"), u"fallback");
  EXPECT_FALSE(store.Write(u"a", u"b", u"1"));
}

}  // namespace
}  // namespace kv
