/*
 * Manages the send-type buttons and the option menu. The constructor writes the vocabulary's
 * send-type captions; clicking a button that becomes ticked runs SendTypeClick with a SendTypeView
 * over the text box, the menu and the list. The menu ticks in menu_ and the tolerance in
 * tolerance_ are this component's share of ScriptOptions. SearchSettings packs them for the run,
 * and a newly chosen tolerance is also written straight into the script settings.
 */
#include "win/ui/main/SendMethodAndOptions.h"

#include "core/editing/SendTypeClick.h"
#include "core/settings/LocaleFreeFormat.h"
#include "core/settings/ScriptFolderMessages.h"
#include "core/ui/WindowTexts.h"
#include "win/base/NestedLoops.h"
#include "win/ui/DialogControls.h"
#include "win/ui/SendTypeView.h"
#include "win/ui/WindowTranslation.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

// Menu commands routed besides the send-type range; each one reaches ToggleOption.
constexpr int kOptionIds[] = {IDM_BACKGROUND_FIND_IMAGE, IDM_SEARCH_BY_TOP_LEFT_COLOR,
                              IDM_COLOR_TOLERANCE, IDM_REWRITE_SEND_METHOD, IDM_EXECUTION_MODE};

}  // namespace

SendMethodAndOptions::SendMethodAndOptions(SendMethodAndOptionsParts parts)
    : services_(parts.services),
      parts_(std::move(parts)),
      menu_(services_.instance, services_.scriptConfig) {
  const auto& captions = services_.vocabulary.send_type_captions;
  // Caption i goes to id IDC_SEND_TYPE_FIRST + i, so the buttons' ids must be consecutive in
  // caption order; the same offset is the index that SelectedSendType returns.
  for (std::size_t i = 0; i < captions.size(); ++i) {
    ShowControlText(GetDlgItem(services_.window, IDC_SEND_TYPE_FIRST + static_cast<int>(i)),
                    captions[i]);
  }
}

ComponentRoutes SendMethodAndOptions::Routes() const {
  ComponentRoutes routes{{{IDC_SEND_TYPE_FIRST, IDC_SEND_TYPE_LAST}}, {}};
  for (int id : kOptionIds) routes.commands.push_back(OneId(id));
  return routes;
}

void SendMethodAndOptions::OnCommand(int id, int code, HWND control) {
  if (id >= IDC_SEND_TYPE_FIRST && id <= IDC_SEND_TYPE_LAST) {
    // Only a button that is ticked after the click counts; for example, the third button gives
    // index 2.
    if (code == BN_CLICKED && IsTicked(control)) OnSendTypeClicked(id - IDC_SEND_TYPE_FIRST);
    return;
  }
  // Every other routed id is one of the option menu's items.
  ToggleOption(id);
}

std::optional<INT_PTR> SendMethodAndOptions::OnMessage(UINT message, WPARAM, LPARAM) {
  // On every WM_INITMENUPOPUP the tick is read again from the script settings: only "1" ticks it,
  // and a missing value counts as "0". Returning TRUE claims the message.
  if (message != WM_INITMENUPOPUP) return std::nullopt;
  // "search by the top-left colour" always shows what the script's settings say.
  menu_.SetTicked(IDM_SEARCH_BY_TOP_LEFT_COLOR,
                  services_.scriptConfig.Read(u"ColorFindPict", u"YesNo", u"0") == u"1");
  return TRUE;
}

// Anywhere but over the script list, whose menu is the list's own.
bool SendMethodAndOptions::OnContextMenu(HWND target, POINT at) {
  // Returning false over the list leaves its context menu to the component that owns it.
  if (target == services_.list.hwnd()) return false;
  ShowPopupMenu(menu_.Items(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, services_.window);
  return true;
}

void SendMethodAndOptions::Translate() {
  TranslateMenu(menu_.Items(), MainFormTexts(), services_.lookup);
}

void SendMethodAndOptions::ReadOptions(ScriptOptions& options) const {
  // ReadOptions and ShowOptions map the same five fields, four of them through menu ticks and the
  // tolerance through tolerance_.
  options.colorFindPict = menu_.Ticked(IDM_SEARCH_BY_TOP_LEFT_COLOR);
  options.tolerance = tolerance_;
  options.isUseHouTaiFindImage = menu_.Ticked(IDM_BACKGROUND_FIND_IMAGE);
  options.autoChangScriptSendType = menu_.Ticked(IDM_REWRITE_SEND_METHOD);
  options.changExeType = menu_.Ticked(IDM_EXECUTION_MODE);
}

void SendMethodAndOptions::ShowOptions(const ScriptOptions& options) {
  menu_.SetTicked(IDM_SEARCH_BY_TOP_LEFT_COLOR, options.colorFindPict);
  tolerance_ = options.tolerance;
  menu_.SetTicked(IDM_BACKGROUND_FIND_IMAGE, options.isUseHouTaiFindImage);
  menu_.SetTicked(IDM_REWRITE_SEND_METHOD, options.autoChangScriptSendType);
  menu_.SetTicked(IDM_EXECUTION_MODE, options.changExeType);
}

void SendMethodAndOptions::LockForRun(bool locked) {
  // Locks every id from the send-type group through the last button, and, of the menu, only the
  // execution-mode item.
  for (int id = IDC_SEND_TYPE_GROUP; id <= IDC_SEND_TYPE_LAST; ++id) {
    EnableControl(GetDlgItem(services_.window, id), !locked);
  }
  menu_.Enable(IDM_EXECUTION_MODE, !locked);
}

ImageSearchSettings SendMethodAndOptions::SearchSettings() const {
  ImageSearchSettings settings;
  settings.range = {tolerance_.red, tolerance_.green, tolerance_.blue};
  settings.findByTopLeftColor = menu_.Ticked(IDM_SEARCH_BY_TOP_LEFT_COLOR);
  settings.backgroundCapture = menu_.Ticked(IDM_BACKGROUND_FIND_IMAGE);
  return settings;
}

void SendMethodAndOptions::ShowExecutionMode() {
  // The group caption follows the execution-mode tick, so it must be refreshed whenever that tick
  // changes.
  ShowControlText(GetDlgItem(services_.window, IDC_SCRIPT_GROUP),
                  ScriptGroupCaption(services_.lookup, menu_.Ticked(IDM_EXECUTION_MODE)));
}

std::optional<std::size_t> SendMethodAndOptions::SelectedSendType() const {
  // The first ticked button decides; with none ticked the result is empty.
  for (int id = IDC_SEND_TYPE_FIRST; id <= IDC_SEND_TYPE_LAST; ++id) {
    if (IsTicked(GetDlgItem(services_.window, id))) {
      return static_cast<std::size_t>(id - IDC_SEND_TYPE_FIRST);
    }
  }
  return std::nullopt;
}

void SendMethodAndOptions::SelectSendType(std::optional<std::size_t> index) {
  for (int id = IDC_SEND_TYPE_FIRST; id <= IDC_SEND_TYPE_LAST; ++id) {
    // An empty index unticks every button.
    SetTicked(GetDlgItem(services_.window, id),
              index && static_cast<std::size_t>(id - IDC_SEND_TYPE_FIRST) == *index);
  }
}

void SendMethodAndOptions::ChooseBackgroundMethod() {
  const auto background = static_cast<std::size_t>(SendMethod::Background);
  // SelectSendType only sets ticks, so the click is run as well to get the same effects as a real
  // click.
  SelectSendType(background);
  OnSendTypeClicked(static_cast<int>(background));
}

void SendMethodAndOptions::OnSendTypeClicked(int index) {
  SendTypeView controls({services_.Control(IDC_TEXT_ADD), menu_, services_.list,
                         services_.vocabulary.keywords.text_word, services_.showStatus,
                         parts_.loadDriver, [this] { SelectSendType(std::nullopt); }});
  const Text caption = ControlText(GetDlgItem(services_.window, IDC_SEND_TYPE_FIRST + index));
  const auto result = SendTypeClick(static_cast<std::size_t>(index), caption, controls,
                                    services_.boxes, services_.lookup);
  currentSendTypeText_ = result.current_send_type_text;
}

void SendMethodAndOptions::ToggleOption(int menuId) {
  if (menuId == IDM_COLOR_TOLERANCE) return ChooseColorTolerance();
  // The group caption is refreshed only when Toggle returns true for the execution-mode item.
  if (menu_.Toggle(menuId) && menuId == IDM_EXECUTION_MODE) ShowExecutionMode();
}

// The colour dialog's red, green and blue become the search tolerance,
// written whether the dialog was confirmed or not.
void SendMethodAndOptions::ChooseColorTolerance() {
  // The three channels travel as one COLORREF to seed the dialog; for example, 10, 20 and 30 give
  // RGB(10, 20, 30) and come back apart through GetRValue, GetGValue and GetBValue. An empty Pick
  // keeps the old values.
  const COLORREF now = RGB(tolerance_.red, tolerance_.green, tolerance_.blue);
  const COLORREF chosen = parts_.colours.Pick(now).value_or(now);
  tolerance_ = {GetRValue(chosen), GetGValue(chosen), GetBValue(chosen)};
  services_.scriptConfig.Write(kToleranceSection, u"r_color", FormatInteger(tolerance_.red));
  services_.scriptConfig.Write(kToleranceSection, u"g_color", FormatInteger(tolerance_.green));
  services_.scriptConfig.Write(kToleranceSection, u"b_color", FormatInteger(tolerance_.blue));
}

}  // namespace kv::win
