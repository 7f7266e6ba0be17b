#pragma once
// The stored form of sound and image paths: relative to the program folder
// when the file lies in it or below it, so that a program folder moved or
// copied as a whole keeps its sounds and pictures.
#include "core/base/Text.h"

namespace kv {

// ".\" + the part of the path below `programFolder` when the file lies in the
// program folder or one of its subfolders (".\beep.wav", ".\sounds\beep.wav"),
// else `file` unchanged. Folders compare without regard to letter case, as
// Windows does; the returned part keeps the file's own spelling. A folder
// that merely begins with the same letters ("C:\Apple" for "C:\App") is
// elsewhere.
Text ProgramRelativePath(TextView programFolder, TextView file);

}  // namespace kv
