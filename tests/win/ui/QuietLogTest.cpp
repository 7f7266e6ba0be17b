// The quiet log on the real file system, and failures caught at a window's
// edge written to it instead of a box.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "Driver.h"
#include "win/base/ExceptionBarrier.h"
#include "win/hooks/MouseHook.h"
#include "win/ui/ProgramFailureWords.h"
#include "win/ui/QuietLog.h"

namespace kv::win {
namespace {

TEST(QuietLogTest, ANewLogStartsWithTheMarkAndLinesAreAppended) {
  test::TempFolder folder;
  const auto path = folder.path() / "Korvane.log";
  Win32LogFile log(path.wstring());
  ASSERT_TRUE(log.Append("first\r\n"));
  // Another program holding the file open for reading does not stop a line.
  const KernelHandle reader(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(reader);
  ASSERT_TRUE(Win32LogFile(path.wstring()).Append("second\r\n"));
  EXPECT_EQ(test::FileBytes(path),
            "\xEF\xBB\xBF"
            "first\r\nsecond\r\n");
  const LocalTime now = log.Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
}

TEST(QuietLogTest, ALogThatCannotBeWrittenSaysSoAndNothingElse) {
  test::TempFolder folder;
  Win32LogFile log((folder.path() / "no such folder" / "Korvane.log").wstring());
  EXPECT_FALSE(log.Append("line\r\n"));
}

// With a diversion that takes the failure no box comes up (the test would
// hang on one), whether the program has named its wording yet or not.
TEST(QuietLogTest, ADivertedFailureShowsNoBox) {
  const TextLookup lookup;
  for (const bool worded : {false, true}) {
    std::optional<FailureWordingScope> wording;
    if (worded) {
      wording.emplace(
          [&](const std::exception_ptr& failure) { return ProgramFailureWords(failure, lookup); });
    }
    Text diverted;
    int result = 0;
    {
      const FailureDiversionScope diversion([&](TextView text) {
        diverted = Text(text);
        return true;
      });
      result = Guarded(nullptr, 7, []() -> int { throw std::runtime_error("broken"); });
    }
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(diverted.empty());
  }
}

// The hook library's error box is no failure, but an unattended run must not
// wait on it either: the same diversion takes it (the test would hang on a box).
TEST(QuietLogTest, ADivertedHookErrorShowsNoBox) {
  Text diverted;
  const FailureDiversionScope diversion([&](TextView text) {
    diverted = Text(text);
    return true;
  });
  HookErrorBoxOver(nullptr)(u"caption", u"the hook library is missing");
  EXPECT_EQ(diverted, u"the hook library is missing");
}

}  // namespace
}  // namespace kv::win
