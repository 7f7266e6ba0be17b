#include "win/ui/HelpWindow.h"

#include <commctrl.h>

#include <string>

#include "core/ui/WindowTexts.h"
#include "win/base/ExceptionBarrier.h"
#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"
#include "win/base/WindowClass.h"
#include "win/ui/HelpResource.h"
#include "win/ui/SkinLook.h"
#include "win/ui/WindowTranslation.h"

namespace kv::win {
namespace {

bool RegisterHelpClass(HINSTANCE instance) {
  return RegisterWindowClass(instance, {.name = kHelpFormClassName, .dialog = true});
}

// The steps and the closing tip, one below the other.
Text UsageText(const TextLookup& lookup) {
  Text text;
  for (const auto& line : HelpFormTexts()) {
    if (!line.key.starts_with("THelpForm.Memo1.")) continue;
    if (!text.empty()) text += u"\r\n";
    text += Translated(lookup, line);
  }
  return text;
}

// What one modal run of the window keeps, its address in DWLP_USER.
struct HelpDialog {
  const TextLookup& language;
  SkinLook look;
};

void OnInitDialog(HWND dialog, const TextLookup& lookup) {
  const HWND pages = GetDlgItem(dialog, IDC_HELP_PAGES);
  std::wstring caption =
      ToWide(TranslatedOr(lookup, "THelpForm.sTabSheet1.Caption", u"软件使用方法"));
  TCITEMW page{};
  page.mask = TCIF_TEXT;
  page.pszText = caption.data();
  SendMessageW(pages, TCM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&page));
  TranslateWindow(dialog, HelpFormTexts(), lookup);
  SetDlgItemTextW(dialog, IDC_HELP_MEMO, ToWide(UsageText(lookup)).c_str());
  // Above the page control, which would otherwise paint over it.
  SetWindowPos(GetDlgItem(dialog, IDC_HELP_MEMO), HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

INT_PTR CALLBACK HelpProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) SetWindowLongPtrW(dialog, DWLP_USER, lParam);
  auto* help = reinterpret_cast<HelpDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (help == nullptr) return FALSE;
  return Guarded(dialog, INT_PTR{FALSE}, [&]() -> INT_PTR {
    if (const auto skinned = help->look.Handle(message, wParam, lParam)) return *skinned;
    switch (message) {
      case WM_INITDIALOG:
        OnInitDialog(dialog, help->language);
        help->look.ApplySaved(dialog);
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
      case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      case WM_DESTROY:
        SetWindowLongPtrW(dialog, DWLP_USER, 0);
        return FALSE;
      default:
        return FALSE;
    }
  });
}

}  // namespace

void RunHelpWindow(HWND owner, const TextLookup& language) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterHelpClass(instance) || NestedLoop::EndWaiting()) return;
  const NestedLoop loop;
  HelpDialog help{language, {}};
  DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_HELP_FORM), owner, &HelpProc,
                  reinterpret_cast<LPARAM>(&help));
}

}  // namespace kv::win
