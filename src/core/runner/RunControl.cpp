// Starting and stopping a run.
#include <utility>

#include "core/runner/IndexToken.h"
#include "core/runner/Runner.h"
#include "core/runner/RunnerMessages.h"
#include "core/runner/StartInterval.h"
#include "core/runner/TickLine.h"
#include "core/script/LineDelay.h"
#include "core/script/SplitLine.h"

namespace kv {

namespace msg = runner_messages;

Runner::Runner(RunnerHost host, LineVocabulary vocabulary, TextLookup lookup)
    : host_(host),
      words_(std::move(vocabulary)),
      lookup_(std::move(lookup)),
      tables_(std::make_unique<Tables>()) {}

// A runner that goes while its run is on (the program ends without a stop)
// still lets go of what the run holds; the rest goes with the program.
Runner::~Runner() {
  try {
    ReleaseHeld();
  } catch (...) {
  }
}

void Runner::ReleaseHeld() {
  for (const HeldInput& held : held_.TakeAll()) host_.sender.Release(held);
}

Text Runner::Message(const TranslatableText& text) const { return Translated(lookup_, text); }

ActionTests Runner::TestsOfLine(int line) const {
  return TestAction(FieldAt(State(line).fields, ActionField), words_.Of(State(line).second_level));
}

bool Runner::StartRun() {
  if (running_) return false;
  runLineCount_ = host_.script.LineCount();
  if (!CheckScriptBeforeStart()) {
    runLineCount_ = 0;
    return false;
  }
  returnStack_.clear();
  groupLoopsDone_ = false;
  advanceDirect_ = false;
  mouseHookActive_ = false;
  timerFailedLine_.reset();
  driverMissingSaid_ = false;
  ++runNumber_;
  int latest_first_level = kNoParent;
  for (int r = 0; r < runLineCount_ && !timerFailedLine_; ++r) PrepareLine(r, latest_first_level);
  if (timerFailedLine_) {
    // What the lines before it created goes again; the window never locked.
    runLineCount_ = *timerFailedLine_ + 1;
    running_ = true;
    StopIfTimerFailed();
    return false;
  }
  host_.triggers.InstallSystemKeyFilter();
  systemKeyFilterInstalled_ = true;
  host_.ui.ShowRunState(true);
  running_ = true;
  EnableFirstLines();
  StopIfTimerFailed();
  return running_;
}

// Every timer the runner switches on goes through here: a timer the system
// refused leaves its line dead, so the run stops once the current step is
// over and says which line it was.
void Runner::EnableTimer(int line) {
  if (!host_.timers.EnableLineTimer(line) && !timerFailedLine_) timerFailedLine_ = line;
}

void Runner::StopIfTimerFailed() {
  if (!timerFailedLine_) return;
  const int line = *timerFailedLine_;
  timerFailedLine_.reset();
  StopRun();
  host_.ui.ShowMessage(FillIn(Message(msg::kTimerFailed), u"line", DecimalText(line + 1)));
}

// Everything that could make the start fail is checked before anything is
// created, so a refused start has nothing to undo.
bool Runner::CheckScriptBeforeStart() {
  if (runLineCount_ > kRunTableSize) {
    Text text = FillIn(Message(msg::kScriptTooLong), u"count", DecimalText(runLineCount_));
    host_.ui.ShowMessage(FillIn(text, u"max", DecimalText(kRunTableSize)));
    return false;
  }
  for (int r = 0; r < runLineCount_; ++r) {
    const Text line = host_.script.LineText(r);
    const ActionTests tests = words_.TestLine(line);
    const bool fixed_interval = Contains(ActionOfLine(line), words_.jump_keyword) || tests.sub_proc;
    if (!fixed_interval && !DelayIntervalMs(line)) {
      Text text = FillIn(Message(msg::kBadDelay), u"line", DecimalText(r + 1));
      host_.ui.ShowMessage(FillIn(text, u"delay", DelayText(line)));
      return false;
    }
    if (tests.remap_key && !ParseWholeNumber(FieldAt(SplitLine(line), 3))) {
      Text text = FillIn(Message(msg::kBadHotKeyCode), u"line", DecimalText(r + 1));
      host_.ui.ShowMessage(FillIn(text, u"code", FieldAt(SplitLine(line), 3)));
      return false;
    }
    // A line its kind cannot be read from is named before anything runs,
    // also when its first tick would come late or never.
    if (!ReadTickLine(line, words_, host_.script.Mode())) {
      host_.ui.ShowMessage(MalformedLineText(r, line));
      return false;
    }
  }
  return true;
}

void Runner::PrepareLine(int r, int& latest_first_level) {
  LineRunState& state = At(r);
  state = LineRunState{};
  const Text line = host_.script.LineText(r);
  const ActionTests tests = words_.TestLine(line);
  const bool sequential = Sequential();
  const bool fixed_interval = Contains(ActionOfLine(line), words_.jump_keyword) || tests.sub_proc;
  const std::uint32_t interval =
      fixed_interval ? (sequential ? 1u : 0u) : DelayIntervalMs(line).value_or(0);
  if (!host_.timers.CreateLineTimer(r, interval)) {
    timerFailedLine_ = r;
    return;
  }
  state.timer_created = true;
  state.fields = SplitLine(line);
  state.second_level = IsSecondLevelAction(ActionOfLine(line), words_.vocabulary);
  if (tests.remap_key) RegisterRemapKey(r);
  if (tests.remap_mouse) RegisterRemapMouse(r);
  if (!state.second_level) {
    latest_first_level = r;
    if (!sequential && !tests.Remap() && !fixed_interval) EnableTimer(r);
  } else if (sequential || !fixed_interval) {
    // A line whose timer never fires (a jump in Concurrent mode) would keep
    // its family's pass from ever ending, so it joins no family there.
    JoinFamily(r, latest_first_level);
  }
}

void Runner::JoinFamily(int r, int latest_first_level) {
  At(r).parent_index = latest_first_level;
  if (latest_first_level == kNoParent) return;
  LineRunState& parent = At(latest_first_level);
  parent.pending_children += IndexToken(r);
  parent.all_children = parent.pending_children;
}

void Runner::EnableFirstLines() {
  if (!Sequential()) return;
  const auto current = host_.script.SelectedLine();
  int selected = current.value_or(0);
  if (!current || selected < 0 || selected >= runLineCount_) {
    selected = 0;
    host_.script.SelectLine(0);
  }
  if (At(selected).second_level) return;
  advanceDirect_ = false;
  returnStack_.clear();
  EnableTimer(selected);
}

void Runner::StopRun() {
  if (!running_) return;
  if (Sequential()) {
    const auto selected = host_.script.SelectedLine();
    if (selected && *selected >= 0 && *selected < runLineCount_ && At(*selected).second_level &&
        At(*selected).parent_index != kNoParent) {
      host_.script.SelectLine(At(*selected).parent_index);
    }
  }
  if (mouseHookActive_) {
    host_.triggers.StopMouseHook();
    mouseHookActive_ = false;
  }
  // A start that failed before the filter went in has none to remove, and
  // must not report a missing filter.
  if (systemKeyFilterInstalled_) {
    host_.triggers.RemoveSystemKeyFilter();
    systemKeyFilterInstalled_ = false;
  }
  for (int r = 0; r < runLineCount_; ++r) {
    LineRunState& state = At(r);
    if (state.timer_created) host_.timers.FreeLineTimer(r);
    if (state.has_remap_hot_keys) host_.triggers.FreeRemapHotKeys(r);
    ClearAfterStop(state);
  }
  // After the timers and triggers: nothing of the run presses again, and the
  // releases trigger no remap line.
  ReleaseHeld();
  host_.ui.ShowRunState(false);
  running_ = false;
  host_.sender.StopSound();
}

}  // namespace kv
