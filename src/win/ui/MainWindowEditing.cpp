// The main window's list editing: it reads its boxes and pages into the
// editor's values, lets the core decide, and shows the result.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <commctrl.h>

#include "editing/DelayBox.h"
#include "editing/EditingTexts.h"
#include "editing/ScriptEditorText.h"
#include "script/NumberFormat.h"
#include "ui/DialogControls.h"
#include "ui/MainWindow.h"
#include "ui/PageValues.h"
#include "ui/ScriptEditWindow.h"
#include "ui/Win32MessageBoxes.h"
#include "ui/resource.h"

namespace kv::win {

EditorState MainWindow::ReadEditorState() const {
  EditorState state;
  state.list = list_->Read();
  state.boxes.loop_count = ControlInteger(Item(IDC_LOOP_COUNT)).value_or(0);
  state.boxes.sleep_time = SleepTimeBoxValue(ControlNumber(Item(IDC_SLEEP_TIME)).value_or(0));
  state.boxes.step = ControlNumber(Item(IDC_STEP)).value_or(0);
  state.boxes.two_level = IsTicked(Item(IDC_TWO_LEVL_TIME));
  state.send_type = SelectedSendType();
  return state;
}

void MainWindow::ShowEditorState(const EditorState& state) {
  list_->Show(state.list);
  ShowControlNumber(Item(IDC_SLEEP_TIME), state.boxes.sleep_time, 3);
}

// The add buttons of the pages; false for any other button.
bool MainWindow::RunAdder(int id) {
  EditorState state = ReadEditorState();
  const ActionPages& pages = *pages_;
  bool added = false;
  switch (id) {
    case IDC_SBUTTON2:
      added = adders_->AddKeyLine(state, ReadKeyPage(pages));
      break;
    case IDC_SBUTTON1:
      added = adders_->AddMouseLine(state, ReadMousePage(pages));
      break;
    case IDC_SUIBUTTON1:
      added = adders_->AddTextLine(state, ReadTextPage(pages));
      break;
    case IDC_SBUTTON4:
      added = adders_->AddColorLine(state, ReadColorPage(pages, shapeColor_));
      break;
    case IDC_SBUTTON11:
      added = adders_->AddFindImageLine(state, ReadFindImagePage(pages));
      break;
    case IDC_SBUTTON7:
      added = adders_->AddSoundLine(state, ReadSoundPage(pages));
      break;
    case IDC_SBUTTON14:
      added = adders_->AddRemapKeyLine(state, ReadRemapKeyPage(pages));
      break;
    case IDC_SBUTTON13:
      added = adders_->AddRemapMouseLine(state, ReadRemapMousePage(pages));
      break;
    default:
      return false;
  }
  if (added && !ScriptChangeRefusedWhileRunning()) ShowEditorState(state);
  return true;
}

void MainWindow::RunListCommand(int id) {
  if (run_->Running()) return;  // the list is locked during a run
  if (id == IDM_N3) return OpenLineEditor();
  if (id == IDM_N17) return OpenScriptEditor();
  ScriptList script = list_->Read();
  switch (id) {
    case IDM_N1:
      ListCommands::DeleteSelectedLine(script);
      break;
    case IDM_N2:
      if (!listCommands_->DeleteAllLines(script)) return;
      break;
    case IDM_N7:
      if (!listCommands_->CopyToEnd(script)) return;
      break;
    case IDM_N8:
      if (!listCommands_->CopyToNextLine(script)) return;
      break;
    case IDM_N9:
    case IDM_N19:
      adders_->AddJumpLine(script, id == IDM_N9 ? LineLevel::First : LineLevel::Second);
      break;
    case IDM_N20:
      adders_->AddSubProcStartLine(script);
      break;
    default:
      return;
  }
  list_->Show(script);
}

void MainWindow::OpenLineEditor() {
  if (!lineEditor_.Open(list_->Read(), run_->Running())) return;
  EnableControl(list_->hwnd(), false);
  for (int id : {IDC_CHANG_FOOT_TEXT, IDC_FOOT_CAPTION, IDC_FOOT_HELP, IDC_EDT_FOOT_TEXT}) {
    ShowControl(GetDlgItem(hwnd_, id), true);
  }
  const HWND edit = GetDlgItem(hwnd_, IDC_EDT_FOOT_TEXT);
  ShowControlText(edit, lineEditor_.text);
  SetFocus(edit);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

void MainWindow::CloseLineEditor(bool commit) {
  if (!lineEditor_.open) return;
  ScriptList script = list_->Read();
  if (commit) {
    lineEditor_.Commit(script, ControlText(GetDlgItem(hwnd_, IDC_EDT_FOOT_TEXT)));
    list_->Show(script);
  } else {
    lineEditor_.Cancel();
  }
  for (int id : {IDC_CHANG_FOOT_TEXT, IDC_FOOT_CAPTION, IDC_FOOT_HELP, IDC_EDT_FOOT_TEXT}) {
    ShowControl(GetDlgItem(hwnd_, id), false);
  }
  EnableControl(list_->hwnd(), true);
  SetFocus(list_->hwnd());
}

// The run hot key works while the editor is open. Closing it during a run
// keeps it open with the user's text and says why; once the run is stopped
// the same close takes the text.
void MainWindow::OpenScriptEditor() {
  const Text edited =
      RunScriptEditor(hwnd_, ScriptEditorText(list_->Read().lines), lookup_, [this](HWND editor) {
        if (!run_->Running()) return false;
        Win32MessageBoxes(editor).ShowInformation(
            Translated(lookup_, editing_texts::kCaption),
            Translated(lookup_, editing_texts::kEditWhileRunning));
        return true;
      });
  // Only the main window going away closes the editor without asking.
  if (run_->Running()) return;
  ScriptList script = list_->Read();
  ReplaceAllLines(script, LinesFromScriptEditorText(edited));
  list_->Show(script);
}

// An adder's explanation box may be open when the run hot key starts a run:
// the line it made is then not put into the running script.
bool MainWindow::ScriptChangeRefusedWhileRunning() {
  if (!run_->Running()) return false;
  ShowInformation(Translated(lookup_, editing_texts::kChangeWhileRunning));
  return true;
}

void MainWindow::DropDraggedLine(std::optional<std::size_t> target) {
  ScriptList script = list_->Read();
  kv::DropDraggedLine(script, target);
  list_->Show(script);
}

void MainWindow::EndLineDrag(std::optional<std::size_t> lineUnderEndPoint) {
  ScriptList script = list_->Read();
  kv::EndLineDrag(script, lineUnderEndPoint);
  list_->SelectLine(script.selected ? std::optional<int>(static_cast<int>(*script.selected))
                                    : std::nullopt);
}

void MainWindow::OnMouseTypeChanged() {
  std::optional<MouseTypeItem> action;
  if (const auto item = ComboSelection(Item(IDC_MOUSE_TYPE))) {
    action = static_cast<MouseTypeItem>(*item);
  }
  const bool wasFloating = mouseControls_.floating_checked;
  ShowMousePageControls(ControlsForMouseType(action, mouseControls_));
  // A box whose state changes here runs its own click handler.
  if (wasFloating && !mouseControls_.floating_checked) OnFloatingCoordinatesClicked();
}

void MainWindow::ShowMousePageControls(const MousePageControls& controls) {
  mouseControls_ = controls;
  for (int id : {IDC_MOUSE_FROM, IDC_MOUSE_X_FROM, IDC_MOUSE_Y_FROM}) {
    ShowControl(Item(id), controls.pick_up_visible);
  }
  SetTicked(Item(IDC_MOUSE_FROM), controls.mouse_from_checked);
  SetTicked(Item(IDC_MOUSE_TO), controls.mouse_to_checked);
  EnableControl(Item(IDC_MOUSE_TO), controls.mouse_to_enabled);
  SetTicked(Item(IDC_SCHCKBX1), controls.floating_checked);
  EnableControl(Item(IDC_SCHCKBX1), controls.floating_enabled);
}

void MainWindow::OnFloatingCoordinatesClicked() {
  const bool ticked = IsTicked(Item(IDC_SCHCKBX1));
  mouseControls_.floating_checked = ticked;
  const std::uint32_t interval = FloatingCoordinateToggled(ticked, scriptConfig_);
  if (interval == 0) {
    KillTimer(hwnd_, kPointerFollowTimerId);
  } else {
    SetTimer(hwnd_, kPointerFollowTimerId, interval, nullptr);
  }
}

// tmr1: Mouse_X and Mouse_Y follow the pointer, relative to the target's
// rectangle with the background method.
void MainWindow::OnPointerFollowTick() {
  if (!IsTicked(Item(IDC_SCHCKBX1))) return;
  POINT pointer{};
  if (!GetCursorPos(&pointer)) return;
  if (SelectedSendType() == static_cast<std::size_t>(SendMethod::Background)) {
    const RECT& rect = target_->Target().rect;
    pointer.x -= rect.left;
    pointer.y -= rect.top;
  }
  ShowControlText(Item(IDC_MOUSE_X), FormatNumber(pointer.x));
  ShowControlText(Item(IDC_MOUSE_Y), FormatNumber(pointer.y));
}

// Leaving SleepTime or Step: both show three decimals, SleepTime at least
// 0.001, and what is no number shows what the next line would take.
void MainWindow::FixDelayBoxes() {
  const EditorState state = ReadEditorState();
  ShowControlNumber(Item(IDC_SLEEP_TIME), state.boxes.sleep_time, 3);
  ShowControlNumber(Item(IDC_STEP), state.boxes.step, 3);
}

void MainWindow::FixKeyIntervalBox() {
  const HWND box = Item(IDC_DB_CLICK_SLEEP_TIME);
  ShowControlNumber(box, KeyIntervalBoxValue(ControlNumber(box).value_or(0)), 3);
}

}  // namespace kv::win
