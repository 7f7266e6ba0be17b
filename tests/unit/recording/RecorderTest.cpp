// What a recording writes: every rule as a trace of timed input events and
// the lines it becomes (Chinese interface, foreground method unless stated).
// A trace is "ms:event" words: kdN/kuN key down/up of virtual key N;
// ld, lu, rd, ru, md, mu button down/up at @x;y (the last point when none);
// w a wheel step; m@x;y a pointer move. A trailing !own marks Korvane's own
// injected input, !k an event on Korvane's window, !t one on the target's
// program; a ~ marks a press the system had as released just before (so a
// press the recorder holds lost its release).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/recording/Recorder.h"
#include "core/script/LineVocabulary.h"

namespace kv {
namespace {

using ::testing::ElementsAreArray;

std::vector<RecordedEvent> ParseTrace(const std::string& trace) {
  std::vector<RecordedEvent> events;
  std::istringstream words(trace);
  std::string word;
  Point last;
  while (words >> word) {
    RecordedEvent e;
    const auto colon = word.find(':');
    e.time_us = std::stoll(word.substr(0, colon)) * 1000;
    std::string rest = word.substr(colon + 1);
    if (const auto tilde = rest.find('~'); tilde != std::string::npos) {
      e.system_down = false;
      rest.erase(tilde, 1);
    }
    if (const auto bang = rest.find('!'); bang != std::string::npos) {
      const std::string mark = rest.substr(bang + 1);
      e.own_input = mark == "own";
      e.place = mark == "k"   ? EventPlace::Korvane
                : mark == "t" ? EventPlace::TargetProgram
                              : EventPlace::OtherProgram;
      rest.resize(bang);
    }
    if (const auto at = rest.find('@'); at != std::string::npos) {
      const auto semicolon = rest.find(';', at);
      last = {std::stoi(rest.substr(at + 1, semicolon - at - 1)),
              std::stoi(rest.substr(semicolon + 1))};
      rest.resize(at);
    }
    e.point = last;
    const std::string op = rest.substr(0, 2);
    const std::map<std::string, std::pair<RecordedEventKind, RecordedButton>> buttons = {
        {"ld", {RecordedEventKind::ButtonDown, RecordedButton::Left}},
        {"lu", {RecordedEventKind::ButtonUp, RecordedButton::Left}},
        {"rd", {RecordedEventKind::ButtonDown, RecordedButton::Right}},
        {"ru", {RecordedEventKind::ButtonUp, RecordedButton::Right}},
        {"md", {RecordedEventKind::ButtonDown, RecordedButton::Middle}},
        {"mu", {RecordedEventKind::ButtonUp, RecordedButton::Middle}},
    };
    if (op == "kd" || op == "ku") {
      e.kind = op == "kd" ? RecordedEventKind::KeyDown : RecordedEventKind::KeyUp;
      e.key_code = std::stoi(rest.substr(2));
    } else if (buttons.contains(op)) {
      e.kind = buttons.at(op).first;
      e.button = buttons.at(op).second;
    } else if (rest == "w") {
      e.kind = RecordedEventKind::Wheel;
      e.wheel_delta = 120;
    } else if (rest == "m") {
      e.kind = RecordedEventKind::Move;
    } else {
      ADD_FAILURE() << "unknown trace word " << word;
    }
    events.push_back(e);
  }
  return events;
}

Text KeyName(int code) {
  static const std::map<int, Text> names = {{16, u"Shift"}, {17, u"Ctrl"}, {18, u"Alt"}, {65, u"A"},
                                            {66, u"B"},     {67, u"C"},    {82, u"R"},   {86, u"V"},
                                            {120, u"F9"},   {188, u","}};
  const auto found = names.find(code);
  return found == names.end() ? Text() : found->second;
}

RecordingResult Record(const std::string& trace, RecordingOptions options,
                       ScreenMapping screens = {}, std::optional<int> stop_key = std::nullopt) {
  if (options.send_type_text.empty()) options.send_type_text = u"前台";
  Recorder recorder(LineBuilder(ChineseLineVocabulary()), KeyName, std::move(screens), options, 0);
  for (const RecordedEvent& e : ParseTrace(trace)) recorder.Add(e);
  return recorder.Finish(stop_key);
}

std::vector<std::string> Utf8Lines(const RecordingResult& result) {
  std::vector<std::string> lines;
  for (const ScriptLine& line : result.lines) lines.push_back(ToUtf8(line));
  return lines;
}

struct TraceCase {
  const char* name;
  std::string trace;
  std::vector<std::string> lines;
  RecordingOptions options = {};
  int without_line_form = 0;
};

void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.name; }

RecordingOptions Moves(int tolerance) {
  RecordingOptions o;
  o.record_moves = true;
  o.move_tolerance = tolerance;
  return o;
}

RecordingOptions Background(Point origin) {
  RecordingOptions o;
  o.background = true;
  o.send_type_text = u"后台";
  o.target_client_origin = origin;
  return o;
}

RecordingOptions FixedDelay(int ms) {
  RecordingOptions o;
  o.fixed_delay_ms = ms;
  return o;
}

const TraceCase kTraces[] = {
    {"PressAndReleaseIsOneKeyLine",
     "100:kd65 180:ku65",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
    {"KeyHeldAcrossAnotherBecomesDownAndUp",
     "100:kd65 150:kd66 200:ku66 300:ku65",
     {"按键按下,,A,65,1,前台,【脚本说明】,0.1", "按键正常,,B,66,1,前台,【脚本说明】,0.05",
      "按键抬起,,A,65,1,前台,【脚本说明】,0.15"}},
    {"OverlappingKeysEachKeepTheirTimes",
     "100:kd65 150:kd66 200:ku65 260:ku66",
     {"按键按下,,A,65,1,前台,【脚本说明】,0.1", "按键按下,,B,66,1,前台,【脚本说明】,0.05",
      "按键抬起,,A,65,1,前台,【脚本说明】,0.05", "按键抬起,,B,66,1,前台,【脚本说明】,0.06"}},
    {"AutoRepeatOfAHeldKeyIsOneHold",
     "100:kd65 600:kd65 633:kd65 700:ku65",
     {"按键按下,,A,65,1,前台,【脚本说明】,0.1", "按键抬起,,A,65,1,前台,【脚本说明】,0.6"}},
    {"KeyWithoutUsableNameGetsItsCode",
     "100:kd188 150:ku188 200:kd90 250:ku90",
     {"按键正常,,VK188,188,1,前台,【脚本说明】,0.1", "按键正常,,VK90,90,1,前台,【脚本说明】,0.1"}},
    {"ClickAtItsPressPoint",
     "100:ld@10;20 150:lu@11;21 400:rd@30;40 450:ru",
     {"点击,鼠标左键单击,10,20,1,前台,【脚本说明】,0.1",
      "点击,鼠标右键单击,30,40,1,前台,【脚本说明】,0.3"}},
    {"TwoQuickClicksAreADoubleClick",
     "100:ld@10;20 150:lu 300:ld@11;20 350:lu 1000:rd@5;5 1050:ru 1200:rd 1250:ru",
     {"点击,鼠标左键双击,10,20,1,前台,【脚本说明】,0.1",
      "点击,鼠标右键双击,5,5,1,前台,【脚本说明】,0.9"}},
    {"SlowOrDistantSecondClickStaysTwoClicks",
     "100:ld@10;20 150:lu 700:ld 750:lu 800:ld@40;20 850:lu",
     {"点击,鼠标左键单击,10,20,1,前台,【脚本说明】,0.1",
      "点击,鼠标左键单击,10,20,1,前台,【脚本说明】,0.6",
      "点击,鼠标左键单击,40,20,1,前台,【脚本说明】,0.1"}},
    {"TripleClickIsADoubleThenASingle",
     "100:ld@10;20 150:lu 200:ld 250:lu 300:ld 350:lu",
     {"点击,鼠标左键双击,10,20,1,前台,【脚本说明】,0.1",
      "点击,鼠标左键单击,10,20,1,前台,【脚本说明】,0.2"}},
    {"LeftPressMovedAwayIsADrag",
     "100:ld@10;20 150:m@50;50 200:lu@300;400",
     {"点击,鼠标拖拽模拟,10,20,1,前台,300,400,【脚本说明】,0.1"}},
    {"RightDragIsDownAndUpWhereItBeganAndEnded",
     "100:rd@10;20 200:ru@300;400",
     {"点击,鼠标右键按下,10,20,1,前台,【脚本说明】,0.1",
      "点击,鼠标右键抬起,300,400,1,前台,【脚本说明】,0.1"}},
    {"ButtonHeldAcrossAKeyIsDownAndUp",
     "100:ld@10;10 150:kd65 160:ku65 200:lu@10;10",
     {"点击,鼠标左键按下,10,10,1,前台,【脚本说明】,0.1", "按键正常,,A,65,1,前台,【脚本说明】,0.05",
      "点击,鼠标左键抬起,10,10,1,前台,【脚本说明】,0.05"}},
    {"WheelAndMiddleButtonKeepTheirGap",
     "100:kd65 150:ku65 300:w 400:md@1;1 450:mu 700:kd66 750:ku66",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1", "按键正常,,B,66,1,前台,【脚本说明】,0.6"},
     {},
     2},
    {"OwnInjectedInputIsNotRecorded",
     "100:kd65!own 120:ku65!own 130:ld@1;1!own 140:lu!own 300:kd66 350:ku66",
     {"按键正常,,B,66,1,前台,【脚本说明】,0.3"}},
    {"KorvanesOwnWindowsAreNotRecorded",
     "100:kd65 150:ku65 400:ld@5;5!k 450:lu!k 500:kd66!k 510:ku66!k",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
    {"HeldAtStopAndReleasedAfterStartAreLeftOut",
     "50:ku120 60:ku17 100:kd65 120:ku65 300:kd17 310:kd120",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
    {"ButtonHeldAtStopIsLeftOut", "100:ld@3;3", {}},
    {"EventsInOneMillisecondGetTheSmallestDelay",
     "100:kd65 100:ku65 100:kd66 100:ku66",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1", "按键正常,,B,66,1,前台,【脚本说明】,0.001"}},
    {"MovesAreNotRecordedUnlessAskedFor",
     "100:m@1;1 200:m@50;50 300:ld@100;100 350:lu",
     {"点击,鼠标左键单击,100,100,1,前台,【脚本说明】,0.3"}},
    {"StraightTripBetweenClicksNeedsNoMoveLine",
     "100:ld@0;0 120:lu 200:m@10;10 210:m@20;20 220:m@31;30 230:m@40;40 300:ld@50;50 320:lu",
     {"点击,鼠标左键单击,0,0,1,前台,【脚本说明】,0.1",
      "点击,鼠标左键单击,50,50,1,前台,【脚本说明】,0.2"},
     Moves(4)},
    {"TripRoundACornerKeepsTheCornerAtItsTime",
     "100:ld@0;0 120:lu 200:m@50;1 210:m@100;0 220:m@101;50 300:ld@100;100 320:lu",
     {"点击,鼠标左键单击,0,0,1,前台,【脚本说明】,0.1",
      "点击,鼠标移动,100,0,1,前台,【脚本说明】,0.11",
      "点击,鼠标左键单击,100,100,1,前台,【脚本说明】,0.09"},
     Moves(4)},
    {"ToleranceDecidesWhichBendsCount",
     "100:ld@0;0 120:lu 200:m@50;10 300:ld@100;0 320:lu",
     {"点击,鼠标左键单击,0,0,1,前台,【脚本说明】,0.1",
      "点击,鼠标左键单击,100,0,1,前台,【脚本说明】,0.2"},
     Moves(12)},
    {"TripEndingWithoutAClickEndsWithAMove",
     "100:m@0;0 150:m@10;0 200:m@20;0 250:kd65 260:ku65",
     {"点击,鼠标移动,0,0,1,前台,【脚本说明】,0.1", "点击,鼠标移动,20,0,1,前台,【脚本说明】,0.1",
      "按键正常,,A,65,1,前台,【脚本说明】,0.05"},
     Moves(4)},
    {"BackgroundKeepsTheTargetsEventsRelativeToItsClientArea",
     "100:ld@210;120!t 150:lu!t 200:ld@5;5 250:lu 300:kd65 350:ku65 400:kd66!t 450:ku66!t",
     {"点击,鼠标左键单击,10,20,1,后台,【脚本说明】,0.1", "按键正常,,B,66,1,后台,【脚本说明】,0.3"},
     Background({200, 100})},
    {"FixedDelayReplacesEveryGap",
     "100:kd65 150:ku65 2000:kd66 2050:ku66",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.25", "按键正常,,B,66,1,前台,【脚本说明】,0.25"},
     FixedDelay(250)},
};

// A chord is written in the line's own form, the modifier in its field; a
// modifier that is more than the field of its keys keeps lines of its own,
// with the generic code every method knows (the hooks report left Ctrl 162,
// left Shift 160, right Alt 165).
const TraceCase kChords[] = {
    {"CtrlCIsOneLine",
     "100:kd162 150:kd67 180:ku67 250:ku162",
     {"按键正常,Ctrl,C,67,1,前台,【脚本说明】,0.15"}},
    {"OneCtrlOverTwoKeysIsTwoChords",
     "100:kd162 150:kd67 180:ku67 300:kd86 330:ku86 400:ku162",
     {"按键正常,Ctrl,C,67,1,前台,【脚本说明】,0.15",
      "按键正常,Ctrl,V,86,1,前台,【脚本说明】,0.15"}},
    {"RightAltIsAlt",
     "100:kd165 150:kd65 180:ku65 250:ku165",
     {"按键正常,Alt,A,65,1,前台,【脚本说明】,0.15"}},
    {"AModifierAloneIsItsGenericKey",
     "100:kd160 150:ku160",
     {"按键正常,,Shift,16,1,前台,【脚本说明】,0.1"}},
    {"TheInnerOfTwoModifiersIsTheField",
     "100:kd162 120:kd160 150:kd65 180:ku65 200:ku160 250:ku162",
     {"按键按下,,Ctrl,17,1,前台,【脚本说明】,0.1", "按键正常,Shift,A,65,1,前台,【脚本说明】,0.05",
      "按键抬起,,Ctrl,17,1,前台,【脚本说明】,0.1"}},
    {"CtrlOverAClickKeepsItsLines",
     "100:kd162 150:ld@5;5 170:lu 250:ku162",
     {"按键按下,,Ctrl,17,1,前台,【脚本说明】,0.1", "点击,鼠标左键单击,5,5,1,前台,【脚本说明】,0.05",
      "按键抬起,,Ctrl,17,1,前台,【脚本说明】,0.1"}},
    {"AKeyHeldInTheChordKeepsEveryLine",
     "100:kd162 150:kd67 600:ku67 700:ku162",
     {"按键按下,,Ctrl,17,1,前台,【脚本说明】,0.1", "按键按下,,C,67,1,前台,【脚本说明】,0.05",
      "按键抬起,,C,67,1,前台,【脚本说明】,0.45", "按键抬起,,Ctrl,17,1,前台,【脚本说明】,0.1"}},
};

// A press held kLongPressUs or longer is a hold: down and up lines.
const TraceCase kHolds[] = {
    {"JustUnderTheThresholdIsATap",
     "100:kd65 349:ku65",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
    {"AtTheThresholdIsAHold",
     "100:kd65 350:ku65",
     {"按键按下,,A,65,1,前台,【脚本说明】,0.1", "按键抬起,,A,65,1,前台,【脚本说明】,0.25"}},
    {"AModifierHeldAloneIsAHold",
     "100:kd161 1100:ku161",
     {"按键按下,,Shift,16,1,前台,【脚本说明】,0.1", "按键抬起,,Shift,16,1,前台,【脚本说明】,1"}},
};

// A release never seen (the secure desktop took it) ends the press where the
// next press of that key or button comes, which the system had as released;
// a release over Korvane or outside the target still ends its press.
const TraceCase kLostReleases[] = {
    {"NextPressOfTheKeyIsNew",
     "100:kd65 150:kd66 200:ku66 5000:kd65~ 5050:ku65",
     {"按键按下,,A,65,1,前台,【脚本说明】,0.1", "按键正常,,B,66,1,前台,【脚本说明】,0.05",
      "按键抬起,,A,65,1,前台,【脚本说明】,4.85", "按键正常,,A,65,1,前台,【脚本说明】,0.001"}},
    {"ARepeatTheSystemHoldsIsStillARepeat",
     "100:kd65 150:kd65 200:ku65",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
    {"NextPressOfTheButtonIsNew",
     "100:ld@5;5 150:kd65 170:ku65 3000:ld@9;9~ 3050:lu",
     {"点击,鼠标左键按下,5,5,1,前台,【脚本说明】,0.1", "按键正常,,A,65,1,前台,【脚本说明】,0.05",
      "点击,鼠标左键抬起,5,5,1,前台,【脚本说明】,2.85",
      "点击,鼠标左键单击,9,9,1,前台,【脚本说明】,0.001"}},
    {"ReleaseOverKorvaneEndsThePress",
     "100:ld@5;5 150:kd65 170:ku65 300:lu@7;7!k 400:kd66 450:ku66!k",
     {"点击,鼠标左键按下,5,5,1,前台,【脚本说明】,0.1", "按键正常,,A,65,1,前台,【脚本说明】,0.05",
      "点击,鼠标左键抬起,7,7,1,前台,【脚本说明】,0.15", "按键正常,,B,66,1,前台,【脚本说明】,0.1"}},
    {"DragEndingOutsideTheTarget",
     "100:ld@210;120!t 200:lu@400;400",
     {"点击,鼠标拖拽模拟,10,20,1,后台,200,300,【脚本说明】,0.1"},
     Background({200, 100})},
};

class RecorderTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(RecorderTrace, WritesTheLines) {
  const TraceCase& c = GetParam();
  const RecordingResult result = Record(c.trace, c.options);
  EXPECT_THAT(Utf8Lines(result), ElementsAreArray(c.lines)) << c.trace;
  EXPECT_EQ(result.without_line_form, c.without_line_form);
}

INSTANTIATE_TEST_SUITE_P(Traces, RecorderTrace, ::testing::ValuesIn(kTraces),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Chords, RecorderTrace, ::testing::ValuesIn(kChords),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Holds, RecorderTrace, ::testing::ValuesIn(kHolds),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(LostReleases, RecorderTrace, ::testing::ValuesIn(kLostReleases),
                         [](const auto& info) { return std::string(info.param.name); });

// A click on a second monitor left of the first, at 150 % while the system
// DPI is 100 %: the line holds the point the cursor must be set to in
// Korvane's own pixels, which the system places on the same physical pixel.
TEST(Recorder, WritesPointsInThePixelsReplayUses) {
  const ScreenMapping screens(
      {{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}}, {{-2880, 0, 0, 1620}, {-1920, 0, 0, 1080}}});
  const RecordingResult result =
      Record("100:ld@-1440;810 150:lu 300:ld@600;300 350:lu", {}, screens);
  EXPECT_THAT(Utf8Lines(result),
              ElementsAreArray({"点击,鼠标左键单击,-960,540,1,前台,【脚本说明】,0.1",
                                "点击,鼠标左键单击,600,300,1,前台,【脚本说明】,0.2"}));
}

// Lines written in English carry the English words, the same as the pages'.
TEST(Recorder, BuildsLinesInTheInterfaceLanguage) {
  TextLookup english([](std::string_view key) -> std::optional<Text> {
    if (key == "Keyheadstring_lang") return Text(u"Key");
    if (key == "KeyPressDownUp_lang") return Text(u"Press");
    if (key == "FootText_lang") return Text(u"[note]");
    return std::nullopt;
  });
  RecordingOptions options;
  options.send_type_text = u"Foreground";
  Recorder recorder(LineBuilder(LoadLineVocabulary(1, english)), KeyName, {}, options, 0);
  for (const RecordedEvent& e : ParseTrace("100:kd65 150:ku65")) recorder.Add(e);
  EXPECT_THAT(Utf8Lines(recorder.Finish()),
              ElementsAreArray({"KeyPress,,A,65,1,Foreground,[note],0.1"}));
}

struct StopCase {
  const char* name;
  std::string trace;
  std::vector<std::string> lines;
};

// Stopped by the hot key Ctrl+F11 (F11 = 122): its press, its release and
// Ctrl around it are the stop, whether or not their releases came in time.
const StopCase kStops[] = {
    {"WholeChordSeen",
     "100:kd65 150:ku65 300:kd17 310:kd122 315:ku122 320:ku17",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
    {"ReleasesNotYetSeen",
     "100:kd65 150:ku65 300:kd17 310:kd122",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
    {"TheKeyTypedEarlierStays",
     "100:kd122 120:ku122 300:kd17 310:kd122 315:ku122 320:ku17",
     {"按键正常,,F11,122,1,前台,【脚本说明】,0.1"}},
    {"AButtonHeldAcrossTheStopIsLeftOut", "100:ld@5;5 300:kd17 310:kd122 315:ku122 320:lu@5;5", {}},
    // Korvane in front: the hot key's press is no line, and the earlier F11
    // typed elsewhere is no part of the stop.
    {"HotKeyOnKorvaneKeepsAnEarlierPressOfItsKey",
     "100:kd122 120:ku122 300:kd65 330:ku65 500:kd162!k 520:kd122!k 530:ku122!k",
     {"按键正常,,F11,122,1,前台,【脚本说明】,0.1", "按键正常,,A,65,1,前台,【脚本说明】,0.2"}},
    {"ChordBeforeTheHotKeyKeepsItsModifier",
     "100:kd162 150:kd67 180:ku67 300:kd122 320:ku122 340:ku162",
     {"按键正常,Ctrl,C,67,1,前台,【脚本说明】,0.15"}},
    {"HeldHotKeyRepeatsDoNotMoveTheCut",
     "100:kd65 130:ku65 300:kd17 310:kd122 800:kd122 830:kd122",
     {"按键正常,,A,65,1,前台,【脚本说明】,0.1"}},
};

TEST(Recorder, AHotKeyStopLeavesOutItsOwnPress) {
  for (const StopCase& c : kStops) {
    RecordingOptions options;
    options.send_type_text = u"前台";
    Recorder recorder(
        LineBuilder(ChineseLineVocabulary()),
        [](int code) { return code == 122 ? Text(u"F11") : KeyName(code); }, {}, options, 0);
    for (const RecordedEvent& e : ParseTrace(c.trace)) recorder.Add(e);
    EXPECT_THAT(Utf8Lines(recorder.Finish(122)), ElementsAreArray(c.lines)) << c.name;
  }
}

TEST(Recorder, AStartTimeOfAnyClockCountsFromTheStart) {
  RecordingOptions options;
  options.send_type_text = u"前台";
  Recorder recorder(LineBuilder(ChineseLineVocabulary()), KeyName, {}, options, 5'000'000'000);
  for (RecordedEvent e : ParseTrace("1:kd65 2:ku65")) {
    e.time_us += 5'000'000'000 + 1'233'000;
    recorder.Add(e);
  }
  EXPECT_THAT(Utf8Lines(recorder.Finish()),
              ElementsAreArray({"按键正常,,A,65,1,前台,【脚本说明】,1.234"}));
}

}  // namespace
}  // namespace kv
