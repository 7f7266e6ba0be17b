/*
 * Subclasses a list box that shows the script's lines. It reads and writes them as a ScriptList
 * and replaces the box's own mouse handling with press, drag and drop. A press selects a line and
 * takes the capture. A move beyond the system drag distance starts a drag, marked by an inverted
 * rectangle. The release or a lost capture ends the drag through the onDrop_ and onDragEnd_
 * callbacks. pressed_, dragging_ and dropMark_ carry this state between messages.
 */
#include "win/ui/ScriptListView.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "korvane/Win32Handles.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/WideText.h"
#include "win/ui/DialogControls.h"

namespace kv::win {

ScriptListView::ScriptListView(HWND list, DropHandler onDrop, DragEndHandler onDragEnd)
    : list_(list), onDrop_(std::move(onDrop)), onDragEnd_(std::move(onDragEnd)) {
  // Subclass id 1 must match the one the destructor removes.
  SetWindowSubclass(list_, &ScriptListView::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

ScriptListView::~ScriptListView() { RemoveWindowSubclass(list_, &ScriptListView::SubclassProc, 1); }

int ScriptListView::LineCount() const {
  return static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0));
}

Text ScriptListView::LineText(int index) const {
  return ItemText(list_, LB_GETTEXTLEN, LB_GETTEXT, index);
}

std::optional<int> ScriptListView::SelectedLine() const {
  const LRESULT index = SendMessageW(list_, LB_GETCURSEL, 0, 0);
  if (index == LB_ERR) return std::nullopt;
  return static_cast<int>(index);
}

void ScriptListView::SelectLine(std::optional<int> index) {
  SendMessageW(list_, LB_SETCURSEL, index ? static_cast<WPARAM>(*index) : static_cast<WPARAM>(-1),
               0);
}

ScriptList ScriptListView::Read() const {
  ScriptList script;
  const int count = LineCount();
  script.lines.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) script.lines.push_back(LineText(i));
  // The selection and top index are read back with the lines, so Show can restore the view as it
  // was.
  if (const auto selected = SelectedLine()) script.selected = static_cast<size_t>(*selected);
  script.top_index =
      static_cast<size_t>(std::max<LRESULT>(0, SendMessageW(list_, LB_GETTOPINDEX, 0, 0)));
  return script;
}

void ScriptListView::Show(const ScriptList& script) {
  // Repainting once at the end keeps a long script from flickering line by line.
  SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list_, LB_RESETCONTENT, 0, 0);
  for (const ScriptLine& line : script.lines) {
    SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(line).c_str()));
  }
  if (script.selected) SelectLine(static_cast<int>(*script.selected));
  // The top index is set after the lines are in; before that, the box would have nothing to scroll
  // to.
  SendMessageW(list_, LB_SETTOPINDEX, script.top_index, 0);
  UpdateHorizontalExtent();
  SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

// Measures every line in the list's own font. The widest plus 8 pixels becomes the scroll extent,
// so lines wider than the box can be scrolled to.
void ScriptListView::UpdateHorizontalExtent() {
  WindowDc dc(list_);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
  ScopedSelect selected(dc.get(), font);
  LONG widest = 0;
  for (int i = 0; i < LineCount(); ++i) {
    const std::wstring text = ToWide(LineText(i));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, size.cx);
  }
  SendMessageW(list_, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

std::optional<std::size_t> ScriptListView::LineAt(POINT client) const {
  RECT area{};
  GetClientRect(list_, &area);
  // Points outside the client area give nothing, including those sent while the list holds the
  // capture.
  if (!PtInRect(&area, client)) return std::nullopt;
  const LRESULT hit = SendMessageW(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
  if (HIWORD(hit) != 0) return std::nullopt;  // below the last line
  return static_cast<std::size_t>(LOWORD(hit));
}

std::optional<std::size_t> ScriptListView::LineUnderPointer() const {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list_, &at);
  return LineAt(at);
}

// The list box's own mouse handling would move the selection along with the
// pointer while the button is down; a press here selects the line under it
// and everything after is the drag.
bool ScriptListView::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  // The coordinates are cast through short so that points left of or above the list, which arrive
  // under capture, stay negative.
  const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  switch (message) {
    case WM_LBUTTONDOWN:
      PressOnLine(at);
      return true;
    case WM_MOUSEMOVE:
      if (!pressed_ || (wParam & MK_LBUTTON) == 0) return false;
      DragTo(at);
      return true;
    case WM_LBUTTONUP:
      if (!pressed_) return false;
      if (dragging_) Drop(at);
      pressed_ = false;
      if (GetCapture() == list_) ReleaseCapture();
      return true;
    default:
      return false;
  }
}

// Only a press on a line can begin a drag: below the last line there is
// nothing to carry.
void ScriptListView::PressOnLine(POINT client) {
  SetFocus(list_);
  const auto line = LineAt(client);
  if (!line) return;
  SelectLine(static_cast<int>(*line));
  // LB_SETCURSEL does not notify the parent, so the change is reported as a user selection would
  // be.
  SendMessageW(GetParent(list_), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list_), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list_));
  pressed_ = true;
  dragging_ = false;
  pressPoint_ = client;
  // The capture keeps the moves and the release coming even when the pointer leaves the list.
  SetCapture(list_);
}

void ScriptListView::DragTo(POINT client) {
  if (!dragging_) {
    // Example: with SM_CXDRAG 4 and a press at x 10, a move to x 14 is still a click, while x 15
    // starts the drag.
    const bool moved = std::abs(client.x - pressPoint_.x) > GetSystemMetrics(SM_CXDRAG) ||
                       std::abs(client.y - pressPoint_.y) > GetSystemMetrics(SM_CYDRAG);
    if (!moved) return;
    dragging_ = true;
  }
  EraseDropMark();
  // Outside any line no mark is drawn, and dropMark_ stays empty.
  if (const auto line = LineAt(client)) {
    RECT rect{};
    SendMessageW(list_, LB_GETITEMRECT, *line, reinterpret_cast<LPARAM>(&rect));
    ToggleDropMark(rect);
    dropMark_ = rect;
  }
}

void ScriptListView::Drop(POINT client) {
  EraseDropMark();
  const auto line = LineAt(client);
  // The drop is reported first, then the end of the drag, both with the same line, which may be
  // empty.
  onDrop_(line);
  EndDrag(line);
}

void ScriptListView::EndDrag(std::optional<std::size_t> lineUnderEndPoint) {
  dragging_ = false;
  dropMark_.reset();
  onDragEnd_(lineUnderEndPoint);
}

// The mark is drawn by inversion: drawing the same rectangle again erases it.
void ScriptListView::ToggleDropMark(const RECT& rect) {
  WindowDc dc(list_);
  DrawFocusRect(dc.get(), &rect);
}

void ScriptListView::EraseDropMark() {
  // Drawing over the stored rectangle again removes the mark.
  if (dropMark_) ToggleDropMark(*dropMark_);
  dropMark_.reset();
}

LRESULT CALLBACK ScriptListView::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                              UINT_PTR, DWORD_PTR self) {
  return Guarded(hwnd, LRESULT{0}, [&] {
    return reinterpret_cast<ScriptListView*>(self)->HandleMessage(hwnd, message, wParam, lParam);
  });
}

LRESULT ScriptListView::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScriptListView* view = this;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
      // Messages OnMouse leaves alone go on to the list box's own handling.
      if (view->OnMouse(message, wParam, lParam)) return 0;
      break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      // Capture taken away (Esc, another window): a cancelled drag, which
      // ends on the line under the pointer.
      if (view->dragging_ && reinterpret_cast<HWND>(lParam) != hwnd) {
        view->EraseDropMark();
        view->pressed_ = false;
        view->EndDrag(view->LineUnderPointer());
      }
      break;
    case WM_KEYDOWN:
      // pressed_ is cleared before the capture is released, so the WM_CAPTURECHANGED that follows
      // ends a drag in progress as a cancel.
      if (wParam == VK_ESCAPE && view->pressed_) {
        view->pressed_ = false;
        ReleaseCapture();
      }
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace kv::win
