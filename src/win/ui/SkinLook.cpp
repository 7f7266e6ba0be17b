/*
 * Puts a Skin on a window tree and then answers that tree's drawing messages. Apply keeps the
 * skin, makes the window and edit brushes and the font, and walks every child through DressChildOf
 * and DressChild. That walk hands over the font, turns push buttons and tab controls owner-drawn,
 * and subclasses group boxes into GroupBoxProc. After that, the owner's window procedure passes
 * colour and WM_DRAWITEM messages to Handle, which answers with those brushes or draws through
 * DrawItem and DrawTab. Group boxes paint themselves in PaintGroupBox. Every drawing path checks
 * skin_ first, so before any Apply the system's look stays.
 */
#include "win/ui/SkinLook.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "win/base/WideText.h"
#include "win/ui/StoredSettings.h"

namespace kv::win {
namespace {

COLORREF Color(const SkinColor& color) { return RGB(color.red, color.green, color.blue); }

Font MakeFont(const Skin& skin, HWND reference) {
  HDC dc = GetDC(reference);
  // A negative height asks for that character height in pixels: a 10-point font at 96 dpi gives
  // -MulDiv(10, 96, 72) = -13.
  const int height = -MulDiv(skin.fontSize, GetDeviceCaps(dc, LOGPIXELSY), 72);
  ReleaseDC(reference, dc);
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  const std::wstring face = ToWide(skin.fontFace);
  // At most LF_FACESIZE - 1 characters are copied, and the zeroed LOGFONTW supplies the
  // terminating null.
  face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return Font(CreateFontIndirectW(&font));
}

bool IsPushButton(HWND window) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  if (lstrcmpiW(kind, L"Button") != 0) return false;
  const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
  // BS_OWNERDRAW counts as a push button, so a button that an earlier Apply made owner-drawn is
  // still recognised on a second Apply.
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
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
    // Each channel is clamped to 0..255: 30 with step -40 gives 0, and 200 with step 110 gives
    // 255.
    return static_cast<BYTE>(std::clamp(static_cast<int>(part) + step, 0, 255));
  };
  return RGB(shift(color.red), shift(color.green), shift(color.blue));
}

// Wine draws a group box's caption in the system's text colour whatever the
// WM_CTLCOLORSTATIC answer says (seen on a dark skin), so the skin paints
// group boxes itself.
constexpr UINT_PTR kGroupBoxSubclass = 1;

bool IsTabControl(HWND window) {
  wchar_t kind[32] = {};
  GetClassNameW(window, kind, 32);
  return lstrcmpiW(kind, WC_TABCONTROLW) == 0;
}

bool IsGroupBox(HWND window) {
  wchar_t kind[16] = {};
  GetClassNameW(window, kind, 16);
  return lstrcmpiW(kind, L"Button") == 0 &&
         (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

}  // namespace

std::optional<Skin> SavedSkin() {
  StoredSettings stored;
  return LoadSkin(stored.Files(), stored.Paths().ProgramFolder(),
                  stored.Read(u"skin", u"name", u"Ubuntu"));
}

// Each subclass carries this pointer, so it is removed before the object goes. IsWindow skips
// boxes already destroyed, whose WM_NCDESTROY removed the subclass.
SkinLook::~SkinLook() {
  for (HWND box : groupBoxes_) {
    if (IsWindow(box)) RemoveWindowSubclass(box, &SkinLook::GroupBoxProc, kGroupBoxSubclass);
  }
}

BOOL CALLBACK SkinLook::DressChildOf(HWND child, LPARAM self) {
  auto* look = reinterpret_cast<SkinLook*>(self);
  // The callback has only one LPARAM, so the font travels in newFont_, which Apply sets just for
  // the walk. Returning TRUE keeps EnumChildWindows going through all descendants.
  look->DressChild(child, look->newFont_);
  return TRUE;
}

// Each window takes the skin's font, if it names one; push buttons and group
// boxes are drawn by the skin.
void SkinLook::DressChild(HWND child, HFONT font) {
  // FALSE asks for no redraw here, because Apply redraws the whole tree once the walk ends.
  if (font != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (IsPushButton(child)) {
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    // Only the type bits change. The parent then gets WM_DRAWITEM with ODT_BUTTON, which DrawItem
    // answers.
    SetWindowLongPtrW(child, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
  } else if (IsTabControl(child)) {
    // With this style the tab control sends WM_DRAWITEM with ODT_TAB to its parent, which DrawTab
    // answers.
    SetWindowLongPtrW(child, GWL_STYLE, GetWindowLongPtrW(child, GWL_STYLE) | TCS_OWNERDRAWFIXED);
  } else if (IsGroupBox(child) &&
             std::find(groupBoxes_.begin(), groupBoxes_.end(), child) == groupBoxes_.end()) {
    // The list check above keeps a second Apply from subclassing a box again or listing it twice.
    SetWindowSubclass(child, &SkinLook::GroupBoxProc, kGroupBoxSubclass,
                      reinterpret_cast<DWORD_PTR>(this));
    groupBoxes_.push_back(child);
  }
}

LRESULT CALLBACK SkinLook::GroupBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR self) {
  const auto* look = reinterpret_cast<const SkinLook*>(self);
  // Without a skin the message falls through, and the box paints as usual.
  if (message == WM_PAINT && look->skin_) {
    look->PaintGroupBox(box);
    return 0;
  }
  if (message == WM_NCDESTROY)
    RemoveWindowSubclass(box, &SkinLook::GroupBoxProc, kGroupBoxSubclass);
  return DefSubclassProc(box, message, wParam, lParam);
}

// The frame in the border colour with the caption cut into its top edge.
void SkinLook::PaintGroupBox(HWND box) const {
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(box, &paint);
  RECT area{};
  GetClientRect(box, &area);
  // The box's own font is selected so that the measured extent matches the drawn caption.
  const HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
  wchar_t caption[256] = {};
  GetWindowTextW(box, caption, 256);
  SIZE text{};
  GetTextExtentPoint32W(dc, caption, lstrlenW(caption), &text);
  RECT frame = area;
  // The top edge runs through the caption's middle: a caption 16 pixels high puts the frame 8
  // pixels down.
  frame.top += text.cy / 2;
  FrameRectangle(dc, frame, Color(skin_->buttonBorder));
  if (caption[0] != L'\0') {
    // The caption cell starts 6 pixels in and is 4 pixels wider than the text: a 50-pixel caption
    // covers left+6 to left+60. Filling it with the window colour cuts the gap in the frame.
    RECT label{area.left + 6, area.top, area.left + 6 + text.cx + 4, area.top + text.cy};
    FillRectangle(dc, label, Color(skin_->window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Color(skin_->text));
    DrawTextW(dc, caption, -1, &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
  EndPaint(box, &paint);
}

void SkinLook::Apply(const Skin& skin, HWND top) {
  skin_ = skin;
  window_ = Brush(CreateSolidBrush(Color(skin.window)));
  edit_ = Brush(CreateSolidBrush(Color(skin.edit)));
  // With an empty face the Font is null, so DressChild sends no WM_SETFONT and each window keeps
  // its font.
  Font font = skin.fontFace.empty() ? Font() : MakeFont(skin, top);
  newFont_ = font.get();
  EnumChildWindows(top, &SkinLook::DressChildOf, reinterpret_cast<LPARAM>(this));
  newFont_ = nullptr;
  if (font) font_ = std::move(font);  // the old font goes only once no window uses it
  // The whole tree is erased and repainted at once, frames included, so the new colours and
  // owner-drawn styles show immediately.
  RedrawWindow(top, nullptr, nullptr,
               RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::optional<INT_PTR> SkinLook::ControlColor(UINT message, HDC dc) const {
  if (!skin_) return std::nullopt;
  // Edits and list boxes take the edit colours; dialogs, statics and buttons take the window
  // colours. The returned brush is what the window procedure hands back.
  const bool input = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, Color(input ? skin_->editText : skin_->text));
  SetBkColor(dc, Color(input ? skin_->edit : skin_->window));
  return reinterpret_cast<INT_PTR>(input ? edit_.get() : window_.get());
}

std::optional<INT_PTR> SkinLook::Handle(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (!skin_) return std::nullopt;
  switch (message) {
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return ControlColor(message, reinterpret_cast<HDC>(wParam));
    case WM_DRAWITEM:
      // Every WM_DRAWITEM gets an answer while a skin is in force: FALSE for items DrawItem does
      // not draw.
      return DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    default:
      return std::nullopt;
  }
}

void SkinLook::ApplySaved(HWND window) {
  if (const auto skin = SavedSkin()) Apply(*skin, window);
}

bool SkinLook::PaintBackground(HWND window, HDC dc) const {
  if (!skin_) return false;
  RECT area{};
  GetClientRect(window, &area);
  FillRect(dc, &area, window_.get());
  return true;
}

// A tab of a page control: the selected one in the window's colour, the
// others in the button face, each caption in its colour.
void SkinLook::DrawTab(const DRAWITEMSTRUCT& item) const {
  wchar_t caption[256] = {};
  TCITEMW tab{};
  tab.mask = TCIF_TEXT;
  tab.pszText = caption;
  tab.cchTextMax = 256;
  // itemID is the tab's index; the caption is copied into the 256-character buffer.
  SendMessageW(item.hwndItem, TCM_GETITEMW, item.itemID, reinterpret_cast<LPARAM>(&tab));
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRectangle(item.hDC, item.rcItem, Color(selected ? skin_->window : skin_->buttonFace));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, Color(selected ? skin_->text : skin_->buttonText));
  RECT area = item.rcItem;
  DrawTextW(item.hDC, caption, -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool SkinLook::DrawItem(const DRAWITEMSTRUCT& item) const {
  if (!skin_) return false;
  if (item.CtlType == ODT_TAB) {
    DrawTab(item);
    return true;
  }
  // Other owner-drawn kinds return false and are left to the caller.
  if (item.CtlType != ODT_BUTTON) return false;
  const Skin& skin = *skin_;
  const HDC dc = item.hDC;
  RECT area = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  FillRectangle(dc, area, Color(pressed ? skin.buttonPressed : skin.buttonFace));
  // A raised, unpressed button gets a 2-pixel strip along its bottom, 40 darker: a face of
  // (200,200,200) gives (160,160,160).
  if (skin.buttonShape == ButtonShape::Raised && !pressed) {
    RECT lower = area;
    lower.top = lower.bottom - 2;
    FillRectangle(dc, lower, Shade(skin.buttonFace, -40));
  }
  FrameRectangle(dc, area, Color(skin.buttonBorder));
  wchar_t caption[256] = {};
  GetWindowTextW(item.hwndItem, caption, 256);
  SetBkMode(dc, TRANSPARENT);
  // Only the red channel picks the direction. Light text such as red 230 darkens by 90 to 140, and
  // black text lightens by 110.
  SetTextColor(dc, disabled ? Shade(skin.buttonText, skin.buttonText.red > 127 ? -90 : 110)
                            : Color(skin.buttonText));
  const HGDIOBJ oldFont = SelectObject(
      dc,
      font_ ? font_.get() : reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  // The pressed caption moves 1 pixel right and down. The focus rectangle below uses rcItem, so it
  // does not move.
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
