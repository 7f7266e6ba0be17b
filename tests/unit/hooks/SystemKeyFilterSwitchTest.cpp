// Installing and removing the system-key filter: which calls reach the hook
// and which boxes come up, as traces. Every trace ends with a marker written
// after the last operation, so a box or a hook call that came late or twice
// shows up before it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/Text.h"
#include "core/hooks/SystemKeyFilterSwitch.h"

namespace kv {
namespace {

// A hook that records every call; the system's answers are set per case.
class RecordingHook final : public SystemKeyHook {
 public:
  RecordingHook(std::vector<std::string>& trace, bool installs, bool removes)
      : trace_(trace), installs_(installs), removes_(removes) {}

  bool Installed() const override { return installed_; }
  bool Install() override {
    trace_.push_back(installs_ ? "install" : "install refused");
    installed_ = installs_;
    return installs_;
  }
  bool Remove() override {
    trace_.push_back(removes_ ? "remove" : "remove failed");
    installed_ = false;
    return removes_;
  }

 private:
  std::vector<std::string>& trace_;
  bool installs_;
  bool removes_;
  bool installed_ = false;
};

struct SwitchCase {
  const char* name;
  bool installs;           // the system's answer to an install
  bool removes;            // ... and to a removal
  std::string operations;  // 'i' install, 'r' remove
  std::vector<std::string> trace;
};

const SwitchCase kCases[] = {
    {"install then remove", true, true, "ir", {"install", "remove", "end"}},
    {"install twice", true, true, "ii", {"install", "box 提示 |键盘钩子已设置！ ", "end"}},
    {"install refused",
     false,
     true,
     "i",
     {"install refused", "box 提示 |键盘钩子设置失败！ ", "end"}},
    {"remove without install", true, true, "r", {"box 提示 |没有发现键盘钩子！ ", "end"}},
    {"removal fails",
     true,
     false,
     "ir",
     {"install", "remove failed", "box 提示 |键盘钩子卸载失败！ ", "end"}},
    // After a failed removal the hook counts as gone: a second removal says
    // so, and an install installs again.
    {"failed removal forgets the hook",
     true,
     false,
     "irri",
     {"install", "remove failed", "box 提示 |键盘钩子卸载失败！ ", "box 提示 |没有发现键盘钩子！ ",
      "install", "end"}},
    {"refused install leaves nothing to remove",
     false,
     true,
     "ir",
     {"install refused", "box 提示 |键盘钩子设置失败！ ", "box 提示 |没有发现键盘钩子！ ", "end"}},
};

class SystemKeyFilterSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SystemKeyFilterSwitchTest, TracesInChinese) {
  const SwitchCase& c = GetParam();
  std::vector<std::string> trace;
  RecordingHook hook(trace, c.installs, c.removes);
  const FilterBox box = [&](TextView caption, TextView text) {
    trace.push_back("box " + ToUtf8(caption) + "|" + ToUtf8(text));
  };
  const TextLookup chinese;  // no language file: the Chinese defaults
  for (char operation : c.operations) {
    if (operation == 'i') InstallSystemKeyFilter(hook, chinese, box);
    if (operation == 'r') RemoveSystemKeyFilter(hook, chinese, box);
  }
  trace.push_back("end");
  EXPECT_EQ(trace, c.trace);
}

INSTANTIATE_TEST_SUITE_P(Switch, SystemKeyFilterSwitchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// In another interface language both the caption and the text are that
// language's; a key the file lacks keeps its Chinese text.
TEST(SystemKeyFilterSwitchLanguageTest, BoxesSpeakTheInterfaceLanguage) {
  std::vector<std::string> trace;
  RecordingHook hook(trace, true, false);
  const TextLookup english = [](std::string_view key) -> std::optional<Text> {
    if (key == "FilterCaption_lang") return u"Note";
    if (key == "FilterUnhookErr_lang") return u"The keyboard hook could not be removed!";
    return std::nullopt;
  };
  const FilterBox box = [&](TextView caption, TextView text) {
    trace.push_back("box " + ToUtf8(caption) + "|" + ToUtf8(text));
  };
  InstallSystemKeyFilter(hook, english, box);
  InstallSystemKeyFilter(hook, english, box);
  RemoveSystemKeyFilter(hook, english, box);
  trace.push_back("end");
  EXPECT_EQ(trace,
            (std::vector<std::string>{"install", "box Note|键盘钩子已设置！ ", "remove failed",
                                      "box Note|The keyboard hook could not be removed!", "end"}));
}

}  // namespace
}  // namespace kv
