// Number formats after the program entry's locale fix: a library that
// switched the C runtime to the user's regional settings (here German, with
// a "," for the decimal point) no longer changes how numbers are written or
// read.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "win/base/FixedFormats.h"

namespace kv::win {
namespace {

std::string Printed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

TEST(FixedFormatsTest, NumbersKeepTheirPointAfterALibrarySwitchedTheLocale) {
  ASSERT_NE(std::setlocale(LC_ALL, "German_Germany.1252"), nullptr);
  ASSERT_EQ(Printed(1.5), "1,50");  // the fault being guarded against

  FixNumberFormats();
  EXPECT_EQ(Printed(1.5), "1.50");
  EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
  std::ostringstream stream;
  stream << 0.75;
  EXPECT_EQ(stream.str(), "0.75");
}

}  // namespace
}  // namespace kv::win
