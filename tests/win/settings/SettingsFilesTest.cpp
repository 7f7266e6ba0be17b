// Settings and script files on the real system: what our INI code writes the
// system's profile functions read, and the other way round, in a real folder.
#include <gtest/gtest.h>

#include "Driver.h"
#include "core/settings/ScriptFile.h"
#include "core/settings/SettingsAccess.h"
#include "win/base/WideText.h"
#include "win/settings/Win32FileStore.h"

namespace kv::win {
namespace {

class SettingsFilesTest : public testing::Test {
 protected:
  // Ends in a backslash, so relative names such as u"script\\ScriptConfig.ini" can be appended
  // directly to form a full path.
  Text Folder() const { return FromWide(folder.path().wstring()) + u"\\"; }
  std::wstring PathOf(const wchar_t* name) const { return (folder.path() / name).wstring(); }

  test::TempFolder folder;
  Win32FileStore files;
  Win32AnsiCodePage ansi;
};

TEST_F(SettingsFilesTest, ProfileFunctionsReadWhatWeWriteBelowANewFolder) {
  SettingsAccess settings(files, ansi, Folder());
  // The test never creates the script subfolder, so this write has to produce it for the profile
  // functions below to find the file.
  ASSERT_TRUE(settings.WriteSetting(u"ChangExeType", u"val", u"script\\ScriptConfig.ini", u"1"));
  ASSERT_TRUE(settings.WriteSetting(u"sound", u"警报", u"script\\ScriptConfig.ini", u"a.wav"));

  // One buffer serves both reads. A missing key or file copies the empty default, so a failed read
  // shows up as an empty string, not stale text.
  wchar_t value[64] = {};
  const std::wstring ini = PathOf(L"script\\ScriptConfig.ini");
  GetPrivateProfileStringW(L"ChangExeType", L"val", L"", value, 64, ini.c_str());
  EXPECT_STREQ(value, L"1");
  GetPrivateProfileStringW(L"sound", L"警报", L"", value, 64, ini.c_str());
  EXPECT_STREQ(value, L"a.wav");
}

TEST_F(SettingsFilesTest, WeReadWhatTheProfileFunctionsWroteInTheAnsiCodePage) {
  const std::wstring ini = PathOf(L"HotKey.ini");
  // Each wide character of the path is narrowed to one byte, so this call relies on the temporary
  // folder's path being plain ASCII.
  ASSERT_TRUE(WritePrivateProfileStringA("DefaultLang", "val", "2052",
                                         std::string(ini.begin(), ini.end()).c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Image", L"按钮", L"pics\\按钮.bmp", ini.c_str()));
  SettingsAccess settings(files, ansi, Folder());
  EXPECT_EQ(settings.ReadSetting(u"DefaultLang", u"val", u"-1", u"HotKey.ini"), u"2052");
  EXPECT_EQ(settings.ReadSetting(u"Image", u"按钮", u"", u"HotKey.ini"), u"pics\\按钮.bmp");
  // A key that is absent from an existing section gives back the caller's default unchanged.
  EXPECT_EQ(settings.ReadSetting(u"Image", u"missing", u"dflt", u"HotKey.ini"), u"dflt");
}

TEST_F(SettingsFilesTest, ScriptFileIsReplacedWholeAndReadsBackInOrder) {
  const Text path = Folder() + u"demo.vks";
  const std::vector<Text> first = {u"按键正常,Ctrl,A,65,1,后台,【脚本说明】,0.01"};
  // The double space and the empty field between commas must come back exactly as written.
  const std::vector<Text> second = {u"▼跳转,[甲]", u"●子过程开始,[甲]", u"文本,内容,hi  there,,1,后台,【脚本说明】,0.01"};
  ASSERT_TRUE(files.ReplaceFileAtomically(path, EncodeScriptFile(first)));
  // The second content is longer than the first, and the read must equal it alone, so nothing of
  // the first may survive the replacement.
  ASSERT_TRUE(files.ReplaceFileAtomically(path, EncodeScriptFile(second)));
  const ScriptFileText read = ReadScriptFile(files, ansi, path);
  ASSERT_EQ(read.status, ScriptReadStatus::Read);
  EXPECT_EQ(read.lines, second);
  // The replacement's side file, the path plus .kvtmp, must be gone once both writes have
  // finished.
  EXPECT_FALSE(files.FileExists(path + u".kvtmp"));
}

}  // namespace
}  // namespace kv::win
