// The main window's list editing: it reads its boxes and pages into the
// editor's values, lets the core decide, and shows the result.
#include "win/ui/main/LineEditing.h"

#include <commctrl.h>

#include "core/editing/DelayBox.h"
#include "core/editing/EditingTexts.h"
#include "core/editing/ScriptEditorText.h"
#include "core/script/NumberFormat.h"
#include "core/ui/WindowTexts.h"
#include "win/base/NestedLoops.h"
#include "win/ui/DialogControls.h"
#include "win/ui/PageValues.h"
#include "win/ui/ScriptEditWindow.h"
#include "win/ui/WindowTranslation.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

// Every Add button of the action pages; each is routed here and handled by RunAdder.
constexpr int kAdderIds[] = {IDC_MOUSE_ADD,     IDC_KEY_ADD,        IDC_COLOR_ADD,
                             IDC_SOUND_ADD,     IDC_FIND_IMAGE_ADD, IDC_REMAP_MOUSE_ADD,
                             IDC_REMAP_KEY_ADD, IDC_TEXT_ADD};
// The list menu's commands and shortcuts. OnCommand recognises them by the range IDM_DELETE_LINE
// to IDM_SUB_PROCEDURE_START, so these IDs must stay inside it and no other routed ID may fall
// into it.
constexpr int kListCommandIds[] = {
    IDM_DELETE_LINE,   IDM_DELETE_ALL,        IDM_EDIT_LINE,
    IDM_COPY_TO_END,   IDM_COPY_BELOW,        IDM_FIRST_LEVEL_JUMP,
    IDM_SCRIPT_EDITOR, IDM_SECOND_LEVEL_JUMP, IDM_SUB_PROCEDURE_START};
// Controls whose notifications OnCommand handles: the list's double click, the mouse type combos,
// the boxes that are fixed on losing focus and the tick boxes.
constexpr int kBoxIds[] = {IDC_SCRIPT_LIST,         IDC_MOUSE_TYPE,  IDC_REMAP_MOUSE_KEY,
                           IDC_MOUSE_FROM,          IDC_MOUSE_TO,    IDC_MOUSE_FLOATING_POINT,
                           IDC_DB_CLICK_SLEEP_TIME, IDC_SLEEP_TIME,  IDC_STEP,
                           IDC_AUTO_ADD_RANDOM,     IDC_PAGE_CONTROL};
// The line editor under the list: shown while a line is edited.
constexpr int kLineEditorIds[] = {IDC_LINE_EDITOR, IDC_LINE_EDITOR_CAPTION, IDC_LINE_EDITOR_HELP,
                                  IDC_LINE_EDITOR_EDIT};

}  // namespace

// services_ is bound from parts before parts is moved, and adders_ and listCommands_ read it. It
// must therefore be declared before them, because members are initialised in declaration order.
LineEditing::LineEditing(LineEditingParts parts)
    : services_(parts.services),
      parts_(std::move(parts)),
      adders_(LineBuilder(services_.vocabulary), services_.lookup, services_.boxes,
              services_.programSettings),
      listCommands_(services_.lookup, services_.boxes),
      listMenu_(LoadMenuW(services_.instance, MAKEINTRESOURCEW(IDR_LIST_MENU))),
      listShortcuts_(LoadAcceleratorsW(services_.instance, MAKEINTRESOURCEW(IDR_LIST_ACCEL))) {
  // The pages get their starting contents once, from the vocabulary already loaded for the
  // interface language.
  FillPages();
}

ComponentRoutes LineEditing::Routes() const {
  ComponentRoutes routes;
  for (int id : kAdderIds) routes.commands.push_back(OneId(id));
  for (int id : kListCommandIds) routes.commands.push_back(OneId(id));
  for (int id : kBoxIds) routes.commands.push_back(OneId(id));
  // The pointer-follow timer's ticks are routed here as well and reach OnTimer.
  routes.timers.push_back(OneId(static_cast<int>(kPointerFollowTimerId)));
  return routes;
}

void LineEditing::FillPages() {
  const LineVocabulary& vocabulary = services_.vocabulary;
  const ActionKeywords& words = vocabulary.keywords;
  // The empty first entry stands for no function key and is the one selected at the start.
  FillCombo(Control(IDC_FUNC_KEY_LIST), {u"", u"Ctrl", u"Alt", u"Shift"});
  SelectComboItem(Control(IDC_FUNC_KEY_LIST), 0);
  FillCombo(Control(IDC_PRESS_TYPE), {words.press_down_up, words.press_down, words.press_up});
  SelectComboItem(Control(IDC_PRESS_TYPE), 0);
  FillCombo(Control(IDC_MOUSE_TYPE),
            {vocabulary.mouse_types.begin(), vocabulary.mouse_types.end()});
  FillCombo(Control(IDC_REMAP_MOUSE_KEY),
            {vocabulary.remap_mouse_events.begin(), vocabulary.remap_mouse_events.end()});
  ShowControlText(Control(IDC_LOOP_COUNT), u"1");
  // The delay starts at 0.01 and the step at 0, both shown with three decimals as FixDelayBoxes
  // keeps them.
  ShowControlNumber(Control(IDC_SLEEP_TIME), 0.01, 3);
  ShowControlNumber(Control(IDC_STEP), 0, 3);
  for (int id : {IDC_MOUSE_X, IDC_MOUSE_Y, IDC_MOUSE_X_FROM, IDC_MOUSE_Y_FROM}) {
    ShowControlText(Control(id), u"0");
  }
  // With no mouse type chosen yet, the mouse page shows the controls for none.
  ShowMousePageControls(ControlsForMouseType(std::nullopt, mouseControls_));
}

void LineEditing::ShowKeyList(const std::vector<Text>& keys) {
  FillCombo(Control(IDC_KEY_LIST), keys);
}

void LineEditing::OnCommand(int id, int code, HWND /*control*/) {
  switch (id) {
    case IDC_SCRIPT_LIST:
      // A double click opens the line editor on the selected line.
      if (code == LBN_DBLCLK) OpenLineEditor();
      return;
    case IDC_MOUSE_TYPE:
    case IDC_REMAP_MOUSE_KEY:
      if (code == CBN_SELCHANGE) OnMouseTypeChanged();
      return;
    case IDC_MOUSE_FROM:
    case IDC_MOUSE_TO:
      // The two boxes work as a pair: which one was clicked decides the state both get.
      if (code == BN_CLICKED) {
        ShowMousePageControls(id == IDC_MOUSE_FROM ? TickMouseFrom(mouseControls_)
                                                   : TickMouseTo(mouseControls_));
      }
      return;
    case IDC_MOUSE_FLOATING_POINT:
      if (code == BN_CLICKED) OnFloatingCoordinatesClicked();
      return;
    case IDC_DB_CLICK_SLEEP_TIME:
      // The box is corrected only when the focus leaves it, so a number being typed is not
      // rewritten.
      if (code == EN_KILLFOCUS) FixKeyIntervalBox();
      return;
    case IDC_SLEEP_TIME:
    case IDC_STEP:
      if (code == EN_KILLFOCUS) FixDelayBoxes();
      return;
    case IDC_AUTO_ADD_RANDOM:
      if (code == BN_CLICKED) {
        // Stored at once in the script configuration as "1" or "0".
        services_.scriptConfig.Write(u"AutoAddRandom", u"Val", IsTicked(Control(id)) ? u"1" : u"0");
      }
      return;
    default:
      // Menu commands and shortcuts are told apart by range. Any other click is offered to
      // RunAdder, which ignores IDs that are not adders.
      if (id >= IDM_DELETE_LINE && id <= IDM_SUB_PROCEDURE_START) return RunListCommand(id);
      if (code == BN_CLICKED) RunAdder(id);
      return;
  }
}

void LineEditing::OnNotify(const NMHDR& header) {
  if (header.idFrom == IDC_PAGE_CONTROL && header.code == TCN_SELCHANGE) {
    // The pages follow the tab the user picked.
    services_.pages.FollowSelectedTab();
  }
}

void LineEditing::OnTimer(UINT_PTR id) {
  if (id == kPointerFollowTimerId) OnPointerFollowTick();
}

bool LineEditing::OnContextMenu(HWND target, POINT at) {
  // Only the script list gets the list menu; false lets another component handle the context menu.
  if (target != services_.list.hwnd()) return false;
  ShowPopupMenu(GetSubMenu(listMenu_.get(), 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y,
                services_.window);
  return true;
}

// The line editor's Enter and Esc, Enter on the list, and while the list has
// the focus its menu's shortcuts.
bool LineEditing::PreTranslateMessage(MSG& message) {
  const HWND list = services_.list.hwnd();
  if (message.message == WM_KEYDOWN) {
    const HWND footEdit = GetDlgItem(services_.window, IDC_LINE_EDITOR_EDIT);
    // Enter keeps the edited text and Esc drops it. The key is consumed, so the edit box never
    // sees it.
    if (message.hwnd == footEdit && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE)) {
      CloseLineEditor(message.wParam == VK_RETURN);
      return true;
    }
    if (message.hwnd == list && message.wParam == VK_RETURN) {
      OpenLineEditor();
      return true;
    }
  }
  // The list's shortcuts apply only to messages for the list itself, so keys typed in other boxes
  // are not taken.
  return message.hwnd == list &&
         TranslateAcceleratorW(services_.window, listShortcuts_, &message) != 0;
}

// Only the list's popup menu is translated here; it is not a child window, so TranslateWindow
// never reaches it.
void LineEditing::Translate() { TranslateMenu(listMenu_.get(), MainFormTexts(), services_.lookup); }

void LineEditing::ReadOptions(ScriptOptions& options) const {
  options.dbClickSleepTime =
      KeyIntervalBoxValue(ControlNumber(Control(IDC_DB_CLICK_SLEEP_TIME)).value_or(0));
  options.autoAddRandom = IsTicked(Control(IDC_AUTO_ADD_RANDOM));
  // schckbx1 holds the floating coordinates tick.
  options.schckbx1 = IsTicked(Control(IDC_MOUSE_FLOATING_POINT));
}

void LineEditing::ShowOptions(const ScriptOptions& options) {
  ShowControlNumber(Control(IDC_DB_CLICK_SLEEP_TIME), options.dbClickSleepTime, 3);
  SetTicked(Control(IDC_AUTO_ADD_RANDOM), options.autoAddRandom);
  // A stored tick counts only when the current mouse type allows floating coordinates. For
  // example, schckbx1 true with floating_enabled false shows the box unticked and stops the timer.
  const bool floating = options.schckbx1 && mouseControls_.floating_enabled;
  SetTicked(Control(IDC_MOUSE_FLOATING_POINT), floating);
  mouseControls_.floating_checked = floating;
  // An interval of 0 kills the timer, so loading options without the tick stops the pointer
  // following.
  SetPointerFollowTimer(floating ? kPointerFollowIntervalMs : 0);
}

// During a run the script and everything that edits it are locked; the line
// editor closes without storing.
void LineEditing::LockForRun(bool locked) {
  // The editor is closed first, dropping its text. Closing re-enables the list, which the last
  // step here then disables again.
  if (locked && lineEditor_.open) CloseLineEditor(false);
  const bool enabled = !locked;
  EnableControl(GetDlgItem(services_.window, IDC_PAGE_CONTROL), enabled);
  // Each index from 0 below kActionPageCount is cast to an ActionPage, so the enum must number its
  // pages without gaps.
  for (std::size_t i = 0; i < kActionPageCount; ++i) {
    EnableControl(services_.pages.Page(static_cast<ActionPage>(i)), enabled);
  }
  // Only these three menu items are greyed. Every list command, shortcuts included, is still
  // refused by RunListCommand while a run is going.
  for (int id : {IDM_DELETE_LINE, IDM_DELETE_ALL, IDM_EDIT_LINE}) {
    EnableMenuItem(GetSubMenu(listMenu_.get(), 0), static_cast<UINT>(id),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
  EnableControl(services_.list.hwnd(), enabled);
}

// Stopping the timer keeps ticks from arriving for a window that is closing.
void LineEditing::Closing() { SetPointerFollowTimer(0); }

EditorState LineEditing::ReadEditorState() const {
  EditorState state;
  state.list = services_.list.Read();
  // A box without a readable number counts as 0. The sleep time also passes through
  // SleepTimeBoxValue before the core sees it.
  state.boxes.loop_count = ControlInteger(Control(IDC_LOOP_COUNT)).value_or(0);
  state.boxes.sleep_time = SleepTimeBoxValue(ControlNumber(Control(IDC_SLEEP_TIME)).value_or(0));
  state.boxes.step = ControlNumber(Control(IDC_STEP)).value_or(0);
  state.boxes.two_level = IsTicked(Control(IDC_SECOND_LEVEL_TIME));
  state.send_type = parts_.selectedSendType();
  return state;
}

void LineEditing::ShowEditorState(const EditorState& state) {
  // Only the list and SleepTime are shown back; the other boxes keep what the user typed.
  services_.list.Show(state.list);
  ShowControlNumber(Control(IDC_SLEEP_TIME), state.boxes.sleep_time, 3);
}

// The add buttons of the pages; false for any other button.
bool LineEditing::RunAdder(int id) {
  // The state is read anew for each click. The adder changes this copy, and only a successful add
  // that no run refuses is shown.
  EditorState state = ReadEditorState();
  const ActionPages& pages = services_.pages;
  bool added = false;
  switch (id) {
    case IDC_KEY_ADD:
      added = adders_.AddKeyLine(state, ReadKeyPage(pages));
      break;
    case IDC_MOUSE_ADD:
      added = adders_.AddMouseLine(state, ReadMousePage(pages));
      break;
    case IDC_TEXT_ADD:
      added = adders_.AddTextLine(state, ReadTextPage(pages));
      break;
    case IDC_COLOR_ADD:
      added = adders_.AddColorLine(state, ReadColorPage(pages, parts_.shapeColour()));
      break;
    case IDC_FIND_IMAGE_ADD:
      added = adders_.AddFindImageLine(state, ReadFindImagePage(pages));
      break;
    case IDC_SOUND_ADD:
      added = adders_.AddSoundLine(state, ReadSoundPage(pages));
      break;
    case IDC_REMAP_KEY_ADD:
      added = adders_.AddRemapKeyLine(state, ReadRemapKeyPage(pages));
      break;
    case IDC_REMAP_MOUSE_ADD:
      added = adders_.AddRemapMouseLine(state, ReadRemapMousePage(pages));
      break;
    default:
      return false;
  }
  // A refused line still returns true, since the ID did belong to an adder.
  if (added && !ScriptChangeRefusedWhileRunning()) ShowEditorState(state);
  return true;
}

void LineEditing::RunListCommand(int id) {
  if (parts_.running()) return;  // the list is locked during a run
  // These two open editors instead of changing a copy of the list here.
  if (id == IDM_EDIT_LINE) return OpenLineEditor();
  if (id == IDM_SCRIPT_EDITOR) return OpenScriptEditor();
  ScriptList script = services_.list.Read();
  switch (id) {
    case IDM_DELETE_LINE:
      ListCommands::DeleteSelectedLine(script);
      break;
    case IDM_DELETE_ALL:
      // These three ask or check first; false leaves the shown list untouched.
      if (!listCommands_.DeleteAllLines(script)) return;
      break;
    case IDM_COPY_TO_END:
      if (!listCommands_.CopyToEnd(script)) return;
      break;
    case IDM_COPY_BELOW:
      if (!listCommands_.CopyToNextLine(script)) return;
      break;
    case IDM_FIRST_LEVEL_JUMP:
    case IDM_SECOND_LEVEL_JUMP:
      adders_.AddJumpLine(script,
                          id == IDM_FIRST_LEVEL_JUMP ? LineLevel::First : LineLevel::Second);
      break;
    case IDM_SUB_PROCEDURE_START:
      adders_.AddSubProcStartLine(script);
      break;
    default:
      return;
  }
  // Each change is made on a copy read from the list and shown back whole.
  services_.list.Show(script);
}

void LineEditing::OpenLineEditor() {
  // Open decides from the list and the running flag. When it refuses, nothing on screen changes.
  if (!lineEditor_.Open(services_.list.Read(), parts_.running())) return;
  // The list stays disabled while the editor is up, so its selection cannot move under the line
  // being edited.
  EnableControl(services_.list.hwnd(), false);
  ShowLineEditor(true);
  const HWND edit = GetDlgItem(services_.window, IDC_LINE_EDITOR_EDIT);
  ShowControlText(edit, lineEditor_.text);
  SetFocus(edit);
  // Selecting the whole text lets typing replace it.
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

void LineEditing::CloseLineEditor(bool commit) {
  if (!lineEditor_.open) return;
  ScriptList script = services_.list.Read();
  if (commit) {
    // The editor writes the typed text into the copy, and the whole list is then shown.
    lineEditor_.Commit(script, ControlText(GetDlgItem(services_.window, IDC_LINE_EDITOR_EDIT)));
    services_.list.Show(script);
  } else {
    lineEditor_.Cancel();
  }
  ShowLineEditor(false);
  EnableControl(services_.list.hwnd(), true);
  // The focus goes back to the list, so Enter and its shortcuts work again at once.
  SetFocus(services_.list.hwnd());
}

void LineEditing::ShowLineEditor(bool shown) {
  for (int id : kLineEditorIds) ShowControl(GetDlgItem(services_.window, id), shown);
}

// The run hot key works while the editor is open. Closing it during a run
// keeps it open with the user's text and says why; once the run is stopped
// the same close takes the text.
void LineEditing::OpenScriptEditor() {
  const Text edited =
      RunScriptEditor(services_.window, ScriptEditorText(services_.list.Read().lines),
                      services_.lookup, [this](HWND editor) {
                        // Returning true keeps the editor open after the message; false lets it
                        // close.
                        if (!parts_.running()) return false;
                        Win32MessageBoxes(editor).ShowInformation(
                            Translated(services_.lookup, editing_texts::kCaption),
                            Translated(services_.lookup, editing_texts::kEditWhileRunning));
                        return true;
                      });
  // Only the main window going away closes the editor without asking.
  if (parts_.running()) return;
  // The editor's whole text is parsed back into lines, which replace all the current ones.
  ScriptList script = services_.list.Read();
  ReplaceAllLines(script, LinesFromScriptEditorText(edited));
  services_.list.Show(script);
}

// An adder's explanation box may be open when the run hot key starts a run:
// the line it made is then not put into the running script.
bool LineEditing::ScriptChangeRefusedWhileRunning() {
  // Checked after the adder has run, because a run may have started while its box was open.
  if (!parts_.running()) return false;
  services_.showInformation(Translated(services_.lookup, editing_texts::kChangeWhileRunning));
  return true;
}

void LineEditing::DropDraggedLine(std::optional<std::size_t> target) {
  ScriptList script = services_.list.Read();
  // The core decides the drop on the copy; a missing target is passed on as it is.
  kv::DropDraggedLine(script, target);
  services_.list.Show(script);
}

void LineEditing::EndLineDrag(std::optional<std::size_t> lineUnderEndPoint) {
  ScriptList script = services_.list.Read();
  kv::EndLineDrag(script, lineUnderEndPoint);
  // Ending a drag only moves the selection; the lines themselves are not shown back.
  services_.list.SelectLine(script.selected ? std::optional<int>(static_cast<int>(*script.selected))
                                            : std::nullopt);
}

void LineEditing::OnMouseTypeChanged() {
  std::optional<MouseTypeItem> action;
  // No selection leaves action empty, which gives the controls for no mouse type. Otherwise the
  // combo index is cast to MouseTypeItem directly, so the combo's order must match that enum.
  if (const auto item = ComboSelection(Control(IDC_MOUSE_TYPE))) {
    action = static_cast<MouseTypeItem>(*item);
  }
  const bool wasFloating = mouseControls_.floating_checked;
  // The tick is read before the update, because ShowMousePageControls overwrites mouseControls_.
  ShowMousePageControls(ControlsForMouseType(action, mouseControls_));
  // A box whose state changes here runs its own click handler.
  if (wasFloating && !mouseControls_.floating_checked) OnFloatingCoordinatesClicked();
}

void LineEditing::ShowMousePageControls(const MousePageControls& controls) {
  // The stored state is replaced first, so later clicks and ShowOptions read what is shown.
  mouseControls_ = controls;
  for (int id : {IDC_MOUSE_FROM, IDC_MOUSE_X_FROM, IDC_MOUSE_Y_FROM}) {
    ShowControl(Control(id), controls.pick_up_visible);
  }
  SetTicked(Control(IDC_MOUSE_FROM), controls.mouse_from_checked);
  SetTicked(Control(IDC_MOUSE_TO), controls.mouse_to_checked);
  EnableControl(Control(IDC_MOUSE_TO), controls.mouse_to_enabled);
  SetTicked(Control(IDC_MOUSE_FLOATING_POINT), controls.floating_checked);
  EnableControl(Control(IDC_MOUSE_FLOATING_POINT), controls.floating_enabled);
}

void LineEditing::OnFloatingCoordinatesClicked() {
  const bool ticked = IsTicked(Control(IDC_MOUSE_FLOATING_POINT));
  mouseControls_.floating_checked = ticked;
  // The result of FloatingCoordinateToggled is the timer interval, where 0 stops the timer.
  SetPointerFollowTimer(FloatingCoordinateToggled(ticked, services_.scriptConfig));
}

// 0 stops the timer.
void LineEditing::SetPointerFollowTimer(std::uint32_t intervalMs) {
  if (intervalMs == 0) {
    KillTimer(services_.window, kPointerFollowTimerId);
  } else {
    // Setting the same timer ID again replaces its interval instead of adding a second timer.
    SetTimer(services_.window, kPointerFollowTimerId, intervalMs, nullptr);
  }
}

// While the floating coordinates box is ticked, Mouse_X and Mouse_Y follow
// the pointer, relative to the target's rectangle with the background method.
void LineEditing::OnPointerFollowTick() {
  // Checked on every tick, so a tick that arrives after the box was unticked does nothing.
  if (!IsTicked(Control(IDC_MOUSE_FLOATING_POINT))) return;
  POINT pointer{};
  if (!GetCursorPos(&pointer)) return;
  // The send type index must equal SendMethod's value for this test. For example, a pointer at
  // (500, 300) over a target whose rectangle starts at (100, 50) shows 400 and 250. Other methods
  // show screen coordinates.
  if (parts_.selectedSendType() == static_cast<std::size_t>(SendMethod::Background)) {
    const RECT& rect = services_.target.Target().rect;
    pointer.x -= rect.left;
    pointer.y -= rect.top;
  }
  ShowControlText(Control(IDC_MOUSE_X), FormatNumber(pointer.x));
  ShowControlText(Control(IDC_MOUSE_Y), FormatNumber(pointer.y));
}

// Leaving SleepTime or Step: both show three decimals, SleepTime at least
// 0.001, and what is no number shows what the next line would take.
void LineEditing::FixDelayBoxes() {
  const EditorState state = ReadEditorState();
  // The values come back through ReadEditorState, so what is shown is exactly what an added line
  // would take.
  ShowControlNumber(Control(IDC_SLEEP_TIME), state.boxes.sleep_time, 3);
  ShowControlNumber(Control(IDC_STEP), state.boxes.step, 3);
}

void LineEditing::FixKeyIntervalBox() {
  const HWND box = Control(IDC_DB_CLICK_SLEEP_TIME);
  // A box without a number shows KeyIntervalBoxValue(0), the same value KeyIntervalMs computes for
  // a run.
  ShowControlNumber(box, KeyIntervalBoxValue(ControlNumber(box).value_or(0)), 3);
}

}  // namespace kv::win
