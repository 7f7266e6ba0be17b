#include <gtest/gtest.h>

#include <optional>

#include "ScriptTestSupport.h"
#include "core/base/Text.h"
#include "core/script/LineDelay.h"

namespace kv {
namespace {

struct DelayCase {
  const char* line;
  const char* delay_text;
  std::optional<double> delay;
};
// Readable test names in the listing (the line, not its bytes).
void PrintTo(const DelayCase& c, std::ostream* os) { *os << QuotedForName(c.line); }

class LineDelayCases : public ::testing::TestWithParam<DelayCase> {};

TEST_P(LineDelayCases, IsTheTextAfterTheLastSeparator) {
  const Text line = FromUtf8(GetParam().line);
  EXPECT_EQ(DelayText(line), FromUtf8(GetParam().delay_text));
  EXPECT_EQ(ParseDelay(line), GetParam().delay);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineDelayCases,
    ::testing::Values(DelayCase{"按键正常,Ctrl,A,65,1,后台,【脚本说明】,0.01", "0.01", 0.01},
                      DelayCase{"点击,鼠标拖拽模拟,10,20,1,前台,300,400,【脚本说明】,1", "1", 1.0},
                      // A comma in the note does not move the delay.
                      DelayCase{"声音,a.wav,0,0,1,,note, more,0.25", "0.25", 0.25},
                      // No separator: the whole line is the delay.
                      DelayCase{"2.5", "2.5", 2.5}, DelayCase{"", "", std::nullopt},
                      // Ending with a separator: the delay is empty, not the field before.
                      DelayCase{"a,b,0.5,", "", std::nullopt},
                      // Jump lines carry their target where the delay would be.
                      DelayCase{"▼跳转,[这里指向子过程名]", "[这里指向子过程名]", std::nullopt},
                      // Why numbers never use a decimal comma: it would split the delay.
                      DelayCase{"a,0,5", "5", 5.0}, DelayCase{"a,zero", "zero", std::nullopt},
                      DelayCase{"a, 0.5 ", " 0.5 ", 0.5}));

}  // namespace
}  // namespace kv
