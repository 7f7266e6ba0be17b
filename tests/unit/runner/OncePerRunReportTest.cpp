// The image search's reports during a run: each failure text reaches the
// window once per run, status texts always.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/runner/OncePerRunReport.h"

namespace kv {
namespace {

struct RecordingReport final : ImageSearchReport {
  std::vector<Text> shown;  // "box:" or "status:" and the text, in order
  void ShowMessage(TextView text) override { shown.push_back(u"box:" + Text(text)); }
  void ShowStatus(TextView text) override { shown.push_back(u"status:" + Text(text)); }
};

// One step: 'B' a box text, 'S' a status text, 'R' a new run.
struct ReportCase {
  const char* name;
  std::string steps;
  std::vector<Text> texts;  // the text of each 'B' and 'S' step, in order
  std::vector<Text> shown;
};

class OncePerRunReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(OncePerRunReportTest, ShowsEachFailureOncePerRun) {
  RecordingReport window;
  OncePerRunReport report(window);
  auto text = GetParam().texts.begin();
  for (char step : GetParam().steps) {
    if (step == 'R') report.NewRun();
    if (step == 'B') report.ShowMessage(*text++);
    if (step == 'S') report.ShowStatus(*text++);
  }
  EXPECT_EQ(window.shown, GetParam().shown);
}

const Text kBroken = u"导入文件出错：broken.bmp";
const Text kOther = u"导入文件出错：other.bmp";

INSTANTIATE_TEST_SUITE_P(
    Reports, OncePerRunReportTest,
    ::testing::Values(
        ReportCase{"RepeatedFailureOnce", "RBBB", {kBroken, kBroken, kBroken}, {u"box:" + kBroken}},
        ReportCase{"EachFailureOnce",
                   "RBBBB",
                   {kBroken, kOther, kBroken, kOther},
                   {u"box:" + kBroken, u"box:" + kOther}},
        ReportCase{"SaidAgainInTheNextRun",
                   "RBBRB",
                   {kBroken, kBroken, kBroken},
                   {u"box:" + kBroken, u"box:" + kBroken}},
        ReportCase{"StatusTextsAlwaysPass",
                   "RSSB",
                   {u"截图失败", u"截图失败", kBroken},
                   {u"status:截图失败", u"status:截图失败", u"box:" + kBroken}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
