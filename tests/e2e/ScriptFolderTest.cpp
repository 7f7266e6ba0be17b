// Script folders through the real window: a script with a sound and a
// picture imported, exported below the program folder and outside it (files
// checked byte for byte), imported into a fresh program folder with the same
// list and options; a script of another language is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Three script lines: a sound line naming beep.wav, a picture line naming button.bmp and a key
// line. Both the window's list and every exported script are compared against exactly these
// strings.
const std::vector<std::wstring> kLines = {
    L"声音,beep.wav,0,0,1,,【脚本说明】,0.5",
    L"找图等于,button.bmp,-1,-1,1,后台,-1,-1,【脚本说明】,0.5",
    L"┖按键正常,,A,65,1,后台,【脚本说明】,0.5",
};

// The whole file is read in binary mode, so comparisons are byte for byte. A file that cannot be
// opened gives an empty string rather than an error.
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is opened in binary mode and truncates the file. It closes at the end of
// the statement, so the bytes are on disk before the next call.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A script file as Korvane writes one: UTF-16 LE with its mark, CR LF after
// every line.
std::string ScriptFileBytes(const std::vector<std::wstring>& lines) {
  // With the two-byte wchar_t of Windows, one line "ab" becomes mark, a, b, CR, LF: five units,
  // ten bytes, little endian on x86.
  std::wstring text = L"\xFEFF";
  for (const auto& line : lines) text += line + L"\r\n";
  // The wide buffer is handed over as raw bytes, size() * sizeof(wchar_t) of them.
  return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

void WriteIni(const fs::path& file, const wchar_t* section, const wchar_t* key,
              const std::wstring& value) {
  // The call creates the file and the section when they are missing, and replaces a key that is
  // already there.
  WritePrivateProfileStringW(section, key, value.c_str(), file.c_str());
}

// A script folder made elsewhere: the script, its sound and picture, and its
// settings with options that differ from the defaults.
struct SourceFolder {
  // Members are initialised in declaration order, so folder exists before script and settings are
  // built from its path.
  TempFolder folder;
  fs::path script = folder.path() / "test.vks";
  fs::path settings = folder.path() / "SaveToscriptFileName.ini";
  // The length 16 is given because the literal holds NUL bytes. Without it the string would end at
  // the first one. With the 28 filler bytes the sound is 44 bytes.
  std::string sound = std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\x01');
  // Two letters plus 60 filler bytes make 62 bytes. Only the exact bytes matter, since each export
  // is compared against them.
  std::string picture = std::string("BM", 2) + std::string(60, '\x7f');

  SourceFolder() {
    WriteBytes(script, ScriptFileBytes(kLines));
    WriteBytes(folder.path() / "beep.wav", sound);
    WriteBytes(folder.path() / "button.bmp", picture);
    // The sound and picture entries hold absolute paths into the source folder. The export checks
    // then see them rewritten for the new place.
    WriteIni(settings, L"sound", L"beep.wav", (folder.path() / "beep.wav").wstring());
    WriteIni(settings, L"Image", L"button.bmp", (folder.path() / "button.bmp").wstring());
    // None of these values is a default, so ExpectImportedScript can tell they were read from this
    // file.
    WriteIni(settings, L"ChangExeType", L"val", L"1");
    WriteIni(settings, L"AutoAddRandom", L"Val", L"1");
    WriteIni(settings, L"IsUseHouTaiFindImage", L"val", L"1");
    WriteIni(settings, L"DbClickSleepTime", L"Val", L"0.25");
    WriteIni(settings, L"DefaultLang", L"val", L"2052");
  }
};

// The result only says the file dialog took the path. Whether the import worked is checked
// afterwards in the window.
bool Import(const KorvaneProgram& korvane, const fs::path& script) {
  korvane.Click(IDC_IMPORT_BUTTON);
  return korvane.ChooseFile(script);
}

bool Export(const KorvaneProgram& korvane, const fs::path& script) {
  korvane.Click(IDC_EXPORT_BUTTON);
  return korvane.ChooseFile(script);
}

// What the window shows after the source folder's script was imported.
void ExpectImportedScript(const KorvaneProgram& korvane, const std::wstring& scriptName) {
  // The list is polled rather than read once, because it may fill only after the dialog has
  // closed.
  EXPECT_TRUE(WaitUntil([&] { return korvane.ScriptLines() == kLines; }));
  EXPECT_EQ(GetText(korvane.Control(IDC_SCRIPT_FILE_NAME)), scriptName);
  EXPECT_EQ(ComboItems(korvane.Control(IDC_SOUND_FILE)), std::vector<std::wstring>{L"beep.wav"});
  EXPECT_EQ(ComboItems(korvane.Control(IDC_IMAGE_LIST)), std::vector<std::wstring>{L"button.bmp"});
  // This is the second send-type button, which the stored background option selects.
  EXPECT_TRUE(IsChecked(korvane.Control(IDC_SEND_TYPE_FIRST + 1))) << "background selected";
  EXPECT_EQ(GetText(korvane.Control(IDC_SCRIPT_GROUP)), L"当前脚本-[顺序模式]");
  EXPECT_TRUE(IsChecked(korvane.Control(IDC_AUTO_ADD_RANDOM)));
  // The stored 0.25 is shown with three decimals.
  EXPECT_EQ(GetText(korvane.Control(IDC_DB_CLICK_SLEEP_TIME)), L"0.250");
}

TEST(ScriptFolderTest, ExportsBelowAndOutsideTheProgramFolderAndImportsIntoAFreshOne) {
  SourceFolder source;
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  ASSERT_TRUE(Import(korvane, source.script));
  ExpectImportedScript(korvane, L"test.vks");

  // Below the program folder: stored relative to it; the name gets ".vks".
  const fs::path below = korvane.folder() / "scripts";
  fs::create_directories(below);
  // The name is given without an extension; the checks below expect mine.vks.
  ASSERT_TRUE(Export(korvane, below / "mine"));
  // The settings file serves as the marker that the export has finished before the other files are
  // compared.
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(below / "SaveToscriptFileName.ini"); }));
  EXPECT_EQ(Bytes(below / "mine.vks"), ScriptFileBytes(kLines));
  EXPECT_EQ(Bytes(below / "beep.wav"), source.sound);
  EXPECT_EQ(Bytes(below / "button.bmp"), source.picture);
  const fs::path belowSettings = below / "SaveToscriptFileName.ini";
  // Below the program folder, the paths are stored relative to it, starting with ".\".
  EXPECT_EQ(IniValue(belowSettings, L"sound", L"beep.wav"), L".\\scripts\\beep.wav");
  EXPECT_EQ(IniValue(belowSettings, L"Image", L"button.bmp"), L".\\scripts\\button.bmp");
  EXPECT_EQ(IniValue(belowSettings, L"ChangExeType", L"val"), L"1");
  EXPECT_EQ(IniValue(belowSettings, L"IsUseHouTaiFindImage", L"val"), L"1");
  EXPECT_EQ(IniValue(belowSettings, L"DefaultLang", L"val"), L"2052");

  // Outside: absolute paths.
  TempFolder outside;
  ASSERT_TRUE(Export(korvane, outside.path() / "x.vks"));
  const fs::path outsideSettings = outside.path() / "SaveToscriptFileName.ini";
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(outsideSettings); }));
  EXPECT_EQ(Bytes(outside.path() / "x.vks"), ScriptFileBytes(kLines));
  EXPECT_EQ(Bytes(outside.path() / "beep.wav"), source.sound);
  EXPECT_EQ(IniValue(outsideSettings, L"sound", L"beep.wav"),
            (outside.path() / "beep.wav").wstring());

  // A second program with its own folder, so the import cannot lean on the first one's state.
  KorvaneProgram fresh;
  ASSERT_TRUE(fresh.ready());
  ASSERT_TRUE(Import(fresh, outside.path() / "x.vks"));
  ExpectImportedScript(fresh, L"x.vks");

  // A script exported in another interface language is refused.
  WriteIni(outsideSettings, L"DefaultLang", L"val", L"1033");
  // The dialog still accepts the file. The refusal comes afterwards as a message answered with OK.
  ASSERT_TRUE(Import(fresh, outside.path() / "x.vks"));
  const auto refused = fresh.Answer(IDOK);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, L"当前脚本使用的语言与您选择的默认语言不符，将不能使用。");
  // After the refusal, nothing of the script is left in the list.
  EXPECT_TRUE(WaitUntil([&] { return fresh.ScriptLines().empty(); }));
}

TEST(ScriptFolderTest, SoundListCommandsWriteTheScriptSettings) {
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  const fs::path sounds = korvane.folder() / "sounds";
  fs::create_directories(sounds);
  WriteBytes(sounds / "beep.wav",
             std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(28, '\x01'));
  // The sound commands write into script/ScriptConfig.ini below the program folder, not into
  // HotKey.ini.
  const fs::path settings = korvane.folder() / "script" / "ScriptConfig.ini";
  const HWND list = korvane.Control(IDC_SOUND_FILE);

  korvane.Click(IDC_ADD_SOUND);
  ASSERT_TRUE(korvane.ChooseFile(sounds / "beep.wav"));
  EXPECT_TRUE(
      WaitUntil([&] { return ComboItems(list) == std::vector<std::wstring>{L"beep.wav"}; }));
  EXPECT_EQ(IniValue(settings, L"sound", L"beep.wav"), L".\\sounds\\beep.wav");

  korvane.Click(IDC_LISTEN_SOUND);  // plays without a word (Wine here has no sound device)
  ASSERT_TRUE(korvane.Sync());
  // A wait of zero checks once, straight away, for a message box.
  EXPECT_FALSE(WaitForMessageBox(korvane.processId(), 0ms).has_value());

  korvane.Click(IDC_REMOVE_SOUND);
  const auto question = korvane.Answer(IDYES);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->text, L"真的要删除列中的beep.wav?");
  EXPECT_TRUE(WaitUntil([&] { return ComboItems(list).empty(); }));
  // After Yes the key is gone, and IniValue reads it as empty.
  EXPECT_EQ(IniValue(settings, L"sound", L"beep.wav"), L"");
  EXPECT_TRUE(fs::exists(sounds / "beep.wav")) << "the file itself stays";
}

TEST(ScriptFolderTest, AScriptOfFiftyMegabytesIsRefusedAndTheListStays) {
  TempFolder folder;
  const fs::path huge = folder.path() / "huge.vks";
  // A byte-order mark followed by 50 MiB of 'a': 52,428,802 bytes in all.
  WriteBytes(huge, std::string("\xFF\xFE", 2) + std::string(50u * 1024 * 1024, 'a'));
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  // A line is typed first so that the test can show it survives the refused import.
  ASSERT_TRUE(korvane.TypeScript(L"kept"));
  ASSERT_TRUE(Import(korvane, huge));
  // A longer wait than usual, allowing for the size check on a large file.
  const auto box = korvane.Answer(IDOK, 10s);
  ASSERT_TRUE(box.has_value()) << "a script too large is named in a message";
  EXPECT_NE(box->text.find(huge.filename().wstring()), std::wstring::npos) << "names the file";
  EXPECT_EQ(korvane.ScriptLines(), std::vector<std::wstring>{L"kept"});
}

}  // namespace
}  // namespace kv::test
