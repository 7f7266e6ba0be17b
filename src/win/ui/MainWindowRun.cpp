// The main window while a script runs: locked editing, the run button's
// caption and the application title.
#include "editing/EditingTexts.h"
#include "settings/LocaleFreeFormat.h"
#include "ui/DialogControls.h"
#include "ui/HotKeyText.h"
#include "ui/MainWindow.h"
#include "ui/resource.h"

namespace kv::win {
namespace {

constexpr TranslatableText kRunCaption = {"BtnRun_lang", u"运行"};
constexpr TranslatableText kStopCaption = {"Btnstop_lang", u"停止"};
constexpr TranslatableText kRunningTitle = {"ScriptRun_lang", u"脚本运行中"};
constexpr TranslatableText kStoppedTitle = {"ScriptStop_lang", u"脚本已停止"};

}  // namespace

void MainWindow::ShowRunState(bool running) {
  LockForRun(running);
  ShowControlText(GetDlgItem(hwnd_, IDC_BTN1),
                  editing_texts::Translate(lookup_, running ? kStopCaption : kRunCaption));
  // The application title is the task-bar text, which is this window's caption.
  const auto hotKey = ParseInteger(programSettings_.Read(u"HotKey", u"key", u"0")).value_or(0);
  const Text title = editing_texts::Translate(lookup_, running ? kRunningTitle : kStoppedTitle) +
                     u"(" + HotKeyDisplayText(static_cast<std::uint32_t>(hotKey)) + u")";
  ShowControlText(hwnd_, title);
  if (unattended_) unattended_->RunStateShown(running);
}

// During a run the script and everything that edits it are locked; the line
// editor closes without storing.
void MainWindow::LockForRun(bool locked) {
  if (locked && lineEditor_.open) CloseLineEditor(false);
  const bool enabled = !locked;
  EnableControl(GetDlgItem(hwnd_, IDC_PAGE_CONTROL), enabled);
  for (std::size_t i = 0; i < kActionPageCount; ++i) {
    EnableControl(pages_->Page(static_cast<ActionPage>(i)), enabled);
  }
  EnableControl(GetDlgItem(hwnd_, IDC_IMG_DRAG), enabled);
  for (int id : {IDM_N1, IDM_N2, IDM_N3}) {
    EnableMenuItem(GetSubMenu(listMenu_.get(), 0), static_cast<UINT>(id),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  }
  EnableControl(GetDlgItem(hwnd_, IDC_BTN4), enabled);
  for (int id = IDC_SEND_TYPE_GROUP; id <= IDC_SEND_TYPE_LAST; ++id) {
    EnableControl(GetDlgItem(hwnd_, id), enabled);
  }
  EnableControl(list_->hwnd(), enabled);
  options_->Enable(IDM_CHANG_EXE_TYPE, enabled);
}

}  // namespace kv::win
