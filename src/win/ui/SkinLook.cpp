#include "ui/SkinLook.h"

#include <algorithm>
#include <string>

#include "base/WideText.h"

namespace kv::win {
namespace {

COLORREF Color(const SkinColor& color) { return RGB(color.red, color.green, color.blue); }

Font MakeFont(const Skin& skin, HWND reference) {
  HDC dc = GetDC(reference);
  const int height = -MulDiv(skin.fontSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(reference, dc);
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  const std::wstring face = ToWide(skin.fontFace);
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return Font(CreateFontIndirectW(&font));
}

bool IsPushButton(HWND window) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  if (lstrcmpiW(kind, L"Button") != 0) return false;
  const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

struct SkinTarget {
  HFONT font;
};

// Each window takes the skin's font, if it names one; push buttons are drawn
// by the skin.
BOOL CALLBACK DressChild(HWND child, LPARAM parameter) {
  const auto& target = *reinterpret_cast<const SkinTarget*>(parameter);
  if (target.font != nullptr) {
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(target.font), FALSE);
  }
  if (IsPushButton(child)) {
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    SetWindowLongPtrW(child, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
  }
  return TRUE;
}

void FillRectangle(HDC dc, const RECT& area, COLORREF color) {
  Brush brush(CreateSolidBrush(color));
  FillRect(dc, &area, brush.get());
}

void FrameRectangle(HDC dc, const RECT& area, COLORREF color) {
  Brush brush(CreateSolidBrush(color));
  FrameRect(dc, &area, brush.get());
}

// A lighter or darker shade of `color` for the raised edge.
COLORREF Shade(const SkinColor& color, int step) {
  const auto shift = [step](std::uint8_t part) {
    return static_cast<BYTE>(std::clamp(static_cast<int>(part) + step, 0, 255));
  };
  return RGB(shift(color.red), shift(color.green), shift(color.blue));
}

}  // namespace

void SkinLook::Apply(const Skin& skin, HWND top) {
  skin_ = skin;
  window_ = Brush(CreateSolidBrush(Color(skin.window)));
  edit_ = Brush(CreateSolidBrush(Color(skin.edit)));
  Font font = skin.fontFace.empty() ? Font() : MakeFont(skin, top);
  SkinTarget target{font.get()};
  EnumChildWindows(top, &DressChild, reinterpret_cast<LPARAM>(&target));
  if (font) font_ = std::move(font);  // the old font goes only once no window uses it
  RedrawWindow(top, nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::optional<INT_PTR> SkinLook::ControlColor(UINT message, HDC dc) const {
  if (!skin_) return std::nullopt;
  const bool input = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, Color(input ? skin_->editText : skin_->text));
  SetBkColor(dc, Color(input ? skin_->edit : skin_->window));
  return reinterpret_cast<INT_PTR>(input ? edit_.get() : window_.get());
}

bool SkinLook::DrawItem(const DRAWITEMSTRUCT& item) const {
  if (!skin_ || item.CtlType != ODT_BUTTON) return false;
  const Skin& skin = *skin_;
  const HDC dc = item.hDC;
  RECT area = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  FillRectangle(dc, area, Color(pressed ? skin.buttonPressed : skin.buttonFace));
  if (skin.buttonShape == ButtonShape::Raised && !pressed) {
    RECT lower = area;
    lower.top = lower.bottom - 2;
    FillRectangle(dc, lower, Shade(skin.buttonFace, -40));
  }
  FrameRectangle(dc, area, Color(skin.buttonBorder));
  wchar_t caption[256] = {};
  GetWindowTextW(item.hwndItem, caption, 256);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, disabled ? Shade(skin.buttonText, skin.buttonText.red > 127 ? -90 : 110)
                            : Color(skin.buttonText));
  const HGDIOBJ oldFont = SelectObject(
      dc,
      font_ ? font_.get() : reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  if (pressed) OffsetRect(&area, 1, 1);
  DrawTextW(dc, caption, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = item.rcItem;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
  return true;
}

}  // namespace kv::win
