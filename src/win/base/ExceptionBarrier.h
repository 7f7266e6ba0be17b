#pragma once
// The edge between our code and the system: window, dialog, subclass, timer
// and hook procedures run their body through Guarded, so that nothing thrown
// unwinds through system frames (which can end the process). What escaped is
// shown in one information box and the program keeps running.
#include <windows.h>

#include <exception>
#include <functional>

#include "base/Text.h"
#include "script/TextLookup.h"

namespace kv::win {

// A failure as the box shows it: its text and the box's caption.
struct FailureWords {
  Text text;
  Text caption;
};

// Puts a failure into words in the language of `lookup`. The texts belong to
// the features above this layer, so the program names the wording once at
// start, before any window exists.
using FailureWording = FailureWords (*)(const std::exception_ptr& failure,
                                        const TextLookup& lookup);
void SetFailureWording(FailureWording wording);

// The interface language of the failure texts (none: Chinese). The lookup
// must outlive the program's windows.
void SetFailureTextLookup(const TextLookup* lookup);

// While set, a failure's text goes to `divert` first, which returns true
// when it took it (an unattended run writes it to its log instead of
// waiting for a click); otherwise the box is shown.
void DivertFailures(std::function<bool(TextView text)> divert);

// Shows `failure` in an information box ("提示") owned by `owner`'s
// top-level window. A failure while one is already shown is dropped, so a
// fault that repeats behind the box cannot stack boxes without end.
void ShowFailure(HWND owner, const std::exception_ptr& failure) noexcept;

template <typename Result, typename Body>
Result Guarded(HWND owner, Result fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    ShowFailure(owner, std::current_exception());
    return fallback;
  }
}

}  // namespace kv::win
