// KvTarget.exe is the witness of every later input test: it must record what
// it receives exactly and in order.
#include <gtest/gtest.h>

#include <algorithm>

#include "TargetProgram.h"

namespace kv::test {
namespace {

TEST(TargetRecorderTest, RecordsPostedMessagesWithTheirParametersInOrder) {
  TargetProgram target;
  ASSERT_TRUE(target.ready());
  PostMessageW(target.window(), WM_KEYDOWN, 0x41, 0x001E0001);
  PostMessageW(target.edit(), WM_CHAR, 0x4E2D, 0x00000001);
  PostMessageW(target.window(), WM_KEYUP, 0x41, static_cast<LPARAM>(0xC01E0001u));
  target.Sync();

  const auto lines = target.Lines();
  const auto at = [&](const char* line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  const auto down = at("main 0100 00000041 001e0001");
  const auto character = at("edit 0102 00004e2d 00000001");
  const auto up = at("main 0101 00000041 c01e0001");
  const auto end = static_cast<std::ptrdiff_t>(lines.size());
  ASSERT_LT(down, end);
  ASSERT_LT(character, end);
  ASSERT_LT(up, end);
  EXPECT_LT(down, character);
  EXPECT_LT(character, up);
  EXPECT_EQ(target.EditText(), L"中");
}

}  // namespace
}  // namespace kv::test
