#pragma once
// Everything the runner needs from outside itself, by role: what it reads,
// its timers, what it sends, the window and the triggers it listens to.
// Every effect of a run goes through one of these, so a recording host sees
// all of it; the main window gives each role its own component.
#include "runner/RunScriptSource.h"
#include "runner/RunSender.h"
#include "runner/RunTimers.h"
#include "runner/RunTriggers.h"
#include "runner/RunUserInterface.h"

namespace kv {

struct RunnerHost {
  RunScriptSource& script;
  RunTimers& timers;
  RunSender& sender;
  RunUserInterface& ui;
  RunTriggers& triggers;
};

}  // namespace kv
