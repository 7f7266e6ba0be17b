// The installer as a user runs it, in a Wine prefix of its own
// (scripts/package-test.sh makes a fresh one and names the installer in
// KV_SETUP_EXE, a Linux or Windows path): its first page in each language,
// a silent per-user install that starts and reaches its ready state against
// our data service, a second install over it that keeps the user's settings
// and scripts, and the uninstaller, which keeps them unless asked otherwise.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "Driver.h"
#include "KorvaneProgram.h"
#include "NativeDataServer.h"
#include "WindowDriver.h"
#include "core/wire/SoftwareVersion.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Korvane";
constexpr std::chrono::milliseconds kInstallDeadline = 120s;

// What the installer puts into the program folder, and nothing else of its own.
const std::set<std::wstring> kProgramFiles = {
    L"Korvane.exe",       L"dd32.dll",         L"mousehook.dll",       L"Service.ini",
    L"ReadMe.txt",        L"Uninstall.exe",    L"Lang\\Brazil.TXT",    L"Lang\\Chinese.TXT",
    L"Lang\\English.TXT", L"Skins\\Acryl.asz", L"Skins\\Midnight.asz", L"Skins\\Ubuntu.asz",
};

std::wstring Environment(const wchar_t* name) {
  std::wstring value(32768, L'\0');
  const DWORD length =
      GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  value.resize(length < value.size() ? length : 0);
  return value;
}

fs::path SetupExe() {
  std::wstring path = Environment(L"KV_SETUP_EXE");
  if (!path.empty() && path.front() == L'/') {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    path = L"Z:" + path;
  }
  return path;
}

fs::path DefaultInstallFolder() {
  return fs::path(Environment(L"LOCALAPPDATA")) / "Programs" / "Korvane";
}

fs::path StartMenuShortcut() {
  return fs::path(Environment(L"APPDATA")) / "Microsoft" / "Windows" / "Start Menu" / "Programs" /
         "Korvane" / "Korvane.lnk";
}

// Every file below `folder`, as "sub\name".
std::set<std::wstring> FilesBelow(const fs::path& folder) {
  std::set<std::wstring> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file()) files.insert(it->path().lexically_relative(folder).wstring());
  }
  return files;
}

std::wstring RegistryText(const wchar_t* key, const wchar_t* name) {
  wchar_t value[1024] = {};
  DWORD size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS) {
    return L"";
  }
  return value;
}

bool KeyExists(const wchar_t* key) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// Runs the installer silently with these arguments and waits for it to end.
::testing::AssertionResult Install(const std::wstring& arguments) {
  ChildProcess setup(SetupExe(), L"/S" + (arguments.empty() ? L"" : L" " + arguments),
                     SetupExe().parent_path());
  if (!setup.started()) return ::testing::AssertionFailure() << "the installer did not start";
  const auto code = setup.WaitForExit(kInstallDeadline);
  if (!code) return ::testing::AssertionFailure() << "the installer did not end in time";
  if (*code != 0) return ::testing::AssertionFailure() << "the installer ended with " << *code;
  return ::testing::AssertionSuccess();
}

// Runs the uninstaller silently. It copies itself away and starts the copy,
// so its own end says nothing: the uninstall entry, removed last, does.
::testing::AssertionResult Uninstall(const fs::path& folder, const std::wstring& arguments) {
  ChildProcess uninstall(folder / "Uninstall.exe", L"/S" + arguments, folder.parent_path());
  if (!uninstall.started()) return ::testing::AssertionFailure() << "the uninstaller did not start";
  if (!WaitUntil([] { return !KeyExists(kUninstallKey); }, kInstallDeadline)) {
    return ::testing::AssertionFailure() << "the uninstall entry stayed";
  }
  return ::testing::AssertionSuccess();
}

// The language a silent install speaks: the user's, when it is one of ours.
std::wstring InstallerLanguage() {
  const LANGID user = GetUserDefaultUILanguage();
  return user == 2052 || user == 1033 || user == 1046 ? std::to_wstring(user) : L"1033";
}

// Starts the installed Korvane against this test's data service and closes
// it again as a user would; false when it did not reach its ready state.
::testing::AssertionResult StartsAndGetsReady(const fs::path& folder) {
  WriteServiceIni(folder, "127.0.0.1", "127.0.0.1", NativeDataServer::Shared().Port());
  KorvaneProgram program(folder, KorvaneProgram::Start::Installed);
  if (!program.ready() || !program.WaitForStartUpData()) {
    return ::testing::AssertionFailure() << "Korvane did not reach its ready state";
  }
  // The installer settled the desktop shortcut question: nothing asks it now.
  if (FindProcessWindow(program.processId(), L"#32770") != nullptr) {
    return ::testing::AssertionFailure() << "a question came up at start";
  }
  const auto question = program.CloseAndAnswer(IDYES);
  if (!question || !program.process().WaitForExit(10s)) {
    return ::testing::AssertionFailure() << "Korvane did not close";
  }
  return ::testing::AssertionSuccess() << Utf8(program.StatusText());
}

void WriteUserScript(const fs::path& folder) {
  fs::create_directories(folder / "script");
  WritePrivateProfileStringW(L"ColorFindPict", L"YesNo", L"1",
                             (folder / "script" / "ScriptConfig.ini").c_str());
  WritePrivateProfileStringW(L"DefaultLang", L"val", L"1046", (folder / "HotKey.ini").c_str());
}

void ExpectUserScriptKept(const fs::path& folder) {
  EXPECT_EQ(IniValue(folder / "script" / "ScriptConfig.ini", L"ColorFindPict", L"YesNo"), L"1");
  EXPECT_EQ(IniValue(folder / "HotKey.ini", L"DefaultLang", L"val"), L"1046");
  EXPECT_EQ(IniValue(folder / "HotKey.ini", L"CreateIcon", L"IsYN"), L"0");
}

TEST(InstallerTest, SilentInstallRunsAndASecondInstallKeepsTheUsersSettings) {
  ASSERT_FALSE(SetupExe().empty()) << "KV_SETUP_EXE names no installer";
  const fs::path folder = DefaultInstallFolder();
  ASSERT_TRUE(Install(L""));

  std::set<std::wstring> expected = kProgramFiles;
  expected.insert(L"HotKey.ini");  // the answers the installer gave for the user
  EXPECT_EQ(FilesBelow(folder), expected);
  EXPECT_EQ(IniValue(folder / "HotKey.ini", L"CreateIcon", L"IsYN"), L"0");
  EXPECT_EQ(IniValue(folder / "HotKey.ini", L"DefaultLang", L"val"), InstallerLanguage());
  EXPECT_TRUE(fs::exists(StartMenuShortcut()));
  EXPECT_EQ(RegistryText(kUninstallKey, L"DisplayVersion"),
            std::wstring(kProgramVersionText.begin(), kProgramVersionText.end()));
  EXPECT_EQ(RegistryText(kUninstallKey, L"UninstallString"),
            L"\"" + (folder / "Uninstall.exe").wstring() + L"\"");
  EXPECT_TRUE(StartsAndGetsReady(folder));

  WriteUserScript(folder);
  ASSERT_TRUE(Install(L""));
  ExpectUserScriptKept(folder);
  // The program's own files are the installer's again.
  EXPECT_EQ(FileBytes(folder / "Service.ini"), FileBytes(BinFolder() / "Service.ini"));
  EXPECT_TRUE(StartsAndGetsReady(folder));
  ASSERT_TRUE(Uninstall(folder, L""));
}

struct UninstallCase {
  const char* name;
  bool ownFolder;  // installed with /D= into a folder of the test's
  const wchar_t* uninstallOptions;
  bool userDataKept;
};

class UninstallTest : public ::testing::TestWithParam<UninstallCase> {};

TEST_P(UninstallTest, RemovesTheProgramAndKeepsTheUsersFilesUnlessAsked) {
  ASSERT_FALSE(SetupExe().empty()) << "KV_SETUP_EXE names no installer";
  TempFolder temporary;
  const fs::path folder =
      GetParam().ownFolder ? temporary.path() / "My Programs" / "Korvane" : DefaultInstallFolder();
  // /D= comes last and unquoted, even with spaces.
  ASSERT_TRUE(Install(GetParam().ownFolder ? L"/D=" + folder.wstring() : L""));
  ASSERT_TRUE(fs::exists(folder / "Korvane.exe"));
  EXPECT_EQ(RegistryText(kUninstallKey, L"InstallLocation"), folder.wstring());
  WriteUserScript(folder);

  ASSERT_TRUE(Uninstall(folder, GetParam().uninstallOptions));
  EXPECT_FALSE(KeyExists(L"Software\\Korvane"));
  EXPECT_FALSE(fs::exists(StartMenuShortcut()));
  EXPECT_FALSE(fs::exists(StartMenuShortcut().parent_path()));
  if (GetParam().userDataKept) {
    EXPECT_EQ(FilesBelow(folder),
              (std::set<std::wstring>{L"HotKey.ini", L"script\\ScriptConfig.ini"}));
    ExpectUserScriptKept(folder);
  } else {
    EXPECT_FALSE(fs::exists(folder)) << Utf8(folder.wstring());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallTest,
    ::testing::Values(UninstallCase{"KeepsSettingsAndScripts", false, L"", true},
                      UninstallCase{"FromAFolderGivenWithD", true, L"", true},
                      UninstallCase{"RemovesThemWhenAsked", true, L" /REMOVEUSERDATA", false}),
    [](const auto& info) { return std::string(info.param.name); });

BOOL CALLBACK AppendChildText(HWND child, LPARAM all) {
  *reinterpret_cast<std::wstring*>(all) += L"\n" + GetText(child);
  return TRUE;
}

// Every text of a window and its children.
std::wstring AllTexts(HWND window) {
  std::wstring texts = GetText(window);
  EnumChildWindows(window, AppendChildText, reinterpret_cast<LPARAM>(&texts));
  return texts;
}

struct FirstPageCase {
  const char* name;
  const char* screenshot;  // in the tree's screenshots folder
  const wchar_t* arguments;
  const wchar_t* expectedText;
};

class InstallerFirstPageTest : public ::testing::TestWithParam<FirstPageCase> {};

// The installer's first window in each language (/LANG= picks it); a
// language it does not speak brings up the language question instead.
// Each leaves a screenshot in the tree's screenshots folder.
TEST_P(InstallerFirstPageTest, SpeaksTheChosenLanguage) {
  ASSERT_FALSE(SetupExe().empty()) << "KV_SETUP_EXE names no installer";
  ChildProcess setup(SetupExe(), GetParam().arguments, SetupExe().parent_path());
  ASSERT_TRUE(setup.started());
  HWND window = nullptr;
  const bool shown = WaitUntil(
      [&] {
        window = FindProcessWindow(setup.id(), L"#32770");
        return window != nullptr &&
               AllTexts(window).find(GetParam().expectedText) != std::wstring::npos;
      },
      30s);
  ASSERT_TRUE(shown) << (window ? Utf8(AllTexts(window)) : "no window");
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const fs::path shots = BinFolder().parent_path() / "screenshots";
  fs::create_directories(shots);
  EXPECT_TRUE(SaveScreenshot(shots / GetParam().screenshot));
}  // the installer is ended here, before it installs anything

INSTANTIATE_TEST_SUITE_P(
    Languages, InstallerFirstPageTest,
    ::testing::Values(FirstPageCase{"English", "installer-welcome-english.png", L"/LANG=1033",
                                    L"Welcome to Korvane Setup"},
                      FirstPageCase{"Chinese", "installer-welcome-chinese.png", L"/LANG=2052",
                                    L"欢迎使用 Korvane 安装程序"},
                      FirstPageCase{"Portuguese", "installer-welcome-portuguese.png", L"/LANG=1046",
                                    L"Bem-vindo ao Instalador do Korvane"},
                      FirstPageCase{"UnknownLanguageAsks", "installer-language-question.png",
                                    L"/LANG=9999", L"Installer Language"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
