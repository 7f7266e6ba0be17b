// Who words a failure caught at a window's edge: the newest wording scope,
// the one before it once it ends, and plain Chinese without any.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "win/base/ExceptionBarrier.h"

namespace kv::win {
namespace {

FailureWording Saying(Text caption) {
  return [caption](const std::exception_ptr& failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      return FailureWords{FromUtf8(error.what()), caption};
    }
  };
}

std::exception_ptr Failure() { return std::make_exception_ptr(std::runtime_error("disk full")); }

TEST(ExceptionBarrierTest, TheNewestScopeWordsAndHandsBackWhenItEnds) {
  const FailureWords plain{u"内存不足，操作未完成。", u"提示"};
  EXPECT_EQ(WordFailure(Failure()).caption, plain.caption) << "no scope yet";
  EXPECT_EQ(WordFailure(Failure()).text, plain.text) << "no scope yet";
  {
    const FailureWordingScope program(Saying(u"提示"));
    EXPECT_EQ(WordFailure(Failure()).text, u"disk full");
    EXPECT_EQ(WordFailure(Failure()).caption, u"提示");
    {
      const FailureWordingScope window(Saying(u"Prompt"));
      EXPECT_EQ(WordFailure(Failure()).caption, u"Prompt") << "the window's language";
    }
    EXPECT_EQ(WordFailure(Failure()).caption, u"提示") << "back to the program's";
  }
  EXPECT_EQ(WordFailure(Failure()).text, plain.text) << "every scope has ended";
}

// A wording that fails itself gives empty words, which the box says plainly.
TEST(ExceptionBarrierTest, AWordingThatFailsGivesEmptyWords) {
  const FailureWordingScope failing(
      [](const std::exception_ptr&) -> FailureWords { throw std::bad_alloc(); });
  EXPECT_TRUE(WordFailure(Failure()).text.empty());
}

}  // namespace
}  // namespace kv::win
