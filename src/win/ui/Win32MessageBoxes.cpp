/*
 * Turns the platform-neutral message box calls into MessageBoxW calls. Each public method builds a
 * style from its buttons, its icon and the default button, then passes it through Show. Show adds
 * task-modality when there is no owner and converts both texts to wide strings. The button ID that
 * comes back is mapped to a MessageBoxAnswer, with a fallback answer for any other result.
 */
#include "win/ui/Win32MessageBoxes.h"

#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"

namespace kv::win {
namespace {

UINT DefaultButtonStyle(DefaultButton button) {
  switch (button) {
    case DefaultButton::First:
      return MB_DEFBUTTON1;
    case DefaultButton::Second:
      return MB_DEFBUTTON2;
    case DefaultButton::Third:
      return MB_DEFBUTTON3;
  }
  // Reached only for a value outside the three named enumerators, which then gets the first button
  // as its default.
  return MB_DEFBUTTON1;
}

// What the box returned when it closed by another way than Yes or No (Esc,
// the close box, a failure to show it): `otherwise`.
MessageBoxAnswer AnswerOf(int result, MessageBoxAnswer otherwise) {
  if (result == IDYES) return MessageBoxAnswer::Yes;
  if (result == IDNO) return MessageBoxAnswer::No;
  return otherwise;
}

}  // namespace

void Win32MessageBoxes::ShowInformation(TextView caption, TextView text) {
  Show(caption, text, MB_OK | MB_ICONINFORMATION);
}

MessageBoxAnswer Win32MessageBoxes::AskYesNo(TextView caption, TextView question,
                                             DefaultButton default_button) {
  const int result =
      Show(caption, question, MB_YESNO | MB_ICONQUESTION | DefaultButtonStyle(default_button));
  // Any result other than IDYES or IDNO, including a box that failed to show, counts as No, so a
  // dismissed question never reads as Yes.
  return AnswerOf(result, MessageBoxAnswer::No);
}

MessageBoxAnswer Win32MessageBoxes::AskYesNoCancel(TextView caption, TextView question,
                                                   DefaultButton default_button) {
  const int result = Show(caption, question,
                          MB_YESNOCANCEL | MB_ICONQUESTION | DefaultButtonStyle(default_button));
  // With three buttons, Cancel, Esc and a failed show all come back as Cancel.
  return AnswerOf(result, MessageBoxAnswer::Cancel);
}

int Win32MessageBoxes::Show(TextView caption, TextView text, UINT type) const {
  // Without an owner, MB_TASKMODAL disables the calling thread's top-level windows instead, so the
  // user cannot act on them while the box is up.
  const UINT modality = owner_ != nullptr ? 0u : static_cast<UINT>(MB_TASKMODAL);
  return ShowMessageBox(owner_, ToWide(text).c_str(), ToWide(caption).c_str(), type | modality);
}

}  // namespace kv::win
