#pragma once
// Korvane's command line: "/run <script folder or .vks file>" imports the
// script and starts it once the start-up data has loaded; "/for <seconds>"
// stops it after that time; "/exit" ends the program when the run stops;
// "/minimized" starts minimised; "/quiet" writes what would be a message box
// to the log file; "/?" shows the usage. Switches may start with "/" or "-"
// and are not case-sensitive. No arguments: the program starts as always.
#include <cstdint>
#include <optional>
#include <span>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

struct CommandLine {
  std::optional<Text> runPath;
  // The working folder a relative run path was taken from (none: the path
  // was given whole).
  std::optional<Text> relativeTo;
  std::optional<std::uint32_t> stopAfterSeconds;
  bool exitWhenStopped = false;
  bool minimized = false;
  bool quiet = false;
  bool usage = false;

  bool Unattended() const { return runPath.has_value(); }
};

// The longest "/for": SetTimer takes at most 0x7FFFFFFF ms, about 24.8 days.
inline constexpr std::uint32_t kMaxRunSeconds = 2147483;

enum class CommandLineFault : std::uint8_t {
  UnknownArgument,  // not one of the switches, or a value without its switch
  MissingValue,     // "/run" or "/for" at the end, or with an empty value
  BadSeconds,       // "/for" with no whole number from 1 to kMaxRunSeconds
  Repeated,         // a switch given twice
  NeedsRun,         // "/for" or "/exit" without "/run"
  StrayQuote,       // a quote character left in an argument, or a quote never closed
};

struct CommandLineError {
  CommandLineFault fault;
  Text argument;  // the argument at fault, as given (the switch for NeedsRun)
};

struct ParsedCommandLine {
  CommandLine value;  // on an error only `quiet` is meaningful
  std::optional<CommandLineError> error;
};

// `arguments` without the program's own name.
ParsedCommandLine ParseCommandLine(std::span<const Text> arguments);

// The program's whole command line (its name first), split as Windows
// programs split it and parsed. No argument may keep a quote character: a
// path cannot hold one, and a quote left open has swallowed the switches
// after it ("C:\job\" ends in \", a quote character). "/quiet" is found
// also inside what such a quote swallowed, so that the refusal goes to the
// log of a run nobody watches.
ParsedCommandLine ParseWholeCommandLine(TextView line);

// The error in the interface language; a hostile argument is shown cut short.
Text CommandLineErrorText(const TextLookup& lookup, const CommandLineError& error);

// The usage text "/?" shows.
Text UsageText(const TextLookup& lookup);

// At most this many characters of an argument are repeated in a message.
inline constexpr std::size_t kShownArgumentLength = 80;

}  // namespace kv
