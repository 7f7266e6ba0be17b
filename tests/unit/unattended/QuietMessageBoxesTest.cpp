// The quiet log: one line per box with its local time, questions answered
// as a box closed without a choice, and a log that cannot be written stops
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/unattended/QuietMessageBoxes.h"

namespace kv {
namespace {

struct RecordingLog final : LogFile {
  std::string written;
  bool fails = false;
  LocalTime now{2026, 12, 14, 8, 5, 9};

  LocalTime Now() override { return now; }
  bool Append(std::string_view bytes) override {
    if (fails) return false;
    written += bytes;
    return true;
  }
};

TEST(QuietMessageBoxesTest, EachBoxIsOneTimedLineAndQuestionsGetTheClosingAnswer) {
  RecordingLog log;
  const TextLookup chinese;
  QuietMessageBoxes boxes(log, chinese);
  boxes.ShowInformation(u"提示", u"还没添加任何脚本");
  EXPECT_EQ(boxes.AskYesNo(u"提示", u"真的要退出吗？", DefaultButton::First), MessageBoxAnswer::No);
  EXPECT_EQ(boxes.AskYesNoCancel(u"提示", u"保存?", DefaultButton::First),
            MessageBoxAnswer::Cancel);
  EXPECT_EQ(log.written,
            "2026-12-14 08:05:09  还没添加任何脚本\r\n"
            "2026-12-14 08:05:09  真的要退出吗？（无人应答，按“否”处理）\r\n"
            "2026-12-14 08:05:09  保存?（无人应答，按“取消”处理）\r\n");
}

TEST(QuietMessageBoxesTest, LineBreaksInsideATextKeepItOneLine) {
  const struct {
    Text text;
    std::string line;
  } cases[] = {
      {u"a\r\nb", "a  b"},
      {u"a\nb\rc", "a b c"},
      {u"a\u2028b", "a b"},
      {u"", ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(QuietLogLine({2026, 1, 2, 3, 4, 5}, test.text),
              "2026-01-02 03:04:05  " + test.line + "\r\n");
  }
}

// The window makes the boxes before it chooses the interface language: the
// boxes speak the language chosen after them.
TEST(QuietMessageBoxesTest, TheAnswerNoteIsTranslatedInTheLanguageChosenLater) {
  RecordingLog log;
  TextLookup lookup;
  QuietMessageBoxes boxes(log, lookup);
  lookup = [](std::string_view key) -> std::optional<Text> {
    if (key == "QuietAnsweredNo_lang") return u" (nobody answered: No)";
    return std::nullopt;
  };
  boxes.AskYesNo(u"Note", u"Quit?", DefaultButton::Second);
  EXPECT_EQ(log.written, "2026-12-14 08:05:09  Quit? (nobody answered: No)\r\n");
}

TEST(QuietMessageBoxesTest, AnUnwritableLogStopsNothing) {
  RecordingLog log;
  log.fails = true;
  const TextLookup chinese;
  QuietMessageBoxes boxes(log, chinese);
  boxes.ShowInformation(u"提示", u"text");
  EXPECT_EQ(boxes.AskYesNo(u"提示", u"q", DefaultButton::First), MessageBoxAnswer::No);
  log.fails = false;
  boxes.ShowInformation(u"提示", u"later");
  EXPECT_EQ(log.written, "2026-12-14 08:05:09  later\r\n");
}

}  // namespace
}  // namespace kv
