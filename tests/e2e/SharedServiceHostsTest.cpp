// Two of our service hosts over one PostgreSQL database (a throwaway
// cluster), the first on 127.0.0.1, the second on 127.0.0.2 at the same
// port: Korvane loads its key list from the first; a key row is changed in
// the database; once the first is stopped, the next start loads the list
// from the second, with that change.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "KorvaneProgram.h"
#include "NativeDataServer.h"
#include "remote/StringCipher.h"
#include "ui/resource.h"

namespace kv::e2e {
namespace {

std::string CipherKey() {
  std::ifstream shipped(BinFolder() / "Service.ini");
  std::string line;
  while (std::getline(shipped, line)) {
    if (line.rfind("CipherKey=", 0) == 0) return line.substr(10);
  }
  return {};
}

std::wstring RememberedAddress(const std::string& address) {
  return std::filesystem::path(EncryptHex(address, CipherKey())).wstring();
}

TEST(SharedServiceHostsTest, WithTheFirstHostStoppedTheSecondServesTheSameChangedKeyList) {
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
              RememberedAddress("127.0.0.1"));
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
            RememberedAddress("127.0.0.2"));
}

}  // namespace
}  // namespace kv::e2e
