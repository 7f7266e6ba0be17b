// The record control's session against a recording window and hooks: what a
// start, the events and a stop do, as a trace of calls in order, and where
// the lines land in the list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/recording/HookWatch.h"
#include "core/recording/RecordingSession.h"
#include "core/recording/RecordingSettings.h"
#include "core/script/LineVocabulary.h"
#include "editing/EditingFakes.h"

namespace kv {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class Trace {
 public:
  void Add(std::string entry) { entries.push_back(std::move(entry)); }
  std::vector<std::string> entries;
};

class FakeView : public RecordingView {
 public:
  explicit FakeView(Trace& trace) : trace_(trace) {}
  void ShowRecording(bool recording, TextView caption) override {
    trace_.Add(std::string(recording ? "locked " : "unlocked ") + ToUtf8(caption));
  }
  void ShowStatus(TextView text) override { trace_.Add("status " + ToUtf8(text)); }
  void ShowMessage(TextView text) override { trace_.Add("message " + ToUtf8(text)); }

 private:
  Trace& trace_;
};

// Hooks that hand over what they still hold when stopped, as the real ones
// drain their queue.
class FakeInput : public RecordingInput {
 public:
  explicit FakeInput(Trace& trace) : trace_(trace) {}
  bool StartHooks() override {
    trace_.Add(refuse ? "hooks refused" : "hooks in");
    return !refuse;
  }
  std::size_t StopHooks() override {
    trace_.Add("hooks out");
    if (on_stop) on_stop();
    return dropped;
  }
  bool refuse = false;
  std::size_t dropped = 0;
  std::function<void()> on_stop;

 private:
  Trace& trace_;
};

RecordedEvent Key(RecordedEventKind kind, int code, std::int64_t ms) {
  RecordedEvent e;
  e.kind = kind;
  e.key_code = code;
  e.time_us = ms * 1000;
  return e;
}

struct Fixture {
  Trace trace;
  FakeView view{trace};
  FakeInput input{trace};
  RecordingSession session{LineBuilder(ChineseLineVocabulary()),
                           [](int code) { return code == 65 ? Text(u"A") : Text(u"B"); },
                           TextLookup(), view, input};
  RecordingRequest Request() {
    RecordingRequest r;
    r.send_type_text = u"前台";
    return r;
  }
};

TEST(RecordingSession, StartLocksAndSaysSoStopInsertsTheBlockBelowTheSelection) {
  Fixture f;
  ASSERT_TRUE(f.session.Start(f.Request()));
  f.session.Add(Key(RecordedEventKind::KeyDown, 65, 100));
  f.session.Add(Key(RecordedEventKind::KeyUp, 65, 150));
  // The last release reaches the session while the hooks are taken out.
  f.input.on_stop = [&] {
    f.session.Add(Key(RecordedEventKind::KeyDown, 66, 300));
    f.session.Add(Key(RecordedEventKind::KeyUp, 66, 320));
  };
  ScriptList list{{u"L0", u"L1", u"L2"}, 1, 0};
  EXPECT_EQ(f.session.Stop(&list), 2u);
  EXPECT_FALSE(f.session.Recording());
  EXPECT_THAT(
      f.trace.entries,
      ElementsAre("hooks in", "locked 停止录制",
                  "status 正在录制……再按“停止录制”或录制快捷键结束。",
                  "status 正在录制……已录制 1 行。再按“停止录制”或录制快捷键结束。", "hooks out",
                  "status 正在录制……已录制 2 行。再按“停止录制”或录制快捷键结束。", "unlocked 录制",
                  "status 已录制 2 行，插入在选中行下面。"));
  EXPECT_THAT(list.lines, ElementsAre(u"L0", u"L1", u"按键正常,,A,65,1,前台,【脚本说明】,0.1",
                                      u"按键正常,,B,66,1,前台,【脚本说明】,0.2", u"L2"));
  EXPECT_EQ(list.selected, 1u);
}

// Stopped during a run, the lines wait for the run's end: the running script
// keeps every line where it was.
TEST(RecordingSession, StopDuringARunHoldsTheLinesUntilTheRunEnds) {
  Fixture f;
  ASSERT_TRUE(f.session.Start(f.Request()));
  f.session.Add(Key(RecordedEventKind::KeyDown, 65, 100));
  f.session.Add(Key(RecordedEventKind::KeyUp, 65, 150));
  EXPECT_EQ(f.session.Stop(nullptr), 1u);
  EXPECT_TRUE(f.session.Holding());
  EXPECT_EQ(f.trace.entries.back(), "status 已录制 1 行，脚本停止运行后插入在选中行下面。");
  ScriptList list{{u"L0", u"L1"}, 0, 0};
  EXPECT_EQ(f.session.InsertHeld(list), 1u);
  EXPECT_THAT(list.lines, ElementsAre(u"L0", u"按键正常,,A,65,1,前台,【脚本说明】,0.1", u"L1"));
  EXPECT_FALSE(f.session.Holding());
  EXPECT_EQ(f.session.InsertHeld(list), 0u);
  EXPECT_EQ(list.lines.size(), 3u);
}

struct RefusalCase {
  const char* name;
  std::function<void(RecordingRequest&, FakeInput&)> change;
  std::string message;
};

const RefusalCase kRefusals[] = {
    {"NoSendMethod", [](RecordingRequest& r, FakeInput&) { r.send_type_text.reset(); },
     "message 未选择发送方式。"},
    {"BackgroundWithoutTarget",
     [](RecordingRequest& r, FakeInput&) {
       r.send_type_text = u"后台";
       r.background = true;
     },
     "message 后台方式录制前，请先拖动左下角图标选择目标窗口。"},
    {"HooksRefused", [](RecordingRequest&, FakeInput& input) { input.refuse = true; },
     "message 无法开始录制：系统拒绝了键盘和鼠标钩子。"},
    {"ConcurrentScript", [](RecordingRequest& r, FakeInput&) { r.concurrent = true; },
     "message 并发模式下每行从开始运行起按自己的延时触发，录下的先后无法保持。请先用“切换到顺序"
     "执行模式”再录制。"},
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// A refused start says why, locks nothing and leaves no recording behind.
TEST_P(Refusal, SaysWhyAndChangesNothing) {
  Fixture f;
  RecordingRequest request = f.Request();
  GetParam().change(request, f.input);
  EXPECT_FALSE(f.session.Start(request));
  EXPECT_FALSE(f.session.Recording());
  ASSERT_FALSE(f.trace.entries.empty());
  EXPECT_EQ(f.trace.entries.back(), GetParam().message);
  for (const std::string& entry : f.trace.entries) EXPECT_NE(entry.rfind("locked", 0), 0u) << entry;
  ScriptList list{{u"L0"}, 0, 0};
  EXPECT_EQ(f.session.Stop(&list), 0u);
  EXPECT_THAT(list.lines, ElementsAre(u"L0"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Refusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordingSession, FixedDelayComesFromTheDelayBoxAndUnwrittenEventsAreCounted) {
  Fixture f;
  RecordingRequest request = f.Request();
  request.settings.fixed_delay = true;
  request.delay_box_seconds = 0.5;
  ASSERT_TRUE(f.session.Start(request));
  f.session.Add(Key(RecordedEventKind::KeyDown, 65, 100));
  f.session.Add(Key(RecordedEventKind::KeyUp, 65, 150));
  RecordedEvent wheel;
  wheel.kind = RecordedEventKind::Wheel;
  f.session.Add(wheel);
  ScriptList list;
  f.session.Stop(&list);
  EXPECT_THAT(list.lines, ElementsAre(u"按键正常,,A,65,1,前台,【脚本说明】,0.5"));
  EXPECT_EQ(f.trace.entries.back(),
            "status 已录制 1 行，插入在选中行下面。 1 "
            "个滚轮或中键操作没有对应的脚本行，未写入（其时间已计入延时）。");
}

// The script holds 997 of a run's 1001 lines: a press is taken while its
// down and up lines would both fit, so the recording takes three taps, says
// it is full and writes no more; events after that change nothing.
TEST(RecordingSession, StopsWhereTheScriptWouldBeTooLongToRun) {
  Fixture f;
  RecordingRequest request = f.Request();
  request.line_limit = 1001;
  request.line_room = 4;
  ASSERT_TRUE(f.session.Start(request));
  for (int i = 0; i < 5; ++i) {
    f.session.Add(Key(RecordedEventKind::KeyDown, 65, 100 + i * 100));
    f.session.Add(Key(RecordedEventKind::KeyUp, 65, 150 + i * 100));
  }
  EXPECT_TRUE(f.session.Full());
  ScriptList list;
  EXPECT_EQ(f.session.Stop(&list), 3u);
  EXPECT_EQ(list.lines.size(), 3u);
  EXPECT_EQ(f.trace.entries.back(), "message 录制已停止：脚本最多运行 1001 行，已到上限。");
  EXPECT_FALSE(f.session.Full());
}

// The background method is told at the start what it cannot replay; events
// the hooks' full queue dropped are counted at the stop.
TEST(RecordingSession, SaysWhatTheMethodCannotReplayAndWhatWasDropped) {
  Fixture f;
  RecordingRequest request = f.Request();
  request.send_type_text = u"后台";
  request.background = true;
  request.target_client_origin = Point{0, 0};
  ASSERT_TRUE(f.session.Start(request));
  EXPECT_EQ(f.trace.entries.back(),
            "status 正在录制……再按“停止录制”或录制快捷键结束。 "
            "注意：后台方式回放不了Shift组合键，按住的键回放为一次按下。");
  f.input.dropped = 7;
  ScriptList list;
  f.session.Stop(&list);
  EXPECT_EQ(f.trace.entries.back(),
            "status 已录制 0 行，插入在选中行下面。 7 个输入事件来不及处理，已丢弃。");
}

// The system's last input against the hooks' last event, on a tick that
// wraps: only input well after what the hooks saw means they were removed.
TEST(HookWatch, HooksAreLostOnlyWhenTheSystemSawInputLongAfterThem) {
  struct Case {
    std::uint32_t last_input, last_hooked;
    bool lost;
  };
  const Case cases[] = {
      {5000, 5000, false},
      {5000 + kHookSilenceMs, 5000, false},
      {5001 + kHookSilenceMs, 5000, true},
      {4000, 9000, false},
      {100, 0xFFFFFF00u, false},
      {kHookSilenceMs + 300, 0xFFFFFF00u, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HooksLost(c.last_input, c.last_hooked), c.lost)
        << c.last_input << " " << c.last_hooked;
  }
}

// Put back, the hooks are named in the status bar for the rest of the
// recording; not put back, a message says the recording stops.
TEST(RecordingSession, SaysWhenTheHooksWerePutBackOrCouldNotBe) {
  Fixture f;
  ASSERT_TRUE(f.session.Start(f.Request()));
  f.session.HooksRestored(true);
  const std::string restored =
      "系统曾移除录制的键盘和鼠标钩子（电脑繁忙或从睡眠恢复），已重新安装；其间的操作没有录下。";
  EXPECT_EQ(f.trace.entries.back(),
            "status 正在录制……已录制 0 行。再按“停止录制”或录制快捷键结束。 " + restored);
  f.session.Add(Key(RecordedEventKind::KeyDown, 65, 100));
  EXPECT_EQ(f.trace.entries.back(),
            "status 正在录制……已录制 1 行。再按“停止录制”或录制快捷键结束。 " + restored);
  f.session.HooksRestored(false);
  EXPECT_EQ(f.trace.entries.back(),
            "message 系统移除了录制的键盘和鼠标钩子，且无法重新安装：录制已停止。");
}

TEST(RecordingSettings, ReadBackAsWrittenAndBadValuesReadAsDefaults) {
  FakeSettingsStore settings;
  EXPECT_EQ(LoadRecordingSettings(settings), RecordingSettings{});
  const RecordingSettings chosen{true, 16, true};
  SaveRecordingSettings(settings, chosen);
  EXPECT_EQ(*settings.Find(u"Record", u"MoveTolerance"), u"16");
  EXPECT_EQ(LoadRecordingSettings(settings), chosen);
  for (const char16_t* bad : {u"0", u"101", u"-3", u"8px", u"", u"99999999999999"}) {
    settings.Set(u"Record", u"MoveTolerance", bad);
    EXPECT_EQ(LoadRecordingSettings(settings).move_tolerance, 8) << ToUtf8(bad);
  }
}

}  // namespace
}  // namespace kv
