#pragma once
// lst1: the script list control. It shows a ScriptList and reads it back
// (lines, selected line, first visible line), and lets the user drag a line
// to another place; what a drop does to the list is the editor's decision.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "core/editing/ScriptList.h"

namespace kv::win {

class ScriptListView {
 public:
  using DropHandler = std::function<void(std::optional<std::size_t> lineUnderPointer)>;
  using DragEndHandler = std::function<void(std::optional<std::size_t> lineUnderEndPoint)>;

  ScriptListView(HWND list, DropHandler onDrop, DragEndHandler onDragEnd);
  ~ScriptListView();
  ScriptListView(const ScriptListView&) = delete;
  ScriptListView& operator=(const ScriptListView&) = delete;

  HWND hwnd() const { return list_; }
  ScriptList Read() const;
  void Show(const ScriptList& script);
  int LineCount() const;
  Text LineText(int index) const;
  std::optional<int> SelectedLine() const;
  void SelectLine(std::optional<int> index);

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self);
  LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<std::size_t> LineUnderPointer() const;
  std::optional<std::size_t> LineAt(POINT client) const;
  void PressOnLine(POINT client);
  void DragTo(POINT client);
  void Drop(POINT client);
  void EndDrag(std::optional<std::size_t> lineUnderEndPoint);
  void ToggleDropMark(const RECT& rect);
  void EraseDropMark();
  void UpdateHorizontalExtent();

  HWND list_;
  DropHandler onDrop_;
  DragEndHandler onDragEnd_;
  bool pressed_ = false;
  bool dragging_ = false;
  POINT pressPoint_{};
  std::optional<RECT> dropMark_;
};

}  // namespace kv::win
