/*
 * Works on path text alone, without touching the file system. DrivePrefixLength and LastSeparator
 * find the drive letter and the last "\" or "/", and FolderOf, FileNameOf and HasExtension split
 * paths there. JoinPath and ResolvePath build paths, and EqualIgnoringCase compares them through
 * FoldLetterCase.
 */
#include "core/settings/PathText.h"

namespace kv {
namespace {

// The length of "C:" at the start of a path, or 0.
std::size_t DrivePrefixLength(TextView path) {
  if (path.size() >= 2 && path[1] == u':' &&
      ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z'))) {
    return 2;
  }
  return 0;
}

std::size_t LastSeparator(TextView path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1])) return i - 1;
  }
  return TextView::npos;
}

}  // namespace

bool IsPathSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

char16_t FoldLetterCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c < 0x00E0) return c;
  // Each folded range lies a fixed distance above its capitals. ÷, ÿ and final sigma have no such
  // partner and are kept.
  if (c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);                 // à..þ
  if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2) return static_cast<char16_t>(c - 0x20);  // α..ω
  if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);                 // а..я
  if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);                 // ѐ..џ
  return c;
}

bool EqualIgnoringCase(TextView a, TextView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Both separators fold to "\", so C:/a equals c:\A. Nothing else is normalized, and lengths
    // must already match.
    const char16_t x = IsPathSeparator(a[i]) ? u'\\' : FoldLetterCase(a[i]);
    const char16_t y = IsPathSeparator(b[i]) ? u'\\' : FoldLetterCase(b[i]);
    if (x != y) return false;
  }
  return true;
}

bool IsAbsolutePath(TextView path) {
  if (!path.empty() && IsPathSeparator(path[0])) return true;
  const std::size_t drive = DrivePrefixLength(path);
  // "C:x" is relative to the drive's current folder and so is not absolute.
  return drive != 0 && path.size() > drive && IsPathSeparator(path[drive]);
}

Text FolderOf(TextView path) {
  const std::size_t separator = LastSeparator(path);
  // Without any separator, only a drive prefix remains: "C:b.wav" gives "C:", and "b.wav" gives
  // empty.
  if (separator == TextView::npos) return Text(path.substr(0, DrivePrefixLength(path)));
  return WithoutTrailingSeparators(path.substr(0, separator + 1));
}

Text FileNameOf(TextView path) {
  const std::size_t separator = LastSeparator(path);
  if (separator != TextView::npos) return Text(path.substr(separator + 1));
  return Text(path.substr(DrivePrefixLength(path)));
}

bool HasExtension(TextView path) { return FileNameOf(path).find(u'.') != Text::npos; }

Text WithoutTrailingSeparators(TextView folder) {
  std::size_t end = folder.size();
  while (end > 0 && IsPathSeparator(folder[end - 1])) --end;
  const std::size_t drive = DrivePrefixLength(folder);
  // "C:\" and "\" keep the separator that makes them a root.
  if (end == drive && end < folder.size()) return Text(folder.substr(0, drive + 1));
  return Text(folder.substr(0, end));
}

Text JoinPath(TextView folder, TextView name) {
  std::size_t start = 0;
  while (start < name.size() && IsPathSeparator(name[start])) ++start;
  Text joined(folder);
  // An empty folder adds no separator, so the name stays as it was.
  if (!joined.empty() && !IsPathSeparator(joined.back())) joined += u'\\';
  joined += name.substr(start);
  return joined;
}

Text ResolvePath(TextView folder, TextView path) {
  if (IsAbsolutePath(path)) return Text(path);
  while (path.size() >= 2 && path[0] == u'.' && IsPathSeparator(path[1])) path.remove_prefix(2);
  return JoinPath(folder, path);
}

}  // namespace kv
