// Feeds arbitrary whole command lines (UTF-8) to the splitter and the parser
// behind it: a task or a shortcut may carry any quotes and backslashes. The
// split never makes text (its arguments together are no longer than the
// line), a line without quotes splits at its blanks with every backslash
// kept, and the parse either refuses a quote by naming an argument the
// split gave, or takes a value none of whose parts holds a quote.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzRequire.h"
#include "core/unattended/ArgumentSplit.h"
#include "core/unattended/CommandLine.h"

namespace kv {
namespace {

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }

std::vector<Text> BlankSeparated(TextView line) {
  std::vector<Text> words;
  std::size_t at = 0;
  while (at < line.size() && !Blank(line[at])) ++at;  // the program's name
  while (at < line.size()) {
    while (at < line.size() && Blank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !Blank(line[at])) ++at;
    if (at > start) words.emplace_back(line.substr(start, at - start));
  }
  return words;
}

void Check(std::string_view bytes) {
  const Text line = FromUtf8(bytes);
  const SplitArguments split = SplitCommandLine(line);
  std::size_t total = 0;
  for (const Text& argument : split.arguments) total += argument.size();
  Require(total <= line.size(), "the split makes no text");
  if (line.find(u'"') == Text::npos) {
    Require(!split.quoteOpen, "no quote, none open");
    Require(split.arguments == BlankSeparated(line), "without quotes the blanks split");
  }
  const ParsedCommandLine parsed = ParseWholeCommandLine(line);
  if (parsed.error && parsed.error->fault == CommandLineFault::StrayQuote) {
    bool given = false;
    for (const Text& argument : split.arguments)
      given = given || argument == parsed.error->argument;
    Require(given, "a stray quote names an argument of the split");
    return;
  }
  Require(!split.quoteOpen, "a quote left open is refused");
  const CommandLine& value = parsed.value;
  Require(!value.runPath || value.runPath->find(u'"') == Text::npos, "no quote in the path");
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::Check(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
