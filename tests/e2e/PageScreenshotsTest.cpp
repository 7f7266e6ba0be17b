// The ten action pages at 96, 120 and 144 DPI in each interface language,
// each picked through the page control as a user would: the main window fits
// a 1280x800 screen, every control lies inside its page and the window's
// client area, no two controls cover each other, every caption fits its
// control, the drop-down buttons show their arrows, and a screenshot of each
// page is saved under
// screenshots/dpi<N>/page<tab index>.png (Chinese) or
// screenshots/<language>/dpi<N>/page<tab index>.png for a person to look at.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "DialogFont.h"
#include "DropDownArrow.h"
#include "KorvaneProgram.h"
#include "SystemDpiOverride.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct PageMarker {
  const char* name;
  int controlId;  // a control of that page; the page is its parent
};

// In tab order.
constexpr std::array<PageMarker, 10> kPages = {{
    {"key", IDC_FUNC_KEY_LIST},
    {"mouse", IDC_MOUSE_TYPE},
    {"remap", IDC_REMAP_KEY},
    {"find image", IDC_FIND_IMAGE_CONDITION},
    {"colour", IDC_COLOR_CONDITION},
    {"text", IDC_TEXT_TO_SEND},
    {"sound", IDC_SOUND_FILE},
    {"filter", IDC_FILTER_SAVE},
    {"skin", IDC_SKIN_LIST},
    {"language", IDC_LANGUAGE_LIST},
}};

// The smallest screen the main window has to fit.
constexpr SIZE kSmallestScreen{1280, 800};

struct Control {
  HWND window;
  std::wstring className;
  RECT rect;  // on the screen
};

// The main window's size in dialog units, from the dialog template in
// Korvane.exe: a DLGTEMPLATEEX starts with version, signature, help id,
// extended style, style (2+2+4+4+4 bytes), item count, x and y (2 each), then cx and cy.
SIZE MainFormUnits() {
  const win::Library exe(
      LoadLibraryExW((BinFolder() / "Korvane.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  const HRSRC found = FindResourceW(exe.get(), MAKEINTRESOURCEW(IDD_MAIN_FORM), RT_DIALOG);
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(exe.get(), found)));
  if (bytes == nullptr) return SIZE{0, 0};
  WORD size[2] = {};
  std::memcpy(size, bytes + 22, sizeof(size));
  return SIZE{size[0], size[1]};
}

std::string Describe(const Control& control) {
  return "control " + std::to_string(GetDlgCtrlID(control.window)) + " (" +
         Utf8(control.className) + " \"" + Utf8(GetText(control.window)) + "\")";
}

std::string Describe(const RECT& rect) {
  return "[" + std::to_string(rect.left) + "," + std::to_string(rect.top) + " - " +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom) + "]";
}

bool IsClass(const Control& control, const wchar_t* name) {
  return _wcsicmp(control.className.c_str(), name) == 0;
}

LONG StyleOf(const Control& control) { return GetWindowLongW(control.window, GWL_STYLE); }

RECT ClientScreenRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

struct ChildSearch {
  HWND parent;
  std::vector<Control> found;
};

BOOL CALLBACK CollectChild(HWND child, LPARAM parameter) {
  auto& search = *reinterpret_cast<ChildSearch*>(parameter);
  if (GetParent(child) != search.parent) return TRUE;  // a control's own parts
  wchar_t name[64] = {};
  GetClassNameW(child, name, 64);
  if (wcscmp(name, L"#32770") == 0) return TRUE;  // a page: checked as a page
  search.found.push_back(Control{child, name, ScreenRect(child)});
  return TRUE;
}

// The controls whose parent is `parent`, hidden ones too: the program shows
// them when their time comes.
std::vector<Control> ChildControls(HWND parent) {
  ChildSearch search{parent, {}};
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool IsGroupBox(const Control& control) {
  return IsClass(control, L"Button") && (StyleOf(control) & BS_TYPEMASK) == BS_GROUPBOX;
}

// Group boxes hold the controls inside them by design; any other two controls
// that share pixels cover each other.
bool CoverEachOther(const Control& a, const Control& b) {
  RECT common{};
  if (!IntersectRect(&common, &a.rect, &b.rect)) return false;
  if (IsGroupBox(a) && Inside(b.rect, a.rect)) return false;
  if (IsGroupBox(b) && Inside(a.rect, b.rect)) return false;
  return true;
}

void ExpectInside(const std::vector<Control>& controls, const RECT& area, const char* areaName) {
  for (const auto& control : controls) {
    EXPECT_TRUE(Inside(control.rect, area)) << Describe(control) << " at " << Describe(control.rect)
                                            << " leaves " << areaName << " " << Describe(area);
  }
}

void ExpectNoneCovered(const std::vector<Control>& controls) {
  for (size_t a = 0; a < controls.size(); ++a) {
    for (size_t b = a + 1; b < controls.size(); ++b) {
      EXPECT_FALSE(CoverEachOther(controls[a], controls[b]))
          << Describe(controls[a]) << " at " << Describe(controls[a].rect) << " and "
          << Describe(controls[b]) << " at " << Describe(controls[b].rect);
    }
  }
}

// Pixels at `dpi` of a length given at 96 DPI.
int Scaled(int pixelsAt96, UINT dpi) { return MulDiv(pixelsAt96, static_cast<int>(dpi), 96); }

// What a button draws beside its caption: the check box or radio circle and
// the gap after it (12 pixels at 96 DPI, one more, half a digit), a push
// button's edges, a group box's inset and frame.
int ButtonCaptionRoom(LONG style, const DialogFont& font, UINT dpi) {
  switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return Scaled(12, dpi) + 1 + font.LineSize(L"0").cx / 2;
    case BS_GROUPBOX:
      return Scaled(16, dpi);
    default:
      return Scaled(6, dpi);
  }
}

// A drop-down list's arrow button, its edges and the item's inset.
int ComboItemRoom(UINT dpi) { return Scaled(16 + 2 * 2 + 2, dpi); }

void ExpectLineFits(const Control& control, const std::wstring& text, int room,
                    const DialogFont& font) {
  RECT client{};
  GetClientRect(control.window, &client);
  const SIZE need = font.LineSize(text);
  EXPECT_TRUE(need.cx + room <= client.right && need.cy <= client.bottom)
      << Describe(control) << ": \"" << Utf8(text) << "\" needs " << need.cx << "+" << room << " x "
      << need.cy << " pixels, has " << client.right << " x " << client.bottom;
}

// Left, centred and right aligned static texts break at word (CJK: any
// character) boundaries; pictures and frames have no caption.
void ExpectStaticTextFits(const Control& control, const DialogFont& font) {
  const LONG type = StyleOf(control) & SS_TYPEMASK;
  const std::wstring text = GetText(control.window);
  if (type > SS_RIGHT || text.empty()) return;
  RECT client{};
  GetClientRect(control.window, &client);
  const SIZE need = font.WrappedSize(text, client.right);
  EXPECT_TRUE(need.cx <= client.right && need.cy <= client.bottom)
      << Describe(control) << " needs " << need.cx << " x " << need.cy << " pixels, has "
      << client.right << " x " << client.bottom;
}

void ExpectCaptionFits(const Control& control, const DialogFont& font, UINT dpi) {
  if (IsClass(control, L"Static")) {
    ExpectStaticTextFits(control, font);
  } else if (IsClass(control, L"Button")) {
    const std::wstring text = GetText(control.window);
    if (!text.empty()) {
      ExpectLineFits(control, text, ButtonCaptionRoom(StyleOf(control), font, dpi), font);
    }
  } else if (IsClass(control, L"ComboBox")) {
    for (const auto& item : ComboItems(control.window)) {
      ExpectLineFits(control, item, ComboItemRoom(dpi), font);
    }
  }
}

// The controls of one window or page: inside it and the main window's client
// area, none covering another, every caption fitting.
void ExpectLaidOut(const std::vector<Control>& controls, const RECT& area, const char* areaName,
                   const RECT& clientArea, const DialogFont& font, UINT dpi) {
  ExpectInside(controls, area, areaName);
  ExpectInside(controls, clientArea, "the main window's client area");
  ExpectNoneCovered(controls);
  for (const auto& control : controls) ExpectCaptionFits(control, font, dpi);
}

int SelectedTab(HWND pageControl) {
  DWORD_PTR selected = static_cast<DWORD_PTR>(-1);
  SendMessageTimeoutW(pageControl, TCM_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                      &selected);
  return static_cast<int>(selected);
}

// True when the tab at `index` is selected and its page is the only one shown.
bool Shows(HWND pageControl, const std::array<HWND, kPages.size()>& pages, size_t index) {
  for (size_t i = 0; i < pages.size(); ++i) {
    if ((IsWindowVisible(pages[i]) != FALSE) != (i == index)) return false;
  }
  return SelectedTab(pageControl) == static_cast<int>(index);
}

// The screen once every paint the window has pending is done: the redraw is
// sent, and a sent message returns only after the window's thread has taken
// it.
ScreenPicture WindowScreenshot(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, nullptr);
  return CaptureScreen();
}

bool SaveScreenshot(const ScreenPicture& screen, const fs::path& png) {
  fs::create_directories(png.parent_path());
  return SavePng(screen, png);
}

// The split buttons' drop-down parts show the symbol font's arrow in the
// screenshot, not the digit that stands for it in that font (what a Wine
// prefix without the font draws).
void ExpectDropDownArrows(const ScreenPicture& screen, const KorvaneProgram& korvane) {
  EXPECT_EQ(Utf8(FaceGivenFor(L"Marlett")), "Marlett")
      << "the symbol font is missing (scripts/wine-env.sh puts marlett.ttf into the prefix)";
  for (const int id : {IDC_HOT_KEYS_BUTTON, IDC_BTN_RECORD}) {
    const HWND button = korvane.Control(id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(DropDownArrowFault(screen, ScreenRect(button)), "")
        << "the button \"" << Utf8(GetText(button)) << "\"";
  }
}

// Korvane declares itself aware of each monitor's DPI and so lays itself out
// in physical pixels; this thread reads rectangles and the screen in physical
// pixels too. Windows scales them to the DPI of a caller that is not aware;
// Wine 8 gives such a caller physical pixels anyway (observed with this test
// process started at 96 and at 120 DPI). The call is looked up because the
// build targets Windows 7, which lacks it.
class PhysicalPixels {
 public:
  PhysicalPixels() {
    if (set_) previous_ = set_(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  }
  ~PhysicalPixels() {
    if (set_ && previous_) set_(previous_);
  }
  PhysicalPixels(const PhysicalPixels&) = delete;
  PhysicalPixels& operator=(const PhysicalPixels&) = delete;

 private:
  using SetContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
  SetContext set_ = reinterpret_cast<SetContext>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
  DPI_AWARENESS_CONTEXT previous_ = nullptr;
};

struct Language {
  const char* name;
  const wchar_t* id;    // DefaultLang/val
  const wchar_t* file;  // in "Lang"; none for the built-in Chinese texts
};

constexpr std::array<Language, 3> kLanguages = {{
    {"chinese", L"2052", nullptr},
    {"english", L"1033", L"English.TXT"},
    {"portuguese", L"1046", L"Brazil.TXT"},
}};

fs::path ShotsFolder(const Language& language, UINT dpi) {
  fs::path shots = BinFolder().parent_path() / "screenshots";
  if (language.file != nullptr) shots /= language.name;
  return shots / ("dpi" + std::to_string(dpi));
}

class PageScreenshotsTest : public ::testing::TestWithParam<std::tuple<UINT, size_t>> {
 protected:
  const UINT dpi = std::get<0>(GetParam());
  const Language& language = kLanguages[std::get<1>(GetParam())];
  PhysicalPixels physicalPixels;
  SystemDpiOverride systemDpi{dpi};  // before Korvane starts, put back after it ends
  DialogFont font{dpi};
  TempFolder folder;
  KorvaneProgram korvane{ProgramFolderWithLanguage(folder, language.id, {language.file})};
  fs::path shots = ShotsFolder(language, dpi);
};

TEST_P(PageScreenshotsTest, EveryPageFitsTheWindowAndIsSavedAsAScreenshot) {
  ASSERT_TRUE(korvane.ready()) << "no main window";
  const HWND main = korvane.window();
  const RECT window = ScreenRect(main);
  const RECT client = ClientScreenRect(main);
  ASSERT_LE(window.right - window.left, kSmallestScreen.cx) << "the main window is too wide";
  ASSERT_LE(window.bottom - window.top, kSmallestScreen.cy) << "the main window is too high";
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  ASSERT_TRUE(Inside(window, screen))
      << "the main window " << Describe(window) << " leaves " << Describe(screen);
  // The client area is the template's size in pixels only when Korvane runs
  // at this DPI with the font this test measures captions with.
  const SIZE units = MainFormUnits();
  const SIZE expected = font.DialogUnitsToPixels(units.cx, units.cy);
  ASSERT_EQ(client.right - client.left, expected.cx) << "not at " << dpi << " DPI, or another font";
  ASSERT_EQ(client.bottom - client.top, expected.cy) << "not at " << dpi << " DPI, or another font";
  ExpectLaidOut(ChildControls(main), client, "the client area", client, font, dpi);

  const HWND pageControl = korvane.Control(IDC_PAGE_CONTROL);
  std::array<HWND, kPages.size()> pages{};
  for (size_t i = 0; i < kPages.size(); ++i) {
    const HWND marker = korvane.Control(kPages[i].controlId);
    ASSERT_NE(marker, nullptr) << "no " << kPages[i].name << " page";
    pages[i] = GetParent(marker);
    ASSERT_NE(pages[i], main) << "the " << kPages[i].name << " page is no page of its own";
  }
  for (size_t i = 0; i < kPages.size(); ++i) {
    SCOPED_TRACE(std::string(kPages[i].name) + " page at " + std::to_string(dpi) + " DPI in " +
                 language.name);
    if (i > 0) PostKey(pageControl, VK_RIGHT);  // the next tab, as the keyboard picks it
    ASSERT_TRUE(WaitUntil([&] { return Shows(pageControl, pages, i); }))
        << "the page shown does not follow the tab";
    const RECT page = ScreenRect(pages[i]);
    EXPECT_TRUE(Inside(page, ScreenRect(pageControl)))
        << "the page " << Describe(page) << " leaves the page control";
    ExpectLaidOut(ChildControls(pages[i]), page, "its page", client, font, dpi);
    const ScreenPicture screen = WindowScreenshot(main);
    EXPECT_TRUE(SaveScreenshot(screen, shots / ("page" + std::to_string(i) + ".png")));
    if (i == 0) ExpectDropDownArrows(screen, korvane);
  }
}

// The record control while it records: its stop caption fits, its arrow
// shows, and the window with the status text is saved as
// screenshots/.../record.png.
TEST_P(PageScreenshotsTest, TheRecordControlFitsWhileRecordingAndIsSavedAsAScreenshot) {
  ASSERT_TRUE(korvane.ready()) << "no main window";
  const HWND record = korvane.Control(IDC_BTN_RECORD);
  ASSERT_NE(record, nullptr);
  const std::wstring idle = GetText(record);
  korvane.PickSendType(0);
  korvane.Command(IDM_EXECUTION_MODE);  // recording takes a sequential script
  ASSERT_TRUE(korvane.Sync());
  korvane.Click(IDC_BTN_RECORD);
  ASSERT_TRUE(WaitUntil([&] { return GetText(record) != idle; })) << "no recording started";
  const Control control{record, L"Button", ScreenRect(record)};
  ExpectCaptionFits(control, font, dpi);
  const ScreenPicture screen = WindowScreenshot(korvane.window());
  EXPECT_TRUE(SaveScreenshot(screen, shots / "record.png"));
  ExpectDropDownArrows(screen, korvane);
  korvane.Click(IDC_BTN_RECORD);
  EXPECT_TRUE(WaitUntil([&] { return GetText(record) == idle; })) << "the recording went on";
}

INSTANTIATE_TEST_SUITE_P(DpiAndLanguage, PageScreenshotsTest,
                         ::testing::Combine(::testing::Values(96u, 120u, 144u),
                                            ::testing::Range<size_t>(0, kLanguages.size())),
                         [](const auto& info) {
                           return std::string(kLanguages[std::get<1>(info.param)].name) + "_dpi" +
                                  std::to_string(std::get<0>(info.param));
                         });

}  // namespace
}  // namespace kv::test
