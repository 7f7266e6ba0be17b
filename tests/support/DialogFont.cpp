#include "DialogFont.h"

namespace kv::test {
namespace {

constexpr int kPointSize = 9;
constexpr wchar_t kFaceName[] = L"MS Shell Dlg";

// Pixels = points * DPI / 72, asked for as the character height (negative),
// with the face named in the resources; the system substitutes the same face
// here as in Korvane, both running in the same prefix and locale.
HFONT MakeDialogFont(UINT dpi) {
  return CreateFontW(-MulDiv(kPointSize, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL, FALSE,
                     FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, FF_DONTCARE, kFaceName);
}

}  // namespace

DialogFont::DialogFont(UINT dpi)
    : dc_(CreateCompatibleDC(nullptr)),
      font_(MakeDialogFont(dpi)),
      selected_(dc_.get(), font_.get()) {}

SIZE DialogFont::LineSize(const std::wstring& text) const {
  RECT box{0, 0, 0, 0};
  DrawTextW(dc_.get(), text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  return SIZE{box.right, box.bottom};
}

SIZE DialogFont::WrappedSize(const std::wstring& text, int width) const {
  RECT box{0, 0, width, 0};
  DrawTextW(dc_.get(), text.c_str(), static_cast<int>(text.size()), &box,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  return SIZE{box.right, box.bottom};
}

// The dialog base units are the average width of the 52 Latin letters and the
// character height; a dialog unit is a quarter of the one, an eighth of the other.
SIZE DialogFont::DialogUnitsToPixels(int width, int height) const {
  static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE letters{};
  GetTextExtentPoint32W(dc_.get(), kAlphabet, 52, &letters);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_.get(), &metrics);
  const int baseX = (letters.cx / 26 + 1) / 2;
  return SIZE{MulDiv(width, baseX, 4), MulDiv(height, metrics.tmHeight, 8)};
}

}  // namespace kv::test
