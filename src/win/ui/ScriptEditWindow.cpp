#include "win/ui/ScriptEditWindow.h"

#include <commctrl.h>

#include <algorithm>
#include <utility>

#include "core/ui/WindowTexts.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"
#include "win/base/WindowClass.h"
#include "win/ui/ScriptEditResource.h"
#include "win/ui/SkinLook.h"
#include "win/ui/WindowTranslation.h"

namespace kv::win {
namespace {

// A multi-line edit stops typing and pasting at 30000 characters unless told
// otherwise; a big script must never be cut there.
constexpr WPARAM kMemoTextLimit = 0x7FFFFFFE;

bool RegisterScriptEditClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, {.name = kScriptEditFormClassName,
                                        .dialog = true,
                                        .style = CS_DBLCLKS,
                                        .applicationIcon = true});
}

// One modal run of the editor. The text lives here: it is the initial text
// until the window is destroyed, then whatever the memo held at that moment.
class ScriptEditDialog {
 public:
  ScriptEditDialog(TextView initialText, const TextLookup& language, ScriptEditorKeepOpen keepOpen)
      : text_(initialText), language_(language), keepOpen_(std::move(keepOpen)) {}
  ScriptEditDialog(const ScriptEditDialog&) = delete;
  ScriptEditDialog& operator=(const ScriptEditDialog&) = delete;

  void Run(HINSTANCE instance, HWND owner) {
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SCRIPT_EDIT_FORM), owner,
                    &ScriptEditDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  }
  const Text& text() const { return text_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnSize();
  void KeepMemoText();
  void CloseUnlessKeptOpen();
  HWND Memo() const { return GetDlgItem(hwnd_, IDC_SCRIPT_EDIT_MEMO); }

  HWND hwnd_ = nullptr;
  Text text_;
  const TextLookup& language_;
  ScriptEditorKeepOpen keepOpen_;
  SkinLook look_;
};

INT_PTR CALLBACK ScriptEditDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    reinterpret_cast<ScriptEditDialog*>(lParam)->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
  }
  auto* dialog = reinterpret_cast<ScriptEditDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (dialog == nullptr) return FALSE;
  return Guarded(hwnd, INT_PTR{FALSE},
                 [&] { return dialog->HandleMessage(message, wParam, lParam); });
}

INT_PTR ScriptEditDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (const auto skinned = look_.Handle(message, wParam, lParam)) return *skinned;
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog();
      return FALSE;  // the focus is set already
    case WM_SIZE:
      OnSize();
      return TRUE;
    case WM_COMMAND:  // Esc arrives as IDCANCEL; the memo's own notifications need nothing
      if (LOWORD(wParam) == IDCANCEL) CloseUnlessKeptOpen();
      return TRUE;
    case WM_CLOSE:  // the close box; under Wine the memo turns Esc into WM_CLOSE too
      CloseUnlessKeptOpen();
      return TRUE;
    case WM_DESTROY:  // the memo is destroyed after its parent hears of it
      KeepMemoText();
      SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
      return FALSE;
    default:
      return FALSE;
  }
}

void ScriptEditDialog::OnInitDialog() {
  TranslateWindow(hwnd_, ScriptEditFormTexts(), language_);
  look_.ApplySaved(hwnd_);
  const HWND memo = Memo();
  SendMessageW(memo, EM_SETLIMITTEXT, kMemoTextLimit, 0);
  SetWindowTextW(memo, ToWide(text_).c_str());
  // Focused here rather than by the dialog manager, which would select the
  // whole text: one key press would then replace the script.
  SetFocus(memo);
  OnSize();
}

void ScriptEditDialog::CloseUnlessKeptOpen() {
  if (keepOpen_ && keepOpen_(hwnd_)) return;
  EndDialog(hwnd_, IDCANCEL);
}

void ScriptEditDialog::OnSize() {
  const HWND status = GetDlgItem(hwnd_, IDC_SCRIPT_EDIT_STATUS);
  SendMessageW(status, WM_SIZE, 0, 0);  // the status bar docks itself to the bottom edge
  RECT client{};
  RECT statusRect{};
  GetClientRect(hwnd_, &client);
  GetWindowRect(status, &statusRect);
  const int memoHeight = std::max(0L, client.bottom - (statusRect.bottom - statusRect.top));
  MoveWindow(Memo(), 0, 0, client.right, memoHeight, TRUE);
}

void ScriptEditDialog::KeepMemoText() {
  const HWND memo = Memo();
  if (memo == nullptr) return;  // keep the initial text rather than lose it
  std::wstring wide(static_cast<size_t>(GetWindowTextLengthW(memo)) + 1, L'\0');
  wide.resize(
      static_cast<size_t>(GetWindowTextW(memo, wide.data(), static_cast<int>(wide.size()))));
  text_ = FromWide(wide);
}

}  // namespace

Text RunScriptEditor(HWND owner, TextView initialText, const TextLookup& language,
                     ScriptEditorKeepOpen keepOpen) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  ScriptEditDialog dialog(initialText, language, std::move(keepOpen));
  if (!RegisterScriptEditClass(instance) || NestedLoop::EndWaiting()) return dialog.text();
  const NestedLoop loop;
  dialog.Run(instance, owner);
  return dialog.text();
}

}  // namespace kv::win
