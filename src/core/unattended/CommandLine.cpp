/*
 * Turns argument text into a CommandLine: ParseWholeCommandLine splits the raw line, and Parser
 * walks the arguments left to right, marks each switch once in a bit set, takes the following
 * value for /run and /for, and stops at the first fault. After an error the value is reset so that
 * only quiet remains, found by a separate scan so that a /quiet after the fault still counts.
 * Error texts come from translated patterns, filled with the argument cut short and the seconds
 * limit.
 */
#include "core/unattended/CommandLine.h"

#include <array>

#include "core/language/TextFill.h"
#include "core/unattended/ArgumentSplit.h"
#include "core/unattended/UnattendedTexts.h"

namespace kv {
namespace {

enum class Switch : std::uint8_t { Run, For, Exit, Minimized, Quiet, Usage };

struct SwitchName {
  std::u16string_view name;  // upper case, without the leading "/" or "-"
  Switch which;
};

constexpr std::array<SwitchName, 6> kSwitches = {{
    {u"RUN", Switch::Run},
    {u"FOR", Switch::For},
    {u"EXIT", Switch::Exit},
    {u"MINIMIZED", Switch::Minimized},
    {u"QUIET", Switch::Quiet},
    {u"?", Switch::Usage},
}};

std::optional<Switch> SwitchOf(TextView argument) {
  // A lone "/" or "-" is not a switch; "/Run" and "-RUN" both match RUN.
  if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-')) return std::nullopt;
  const Text name = AsciiUpper(argument.substr(1));
  for (const auto& entry : kSwitches) {
    if (entry.name == name) return entry.which;
  }
  return std::nullopt;
}

// A whole number of seconds from 1 to kMaxRunSeconds, digits only; any
// length of digits is refused without overflowing.
std::optional<std::uint32_t> SecondsOf(TextView text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - u'0');
    // Checking after every digit keeps value within 64 bits before the next multiply, so a
    // 20-digit number fails at its seventh digit; "0" and "000" reach the zero check below and are
    // refused.
    if (value > kMaxRunSeconds) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

class Parser {
 public:
  explicit Parser(std::span<const Text> arguments) : arguments_(arguments) {}

  ParsedCommandLine Parse() {
    for (const Text& argument : arguments_) {
      // This scan runs before any switch is taken, so a stray quote is the fault reported even
      // when an earlier argument has another one.
      if (argument.find(u'"') != Text::npos) {
        Fail(CommandLineFault::StrayQuote, argument);
        break;
      }
    }
    // Value advances next_ itself when it takes a switch's value, so the loop steps past the
    // switch only.
    for (next_ = 0; next_ < arguments_.size() && !result_.error;) Take(arguments_[next_++]);
    if (!result_.error) CheckNeedsRun();
    if (result_.error) {
      result_.value = CommandLine{};
      result_.value.quiet = QuietAnywhere();
    }
    return result_;
  }

 private:
  void Fail(CommandLineFault fault, TextView argument) {
    result_.error = CommandLineError{fault, Text(argument)};
  }

  void Take(const Text& argument) {
    const auto which = SwitchOf(argument);
    if (!which) return Fail(CommandLineFault::UnknownArgument, argument);
    // Switch values 0 to 5 give bits 1 to 32 in seen_, so "/run a -RUN b" fails as Repeated on
    // "-RUN".
    const auto bit = 1u << static_cast<unsigned>(*which);
    if ((seen_ & bit) != 0) return Fail(CommandLineFault::Repeated, argument);
    seen_ |= bit;
    CommandLine& value = result_.value;
    switch (*which) {
      case Switch::Run:
        if (const auto path = Value(argument)) value.runPath = *path;
        return;
      case Switch::For:
        if (const auto text = Value(argument)) {
          value.stopAfterSeconds = SecondsOf(*text);
          if (!value.stopAfterSeconds) Fail(CommandLineFault::BadSeconds, *text);
        }
        return;
      case Switch::Exit:
        value.exitWhenStopped = true;
        return;
      case Switch::Minimized:
        value.minimized = true;
        return;
      case Switch::Quiet:
        value.quiet = true;
        return;
      case Switch::Usage:
        value.usage = true;
        return;
    }
  }

  // The value after a switch; a switch in its place counts as missing, so
  // "/run /exit" names the mistake rather than running a script "/exit".
  std::optional<Text> Value(TextView switchArgument) {
    // An empty argument, as "" gives, also counts as missing.
    if (next_ >= arguments_.size() || arguments_[next_].empty() || SwitchOf(arguments_[next_])) {
      Fail(CommandLineFault::MissingValue, switchArgument);
      return std::nullopt;
    }
    return arguments_[next_++];
  }

  void CheckNeedsRun() {
    const CommandLine& value = result_.value;
    if (value.Unattended()) return;
    // Only one NeedsRun is reported: when both come without /run, /for is named.
    if (value.stopAfterSeconds) return Fail(CommandLineFault::NeedsRun, u"/for");
    if (value.exitWhenStopped) return Fail(CommandLineFault::NeedsRun, u"/exit");
  }

  bool QuietAnywhere() const {
    for (const Text& argument : arguments_) {
      if (SwitchOf(argument) == Switch::Quiet) return true;
    }
    return false;
  }

  std::span<const Text> arguments_;
  std::size_t next_ = 0;
  unsigned seen_ = 0;
  ParsedCommandLine result_;
};

const TranslatableText& TextOf(CommandLineFault fault) {
  using namespace unattended_texts;
  switch (fault) {
    case CommandLineFault::UnknownArgument:
      return kUnknownArgument;
    case CommandLineFault::MissingValue:
      return kMissingValue;
    case CommandLineFault::BadSeconds:
      return kBadSeconds;
    case CommandLineFault::Repeated:
      return kRepeated;
    case CommandLineFault::NeedsRun:
      return kNeedsRun;
    case CommandLineFault::StrayQuote:
      return kStrayQuote;
  }
  // Reached only for a value outside the enum.
  return kUnknownArgument;
}

Text ShownArgument(TextView argument) {
  if (argument.size() <= kShownArgumentLength) return Text(argument);
  // An argument of 81 units shows as its first 80 followed by an ellipsis.
  return Text(argument.substr(0, kShownArgumentLength)) + u"…";
}

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const Text> arguments) {
  return Parser(arguments).Parse();
}

ParsedCommandLine ParseWholeCommandLine(TextView line) {
  SplitArguments split = SplitCommandLine(line);
  ParsedCommandLine parsed = ParseCommandLine(split.arguments);
  if (!split.quoteOpen) return parsed;
  // The last argument took the rest of the line; its blanks still show
  // where the switches were.
  parsed.error = CommandLineError{CommandLineFault::StrayQuote, split.arguments.back()};
  // Whatever was parsed from the swallowed arguments is dropped.
  parsed.value = CommandLine{};
  // This scan splits the raw line at blanks and ignores quotes, so a "/quiet" inside the open
  // quote is still seen; start may reach line.size(), so the last word is checked too.
  for (std::size_t start = 0; start <= line.size();) {
    std::size_t end = line.find_first_of(u" \t", start);
    if (end == TextView::npos) end = line.size();
    if (SwitchOf(line.substr(start, end - start)) == Switch::Quiet) parsed.value.quiet = true;
    start = end + 1;
  }
  return parsed;
}

Text CommandLineErrorText(const TextLookup& lookup, const CommandLineError& error) {
  const Text pattern = Translated(lookup, TextOf(error.fault));
  // The seconds limit is filled in for every fault, not only for BadSeconds.
  return FillIn(FillIn(pattern, u"argument", ShownArgument(error.argument)), u"max",
                DecimalText(kMaxRunSeconds));
}

Text UsageText(const TextLookup& lookup) {
  return FillIn(Translated(lookup, unattended_texts::kUsage), u"max", DecimalText(kMaxRunSeconds));
}

}  // namespace kv
