/*
 * Builds the main window's ten tabs and their pages, one modeless dialog per tab from
 * kPageResources, and shows one page at a time. A tab's index, its ActionPage value and its pages_
 * index are the same number, so the table must stay in the enum's order. The pages are children of
 * the main window, not of the page control. Layout places them over the control's display area,
 * and PageProc forwards their commands, notifications and colour messages to the main window,
 * which handles them as its own.
 */
#include "win/ui/ActionPages.h"

#include <commctrl.h>

#include "win/base/ExceptionBarrier.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

struct PageResource {
  int dialogId;
  const wchar_t* caption;
};

// In the order of ActionPage.
constexpr std::array<PageResource, kActionPageCount> kPageResources = {{
    {IDD_PAGE_KEY, L"键盘"},
    {IDD_PAGE_MOUSE, L"鼠标"},
    {IDD_PAGE_REMAP, L"改键"},
    {IDD_PAGE_FIND_IMAGE, L"找图"},
    {IDD_PAGE_COLOR, L"取色"},
    {IDD_PAGE_TEXT, L"喊话"},
    {IDD_PAGE_SOUND, L"声音"},
    {IDD_PAGE_FILTER, L"屏蔽"},
    {IDD_PAGE_SKIN, L"换肤"},
    {IDD_PAGE_LANGUAGE, L"语言"},
}};

// Inserts a text-only tab at `index`; pszText is not const in TCITEMW, hence the cast.
void AddTab(HWND pageControl, int index, const wchar_t* caption) {
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<wchar_t*>(caption);
  SendMessageW(pageControl, TCM_INSERTITEMW, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&item));
}

}  // namespace

ActionPages::ActionPages(HINSTANCE instance, HWND mainWindow, HWND pageControl)
    : pageControl_(pageControl) {
  for (size_t i = 0; i < kActionPageCount; ++i) {
    AddTab(pageControl, static_cast<int>(i), kPageResources[i].caption);
    // Each page's parent is the main window, so GetParent in ForwardPageMessage reaches it.
    pages_[i] = CreateDialogParamW(instance, MAKEINTRESOURCEW(kPageResources[i].dialogId),
                                   mainWindow, &ActionPages::PageProc, 0);
    // Above the page control, so the control does not paint over the page.
    SetWindowPos(pages_[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Layout runs once every page exists; Show then selects the first tab and hides the other pages.
  Layout();
  Show(ActionPage::Key);
}

HWND ActionPages::Control(int id) const {
  // When pages share an identifier, the first page in ActionPage order wins.
  for (HWND page : pages_) {
    if (HWND control = GetDlgItem(page, id)) return control;
  }
  return nullptr;
}

void ActionPages::Show(ActionPage page) {
  current_ = page;
  SendMessageW(pageControl_, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (size_t i = 0; i < kActionPageCount; ++i) {
    ShowWindow(pages_[i], i == static_cast<size_t>(page) ? SW_SHOW : SW_HIDE);
  }
}

void ActionPages::FollowSelectedTab() {
  const auto index = SendMessageW(pageControl_, TCM_GETCURSEL, 0, 0);
  // TCM_GETCURSEL gives -1 with no tab selected; that and any index past the pages leave the shown
  // page as it is.
  if (index >= 0 && static_cast<size_t>(index) < kActionPageCount) {
    Show(static_cast<ActionPage>(index));
  }
}

void ActionPages::Layout() {
  RECT area{};
  GetWindowRect(pageControl_, &area);
  // The window rectangle, in screen coordinates, is mapped as two points into the parent's client
  // coordinates, the space the pages are placed in.
  MapWindowPoints(HWND_DESKTOP, GetParent(pageControl_), reinterpret_cast<POINT*>(&area), 2);
  // FALSE shrinks the whole-control rectangle to the display area below the tabs.
  SendMessageW(pageControl_, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  for (HWND page : pages_) {
    SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left,
                 area.bottom - area.top, SWP_NOACTIVATE);
  }
}

INT_PTR CALLBACK ActionPages::PageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded(hwnd, INT_PTR{FALSE},
                 [&]() -> INT_PTR { return ForwardPageMessage(hwnd, message, wParam, lParam); });
}

INT_PTR ActionPages::ForwardPageMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // TRUE lets the dialog manager give the first control the focus.
      return TRUE;
    // The main window handles every page's commands, colours and skinned
    // buttons.
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
    case WM_NOTIFY:
      // The main window's result becomes the page's, so a brush it returns for a WM_CTLCOLOR*
      // message colours the page's control.
      return static_cast<INT_PTR>(SendMessageW(GetParent(hwnd), message, wParam, lParam));
    default:
      // FALSE leaves every other message to the default dialog handling.
      return FALSE;
  }
}

}  // namespace kv::win
