// Picking a send method: the text adder and the background capture item
// follow the background method, the driver must load, and the script's lines
// are rewritten only for a method that is really selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editing/SendTypeClick.h"
#include "editing/EditingFakes.h"

namespace kv {
namespace {

// Records each call as a short string in steps so a test can check their order, and keeps the
// capture tick so later queries see what was set.
class RecordingControls : public SendTypeControls {
 public:
  bool background_capture_ticked = false;
  bool auto_change = false;
  DriverLoadResult driver = DriverLoadResult::Loaded;
  std::vector<std::string> steps;

  void EnableTextAdder(bool enabled) override {
    steps.push_back(enabled ? "text adder on" : "text adder off");
  }
  bool BackgroundCaptureTicked() override { return background_capture_ticked; }
  void SetBackgroundCaptureItem(bool enabled, bool ticked) override {
    background_capture_ticked = ticked;
    steps.push_back(std::string("capture item ") + (enabled ? "on" : "off") +
                    (ticked ? " ticked" : ""));
  }
  void ShowStatus(TextView text) override { steps.push_back("status " + ToUtf8(text)); }
  // Returns whatever result the test configured in driver.
  DriverLoadResult LoadDriver() override {
    steps.push_back("load driver");
    return driver;
  }
  void ClearSendTypeSelection() override { steps.push_back("selection cleared"); }
  bool AutoChangScriptSendTypeTicked() override { return auto_change; }
  void RewriteScriptSendTypes(TextView caption) override {
    steps.push_back("rewrite " + ToUtf8(caption));
  }
};

struct SendTypeClickTest : ::testing::Test {
  RecordingControls controls;
  FakeMessageBoxes boxes;
  // Picks the method at index with its caption, passing an empty last argument.
  SendTypeClickResult Pick(std::size_t index, TextView caption) {
    return SendTypeClick(index, caption, controls, boxes, {});
  }
};

// Index 1 with the background caption enables the text adder and the capture item, shows the ready
// status and, with auto change ticked, rewrites the lines; no box appears.
TEST_F(SendTypeClickTest, BackgroundEnablesTheTextAdderAndTheCaptureItem) {
  controls.auto_change = true;
  const auto result = Pick(1, u"后台");
  EXPECT_TRUE(result.selected);
  EXPECT_EQ(result.current_send_type_text, u"后台");
  EXPECT_EQ(controls.steps, (std::vector<std::string>{"text adder on", "capture item on",
                                                      "status 已准备", "rewrite 后台"}));
  EXPECT_TRUE(boxes.Shown().empty());
}

// Leaving background with capture ticked shows one box, disables and unticks the capture item and
// disables the adder; nothing is rewritten because auto change is off.
TEST_F(SendTypeClickTest, LeavingBackgroundWithCaptureTickedSaysSoAndClearsIt) {
  controls.background_capture_ticked = true;
  Pick(0, u"前台");
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].caption, u"提示");
  EXPECT_EQ(boxes.Shown()[0].text,
            u"当前您正使用后台抓图功能，它只能用于后台模式发送方式。\r"
            u"因您改变模拟发送方式，将自动去除后台抓图的对勾，启用兼容抓图方式。");
  EXPECT_FALSE(controls.background_capture_ticked);
  EXPECT_EQ(controls.steps,
            (std::vector<std::string>{"capture item off", "text adder off", "status 已准备"}));
}

// A missing driver file ends with the selection cleared, preceded by a status that starts with the
// missing-file text (rfind at 0 tests the prefix); no box is shown and no rewrite happens.
TEST_F(SendTypeClickTest, AMissingDriverLeavesNothingSelectedAndRewritesNothing) {
  controls.auto_change = true;
  controls.driver = DriverLoadResult::FileMissing;
  const auto result = Pick(4, u"驱动");
  EXPECT_FALSE(result.selected);
  ASSERT_GE(controls.steps.size(), 2u);
  EXPECT_EQ(controls.steps.back(), "selection cleared");
  EXPECT_EQ(controls.steps[controls.steps.size() - 2].rfind("status 未找到驱动文件", 0), 0u);
  EXPECT_TRUE(boxes.Shown().empty());
}

// When the file is found but loading fails, the explanation is shown in a box naming dd32.dll.
TEST_F(SendTypeClickTest, ADriverTheSystemRefusesIsExplainedInABox) {
  controls.driver = DriverLoadResult::LoadFailed;
  EXPECT_FALSE(Pick(4, u"驱动").selected);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_NE(boxes.Shown()[0].text.find(u"dd32.dll"), Text::npos);
}

// A loaded driver adds no status step after loading and rewrites the lines with its caption.
TEST_F(SendTypeClickTest, ALoadedDriverKeepsTheStatusAndRewrites) {
  controls.auto_change = true;
  EXPECT_TRUE(Pick(4, u"驱动").selected);
  EXPECT_EQ(controls.steps, (std::vector<std::string>{"capture item off", "text adder off",
                                                      "load driver", "rewrite 驱动"}));
}

}  // namespace
}  // namespace kv
