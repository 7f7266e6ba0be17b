// KvTarget.exe is the witness of every later input test: it must record what
// it receives exactly and in order.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Driver.h"

namespace kv::e2e {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TargetRecorderTest, RecordsPostedMessagesWithTheirParametersInOrder) {
  TempFolder folder;
  const auto log = folder.path() / "target.log";
  ChildProcess target(BinFolder() / "KvTarget.exe", L"\"" + log.wstring() + L"\"", folder.path());
  ASSERT_TRUE(target.started());
  const HWND window = WaitForProcessWindow(target.id(), L"KvTarget", 10000);
  ASSERT_NE(window, nullptr);
  const HWND edit = FindWindowExW(window, nullptr, L"EDIT", nullptr);
  ASSERT_NE(edit, nullptr);

  PostMessageW(window, WM_KEYDOWN, 0x41, 0x001E0001);
  PostMessageW(edit, WM_CHAR, 0x4E2D, 0x00000001);
  PostMessageW(window, WM_KEYUP, 0x41, static_cast<LPARAM>(0xC01E0001u));
  ASSERT_TRUE(WaitUntil([&] { return ReadAll(log).find("main 0101") != std::string::npos; }, 5000));

  const std::string recorded = ReadAll(log);
  const auto down = recorded.find("main 0100 00000041 001e0001");
  const auto character = recorded.find("edit 0102 00004e2d 00000001");
  const auto up = recorded.find("main 0101 00000041 c01e0001");
  ASSERT_NE(down, std::string::npos) << recorded;
  ASSERT_NE(character, std::string::npos) << recorded;
  ASSERT_NE(up, std::string::npos) << recorded;
  EXPECT_LT(down, character);
  EXPECT_LT(character, up);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(target.WaitForExit(10000), std::optional<DWORD>(0));
}

}  // namespace
}  // namespace kv::e2e
