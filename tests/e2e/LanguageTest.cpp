// Interface languages through the real program: the language files beside
// it decide the captions and the words lines are built with, an English
// script carries its language into the exported settings and is refused by
// a Chinese interface, and the "语言" page saves a language only when its
// file is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::wstring>;

const wchar_t* const kLanguageFiles[] = {L"Chinese.TXT", L"English.TXT", L"Brazil.TXT"};

fs::path AllLanguages(const TempFolder& folder, const std::wstring& languageId) {
  return ProgramFolderWithLanguage(folder, languageId.c_str(),
                                   {kLanguageFiles[0], kLanguageFiles[1], kLanguageFiles[2]});
}

::testing::AssertionResult ListReads(const KorvaneProgram& korvane, const Lines& expected) {
  if (WaitUntil([&] { return korvane.ScriptLines() == expected; })) {
    return ::testing::AssertionSuccess();
  }
  auto failure = ::testing::AssertionFailure() << "the list reads:";
  for (const auto& line : korvane.ScriptLines()) failure << "\n  " << Utf8(line);
  return failure;
}

HWND LanguageList(const KorvaneProgram& korvane) { return korvane.Control(IDC_LANGUAGE_LIST); }

TEST(LanguageTest, EnglishLinesExportWithTheirLanguageAndAChineseInterfaceRefusesThem) {
  TempFolder folder;
  KorvaneProgram english(AllLanguages(folder, L"1033"));
  ASSERT_TRUE(english.ready());
  EXPECT_EQ(GetText(english.Control(IDC_EXPORT_BUTTON)), L"Export");
  EXPECT_EQ(GetText(english.Control(IDC_SEND_TYPE_FIRST + 1)), L"Background");
  EXPECT_EQ(ListBoxLines(LanguageList(english)),
            (Lines{L"简体中文(中国)", L"English", L"Português"}));

  english.PickSendType(1);
  english.Command(IDM_FIRST_LEVEL_JUMP);
  ASSERT_TRUE(english.WaitForLineCount(1));
  english.Command(IDM_SUB_PROCEDURE_START);
  ASSERT_TRUE(english.WaitForLineCount(2));
  AddComboItem(english.Control(IDC_KEY_LIST), L"A,65");  // the key list comes from the data service
  SelectComboItem(english.Control(IDC_KEY_LIST),
                  static_cast<int>(ComboItems(english.Control(IDC_KEY_LIST)).size()) - 1);
  SetCheck(english.Control(IDC_SECOND_LEVEL_TIME), true);
  english.Click(IDC_KEY_ADD);
  const Lines lines = {
      L"\x2514KeyPress,,A,65,1,Background,[Note],0.01",
      L"@Procedure,[procedure name]",
      L"\x25BCJump,[procedure to jump to]",
  };
  ASSERT_TRUE(ListReads(english, lines));

  const fs::path script = folder.path() / "out" / "run.vks";
  fs::create_directories(script.parent_path());
  english.Click(IDC_EXPORT_BUTTON);
  ASSERT_TRUE(english.ChooseFile(script));
  ASSERT_TRUE(
      WaitUntil([&] { return fs::exists(script.parent_path() / "SaveToscriptFileName.ini"); }));
  EXPECT_EQ(IniValue(script.parent_path() / "SaveToscriptFileName.ini", L"DefaultLang", L"val"),
            L"1033");

  // An English interface takes the script back.
  TempFolder againFolder;
  KorvaneProgram again(AllLanguages(againFolder, L"1033"));
  ASSERT_TRUE(again.ready());
  again.Click(IDC_IMPORT_BUTTON);
  ASSERT_TRUE(again.ChooseFile(script));
  EXPECT_TRUE(ListReads(again, lines));

  TempFolder chineseFolder;
  KorvaneProgram chinese(AllLanguages(chineseFolder, L"2052"));
  ASSERT_TRUE(chinese.ready());
  EXPECT_EQ(GetText(chinese.Control(IDC_EXPORT_BUTTON)), L"导出");
  chinese.Click(IDC_IMPORT_BUTTON);
  ASSERT_TRUE(chinese.ChooseFile(script));
  const auto refused = chinese.Answer(IDOK);
  ASSERT_TRUE(refused.has_value()) << "the English script was not refused";
  EXPECT_EQ(refused->text, L"当前脚本使用的语言与您选择的默认语言不符，将不能使用。");
  EXPECT_TRUE(ListReads(chinese, {}));
}

// With the Chinese file alone every stored language is Chinese, and the page
// cannot save the other two.
TEST(LanguageTest, WithOnlyTheChineseFileEveryIdLeadsToChinese) {
  for (const wchar_t* id : {L"1033", L"1046", L"1041", L"2052"}) {
    TempFolder folder;
    KorvaneProgram korvane(ProgramFolderWithLanguage(folder, id, {kLanguageFiles[0]}));
    ASSERT_TRUE(korvane.ready()) << Utf8(id);
    EXPECT_EQ(GetText(korvane.Control(IDC_EXPORT_BUTTON)), L"导出") << Utf8(id);
    const HWND save = korvane.Control(IDC_LANGUAGE_SAVE);
    EXPECT_FALSE(IsWindowEnabled(save)) << "enabled before any click";
    for (int index : {1, 2, 0}) {
      SelectListLine(LanguageList(korvane), index);
      const bool expected = index == 0;
      EXPECT_TRUE(WaitUntil([&] { return (IsWindowEnabled(save) != FALSE) == expected; }, 3s))
          << Utf8(id) << " entry " << index;
    }
  }
}

// "保存设置" stores the language's ID and ends the program without asking.
TEST(LanguageTest, SavingALanguageStoresItsIdAndEndsTheProgram) {
  TempFolder folder;
  KorvaneProgram korvane(AllLanguages(folder, L"1046"));
  ASSERT_TRUE(korvane.ready());
  EXPECT_EQ(GetText(korvane.Control(IDC_EXPORT_BUTTON)), L"Exportar");
  SelectListLine(LanguageList(korvane), 1);
  ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(korvane.Control(IDC_LANGUAGE_SAVE)); }, 3s));
  korvane.Click(IDC_LANGUAGE_SAVE);
  const auto told = korvane.Answer(IDOK);
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(told->text, L"O novo idioma será usado na próxima vez que o programa for iniciado.");
  EXPECT_EQ(korvane.process().WaitForExit(10s), std::optional<DWORD>(0));
  EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"DefaultLang", L"val"), L"1033");
}

}  // namespace
}  // namespace kv::test
