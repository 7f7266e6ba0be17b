// The software update against our data service on 127.0.0.1: a newer
// version opens the update window with its log; its start button downloads
// the offered files into the program folder, writes "up.cfg" and starts the
// updater (a stand-in that records its command line); closing the window of a
// forced update sends the user to the download address and ends the program.
// A download whose connection is cut part-way says so and starts nothing; a
// window left open past the service's idle limit still downloads, the
// connection kept alive meanwhile.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "NativeDataServer.h"
#include "StandInService.h"
#include "win/ui/UpdateInfoResource.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A program folder that the service named in its "Service.ini" serves.
void PointAt(const NativeDataServer& service, const std::filesystem::path& programFolder) {
  WriteServiceIni(programFolder, "127.0.0.1", "127.0.0.1", service.Port());
}

TEST(UpdateTest, TheStartButtonDownloadsTheFilesListsThemAndStartsTheUpdater) {
  NativeDataServer service;
  const auto updates = service.WindowsPath("updates");
  WriteFile(updates / "readme.txt", "new readme");
  WriteFile(updates / "data" / "keys.txt", "new keys");
  WriteFile(updates / "update-manifest.txt",
            "Number=7\nText=Korvane\nFile=readme.txt\nFile=data\\keys.txt\n");
  ASSERT_TRUE(service.Start({"--set-update", "2012.935", "--update-log", "修正了找图",
                             "--updates-dir", service.LinuxPath("updates")}))
      << service.Problem();
  TempFolder program;
  PointAt(service, program.path());
  std::filesystem::copy_file(BinFolder() / "KvUpdater.exe", program.path() / "up.exe");

  KorvaneProgram korvane(program.path(), KorvaneProgram::Start::Seeded,
                         KorvaneProgram::Wait::ForWindow);
  ASSERT_TRUE(korvane.ready());
  const HWND window = WaitForProcessWindow(korvane.processId(), L"TDispUpdateInfo", 15s);
  ASSERT_NE(window, nullptr) << "no update window";
  EXPECT_EQ(GetText(FindControl(window, IDC_UPDATE_LOG)), L"修正了找图");
  ClickButton(FindControl(window, IDC_UPDATE_START));
  ASSERT_TRUE(WaitGone(window, 15s));

  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(program.path() / "up-started.txt"); },
                        10s));
  const std::string started = FileBytes(program.path() / "up-started.txt");
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(started.data()),
                         started.size() / sizeof(wchar_t)),
            L"up.exe  Korvane.exe");
  EXPECT_EQ(FileBytes(program.path() / "readme.txt"), "new readme");
  EXPECT_EQ(FileBytes(program.path() / "data" / "keys.txt"), "new keys");
  const std::string folder = program.path().string() + "\\";
  EXPECT_EQ(Lines(FileBytes(program.path() / "up.cfg")),
            (std::vector<std::string>{"7", "Korvane", "2", folder + "readme.txt",
                                      folder + "data\\keys.txt"}));
}

// Two files offered; the updater stand-in beside the program.
void OfferTwoFiles(NativeDataServer& service, const std::vector<std::string>& options = {}) {
  const auto updates = service.WindowsPath("updates");
  WriteFile(updates / "readme.txt", "new readme");
  WriteFile(updates / "keys.txt", "new keys");
  WriteFile(updates / "update-manifest.txt",
            "Number=7\nText=Korvane\nFile=readme.txt\nFile=keys.txt\n");
  std::vector<std::string> all = {"--set-update", "2012.935", "--updates-dir",
                                  service.LinuxPath("updates")};
  all.insert(all.end(), options.begin(), options.end());
  ASSERT_TRUE(service.Start(all)) << service.Problem();
}

// Korvane in `program`, with the updater stand-in, served through `relay`.
std::unique_ptr<KorvaneProgram> StartedThrough(const StandInService& relay,
                                               const TempFolder& program) {
  WriteServiceIni(program.path(), "127.0.0.1", "127.0.0.1", relay.Port());
  std::filesystem::copy_file(BinFolder() / "KvUpdater.exe", program.path() / "up.exe");
  return std::make_unique<KorvaneProgram>(program.path(), KorvaneProgram::Start::Seeded,
                                          KorvaneProgram::Wait::ForWindow);
}

TEST(UpdateTest, ADownloadCutAfterTheFirstFileSaysSoLeavesNoListAndStartsNothing) {
  NativeDataServer service;
  ASSERT_NO_FATAL_FAILURE(OfferTwoFiles(service));
  StandInService relay(StandInService::Kind::Relay, service.Port());
  relay.CutAtSecondUpdateFile();
  TempFolder program;
  const auto korvane = StartedThrough(relay, program);
  ASSERT_TRUE(korvane->ready());
  const HWND window = WaitForProcessWindow(korvane->processId(), L"TDispUpdateInfo", 15s);
  ASSERT_NE(window, nullptr) << "no update window";
  ClickButton(FindControl(window, IDC_UPDATE_START));

  const auto failed = korvane->Answer(IDOK, 15s);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->text.rfind(L"升级文件“keys.txt”下载失败：", 0), 0u) << Utf8(failed->text);
  EXPECT_NE(failed->text.find(L"未启动升级"), std::wstring::npos) << Utf8(failed->text);
  ASSERT_TRUE(WaitGone(window, 10s));
  // The question of an update that did not start comes last: by then an
  // updater would have been started and "up.cfg" written.
  const auto question = korvane->Answer(IDNO, 10s);
  ASSERT_TRUE(question.has_value());
  EXPECT_EQ(question->text, L"软件已有最新版，是否需要升级？");
  EXPECT_EQ(relay.UpdateFileRequests(), 2);
  EXPECT_EQ(FileBytes(program.path() / "readme.txt"), "new readme") << "the first file came";
  EXPECT_FALSE(std::filesystem::exists(program.path() / "up.cfg"));
  EXPECT_FALSE(std::filesystem::exists(program.path() / "up-started.txt"));
}

// The service closes a connection idle for 4 s; the window stays open until
// the client has sent three keep-alives (3 s apart, so over 6 s after the
// load) before its button is pressed.
TEST(UpdateTest, AnUpdateStartedAfterTheIdleLimitStillDownloads) {
  NativeDataServer service;
  ASSERT_NO_FATAL_FAILURE(OfferTwoFiles(service, {"--idle-seconds", "4"}));
  StandInService relay(StandInService::Kind::Relay, service.Port());
  TempFolder program;
  const auto korvane = StartedThrough(relay, program);
  ASSERT_TRUE(korvane->ready());
  const HWND window = WaitForProcessWindow(korvane->processId(), L"TDispUpdateInfo", 15s);
  ASSERT_NE(window, nullptr) << "no update window";
  ASSERT_TRUE(WaitUntil([&] { return relay.KeepAlives() >= 3; }, 20s))
      << "keep-alives seen: " << relay.KeepAlives();

  ClickButton(FindControl(window, IDC_UPDATE_START));
  ASSERT_TRUE(WaitGone(window, 15s));
  ASSERT_TRUE(
      WaitUntil([&] { return std::filesystem::exists(program.path() / "up-started.txt"); }, 10s));
  EXPECT_EQ(FileBytes(program.path() / "keys.txt"), "new keys");
  EXPECT_EQ(Lines(FileBytes(program.path() / "up.cfg")).size(), 5u);
}

TEST(UpdateTest, AForcedUpdateClosedWithoutUpdatingSaysSoAndEndsTheProgram) {
  NativeDataServer service;
  ASSERT_TRUE(service.Start({"--set-update", "2012.935", "--update-forced", "--download-url",
                             "http://127.0.0.1:1/korvane"}))
      << service.Problem();
  TempFolder program;
  PointAt(service, program.path());
  KorvaneProgram korvane(program.path(), KorvaneProgram::Start::Seeded,
                         KorvaneProgram::Wait::ForWindow);
  ASSERT_TRUE(korvane.ready());
  const HWND window = WaitForProcessWindow(korvane.processId(), L"TDispUpdateInfo", 15s);
  ASSERT_NE(window, nullptr) << "no update window";
  PostMessageW(window, WM_CLOSE, 0, 0);

  const auto forced = korvane.Answer(IDOK, 10s);
  ASSERT_TRUE(forced.has_value());
  EXPECT_EQ(forced->text,
            L"软件已有最新版，请升级后才能正常使用，确定后将自动转到指定下载地址，请手动下载。");
  EXPECT_EQ(korvane.process().WaitForExit(10s), std::optional<DWORD>(0));
}

TEST(UpdateTest, TheProgramsOwnVersionOffersNothing) {
  NativeDataServer service;
  ASSERT_TRUE(service.Start({"--set-update", "2012.934"})) << service.Problem();
  TempFolder program;
  PointAt(service, program.path());
  KorvaneProgram korvane(program.path());
  ASSERT_TRUE(korvane.ready());
  EXPECT_TRUE(IsWindowEnabled(korvane.Control(IDC_RUN_BUTTON)));
  EXPECT_EQ(WaitForProcessWindow(korvane.processId(), L"TDispUpdateInfo", 2500ms), nullptr);
}

}  // namespace
}  // namespace kv::test
