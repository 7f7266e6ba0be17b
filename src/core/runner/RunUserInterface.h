#pragma once
// The window's side of a run: its messages and its run state.
#include "core/base/Text.h"

namespace kv {

class RunUserInterface {
 public:
  virtual ~RunUserInterface() = default;

  // Information box with the caption "提示".
  virtual void ShowMessage(TextView text) = 0;
  // Locks (during a run) or unlocks the editing controls, and shows the run
  // button's caption and the application title for the state.
  virtual void ShowRunState(bool running) = 0;
};

}  // namespace kv
