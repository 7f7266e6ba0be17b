#pragma once
// The script's line editing: the add buttons of the action pages, the list's
// menu and shortcuts, the line editor under the list, dragging a line, the
// whole-script editor, the mouse page's pick-up boxes with the pointer-follow
// timer, and the loop, delay and key interval boxes.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/editing/ActionAdders.h"
#include "core/editing/LineEditor.h"
#include "core/editing/ListCommands.h"
#include "core/editing/MousePageControls.h"
#include "core/input/SendTypes.h"
#include "korvane/Win32Handles.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct LineEditingParts {
  MainWindowServices& services;
  std::function<bool()> running;
  std::function<std::optional<std::size_t>()> selectedSendType;
  std::function<COLORREF()> shapeColour;  // the colour page's colour
};

class LineEditing final : public MainWindowComponent {
 public:
  explicit LineEditing(LineEditingParts parts);
  LineEditing(const LineEditing&) = delete;
  LineEditing& operator=(const LineEditing&) = delete;

  // The script list's drag: dropped on a line, and ended.
  void DropDraggedLine(std::optional<std::size_t> target);
  void EndLineDrag(std::optional<std::size_t> lineUnderEndPoint);
  // The key page's key list, filled by the start-up data.
  void ShowKeyList(const std::vector<Text>& keys);
  // The delay box "延时", in seconds.
  double DelaySeconds() const { return ReadEditorState().boxes.sleep_time; }

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  void OnNotify(const NMHDR& header) override;
  void OnTimer(UINT_PTR id) override;
  bool OnContextMenu(HWND target, POINT at) override;
  bool PreTranslateMessage(MSG& message) override;
  void Translate() override;
  void ReadOptions(ScriptOptions& options) const override;
  void ShowOptions(const ScriptOptions& options) override;
  void LockForRun(bool locked) override;
  void Closing() override;

 private:
  HWND Control(int id) const { return services_.Control(id); }
  void FillPages();
  EditorState ReadEditorState() const;
  void ShowEditorState(const EditorState& state);
  bool RunAdder(int id);
  void RunListCommand(int id);
  void OpenLineEditor();
  void CloseLineEditor(bool commit);
  void ShowLineEditor(bool shown);
  void OpenScriptEditor();
  bool ScriptChangeRefusedWhileRunning();
  void OnMouseTypeChanged();
  void ShowMousePageControls(const MousePageControls& controls);
  void OnFloatingCoordinatesClicked();
  void SetPointerFollowTimer(std::uint32_t intervalMs);
  void OnPointerFollowTick();
  void FixKeyIntervalBox();
  void FixDelayBoxes();

  static constexpr UINT_PTR kPointerFollowTimerId = 1;

  MainWindowServices& services_;
  LineEditingParts parts_;
  ActionAdders adders_;
  ListCommands listCommands_;
  LineEditor lineEditor_;
  MousePageControls mouseControls_;
  Menu listMenu_;
  HACCEL listShortcuts_ = nullptr;
};

}  // namespace kv::win
