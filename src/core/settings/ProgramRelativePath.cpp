#include "core/settings/ProgramRelativePath.h"

#include "core/settings/PathText.h"

namespace kv {

Text ProgramRelativePath(TextView programFolder, TextView file) {
  const Text program = WithoutTrailingSeparators(programFolder);
  if (program.empty() || !IsAbsolutePath(file)) return Text(file);
  // The root "C:\" already ends with its separator; any other folder needs one.
  const std::size_t prefix = IsPathSeparator(program.back()) ? program.size() : program.size() + 1;
  if (file.size() <= prefix || !IsPathSeparator(file[prefix - 1])) return Text(file);
  if (!EqualIgnoringCase(file.substr(0, prefix - 1), TextView(program).substr(0, prefix - 1))) {
    return Text(file);
  }
  return u".\\" + Text(file.substr(prefix));
}

}  // namespace kv
