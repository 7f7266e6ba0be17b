/*
 * Shows the update window as a modal dialog over its owner and runs the update step when its start
 * button is clicked. RunUpdateWindow registers the dialog class and, unless the program is already
 * ending, holds a NestedLoop for the dialog's whole life. UpdateInfoDialog lives on the caller's
 * stack; its dialog procedure finds it through DWLP_USER, which is set at WM_INITDIALOG and
 * cleared at WM_DESTROY. The skin look gets each message first. The result is what the update step
 * returned, or false when the window closed without it.
 */
#include "win/ui/UpdateInfoWindow.h"

#include <commctrl.h>

#include "core/editing/EditingTexts.h"
#include "core/ui/WindowTexts.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"
#include "win/base/WindowClass.h"
#include "win/ui/DialogControls.h"
#include "win/ui/SkinLook.h"
#include "win/ui/UpdateInfoResource.h"
#include "win/ui/WindowTranslation.h"

namespace kv::win {
namespace {

bool RegisterUpdateInfoClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, {.name = kDispUpdateInfoClassName, .dialog = true});
}

// One modal run of the window.
class UpdateInfoDialog {
 public:
  UpdateInfoDialog(TextView log, TextView captionSuffix, const TextLookup& language,
                   const UpdateStep& startUpdate)
      : language_(language),
        log_(ToWide(log)),
        captionSuffix_(captionSuffix),
        startUpdate_(startUpdate) {}

  bool Run(HINSTANCE instance, HWND owner) {
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_DISP_UPDATE_INFO), owner,
                    &UpdateInfoDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    // DialogBoxParamW returns only after EndDialog, so updateStarted_ is final here; the dialog's
    // own return value is not used.
    return updateStarted_;
  }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
      // WM_INITDIALOG carries the object in lParam; messages that come before it find DWLP_USER
      // still zero and get FALSE on the check below.
      reinterpret_cast<UpdateInfoDialog*>(lParam)->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    }
    auto* dialog = reinterpret_cast<UpdateInfoDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    if (dialog == nullptr) return FALSE;
    return Guarded(hwnd, INT_PTR{FALSE},
                   [&] { return dialog->HandleMessage(message, wParam, lParam); });
  }

  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A message the skin look handles never reaches the switch.
    if (const auto skinned = look_.Handle(message, wParam, lParam)) return *skinned;
    switch (message) {
      case WM_INITDIALOG:
        OnInitDialog();
        // Returning FALSE keeps the focus OnInitDialog set instead of letting the dialog manager
        // choose a control.
        return FALSE;  // the start button has the focus already
      case WM_COMMAND:
        if (LOWORD(wParam) == IDC_UPDATE_START && HIWORD(wParam) == BN_CLICKED) OnStart();
        return TRUE;
      case WM_CLOSE:
        // Ignored while the update step runs, because its message pumping could otherwise end the
        // dialog under it.
        if (!running_) EndDialog(hwnd_, 0);
        return TRUE;
      case WM_DESTROY:
        // Cleared so any later message finds no object, since the object is about to go out of
        // scope.
        SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
        return FALSE;
      default:
        return FALSE;
    }
  }

  // Centred on the owner, the log in the memo, the focus on the button.
  void OnInitDialog() {
    TranslateWindow(hwnd_, UpdateInfoTexts(), language_);
    // Appended after translation, so the suffix follows the translated caption.
    ShowControlText(hwnd_, ControlText(hwnd_) + captionSuffix_);
    look_.ApplySaved(hwnd_);
    SetDlgItemTextW(hwnd_, IDC_UPDATE_LOG, log_.c_str());
    RECT owner{};
    RECT self{};
    const HWND parent = GetWindow(hwnd_, GW_OWNER);
    // Without an owner, or if either rectangle cannot be read, the dialog keeps its template
    // position.
    if (parent != nullptr && GetWindowRect(parent, &owner) && GetWindowRect(hwnd_, &self)) {
      const int width = self.right - self.left;
      const int height = self.bottom - self.top;
      // Example: an owner spanning 100 to 900 and a dialog 400 wide give a left edge of (100 + 900
      // - 400) / 2 = 300.
      SetWindowPos(hwnd_, nullptr, (owner.left + owner.right - width) / 2,
                   (owner.top + owner.bottom - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    SetFocus(GetDlgItem(hwnd_, IDC_UPDATE_START));
  }

  // The button stays disabled while the step runs; the step itself lets the
  // window's messages flow, so a second click or a close cannot interrupt it.
  void OnStart() {
    const HWND button = GetDlgItem(hwnd_, IDC_UPDATE_START);
    EnableWindow(button, FALSE);
    SetWindowTextW(button, ToWide(Translated(language_, window_texts::kUpdating)).c_str());
    const HWND progress = GetDlgItem(hwnd_, IDC_UPDATE_PROGRESS);
    ShowWindow(progress, SW_SHOW);
    // Marquee mode with 30 ms between updates, because the step gives no progress figures.
    SendMessageW(progress, PBM_SETMARQUEE, TRUE, 30);
    running_ = true;
    // Runs inside the click handler; running_ makes WM_CLOSE do nothing until the step returns.
    updateStarted_ = startUpdate_();
    running_ = false;
    ShowWindow(progress, SW_HIDE);
    // The window closes after the step, whatever the step returned.
    EndDialog(hwnd_, 0);
  }

  HWND hwnd_ = nullptr;
  const TextLookup& language_;
  SkinLook look_;
  std::wstring log_;
  Text captionSuffix_;
  const UpdateStep& startUpdate_;
  bool running_ = false;
  bool updateStarted_ = false;
};

}  // namespace

bool RunUpdateWindow(HWND owner, TextView log, TextView captionSuffix, const TextLookup& language,
                     const UpdateStep& startUpdate) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // Shows nothing and returns false when the class cannot be registered or the program is already
  // ending.
  if (!RegisterUpdateInfoClass(instance) || NestedLoop::EndWaiting()) return false;
  const NestedLoop loop;
  // The dialog object outlives the modal loop inside Run, so the pointer kept in DWLP_USER stays
  // valid while the window exists.
  UpdateInfoDialog dialog(log, captionSuffix, language, startUpdate);
  return dialog.Run(instance, owner);
}

}  // namespace kv::win
