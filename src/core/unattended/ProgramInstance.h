#pragma once
// The name every running Korvane holds for its program folder (a named
// mutex on Windows), so that an unattended run can tell whether a Korvane of
// the same folder is already running: two would share "HotKey.ini", the
// script settings and the hot keys.
#include "core/base/Text.h"

namespace kv {

// "Local\Korvane-" and 16 hex digits of the folder, with ASCII case, "/"
// against "\", a trailing separator and the long-path prefixes ("\\?\C:\"
// is "C:\", "\\?\UNC\server\" is "\\server\") not counted. The caller
// gives the folder as the file system names it, upper-cased by the system's
// own rules, so that every spelling of one folder (8.3 names, subst and
// mapped drives, junctions, non-ASCII case) is one name. The folder itself
// cannot be the name: a mutex name may hold no "\" after its namespace.
Text ProgramInstanceName(TextView programFolder);

}  // namespace kv
