// The command line as a table: what each line of arguments asks for, and
// each mistake named with the argument at fault, also for hostile input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/unattended/ArgumentSplit.h"
#include "core/unattended/CommandLine.h"

namespace kv {
namespace {

// The value as one line of text, so a case states it at a glance.
std::string Describe(const ParsedCommandLine& parsed) {
  if (parsed.error) {
    static const char* const kFaults[] = {"unknown",  "missing",   "seconds",
                                          "repeated", "needs-run", "stray-quote"};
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

// The arguments joined by "|", and "+open" when a quote was left open.
std::string Split(TextView line) {
  const SplitArguments split = SplitCommandLine(line);
  std::string text;
  for (std::size_t i = 0; i < split.arguments.size(); ++i) {
    text += (i == 0 ? "" : "|") + ToUtf8(split.arguments[i]);
  }
  return text + (split.quoteOpen ? "+open" : "");
}

struct SplitCase {
  const char16_t* line;
  std::string expected;
};

// As CommandLineToArgvW splits: the program's name left out.
TEST(CommandLineSplitTest, SplitsAsWindowsProgramsDo) {
  const SplitCase cases[] = {
      {u"", ""},
      {u"Korvane.exe", ""},
      {u"\"C:\\Program Files\\Korvane.exe\"", ""},
      {u"\"C:\\Program Files\\Korvane.exe\" /run x", "/run|x"},
      {u"\"C:\\a b\\K.exe\"/run x", "/run|x"},  // the name ends at its quote
      {u"C:\\a\\K\"x\".exe /run", "/run"},      // an unquoted name ends at a blank
      {u"K.exe  \t /run \t x  ", "/run|x"},
      {u"K.exe /run \"C:\\my jobs\\a\" /exit", "/run|C:\\my jobs\\a|/exit"},
      {u"K.exe /run C:\\jobs\\ /exit", "/run|C:\\jobs\\|/exit"},  // backslashes before a blank
      {u"K.exe a\\\\b", "a\\\\b"},                                // ...or a letter stay
      {u"K.exe \"C:\\jobs\\\\\" /exit", "C:\\jobs\\|/exit"},      // 2n before a quote: n
      {u"K.exe a\\\"b", "a\"b"},                                  // 2n+1: n and a quote character
      {u"K.exe a\\\\\\\"b", "a\\\"b"},
      {u"K.exe \"\"", ""},  // an empty argument still counts...
      {u"K.exe \"\" x", "|x"},
      {u"K.exe a\"\"b", "ab"},             // ...and quotes join parts
      {u"K.exe \"a\"\"b\"", "a\"b+open"},  // "" inside quotes: a quote, the part ends
      {u"K.exe \"a\"\"\"b\"", "a\"b"},
      {u"K.exe \"\"\"a\"\"\"", "\"a\""},  // every third quote of a run
      {u"K.exe a\"b c\"d e", "ab cd|e"},
      {u"K.exe \"unclosed rest", "unclosed rest+open"},
      // The trailing backslash of a quoted folder quotes the quote.
      {u"K.exe /run \"C:\\job\\\" /for 600 /exit", "/run|C:\\job\" /for 600 /exit+open"},
      {u"K.exe /run \"C:\\作业\\任务\" /quiet", "/run|C:\\作业\\任务|/quiet"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Split(test.line), test.expected) << ToUtf8(test.line);
  }
}

struct WholeLineCase {
  const char16_t* line;
  std::string expected;
};

// A quote character is never part of a path or a number: it is named, also
// when it swallowed the switches after it, and "/quiet" among them still
// sends the refusal to the log.
TEST(CommandLineSplitTest, AStrayQuoteIsRefusedByName) {
  const WholeLineCase cases[] = {
      {u"K.exe /run \"C:\\job\" /for 600 /exit", "run:C:\\job for:600 exit"},
      {u"K.exe /run \"C:\\job\\\\\" /for 600 /exit", "run:C:\\job\\ for:600 exit"},
      {u"K.exe /run \"C:\\job\\\" /for 600 /exit", "error:stray-quote:C:\\job\" /for 600 /exit"},
      {u"K.exe /run \"C:\\job\\\" /for 600 /exit /quiet",
       "error:stray-quote:C:\\job\" /for 600 /exit /quiet quiet"},
      {u"K.exe /quiet /run C:\\job\\\" /exit", "error:stray-quote:C:\\job\" quiet"},
      {u"K.exe /run x /for 3\\\"", "error:stray-quote:3\""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Describe(ParseWholeCommandLine(test.line)), test.expected) << ToUtf8(test.line);
  }
  const Text text =
      CommandLineErrorText({}, *ParseWholeCommandLine(u"K /run \"C:\\job\\\" /exit").error);
  EXPECT_NE(text.find(u"C:\\job\" /exit"), Text::npos) << ToUtf8(text);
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
