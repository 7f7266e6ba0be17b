// Feeds arbitrary arguments to the command line parser: a scheduler's task
// or a shortcut may carry anything. The input is UTF-8, arguments separated
// by NUL bytes. For any input the parser either names a mistake with an
// argument that was given (or the switch that needs /run), whose message
// stays short, or returns a value that obeys the rules: /for and /exit only
// with /run, seconds in range, a non-empty path.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzRequire.h"
#include "core/unattended/CommandLine.h"

namespace kv {
namespace {

std::vector<Text> Arguments(std::string_view bytes) {
  std::vector<Text> arguments;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      arguments.push_back(FromUtf8(bytes.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (bytes.empty()) arguments.clear();
  return arguments;
}

bool Given(const std::vector<Text>& arguments, const Text& argument) {
  for (const Text& given : arguments) {
    if (given == argument) return true;
  }
  return false;
}

void Check(std::string_view bytes) {
  const std::vector<Text> arguments = Arguments(bytes);
  const ParsedCommandLine parsed = ParseCommandLine(arguments);
  if (parsed.error) {
    const CommandLineError& error = *parsed.error;
    if (error.fault == CommandLineFault::NeedsRun) {
      Require(error.argument == u"/for" || error.argument == u"/exit", "needs-run names a switch");
    } else {
      Require(Given(arguments, error.argument), "the fault names a given argument");
    }
    const Text text = CommandLineErrorText({}, error);
    Require(text.size() < kShownArgumentLength + 100, "a message stays short");
    Require(!parsed.value.Unattended() && !parsed.value.usage, "an error asks for nothing");
    return;
  }
  const CommandLine& value = parsed.value;
  Require(!value.runPath || !value.runPath->empty(), "a run has a path");
  Require(value.Unattended() || (!value.stopAfterSeconds && !value.exitWhenStopped),
          "/for and /exit only with /run");
  Require(!value.stopAfterSeconds ||
              (*value.stopAfterSeconds >= 1 && *value.stopAfterSeconds <= kMaxRunSeconds),
          "seconds in range");
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
