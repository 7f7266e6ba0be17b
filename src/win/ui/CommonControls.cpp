#include "win/ui/CommonControls.h"

#include <windows.h>

#include <commctrl.h>

namespace kv::win {

void InitializeCommonControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES |
                                                      ICC_TAB_CLASSES | ICC_BAR_CLASSES |
                                                      ICC_HOTKEY_CLASS | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
}

}  // namespace kv::win
