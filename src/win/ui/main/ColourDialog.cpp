/*
 * Shows the system colour dialog over the owner, fully opened and starting at the given colour. It
 * keeps the sixteen custom colours in this object from one call to the next.
 */
#include "win/ui/main/ColourDialog.h"

#include <commdlg.h>

#include "win/base/NestedLoops.h"

namespace kv::win {

std::optional<COLORREF> ColourDialog::Pick(COLORREF initial) {
  if (NestedLoop::EndWaiting()) return std::nullopt;
  const NestedLoop loop;
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.rgbResult = initial;
  dialog.lpCustColors = customColours_.data();
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorW(&dialog)) return std::nullopt;
  return dialog.rgbResult;
}

}  // namespace kv::win
