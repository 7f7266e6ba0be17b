#pragma once
// The program's message boxes shown with MessageBoxW over an owner window.
#include <windows.h>

#include "core/platform/MessageBoxes.h"

namespace kv::win {

class Win32MessageBoxes final : public MessageBoxes {
 public:
  // `owner` may be null: the boxes are then task-modal, so the calling
  // thread's windows stay disabled while one is up.
  explicit Win32MessageBoxes(HWND owner) : owner_(owner) {}

  void ShowInformation(TextView caption, TextView text) override;
  MessageBoxAnswer AskYesNo(TextView caption, TextView question,
                            DefaultButton default_button) override;
  MessageBoxAnswer AskYesNoCancel(TextView caption, TextView question,
                                  DefaultButton default_button) override;

 private:
  int Show(TextView caption, TextView text, UINT type) const;

  HWND owner_;
};

}  // namespace kv::win
