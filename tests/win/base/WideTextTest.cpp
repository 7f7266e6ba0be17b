// The conversions between the core's text and Win32 wide strings.
#include <gtest/gtest.h>

#include "win/base/WideText.h"

namespace kv::win {
namespace {

TEST(WideTextTest, RoundTripsUtf16UnitsUnchanged) {
  const Text text = u"按键正常,Ctrl,\U0001F600";
  EXPECT_EQ(FromWide(ToWide(text)), text);
  EXPECT_EQ(ToWide(text).size(), text.size());
}

}  // namespace
}  // namespace kv::win
