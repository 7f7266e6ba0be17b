/*
 * Carries out the SendTypeControls calls on the main window's parts: the text adder, two option
 * menu items and the script list.
 */
#include "win/ui/SendTypeView.h"

#include "core/editing/SendTypeRewrite.h"
#include "win/ui/DialogControls.h"
#include "win/ui/resource.h"

namespace kv::win {

void SendTypeView::EnableTextAdder(bool enabled) { EnableControl(parts_.textAdder, enabled); }

bool SendTypeView::BackgroundCaptureTicked() {
  return parts_.options.Ticked(IDM_BACKGROUND_FIND_IMAGE);
}

void SendTypeView::SetBackgroundCaptureItem(bool enabled, bool ticked) {
  parts_.options.Enable(IDM_BACKGROUND_FIND_IMAGE, enabled);
  parts_.options.SetTicked(IDM_BACKGROUND_FIND_IMAGE, ticked);
}

bool SendTypeView::AutoChangScriptSendTypeTicked() {
  return parts_.options.Ticked(IDM_REWRITE_SEND_METHOD);
}

void SendTypeView::RewriteScriptSendTypes(TextView caption) {
  // The list control holds the lines. They are read out, RewriteSendTypes changes them in place
  // using the caption and the text keyword, and the whole list is shown again.
  ScriptList script = parts_.list.Read();
  RewriteSendTypes(script.lines, caption, parts_.textWord);
  parts_.list.Show(script);
}

}  // namespace kv::win
