#pragma once
// A program's whole command line split into its arguments as Windows
// programs split it (the rules of CommandLineToArgvW), so that the same
// quoting means the same thing to Korvane as to every other program a task
// scheduler starts:
// - the program's name ends at the next quote when it starts with one, else
//   at the first blank; it is not an argument;
// - blanks (space, tab) outside quotes separate arguments;
// - 2n backslashes before a quote are n backslashes and the quote opens or
//   closes a quoted part; 2n+1 backslashes before a quote are n backslashes
//   and a quote character; backslashes before anything else are themselves;
// - in a run of quotes every third one is a quote character ("" inside a
//   quoted part is a quote and ends the part).
// The split takes time linear in the line's length.
#include <vector>

#include "core/base/Text.h"

namespace kv {

struct SplitArguments {
  std::vector<Text> arguments;
  // The line ended inside a quoted part: the last argument swallowed the
  // rest of the line ("C:\job\" reads \" as a quote character).
  bool quoteOpen = false;
};

SplitArguments SplitCommandLine(TextView line);

}  // namespace kv
