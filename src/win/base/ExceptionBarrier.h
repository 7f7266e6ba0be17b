#pragma once
// The edge between our code and the system: window, dialog, subclass, timer
// and hook procedures run their body through Guarded, so that nothing thrown
// unwinds through system frames (which can end the process). What escaped is
// shown in one information box and the program keeps running.
#include <windows.h>

#include <exception>
#include <functional>

#include "core/base/Text.h"

namespace kv::win {

// A failure as the box shows it: its text and the box's caption.
struct FailureWords {
  Text text;
  Text caption;
};

// Puts a failure into words. The texts belong to the features above this
// layer, so the layers above name the wording.
using FailureWording = std::function<FailureWords(const std::exception_ptr& failure)>;

// Names the wording of failures while it lives: the program holds one from
// its start (in Chinese), the main window one in its interface language from
// its creation to its end. Scopes nest: the newest words failures, and its
// end gives the wording back to the one before. Window procedures run on the
// GUI thread only, so scopes are made and ended there.
class FailureWordingScope {
 public:
  explicit FailureWordingScope(FailureWording wording);
  ~FailureWordingScope();
  FailureWordingScope(const FailureWordingScope&) = delete;
  FailureWordingScope& operator=(const FailureWordingScope&) = delete;

 private:
  friend FailureWords WordFailure(const std::exception_ptr& failure) noexcept;

  FailureWording wording_;
  FailureWordingScope* previous_;
};

// `failure` in the words of the newest scope, or in plain Chinese without
// one; empty words when not even they can be built (memory is gone), which
// ShowFailure then says plainly.
FailureWords WordFailure(const std::exception_ptr& failure) noexcept;

// While the newest scope lives, a failure's text goes to its `divert`
// first, which returns true when it took it (an unattended run writes it to
// its log instead of waiting for a click); otherwise the box is shown.
class FailureDiversionScope {
 public:
  explicit FailureDiversionScope(std::function<bool(TextView text)> divert);
  ~FailureDiversionScope();
  FailureDiversionScope(const FailureDiversionScope&) = delete;
  FailureDiversionScope& operator=(const FailureDiversionScope&) = delete;

  // True when the diversion took `text`.
  bool Take(TextView text) const { return divert_ && divert_(text); }

 private:
  std::function<bool(TextView text)> divert_;
  FailureDiversionScope* previous_;
};

// True when the newest diversion took `text`: a box that would say it is
// not shown. For the boxes of the GUI thread that are no failures (a hook
// library that cannot be loaded), so that nothing waits for a click then.
bool Diverted(TextView text) noexcept;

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
