#pragma once
// The picture KvTarget paints in a child window of its own, for the tests of
// capturing and finding pictures: every pixel differs from every other one
// and from the colours of ordinary controls, so a picture cut from it or
// found on the screen can only be this one.
#include <windows.h>

namespace kv::test {

inline constexpr wchar_t kPatternClassName[] = L"KvPattern";
inline constexpr int kPatternLeft = 320;  // in the target's client area, clear of the
// points other tests click
inline constexpr int kPatternTop = 230;
inline constexpr int kPatternWidth = 40;
inline constexpr int kPatternHeight = 30;

inline COLORREF PatternColor(int x, int y) { return RGB(40 + 5 * x, 30 + 7 * y, 250 - 3 * x); }

}  // namespace kv::test
