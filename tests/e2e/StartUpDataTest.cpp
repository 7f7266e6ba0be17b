// The start-up data load against our data service on 127.0.0.1: the key
// list in the service's order, the run and import buttons held until the
// load, the service that cannot be reached, the service that accepts and
// then stalls or trickles (the load's deadline), closing during such a load,
// the address that answered remembered for the next start, and two hosts
// sharing one database.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "NativeDataServer.h"
#include "StandInService.h"
#include "core/wire/StringCipher.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

constexpr wchar_t kConnectionFailed[] =
    L"与服务器连接失败，请检查网络是否正常，或被杀毒软件或防火墙拦截。"
    L"可点击咨询向作者反馈，谢谢您的支持。";

std::string CipherKey() {
  std::ifstream shipped(BinFolder() / "Service.ini");
  std::string line;
  while (std::getline(shipped, line)) {
    if (line.rfind("CipherKey=", 0) == 0) return line.substr(10);
  }
  return {};
}

bool Enabled(const KorvaneProgram& korvane, int id) {
  return IsWindowEnabled(korvane.Control(id)) != FALSE;
}

TEST(StartUpDataTest, KeyListArrivesInTheServiceOrderAndAKeyLineCarriesTheChosenEntry) {
  KorvaneProgram korvane;
  ASSERT_TRUE(korvane.ready());
  const auto items = ComboItems(korvane.Control(IDC_KEY_LIST));
  ASSERT_GT(items.size(), 100u);
  EXPECT_EQ(items[0], L"");
  EXPECT_EQ(std::vector<std::wstring>(items.begin() + 1, items.begin() + 4),
            (std::vector<std::wstring>{L"A,65", L"B,66", L"C,67"}));
  EXPECT_TRUE(Enabled(korvane, IDC_RUN_BUTTON));
  EXPECT_TRUE(Enabled(korvane, IDC_IMPORT_BUTTON));
  EXPECT_EQ(WaitForMessageBox(korvane.processId(), 2500ms), std::nullopt)
      << "a loaded start shows no message";

  korvane.PickSendType(1);
  SelectComboItem(korvane.Control(IDC_KEY_LIST), 3);
  korvane.Click(IDC_KEY_ADD);
  ASSERT_TRUE(korvane.WaitForLineCount(1));
  EXPECT_NE(korvane.ScriptLines()[0].find(L"C,67"), std::wstring::npos)
      << Utf8(korvane.ScriptLines()[0]);
}

TEST(StartUpDataTest, ServiceDownSaysSoOnceAndRunAndImportWork) {
  TempFolder folder;
  const std::uint16_t nobody = FreeLoopbackPort();
  WriteServiceIni(folder.path(), "127.0.0.1", "127.0.0.1", nobody);
  KorvaneProgram korvane(folder.path(), KorvaneProgram::Start::Seeded,
                         KorvaneProgram::Wait::ForWindow);
  ASSERT_TRUE(korvane.ready());
  EXPECT_FALSE(Enabled(korvane, IDC_RUN_BUTTON)) << "run waits for the load";
  EXPECT_FALSE(Enabled(korvane, IDC_IMPORT_BUTTON)) << "import waits for the load";

  const auto box = korvane.Answer(IDOK, 15s);
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->caption, L"提示");
  EXPECT_EQ(box->text, kConnectionFailed);
  EXPECT_EQ(FindProcessWindow(korvane.processId(), L"TShowP"), nullptr)
      << "the progress window closed";
  ASSERT_TRUE(WaitUntil([&] { return Enabled(korvane, IDC_RUN_BUTTON); }));
  EXPECT_TRUE(Enabled(korvane, IDC_IMPORT_BUTTON));
  EXPECT_EQ(WaitForMessageBox(korvane.processId(), 1500ms), std::nullopt) << "said once";

  // A foreground line far in the future: the run starts and sends nothing.
  korvane.PickSendType(0);
  ASSERT_TRUE(korvane.TypeScript(L"按键正常,,A,65,1,前台,【脚本说明】,60"));
  ASSERT_TRUE(korvane.WaitForLineCount(1));
  korvane.Click(IDC_RUN_BUTTON);
  EXPECT_TRUE(WaitUntil([&] { return GetText(korvane.Control(IDC_RUN_BUTTON)) == L"停止"; }));
  korvane.Click(IDC_RUN_BUTTON);
}

// The load is abandoned at its deadline (15 s) as a failed connection: the
// text comes and Run and Import work, whatever the service does meanwhile.
TEST(StartUpDataTest, AStalledOrTricklingServiceGivesTheFailureTextAndRunAndImportInTime) {
  for (const auto kind : {StandInService::Kind::Silent, StandInService::Kind::Trickle}) {
    const char* name = kind == StandInService::Kind::Silent ? "silent" : "trickling";
    StandInService stalled(kind);
    TempFolder folder;
    WriteServiceIni(folder.path(), "127.0.0.1", "127.0.0.1", stalled.Port());
    KorvaneProgram korvane(folder.path(), KorvaneProgram::Start::Seeded,
                           KorvaneProgram::Wait::ForWindow);
    ASSERT_TRUE(korvane.ready()) << name;
    EXPECT_FALSE(Enabled(korvane, IDC_RUN_BUTTON)) << name;

    // The deadline, the after-load check's 1.2 s and slack for a loaded machine.
    const auto box = korvane.Answer(IDOK, 25s);
    ASSERT_TRUE(box.has_value()) << name << ": no failure text";
    EXPECT_EQ(box->text, kConnectionFailed) << name;
    ASSERT_TRUE(WaitUntil([&] { return Enabled(korvane, IDC_RUN_BUTTON); })) << name;
    EXPECT_TRUE(Enabled(korvane, IDC_IMPORT_BUTTON)) << name;
    EXPECT_EQ(FindProcessWindow(korvane.processId(), L"TShowP"), nullptr) << name;
    korvane.CloseAndAnswer(IDYES);
  }
}

// Closing while the load waits on a service that says nothing: the process
// has ended within 2 s of the confirmed question.
TEST(StartUpDataTest, ClosingDuringAStalledLoadEndsTheProgramAtOnce) {
  StandInService silent(StandInService::Kind::Silent);
  TempFolder folder;
  WriteServiceIni(folder.path(), "127.0.0.1", "127.0.0.1", silent.Port());
  KorvaneProgram korvane(folder.path(), KorvaneProgram::Start::Seeded,
                         KorvaneProgram::Wait::ForWindow);
  ASSERT_TRUE(korvane.ready());
  ASSERT_NE(FindProcessWindow(korvane.processId(), L"TShowP"), nullptr) << "the load runs";
  const auto question = korvane.CloseAndAnswer(IDYES);
  ASSERT_TRUE(question.has_value());
  EXPECT_TRUE(korvane.process().WaitForExit(2s).has_value()) << "still running 2 s later";
}

TEST(StartUpDataTest, TheSecondHostIsRememberedEncipheredAndServesTheNextStart) {
  NativeDataServer& service = NativeDataServer::Shared();
  ASSERT_TRUE(service.Running()) << service.Problem();
  TempFolder folder;
  // The first host is another loopback address on which nothing listens.
  WriteServiceIni(folder.path(), "127.0.0.2", "127.0.0.1", service.Port());
  {
    KorvaneProgram korvane(folder.path());
    ASSERT_TRUE(korvane.ready());
    EXPECT_GT(ComboItems(korvane.Control(IDC_KEY_LIST)).size(), 100u);
    EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"temp", L"name"),
              std::filesystem::path(EncryptHex("127.0.0.1", CipherKey())).wstring());
    korvane.CloseAndAnswer(IDYES);
  }
  WriteServiceIni(folder.path(), "127.0.0.2", "127.0.0.3", service.Port());
  KorvaneProgram again(folder.path());
  ASSERT_TRUE(again.ready());
  EXPECT_GT(ComboItems(again.Control(IDC_KEY_LIST)).size(), 100u) << "loaded through the cache";
  EXPECT_EQ(WaitForMessageBox(again.processId(), 2s), std::nullopt);
}

// Two hosts over one PostgreSQL database (a throwaway cluster), the second
// on 127.0.0.2 at the same port: a key row changed in the database after the
// first start; with the first host stopped, the next start loads the list,
// changed, from the second.
TEST(StartUpDataTest, AfterTheFirstOfTwoSharedHostsStopsTheSecondServesTheChangedList) {
  NativePgDatabase database;
  ASSERT_TRUE(database.Running()) << database.Problem();
  NativeDataServer first;
  NativeDataServer second;
  ASSERT_TRUE(first.Start(database.ServerOptions(first))) << first.Problem();
  std::vector<std::string> options = database.ServerOptions(second);
  options.insert(options.end(), {"--listen", "127.0.0.2:" + std::to_string(first.Port())});
  ASSERT_TRUE(second.Start(options)) << second.Problem();

  TempFolder folder;
  WriteServiceIni(folder.path(), "127.0.0.1", "127.0.0.2", first.Port());
  std::vector<std::wstring> keys;
  {
    KorvaneProgram korvane(folder.path());
    ASSERT_TRUE(korvane.ready());
    keys = ComboItems(korvane.Control(IDC_KEY_LIST));
    EXPECT_GT(keys.size(), 100u);
    EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"temp", L"name"),
              std::filesystem::path(EncryptHex("127.0.0.1", CipherKey())).wstring());
    korvane.CloseAndAnswer(IDYES);
  }
  ASSERT_GT(keys.size(), 1u);
  ASSERT_EQ(keys[1], L"A,65");
  ASSERT_TRUE(database.RunSql("update Keyboard set keyboardVal = $$Apple,65$$ where id = 1"));
  keys[1] = L"Apple,65";
  ASSERT_TRUE(first.Stop()) << first.Problem();
  KorvaneProgram again(folder.path());
  ASSERT_TRUE(again.ready());
  EXPECT_EQ(ComboItems(again.Control(IDC_KEY_LIST)), keys);
  EXPECT_EQ(IniValue(folder.path() / "HotKey.ini", L"temp", L"name"),
            std::filesystem::path(EncryptHex("127.0.0.2", CipherKey())).wstring());
}

}  // namespace
}  // namespace kv::test
