/*
 * Tests that LanguageFiles finds each interface language under Lang beside the program and loads
 * its texts. TranslatedOr gives the loaded text for a key, or the Chinese text passed in when the
 * file could not be used.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ui/InterfaceLanguageFiles.h"
#include "settings/FakeFileStore.h"

namespace kv {
namespace {

constexpr char16_t kFolder[] = u"C:\\App";

TEST(InterfaceLanguageFilesTest, FindsAndReadsEachLanguageBesideTheProgram) {
  FakeFileStore files;
  files.AddFile(u"C:\\App\\Lang\\English.TXT", "BtnRun_lang=Run\n");
  const LanguageFiles languages(files, kFolder);
  // Only English.TXT exists here, so index 0 reports false too; 3 and -1 have no file.
  EXPECT_FALSE(languages.Exists(0));
  EXPECT_TRUE(languages.Exists(1));
  EXPECT_FALSE(languages.Exists(2));
  EXPECT_FALSE(languages.Exists(3));
  EXPECT_FALSE(languages.Exists(-1));
  EXPECT_EQ(TranslatedOr(languages.Load(1), "BtnRun_lang", u"运行"), u"Run");
  EXPECT_EQ(InterfaceLanguages()[1].listEntry, u"English");
}

// Whatever is wrong with a file, the interface stays Chinese.
TEST(InterfaceLanguageFilesTest, AMissingUnreadableOrHugeFileGivesTheChineseTexts) {
  FakeFileStore files;
  files.AddFile(u"C:\\App\\Lang\\Brazil.TXT", "BtnRun_lang=Executar\n");
  files.unreadableFiles.insert(FakeFileStore::Folded(u"C:\\App\\Lang\\Brazil.TXT"));
  // The key line comes first, yet the file as a whole is longer than kLanguageFileLimit, and the
  // test expects none of it to be used.
  files.AddFile(u"C:\\App\\Lang\\English.TXT",
                "BtnRun_lang=Run\n" + std::string(kLanguageFileLimit, '#'));
  const LanguageFiles languages(files, kFolder);
  for (int index : {0, 1, 2}) {
    EXPECT_EQ(TranslatedOr(languages.Load(index), "BtnRun_lang", u"运行"), u"运行") << index;
  }
}

}  // namespace
}  // namespace kv
