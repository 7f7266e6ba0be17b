#pragma once
// The run button's command (btn1Click), which the run hot key, the resume
// timer and the data refresh perform as well: the common checks, then a
// start when idle or a stop during a run.
namespace kv {

class Runner;
struct RunnerHost;

void RunButtonCommand(Runner& runner, const RunnerHost& host);

}  // namespace kv
