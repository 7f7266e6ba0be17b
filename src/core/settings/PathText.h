#pragma once
// Windows paths as text: the folder and name parts, joining, resolving a
// relative name against a folder, and comparing without regard to letter case
// as the file system does. "\" and "/" both separate.
#include "core/base/Text.h"

namespace kv {

bool IsPathSeparator(char16_t c);

// Letter case folded the way file and INI names compare: ASCII, Latin-1,
// Greek and Cyrillic letters map to upper case; everything else is kept.
char16_t FoldLetterCase(char16_t c);
bool EqualIgnoringCase(TextView a, TextView b);

// "C:\x", "C:/x", "\\server\share\x" and "\x" (the current drive's root).
bool IsAbsolutePath(TextView path);

// The folder part without a trailing separator ("C:\a\b.wav" -> "C:\a"); the
// root keeps its separator ("C:\b.wav" -> "C:\"); empty for a bare name.
Text FolderOf(TextView path);
// The part after the last separator (or after "C:" in "C:b.wav").
Text FileNameOf(TextView path);
// Whether the file name part has a "." in it.
bool HasExtension(TextView path);

// `folder` + "\" + `name`, with exactly one separator between them.
Text JoinPath(TextView folder, TextView name);

// An absolute path is kept; a relative one is joined to `folder` after its
// leading ".\" parts are dropped (".\snd\a.wav" -> folder\snd\a.wav).
Text ResolvePath(TextView folder, TextView path);

// A folder without trailing separators, except for a root such as "C:\".
Text WithoutTrailingSeparators(TextView folder);

}  // namespace kv
