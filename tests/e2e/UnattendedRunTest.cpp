// Unattended runs of the real Korvane.exe: "/run <folder> /for 3 /exit
// /quiet /minimized" drives the recording target with the script's key and ends by
// itself with code 0; a missing folder, a refused run, a bad command line
// and a second run of the same program folder each end by themselves with
// their own code and a log line, in the interface language, with no box
// left waiting.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "NativeDataServer.h"
#include "TargetProgram.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Bounds for a process that must end by itself: the start-up load (at most
// 15 s when the service stalls), the run and the end.
constexpr std::chrono::milliseconds kEndsByItself = 40s;

void WriteScriptFolder(const fs::path& folder, const std::vector<std::wstring>& lines,
                       bool backgroundCapture = false) {
  std::wstring text = L"\xFEFF";
  for (const auto& line : lines) text += line + L"\r\n";
  std::ofstream(folder / "job.vks", std::ios::binary)
      .write(reinterpret_cast<const char*>(text.data()),
             static_cast<std::streamsize>(text.size() * sizeof(wchar_t)));
  const auto settings = (folder / "SaveToscriptFileName.ini").wstring();
  WritePrivateProfileStringW(L"DefaultLang", L"val", L"2052", settings.c_str());
  WritePrivateProfileStringW(L"IsUseHouTaiFindImage", L"val", backgroundCapture ? L"1" : L"0",
                             settings.c_str());
}

std::wstring Quoted(const fs::path& path) { return L"\"" + path.wstring() + L"\""; }

// A program folder of its own, seeded so that no start-up question comes up.
struct ProgramFolder {
  TempFolder folder;
  ProgramFolder() { PrepareProgramFolder(folder.path(), KorvaneProgram::Start::Seeded); }
  fs::path Exe() const { return folder.path() / "Korvane.exe"; }
  fs::path Log() const { return folder.path() / "Korvane.log"; }
};

// Every line of the log is "yyyy-mm-dd hh:mm:ss  text"; the log holds a
// line with `text` in it.
::testing::AssertionResult LogSays(const fs::path& log, const std::wstring& text) {
  std::string bytes = FileBytes(log);
  if (bytes.rfind("\xEF\xBB\xBF", 0) != 0) return ::testing::AssertionFailure() << "no log";
  bytes.erase(0, 3);
  static const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d  [^\r\n]*\r\n)");
  std::string rest = bytes;
  while (!rest.empty()) {
    std::smatch match;
    if (!std::regex_search(rest, match, line, std::regex_constants::match_continuous))
      return ::testing::AssertionFailure() << "not a log line: " << rest;
    rest = match.suffix();
  }
  if (bytes.find(Utf8(text)) == std::string::npos)
    return ::testing::AssertionFailure() << "the log does not say it: " << bytes;
  return ::testing::AssertionSuccess();
}

// The log's last line, without its time stamp and line end.
std::string LastLogLine(const fs::path& log) {
  std::string bytes = FileBytes(log);
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) return {};
  bytes.resize(bytes.size() - 2);
  const auto start = bytes.rfind("\r\n");
  std::string line = bytes.substr(start == std::string::npos ? 0 : start + 2);
  if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  return line.size() > 21 ? line.substr(21) : line;  // "yyyy-mm-dd hh:mm:ss  "
}

std::wstring WithScripts(std::wstring arguments, const fs::path& scripts) {
  const auto at = arguments.find(L"{scripts}");
  if (at != std::wstring::npos) arguments.replace(at, 9, scripts.wstring());
  return arguments;
}

std::string Foreground() {
  wchar_t name[64] = L"";
  GetClassNameW(GetForegroundWindow(), name, 64);
  return Utf8(name);
}

int KeyDownsOfA(const TargetProgram& target) {
  int count = 0;
  for (const auto& line : target.LinesOf(WM_KEYDOWN)) {
    if (line.find(" 00000041 ") != std::string::npos) ++count;
  }
  return count;
}

TEST(UnattendedRunTest, RunsTheFolderForItsTimeAndEndsWithZero) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  ProgramFolder program;
  TempFolder scripts;
  const std::wstring line = L"按键正常,,A,65,1000,前台,【脚本说明】,0.2";  // 1000 loops
  WriteScriptFolder(scripts.path(), {line});

  ChildProcess korvane(program.Exe(),
                       L"/run " + Quoted(scripts.path()) + L" /for 3 /exit /quiet /minimized",
                       program.folder.path());
  ASSERT_TRUE(korvane.started());
  const HWND window = WaitForProcessWindow(korvane.id(), L"TmainForm1", 20s);
  ASSERT_NE(window, nullptr);
  // The script's own line, imported with its folder's settings, then the run.
  ASSERT_TRUE(
      WaitUntil([&] { return GetText(FindControl(window, IDC_RUN_BUTTON)) == L"停止"; }, 20s));
  EXPECT_EQ(ListBoxLines(FindControl(window, KorvaneProgram::kScriptListId)),
            std::vector<std::wstring>{line});
  EXPECT_TRUE(IsIconic(window));
  ASSERT_TRUE(target.Focus());  // the foreground method types into the focused window
  EXPECT_TRUE(WaitUntil([&] { return KeyDownsOfA(target) >= 2; }, 10s))
      << "foreground: " << Foreground();

  EXPECT_EQ(korvane.WaitForExit(kEndsByItself), std::optional<DWORD>(0));
  // Nothing asked for attention: no box went to the log.
  EXPECT_FALSE(fs::exists(program.Log())) << FileBytes(program.Log());
}

struct EndCase {
  const char* name;
  std::wstring arguments;  // "{scripts}" stands for the script folder
  DWORD code;
  std::wstring logged;
};

// Each ends by itself: nothing waits for a click.
TEST(UnattendedRunTest, EachFailureEndsWithItsOwnCodeAndALogLine) {
  const EndCase cases[] = {
      {"MissingFolder", L"/run {scripts}\\missing /for 3 /exit /quiet", 11,
       L"找不到要运行的脚本："},
      {"FolderWithoutScript", L"/run {scripts}\\empty /exit /quiet", 11,
       L"文件夹中没有脚本文件（.vks）："},
      // The script picks the background method, and no target window was picked.
      {"RefusedRun", L"/run {scripts}\\background /for 3 /exit /quiet", 12,
       L"还没有选择任何程序。请拖放左下角图标到目标程序窗口中，再点击运行。"},
      {"BadSeconds", L"/run {scripts} /for abc /exit /quiet", 10,
       L"/for 后面的秒数无效：abc（应为 1 到 2147483 之间的整数）。"},
      {"UnknownSwitch", L"/quiet /runn {scripts}", 10, L"无法识别的命令行参数：/runn"},
      {"ExitWithoutRun", L"/exit /quiet", 10, L"命令行参数 /exit 只能与 /run 一起使用。"},
      {"Usage", L"/? /quiet", 0, L"/minimized  以最小化窗口启动"},
      // The trailing backslash quotes the quote, which swallows the switches.
      {"StrayQuote", L"/run \"{scripts}\\\" /for 600 /exit /quiet", 10,
       L"命令行参数中有多余或未配对的引号："},
      // Taken from the program's working folder (here its own folder).
      {"RelativePath", L"/run missing /exit /quiet", 11, L"相对路径按工作文件夹 "},
  };
  TempFolder scripts;
  fs::create_directories(scripts.path() / "empty");
  fs::create_directories(scripts.path() / "background");
  WriteScriptFolder(scripts.path() / "background", {L"按键正常,,A,65,1,后台,【脚本说明】,0.2"},
                    true);
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    ProgramFolder program;
    const std::wstring arguments = WithScripts(test.arguments, scripts.path());
    ChildProcess korvane(program.Exe(), arguments, program.folder.path());
    ASSERT_TRUE(korvane.started());
    EXPECT_EQ(korvane.WaitForExit(kEndsByItself), std::optional<DWORD>(test.code));
    EXPECT_TRUE(LogSays(program.Log(), test.logged));
  }
}

struct InRunCase {
  const char* name;
  std::vector<std::wstring> lines;
  DWORD code;
  std::wstring lastLine;  // what the log's last line says
};

// After the start every failure the run reports (or stops on) ends the run
// with its own code, and the log's last line names it; a line that cannot
// run is found before the start, which refuses the run. Each run ends by
// itself: nothing waits for a click. A line whose timer the system refuses
// mid-run cannot be brought about here; the unit tests cover it.
TEST(UnattendedRunTest, EachInRunFailureEndsWithItsCodeAndTheLogsLastLineSaysWhat) {
  const std::wstring failed = L"运行因错误结束（退出代码 14）：";
  const InRunCase cases[] = {
      // The test holds Ctrl+A (16449) below.
      {"RemapHotKeyTaken",
       {L"改键,,Control+A,16449,1,,【脚本说明】,0.01", L"┖按键正常,,B,66,1,前台,【脚本说明】,0.01"},
       14,
       failed},
      // No "mousehook.dll" beside this Korvane.
      {"MouseHookRefused",
       {L"改鼠,,鼠标滚轮向上,0,1,前台,【脚本说明】,0.01",
        L"┖按键正常,,A,65,1,前台,【脚本说明】,0.01"},
       14,
       failed + L"鼠标捕获未成功。"},
      // The script's settings name "broken.bmp", written below: a file that
      // is there but is no picture (a missing one is a search that fails).
      {"UnreadablePicture",
       {L"找图等于,broken.bmp,-1,-1,1,前台,-1,-1,【脚本说明】,0.2"},
       14,
       failed + L"导入文件出错："},
      // No "dd32.dll" beside this Korvane.
      {"DriverLineWithoutDriver",
       {L"按键正常,,A,65,1000,驱动,【脚本说明】,0.2"},
       14,
       failed + L"第1行脚本使用“驱动”方式，但驱动没有加载，这一行不会执行。"},
      {"MalformedLine", {L"按键正常,,A,x,1,前台,【脚本说明】,0.2"}, 12, L"第1行脚本格式不正确"},
  };
  ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL, 'A'));
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    ProgramFolder program;
    TempFolder scripts;
    WriteScriptFolder(scripts.path(), test.lines);
    const fs::path picture = scripts.path() / "broken.bmp";
    std::ofstream(picture, std::ios::binary) << std::string("BM", 2) << std::string(60, '\x7f');
    WritePrivateProfileStringW(L"Image", L"broken.bmp", picture.c_str(),
                               (scripts.path() / "SaveToscriptFileName.ini").c_str());
    ChildProcess korvane(program.Exe(), L"/run " + Quoted(scripts.path()) + L" /for 2 /exit /quiet",
                         program.folder.path());
    ASSERT_TRUE(korvane.started());
    EXPECT_EQ(korvane.WaitForExit(kEndsByItself), std::optional<DWORD>(test.code));
    EXPECT_EQ(LastLogLine(program.Log()).rfind(Utf8(test.lastLine), 0), 0u)
        << FileBytes(program.Log());
  }
  UnregisterHotKey(nullptr, 1);
}

// The service offers a newer version at the start-up load: under "/quiet"
// neither the update window nor a box opens, the log says what was not
// shown, and the run goes on to its normal end.
TEST(UnattendedRunTest, UnderQuietAnOfferedUpdateOpensNoWindow) {
  NativeDataServer service;
  ASSERT_TRUE(service.Start({"--set-update", "2012.935", "--update-log", "修正了找图"}))
      << service.Problem();
  ProgramFolder program;
  WriteServiceIni(program.folder.path(), "127.0.0.1", "127.0.0.1", service.Port());
  TempFolder scripts;
  WriteScriptFolder(scripts.path(), {L"按键正常,,A,65,1000,前台,【脚本说明】,0.2"});

  ChildProcess korvane(program.Exe(), L"/run " + Quoted(scripts.path()) + L" /for 3 /exit /quiet",
                       program.folder.path());
  ASSERT_TRUE(korvane.started());
  std::vector<std::string> opened;
  std::optional<DWORD> code;
  const auto deadline = std::chrono::steady_clock::now() + kEndsByItself;
  while (!(code = korvane.WaitForExit(20ms)) && std::chrono::steady_clock::now() < deadline) {
    for (const wchar_t* windowClass : {L"TDispUpdateInfo", L"#32770"}) {
      if (FindProcessWindow(korvane.id(), windowClass) != nullptr)
        opened.push_back(Utf8(windowClass));
    }
  }
  EXPECT_EQ(code, std::optional<DWORD>(0));
  EXPECT_TRUE(opened.empty()) << opened.front();
  EXPECT_TRUE(LogSays(program.Log(), L"有新版本可用；无人值守运行时不显示更新窗口。"));
  EXPECT_TRUE(LogSays(program.Log(), L"软件已有最新版，是否需要升级？（无人应答，按“否”处理）"));
}

struct LanguageCase {
  const wchar_t* languageId;
  const wchar_t* file;
  std::wstring logged;
};

TEST(UnattendedRunTest, TheLogSpeaksTheInterfaceLanguage) {
  const LanguageCase cases[] = {
      {L"2052", L"Chinese.TXT", L"找不到要运行的脚本："},
      {L"1033", L"English.TXT", L"The script to run was not found: "},
      {L"1046", L"Brazil.TXT", L"O script a executar não foi encontrado: "},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(Utf8(test.file));
    TempFolder folder;
    ProgramFolderWithLanguage(folder, test.languageId, {test.file});
    PrepareProgramFolder(folder.path(), KorvaneProgram::Start::Seeded);
    ChildProcess korvane(folder.path() / "Korvane.exe",
                         L"/run " + Quoted(folder.path() / "missing") + L" /exit /quiet",
                         folder.path());
    ASSERT_TRUE(korvane.started());
    EXPECT_EQ(korvane.WaitForExit(kEndsByItself), std::optional<DWORD>(11));
    EXPECT_TRUE(LogSays(folder.path() / "Korvane.log", test.logged));
  }
}

// Two Korvanes of one folder would share its settings and hot keys: the
// second unattended run ends at once and leaves the first alone.
TEST(UnattendedRunTest, ASecondRunOfTheSameFolderEndsWithItsOwnCode) {
  KorvaneProgram first;
  ASSERT_TRUE(first.ready());
  TempFolder scripts;
  WriteScriptFolder(scripts.path(), {L"按键正常,,A,65,1,前台,【脚本说明】,0.2"});

  ChildProcess second(first.folder() / "Korvane.exe",
                      L"/run " + Quoted(scripts.path()) + L" /exit /quiet", first.folder());
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.WaitForExit(kEndsByItself), std::optional<DWORD>(13));
  EXPECT_TRUE(LogSays(first.folder() / "Korvane.log",
                      L"同一文件夹中的 Korvane 已在运行，本次运行没有开始。"));
  EXPECT_TRUE(IsWindow(first.window()));
  EXPECT_EQ(GetText(first.Control(IDC_RUN_BUTTON)), L"运行");
  EXPECT_TRUE(first.ScriptLines().empty());
}

}  // namespace
}  // namespace kv::test
