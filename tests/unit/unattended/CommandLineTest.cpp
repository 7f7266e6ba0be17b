// The command line as a table: what each line of arguments asks for, and
// each mistake named with the argument at fault, also for hostile input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/unattended/CommandLine.h"

namespace kv {
namespace {

// The value as one line of text, so a case states it at a glance.
std::string Describe(const ParsedCommandLine& parsed) {
  if (parsed.error) {
    static const char* const kFaults[] = {"unknown", "missing", "seconds", "repeated", "needs-run"};
    return std::string("error:") + kFaults[static_cast<int>(parsed.error->fault)] + ":" +
           ToUtf8(parsed.error->argument) + (parsed.value.quiet ? " quiet" : "");
  }
  const CommandLine& value = parsed.value;
  std::string text;
  const auto add = [&](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  if (value.runPath) add("run:" + ToUtf8(*value.runPath));
  if (value.stopAfterSeconds) add("for:" + std::to_string(*value.stopAfterSeconds));
  if (value.exitWhenStopped) add("exit");
  if (value.minimized) add("minimized");
  if (value.quiet) add("quiet");
  if (value.usage) add("usage");
  return text;
}

std::string Parse(const std::vector<Text>& arguments) {
  return Describe(ParseCommandLine(arguments));
}

struct ParseCase {
  std::vector<Text> arguments;
  std::string expected;
};

TEST(CommandLineTest, WhatTheArgumentsAskFor) {
  const ParseCase cases[] = {
      {{}, ""},
      {{u"/run", u"C:\\S\\job"}, "run:C:\\S\\job"},
      {{u"/run", u"C:\\S\\job", u"/for", u"3", u"/exit", u"/quiet"},
       "run:C:\\S\\job for:3 exit quiet"},
      {{u"/quiet", u"/exit", u"/for", u"3", u"/run", u"x.vks"}, "run:x.vks for:3 exit quiet"},
      {{u"-RUN", u"x.vks", u"/For", u"1", u"-Exit"}, "run:x.vks for:1 exit"},
      {{u"/minimized"}, "minimized"},
      {{u"/quiet"}, "quiet"},
      {{u"/?"}, "usage"},
      {{u"-?", u"/quiet"}, "quiet usage"},
      {{u"/run", u"a path with blanks\\一个.vks"}, "run:a path with blanks\\一个.vks"},
      {{u"/run", u"x", u"/for", u"2147483"}, "run:x for:2147483"},
      {{u"/run", u"x", u"/for", u"0007"}, "run:x for:7"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Parse(test.arguments), test.expected) << Describe(ParseCommandLine(test.arguments));
  }
}

TEST(CommandLineTest, MistakesNameTheArgumentAtFault) {
  const ParseCase cases[] = {
      {{u"/runn", u"x"}, "error:unknown:/runn"},
      {{u"x.vks"}, "error:unknown:x.vks"},
      {{u"/"}, "error:unknown:/"},
      {{u""}, "error:unknown:"},
      {{u"/run"}, "error:missing:/run"},
      {{u"/run", u""}, "error:missing:/run"},
      {{u"/run", u"/exit"}, "error:missing:/run"},
      {{u"/run", u"x", u"/for"}, "error:missing:/for"},
      {{u"/run", u"x", u"/for", u"-3"}, "error:seconds:-3"},
      {{u"/run", u"x", u"/for", u"abc"}, "error:seconds:abc"},
      {{u"/run", u"x", u"/for", u"0"}, "error:seconds:0"},
      {{u"/run", u"x", u"/for", u"1.5"}, "error:seconds:1.5"},
      {{u"/run", u"x", u"/for", u" 3"}, "error:seconds: 3"},
      {{u"/run", u"x", u"/for", u"2147484"}, "error:seconds:2147484"},
      {{u"/run", u"x", u"/for", u"99999999999999999999999999"},
       "error:seconds:99999999999999999999999999"},
      {{u"/run", u"x", u"/for", u"３"}, "error:seconds:３"},
      {{u"/run", u"x", u"/run", u"y"}, "error:repeated:/run"},
      {{u"/quiet", u"/QUIET"}, "error:repeated:/QUIET quiet"},
      {{u"/for", u"3"}, "error:needs-run:/for"},
      {{u"/exit"}, "error:needs-run:/exit"},
      {{u"/quiet", u"/for", u"3", u"/minimized"}, "error:needs-run:/for quiet"},
      // The first mistake is the one named, and /quiet still counts after it.
      {{u"/bad", u"/worse", u"/quiet"}, "error:unknown:/bad quiet"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Parse(test.arguments), test.expected);
  }
}

TEST(CommandLineTest, ErrorTextsAreTranslatedAndCutHostileArgumentsShort) {
  const TextLookup english = [](std::string_view key) -> std::optional<Text> {
    if (key == "CmdBadSeconds_lang") return u"Bad seconds after /for: {argument} (1 to {max}).";
    return std::nullopt;
  };
  EXPECT_EQ(CommandLineErrorText(english, {CommandLineFault::BadSeconds, u"abc"}),
            u"Bad seconds after /for: abc (1 to 2147483).");
  EXPECT_EQ(CommandLineErrorText({}, {CommandLineFault::NeedsRun, u"/exit"}),
            u"命令行参数 /exit 只能与 /run 一起使用。");

  const Text hostile(100000, u'A');
  const ParsedCommandLine parsed = ParseCommandLine(std::vector<Text>{hostile});
  ASSERT_TRUE(parsed.error);
  const Text text = CommandLineErrorText({}, *parsed.error);
  EXPECT_EQ(text, u"无法识别的命令行参数：" + Text(kShownArgumentLength, u'A') + u"…");
}

TEST(CommandLineTest, UsageNamesEverySwitchAndTheLongestTime) {
  const Text usage = UsageText({});
  for (const char16_t* part :
       {u"/run", u"/for", u"/exit", u"/minimized", u"/quiet", u"/?", u"2147483", u"Korvane.log"}) {
    EXPECT_NE(usage.find(part), Text::npos) << ToUtf8(part);
  }
}

}  // namespace
}  // namespace kv
