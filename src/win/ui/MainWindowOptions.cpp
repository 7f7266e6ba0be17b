// The main window's option toggles (PopupMenu1), the send method choice, the
// lists of the pages and the target icon's coordinates.
#include <windows.h>
// windows.h first: the headers below need its types.
#include <commdlg.h>

#include <algorithm>

#include "base/ExceptionBarrier.h"
#include "base/WideText.h"
#include "capture/PickedPoint.h"
#include "editing/EditingTexts.h"
#include "editing/MousePageControls.h"
#include "editing/SendTypeClick.h"
#include "editing/SendTypeRewrite.h"
#include "settings/LocaleFreeFormat.h"
#include "settings/ScriptFolderMessages.h"
#include "settings/ScriptOptions.h"
#include "ui/DialogControls.h"
#include "ui/MainWindow.h"
#include "ui/SendTypeView.h"
#include "ui/WindowTexts.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

constexpr TranslatableText kFilterSaved = {"SaveToCfgFile_lang",
                                           u"设置已保存到脚本配置文件中，下次导入时将自动设置。"};

}  // namespace

// Menu item N11 is not a tick item, so it opens the colour dialog instead. Every other id is
// passed to Toggle first, and the script group caption is refreshed only when Toggle returns true
// and the item is the execution-type one.
void MainWindow::ToggleOption(int menuId) {
  if (menuId == IDM_N11) return ChooseColorTolerance();
  if (options_->Toggle(menuId) && menuId == IDM_CHANG_EXE_TYPE) ShowExecutionMode();
}

// N11: the colour dialog's red, green and blue become the search tolerance,
// written whether the dialog was confirmed or not.
void MainWindow::ChooseColorTolerance() {
  // The dialog opens on the current tolerance, packed as a colour. A cancelled dialog falls back
  // to that same value, so for a tolerance of 10, 20 and 30 the keys are rewritten as "10", "20"
  // and "30".
  const COLORREF now = RGB(tolerance_.red, tolerance_.green, tolerance_.blue);
  const COLORREF chosen = PickColour(now).value_or(now);
  tolerance_ = {GetRValue(chosen), GetGValue(chosen), GetBValue(chosen)};
  scriptConfig_.Write(kToleranceSection, u"r_color", FormatInteger(tolerance_.red));
  scriptConfig_.Write(kToleranceSection, u"g_color", FormatInteger(tolerance_.green));
  scriptConfig_.Write(kToleranceSection, u"b_color", FormatInteger(tolerance_.blue));
}

// The colour dialog; nullopt when it was cancelled. Its custom colours stay
// for the next time while the window lives.
std::optional<COLORREF> MainWindow::PickColour(COLORREF initial) {
  // CHOOSECOLORW must be zero-filled, with lStructSize set before the call. CC_RGBINIT makes
  // rgbResult the colour first selected, and CC_FULLOPEN opens the custom-colour part, which reads
  // and writes the member array behind lpCustColors.
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = hwnd_;
  dialog.rgbResult = initial;
  dialog.lpCustColors = customColours_.data();
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  // ChooseColorW returns zero both when cancelled and on failure, and both cases become nullopt.
  if (!ChooseColorW(&dialog)) return std::nullopt;
  return dialog.rgbResult;
}

void MainWindow::ShowExecutionMode() {
  // The caption of the script group follows the tick of the execution-type menu item.
  ShowControlText(GetDlgItem(hwnd_, IDC_SCRIPT_GROUP),
                  ScriptGroupCaption(lookup_, options_->Ticked(IDM_CHANG_EXE_TYPE)));
}

// The per-script options from the WorkingScriptConfig; the lists stay empty
// and no send method is selected.
// A working configuration whose folder cannot be created starts with the
// defaults; the user hears why once the window shows.
void MainWindow::ApplyStartUpOptions() {
  try {
    ShowOptions(ReadScriptOptions(settings_, settingsFiles_.WorkingScriptConfig()));
  } catch (const SettingsFolderError&) {
    ShowOptions(ScriptOptions{});
    // The exception is kept here, inside the catch, so that it can be reported later.
    startUpFailure_ = std::current_exception();
  }
  // This runs on both paths, so the caption matches either the read options or the defaults.
  ShowExecutionMode();
}

// This is the reverse of ShowOptions. Menu ticks, the tolerance_ member and the page's check boxes
// and boxes are gathered into one ScriptOptions value.
ScriptOptions MainWindow::CurrentOptions() const {
  ScriptOptions options;
  options.colorFindPict = options_->Ticked(IDM_N10);
  options.tolerance = tolerance_;
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i) {
    options.fliteSysKey[i] = IsTicked(Item(IDC_FLITE_SYS_KEY_FIRST + static_cast<int>(i)));
  }
  // An empty or non-numeric interval box counts as 0 before KeyIntervalBoxValue sees it.
  options.dbClickSleepTime =
      KeyIntervalBoxValue(ControlNumber(Item(IDC_DB_CLICK_SLEEP_TIME)).value_or(0));
  options.autoAddRandom = IsTicked(Item(IDC_AUTO_ADD_RANDOM));
  options.isUseHouTaiFindImage = options_->Ticked(IDM_IS_USE_HOU_TAI_FIND_IMAGE);
  options.autoChangScriptSendType = options_->Ticked(IDM_AUTO_CHANG_SCRIPT_SEND_TYPE);
  options.changExeType = options_->Ticked(IDM_CHANG_EXE_TYPE);
  options.schckbx1 = IsTicked(Item(IDC_SCHCKBX1));
  return options;
}

void MainWindow::ShowOptions(const ScriptOptions& options) {
  options_->SetTicked(IDM_N10, options.colorFindPict);
  tolerance_ = options.tolerance;
  options_->SetTicked(IDM_IS_USE_HOU_TAI_FIND_IMAGE, options.isUseHouTaiFindImage);
  options_->SetTicked(IDM_AUTO_CHANG_SCRIPT_SEND_TYPE, options.autoChangScriptSendType);
  options_->SetTicked(IDM_CHANG_EXE_TYPE, options.changExeType);
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i) {
    SetTicked(Item(IDC_FLITE_SYS_KEY_FIRST + static_cast<int>(i)), options.fliteSysKey[i]);
  }
  // The run's system-key filter is refreshed only after the check boxes are ticked, because
  // SyncSystemKeys reads them back.
  SyncSystemKeys();
  ShowControlNumber(Item(IDC_DB_CLICK_SLEEP_TIME), options.dbClickSleepTime, 3);
  SetTicked(Item(IDC_AUTO_ADD_RANDOM), options.autoAddRandom);
  // A stored floating choice is dropped unless mouseControls_.floating_enabled is set. The check
  // box and mouseControls_.floating_checked always end up equal.
  const bool floating = options.schckbx1 && mouseControls_.floating_enabled;
  SetTicked(Item(IDC_SCHCKBX1), floating);
  mouseControls_.floating_checked = floating;
  // Win32 replaces a timer that has the same window and id, so repeated calls keep a single
  // pointer-follow timer. Killing a timer that does not exist only returns failure, which is
  // ignored.
  if (floating) {
    SetTimer(hwnd_, kPointerFollowTimerId, kPointerFollowIntervalMs, nullptr);
  } else {
    KillTimer(hwnd_, kPointerFollowTimerId);
  }
}

// The first ticked radio button in the range wins, counted from IDC_SEND_TYPE_FIRST; for example,
// a ticked second button gives 1. When none is ticked the result is nullopt.
std::optional<std::size_t> MainWindow::SelectedSendType() const {
  for (int id = IDC_SEND_TYPE_FIRST; id <= IDC_SEND_TYPE_LAST; ++id) {
    if (IsTicked(GetDlgItem(hwnd_, id))) return static_cast<std::size_t>(id - IDC_SEND_TYPE_FIRST);
  }
  return std::nullopt;
}

// Only the button at index is ticked and all others are cleared; nullopt clears them all.
void MainWindow::SelectSendType(std::optional<std::size_t> index) {
  for (int id = IDC_SEND_TYPE_FIRST; id <= IDC_SEND_TYPE_LAST; ++id) {
    SetTicked(GetDlgItem(hwnd_, id),
              index && static_cast<std::size_t>(id - IDC_SEND_TYPE_FIRST) == *index);
  }
}

void MainWindow::OnSendTypeClicked(int index) {
  // A fresh view is built on each click. It bundles the button, options, list and text keyword
  // with callbacks for the status text, loading the driver and clearing the selection.
  SendTypeView controls({Item(IDC_SUIBUTTON1), *options_, *list_, vocabulary_.keywords.text_word,
                         [this](TextView text) { ShowStatus(text); },
                         [this] { return run_->Sender().LoadDriver(); },
                         [this] { SelectSendType(std::nullopt); }});
  // The caption of the clicked button is read from the control itself and handed to SendTypeClick.
  const Text caption = ControlText(GetDlgItem(hwnd_, IDC_SEND_TYPE_FIRST + index));
  const auto result =
      SendTypeClick(static_cast<std::size_t>(index), caption, controls, *boxes_, lookup_);
  // Only the current send-type text of the result is kept.
  currentSendTypeText_ = result.current_send_type_text;
}

// The combos take their entries from vocabulary_, so this needs OnLanguageChanged to have run.
void MainWindow::FillPageLists() {
  const ActionKeywords& words = vocabulary_.keywords;
  FillCombo(Item(IDC_FUNC_KEY_LIST), {u"", u"Ctrl", u"Alt", u"Shift"});
  SelectComboItem(Item(IDC_FUNC_KEY_LIST), 0);
  FillCombo(Item(IDC_PRESS_TYPE), {words.press_down_up, words.press_down, words.press_up});
  SelectComboItem(Item(IDC_PRESS_TYPE), 0);
  // The mouse-type and remap combos are filled but no entry is selected.
  FillCombo(Item(IDC_MOUSE_TYPE), {vocabulary_.mouse_types.begin(), vocabulary_.mouse_types.end()});
  FillCombo(Item(IDC_CHANG_MOUSE_KEY),
            {vocabulary_.remap_mouse_events.begin(), vocabulary_.remap_mouse_events.end()});
  FillCombo(Item(IDC_IS_PICTURE), {words.equal_word, words.not_equal_word});
  SelectComboItem(Item(IDC_IS_PICTURE), 0);
  FillCombo(Item(IDC_IF_COLOR), {Translated(lookup_, window_texts::kColorEqual),
                                 Translated(lookup_, window_texts::kColorNotEqual)});
  // Unlike the other combos, the colour condition starts on its second entry, kColorNotEqual.
  SelectComboItem(Item(IDC_IF_COLOR), 1);
  for (std::size_t i = 0; i < vocabulary_.send_type_captions.size(); ++i) {
    ShowControlText(GetDlgItem(hwnd_, IDC_SEND_TYPE_FIRST + static_cast<int>(i)),
                    vocabulary_.send_type_captions[i]);
  }
  ShowControlText(Item(IDC_LOOP_COUNT), u"1");
  ShowControlNumber(Item(IDC_SLEEP_TIME), 0.01, 3);
  ShowControlNumber(Item(IDC_STEP), 0, 3);
  for (int id :
       {IDC_MOUSE_X, IDC_MOUSE_Y, IDC_MOUSE_X_FROM, IDC_MOUSE_Y_FROM, IDC_COLOR_X, IDC_COLOR_Y}) {
    ShowControlText(Item(id), u"0");
  }
  for (int id : {IDC_FIND_BMP_LEFT, IDC_FIND_BMP_TOP, IDC_FIND_BMP_WIDTH, IDC_FIND_BMP_HEIGH}) {
    // The find-image boxes start at -1, the same value that OnCornerPickerClicked puts back.
    ShowControlText(Item(id), u"-1");
  }
  // The mouse page controls start in the layout for no chosen mouse type.
  ShowMousePageControls(ControlsForMouseType(std::nullopt, mouseControls_));
  // The Shape1 brush is built from the current shapeColor_; ShowShapeColor rebuilds it whenever
  // the colour changes.
  shapeBrush_ = Brush(CreateSolidBrush(shapeColor_));
}

// Shape1 clicked: the colour of a colour line chosen by hand.
void MainWindow::OnShapeClicked() {
  // A cancelled dialog leaves the colour and brush as they were.
  if (const auto colour = PickColour(shapeColor_)) ShowShapeColor(*colour);
}

void MainWindow::ShowShapeColor(COLORREF color) {
  shapeColor_ = color;
  shapeBrush_ = Brush(CreateSolidBrush(color));
  // Invalidating with erase makes Shape1 repaint with the new brush.
  InvalidateRect(Item(IDC_SHAPE1), nullptr, TRUE);
}

// The target icon dragged over a window: the point under the pointer fills
// the coordinate boxes (relative to the target with the background method),
// and Shape1 takes the colour there.
void MainWindow::OnTargetMoved(const PickedTarget& target, POINT screen) {
  // The window handle is shown as a decimal integer in the status text.
  const Text handle =
      FormatInteger(static_cast<std::int64_t>(reinterpret_cast<UINT_PTR>(target.window)));
  const Text processName = Translated(lookup_, window_texts::kProcessName);
  // The status changes only for Read or Blocked; any other path result leaves it untouched.
  if (target.pathRead == ProcessPathRead::Read) {
    ShowStatus(processName + FromWide(target.processPath) + u"(" + handle + u")");
  } else if (target.pathRead == ProcessPathRead::Blocked) {
    ShowStatus(processName + Translated(lookup_, window_texts::kProcessHidden) + u"(" + handle +
               u")");
  }
  // When this program's own window is under the pointer, the coordinate boxes and Shape1 are left
  // as they are.
  if (target.ownProgram) return;
  PickTargets targets;
  // The background flag holds when the selected radio index equals SendMethod::Background.
  targets.background = SelectedSendType() == static_cast<std::size_t>(SendMethod::Background);
  targets.floating = IsTicked(Item(IDC_SCHCKBX1));
  targets.mouse_from = IsTicked(Item(IDC_MOUSE_FROM));
  targets.mouse_to = IsTicked(Item(IDC_MOUSE_TO));
  targets.top_left_corner = IsTicked(Item(IDC_SCHECKBOX7));
  targets.bottom_right_corner = IsTicked(Item(IDC_SCHECKBOX8));
  const PickedPoints points =
      PointsForPick({screen.x, screen.y}, {target.rect.left, target.rect.top}, targets);
  // A point that PointsForPick leaves empty leaves its pair of boxes untouched.
  const auto fill = [this](const std::optional<Point>& point, int xId, int yId) {
    if (!point) return;
    ShowControlText(Item(xId), FormatInteger(point->x));
    ShowControlText(Item(yId), FormatInteger(point->y));
  };
  fill(points.mouse_from, IDC_MOUSE_X_FROM, IDC_MOUSE_Y_FROM);
  fill(points.mouse_to, IDC_MOUSE_X, IDC_MOUSE_Y);
  fill(points.top_left_corner, IDC_FIND_BMP_LEFT, IDC_FIND_BMP_TOP);
  // The bottom-right corner goes into the width and height boxes.
  fill(points.bottom_right_corner, IDC_FIND_BMP_WIDTH, IDC_FIND_BMP_HEIGH);
  fill(points.point, IDC_COLOR_X, IDC_COLOR_Y);
  // A colour is read only when a send method is selected. The radio index is cast straight to
  // SendMethod, and the target window is set before the pixel is read.
  if (const auto method = SelectedSendType()) {
    run_->Sender().SetTargetWindow(reinterpret_cast<WindowHandle>(target.window));
    const auto colour =
        run_->Sender().ReadScreenPixel(static_cast<SendMethod>(*method), points.point);
    // When no colour comes back, Shape1 keeps its previous colour.
    if (colour) ShowShapeColor(static_cast<COLORREF>(*colour));
  }
}

// sCheckBox7 and sCheckBox8 released (a click ends with the mouse up).
void MainWindow::OnCornerPickerClicked(int id) {
  // This maps each picker back to its check box id.
  const auto control = [](CornerPicker picker) {
    return picker == CornerPicker::TopLeft ? IDC_SCHECKBOX7 : IDC_SCHECKBOX8;
  };
  const CornerPicker picker =
      id == IDC_SCHECKBOX7 ? CornerPicker::TopLeft : CornerPicker::BottomRight;
  // CornerPickerReleased decides from the released picker and its tick state which box to untick
  // and which corner's boxes to reset.
  const CornerPickerEffect effect = CornerPickerReleased(picker, IsTicked(Item(id)));
  // The other box is unticked directly with BM_SETCHECK.
  if (effect.uncheck) SendMessageW(Item(control(*effect.uncheck)), BM_SETCHECK, BST_UNCHECKED, 0);
  if (!effect.resetBoxes) return;
  const bool topLeft = *effect.resetBoxes == CornerPicker::TopLeft;
  // The reset writes -1, the same as the defaults set in FillPageLists.
  ShowControlText(Item(topLeft ? IDC_FIND_BMP_LEFT : IDC_FIND_BMP_WIDTH), u"-1");
  ShowControlText(Item(topLeft ? IDC_FIND_BMP_TOP : IDC_FIND_BMP_HEIGH), u"-1");
}

void MainWindow::SyncSystemKeys() {
  // Check box i sets SystemKeyChoice i in the run's filter, so the check-box order must match the
  // enum order.
  for (int i = 0; i < kSystemKeyChoiceCount; ++i) {
    run_->SystemKeys().Set(static_cast<SystemKeyChoice>(i),
                           IsTicked(Item(IDC_FLITE_SYS_KEY_FIRST + i)));
  }
}

void MainWindow::SaveSystemKeyFilter() {
  const Text file = settingsFiles_.WorkingScriptConfig();
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i) {
    // Each tick is written to the working script configuration under the name at the same index of
    // kFliteSysKeyNames.
    WriteOption(settings_, file, OptionKey{kFliteSysKeySection, kFliteSysKeyNames[i]},
                IsTicked(Item(IDC_FLITE_SYS_KEY_FIRST + static_cast<int>(i))));
  }
  // kFilterSaved is shown only after every key has been written.
  ShowInformation(Translated(lookup_, kFilterSaved));
}

}  // namespace kv::win
