#pragma once
// Everything the runner needs from outside itself, by role: what it reads,
// its timers, what it sends, the window and the triggers it listens to.
// Every effect of a run goes through one of these, so a recording host sees
// all of it; the main window gives each role its own component.
#include "core/runner/RunScriptSource.h"
#include "core/runner/RunSender.h"
#include "core/runner/RunTimers.h"
#include "core/runner/RunTriggers.h"
#include "core/runner/RunUserInterface.h"

namespace kv {

struct RunnerHost {
  RunScriptSource& script;
  RunTimers& timers;
  RunSender& sender;
  RunUserInterface& ui;
  RunTriggers& triggers;
};

}  // namespace kv
