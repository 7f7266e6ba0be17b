// The hot key setting of the main window: what opening the editor, editing,
// saving and the restore box do to the controls, the hot key managers and
// "HotKey.ini", as a trace of the calls each step makes.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/hooks/HotKeySettingEditor.h"
#include "editing/EditingFakes.h"

namespace kv {
namespace {

std::string Narrow(TextView text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += "\\u" + std::to_string(static_cast<unsigned>(c));
    }
  }
  return out;
}

Text Wide(const std::string& text) { return Text(text.begin(), text.end()); }

// The managers: combinations in `held` belong to another program.
class RecordingRegistrar : public HotKeyRegistrar {
 public:
  RecordingRegistrar(std::vector<std::string>& trace) : trace_(trace) {}
  bool Replace(HotKeyTarget target, HotKeyValue value) override {
    const bool granted = held.count(value) == 0;
    const char* name = target == HotKeyTarget::Run       ? "run"
                       : target == HotKeyTarget::Capture ? "capture"
                                                         : "record";
    trace_.push_back(std::string(name) + "=" + std::to_string(value) + (granted ? "" : " refused"));
    return granted;
  }
  Text Caption(HotKeyValue value) override { return Wide("K" + std::to_string(value)); }
  std::set<HotKeyValue> held;

 private:
  std::vector<std::string>& trace_;
};

class RecordingView : public HotKeyEditorView {
 public:
  RecordingView(std::vector<std::string>& trace) : trace_(trace) {}
  void SetButtonCaption(TextView caption) override {
    trace_.push_back(caption == u"保存" ? "caption save" : "caption hotkey");
  }
  void LoadHotKey(HotKeyValue value) override { trace_.push_back("load " + std::to_string(value)); }
  void TickRestoreBox(bool ticked) override { trace_.push_back(ticked ? "tick" : "untick"); }
  void ShowEditor(bool hot_key, bool restore_box) override {
    trace_.push_back(std::string("editor ") + (hot_key ? "shown" : "hidden") +
                     (restore_box ? " with box" : ""));
  }
  void ShowMessage(TextView text) override { trace_.push_back("message " + Narrow(text)); }
  void ShowStatus(TextView text) override { trace_.push_back("status " + Narrow(text)); }

 private:
  std::vector<std::string>& trace_;
};

const std::string kTaken2 =
    "K2\\u28909\\u38190\\u24050\\u34987\\u21344\\u29992\\u65292\\u35831"
    "\\u20462\\u25913\\u12290";  // K2热键已被占用，请修改。
const std::string kNotSet = "\\u27809\\u26377\\u35774\\u32622\\u28909\\u38190";  // 没有设置热键
const std::string kReady2 =
    "\\u24050\\u20934\\u22791,\\u28909\\u38190:K2(\\u36816\\u34892/"
    "\\u20572\\u27490)";  // 已准备,热键:K2(运行/停止)

struct EditorCase {
  const char* name;
  std::function<void(HotKeySettingEditor&)> steps;
  std::vector<std::string> trace;  // after the settings were seeded
  const char* key_after;           // "key" in "HotKey.ini"; null: unchanged "1"
  const char* capture_after = nullptr;
  const char* record_after = nullptr;  // "RecordHotkey"; null: never written
};

void SaveAfterOpening(HotKeySettingEditor& editor, HotKeyTarget target, HotKeyValue value) {
  editor.Edit(target);
  editor.HotKeyEdited();
  editor.Save(value);
}

const EditorCase kCases[] = {
    {"OpeningTheRunEditorLoadsKeyAndIsDisp",
     [](HotKeySettingEditor& e) { e.Edit(HotKeyTarget::Run); },
     {"tick", "load 1", "caption save", "editor shown with box"},
     nullptr},
    {"OpeningTheCaptureEditorHidesTheBox",
     [](HotKeySettingEditor& e) { e.Edit(HotKeyTarget::Capture); },
     {"load 5", "caption save", "editor shown"},
     nullptr},
    {"SavingWhileClosedDoesNothing", [](HotKeySettingEditor& e) { e.Save(2); }, {}, nullptr},
    {"SavingNothingKeepsTheEditorOpen",
     [](HotKeySettingEditor& e) { SaveAfterOpening(e, HotKeyTarget::Run, 0); },
     {"tick", "load 1", "caption save", "editor shown with box", "editor shown with box",
      "message " + kNotSet},
     nullptr},
    {"SavedRunHotKeyIsStoredAndShownReady",
     [](HotKeySettingEditor& e) { SaveAfterOpening(e, HotKeyTarget::Run, 2); },
     {"tick", "load 1", "caption save", "editor shown with box", "run=2", "status " + kReady2,
      "caption hotkey", "editor hidden"},
     "2"},
    {"SavedCaptureHotKeyIsStoredWithoutStatus",
     [](HotKeySettingEditor& e) { SaveAfterOpening(e, HotKeyTarget::Capture, 2); },
     {"load 5", "caption save", "editor shown", "capture=2", "caption hotkey", "editor hidden"},
     nullptr,
     "2"},
    // 3 is held elsewhere: refused, nothing stored, the stored key registered
    // again, the editor open for another try.
    {"HeldRunHotKeyIsRefusedAndTheStoredOneComesBack",
     [](HotKeySettingEditor& e) { SaveAfterOpening(e, HotKeyTarget::Run, 3); },
     {"tick", "load 1", "caption save", "editor shown with box", "run=3 refused", "run=1",
      "message K3" + kTaken2.substr(2)},
     nullptr},
    {"RefusedThenAnotherSaves",
     [](HotKeySettingEditor& e) {
       SaveAfterOpening(e, HotKeyTarget::Capture, 3);
       e.Save(2);
     },
     {"load 5", "caption save", "editor shown", "capture=3 refused", "capture=5",
      "message K3" + kTaken2.substr(2), "capture=2", "caption hotkey", "editor hidden"},
     nullptr,
     "2"},
    // The record hot key has a key of its own, 0 (none) until one is saved.
    {"OpeningTheRecordEditorLoadsNoneAndHidesTheBox",
     [](HotKeySettingEditor& e) { e.Edit(HotKeyTarget::Record); },
     {"load 0", "caption save", "editor shown"},
     nullptr},
    {"SavedRecordHotKeyIsStoredUnderItsOwnKey",
     [](HotKeySettingEditor& e) { SaveAfterOpening(e, HotKeyTarget::Record, 2); },
     {"load 0", "caption save", "editor shown", "record=2", "caption hotkey", "editor hidden"},
     nullptr,
     nullptr,
     "2"},
    {"HeldRecordHotKeyIsRefusedAndNothingStored",
     [](HotKeySettingEditor& e) { SaveAfterOpening(e, HotKeyTarget::Record, 3); },
     {"load 0", "caption save", "editor shown", "record=3 refused",
      "message K3" + kTaken2.substr(2)},
     nullptr},
    // The editor opens again on the value saved last.
    {"ReopeningLoadsTheSavedValue",
     [](HotKeySettingEditor& e) {
       SaveAfterOpening(e, HotKeyTarget::Run, 2);
       e.Edit(HotKeyTarget::Run);
     },
     {"tick", "load 1", "caption save", "editor shown with box", "run=2", "status " + kReady2,
      "caption hotkey", "editor hidden", "tick", "load 2", "caption save", "editor shown with box"},
     "2"},
};

class HotKeySettingEditorTest : public ::testing::TestWithParam<EditorCase> {};

TEST_P(HotKeySettingEditorTest, Trace) {
  std::vector<std::string> trace;
  FakeSettingsStore settings;
  settings.Set(u"HotKey", u"key", u"1");
  settings.Set(u"HotKey", u"CaptImageHotkey", u"5");
  settings.Set(u"HotKey", u"IsDisp", u"1");
  RecordingRegistrar registrar(trace);
  registrar.held = {3};
  RecordingView view(trace);
  const TextLookup lookup;
  HotKeySettingEditor editor(settings, registrar, view, lookup);
  GetParam().steps(editor);
  EXPECT_EQ(trace, GetParam().trace);
  EXPECT_EQ(*settings.Find(u"HotKey", u"key"),
            Wide(GetParam().key_after ? GetParam().key_after : "1"));
  EXPECT_EQ(*settings.Find(u"HotKey", u"CaptImageHotkey"),
            Wide(GetParam().capture_after ? GetParam().capture_after : "5"));
  const Text* record = settings.Find(u"HotKey", u"RecordHotkey");
  EXPECT_EQ(record ? ToUtf8(*record) : std::string("never written"),
            GetParam().record_after ? GetParam().record_after : "never written");
}

INSTANTIATE_TEST_SUITE_P(Cases, HotKeySettingEditorTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HotKeySettingEditor, RestoreBoxIsWrittenAtOnceAndMissingValuesReadAsNone) {
  std::vector<std::string> trace;
  FakeSettingsStore settings;
  settings.Set(u"HotKey", u"key", u"F10");
  RecordingRegistrar registrar(trace);
  RecordingView view(trace);
  const TextLookup lookup;
  HotKeySettingEditor editor(settings, registrar, view, lookup);
  EXPECT_FALSE(editor.RestoreOnStop());
  editor.RestoreBoxClicked(true);
  EXPECT_EQ(*settings.Find(u"HotKey", u"IsDisp"), u"1");
  EXPECT_TRUE(editor.RestoreOnStop());
  editor.RestoreBoxClicked(false);
  EXPECT_EQ(*settings.Find(u"HotKey", u"IsDisp"), u"0");
  EXPECT_EQ(editor.Stored(HotKeyTarget::Run), 0u) << "not a number";
  EXPECT_EQ(editor.Stored(HotKeyTarget::Capture), 0u) << "missing";
  EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace kv
