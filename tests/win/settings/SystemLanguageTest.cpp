// The language the first start takes: under Wine it follows the locale the
// tests run in (scripts/wine-env.sh --zh gives Chinese and code page 936).
#include <windows.h>

#include <gtest/gtest.h>

#include "core/settings/InterfaceLanguage.h"
#include "win/settings/SystemLanguage.h"

namespace kv::win {
namespace {

TEST(SystemLanguageTest, IsChineseOnAChineseSystem) {
  // The Windows tier always runs in the Chinese locale; anywhere else this
  // test says so instead of passing unseen.
  ASSERT_EQ(GetACP(), 936u) << "run the Windows tier under scripts/wine-env.sh --zh";
  EXPECT_EQ(SystemLanguageId(), kChineseLanguageId);
}

}  // namespace
}  // namespace kv::win
