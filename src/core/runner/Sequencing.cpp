// The completion step of every tick and the three sequencing operations.
#include "core/runner/IndexToken.h"
#include "core/runner/Runner.h"
#include "core/runner/TickLine.h"
#include "core/script/JumpTarget.h"
#include "core/script/ScriptLine.h"
#include "core/script/TrimText.h"

namespace kv {

bool Runner::Hit(int line) const { return State(line).colour_hit || State(line).image_hit; }

void Runner::CompleteTick(int r) {
  if (!running_ || r < 0 || r >= runLineCount_) return;
  const ActionTests tests = TestsOfLine(r);
  const bool any_jump = Contains(FieldAt(At(r).fields, ActionField), words_.jump_keyword);
  if (Sequential() && (any_jump || tests.sub_proc)) {
    CompleteJumpOrSubProc(r, tests);
    return;
  }
  // Checked by the tick: every other line carries a whole LoopCount. A line
  // that reaches here untested (a jump outside Sequential mode) counts as 1.
  const std::int32_t loop_count =
      ParseWholeNumber(FieldAt(At(r).fields, LoopCountField)).value_or(1);
  const LineRunState& state = At(r);
  if (!state.second_level && HasTokens(state.pending_children)) {
    CompleteFamilyHead(r, tests, loop_count);
  } else if (!state.second_level || state.parent_index == kNoParent) {
    // A second-level line with no first-level line above it only runs when
    // the sequence starts it directly (line 0 after the end of the script);
    // it has no family to report to, so it counts like a lone line.
    CompleteLoneLine(r, tests, loop_count);
  } else {
    CompleteChild(r, tests, loop_count);
  }
}

void Runner::CompleteJumpOrSubProc(int r, const ActionTests& tests) {
  host_.timers.DisableLineTimer(r);
  host_.script.SelectLine(r);
  if (tests.sub_proc && !Contains(FieldAt(At(r).fields, ActionField), words_.jump_keyword)) {
    // The sequence ran into the next block: the block above has ended.
    if (returnStack_.empty()) {
      StartLine(0, true);
    } else {
      ReturnFromSubProcedure();
    }
    return;
  }
  const int p = At(r).parent_index;
  if (At(r).second_level && p != kNoParent) RemoveFromPending(r, p);
  returnStack_ += IndexToken(r);
  JumpToSubProcedure(SubProcLookupText(FieldAt(At(r).fields, 1), words_.vocabulary));
}

void Runner::CompleteFamilyHead(int r, const ActionTests& tests, std::int32_t loop_count) {
  LineRunState& state = At(r);
  const bool sequential = Sequential();
  state.loop_counter += 1;
  state.loops_done = loop_count != 0 && state.loop_counter == loop_count;
  if (sequential) groupLoopsDone_ = state.loops_done;
  state.child_index_list = TokenIndices(state.pending_children);
  // A family's first-level line rests while its children run.
  host_.timers.DisableLineTimer(r);
  if (!sequential) {
    if (!tests.condition || Hit(r)) {
      EnablePendingChildren(r);
    } else {
      EnableTimer(r);  // test again at the interval
    }
    return;
  }
  const bool skip_children =
      (tests.condition && !Hit(r)) || (!tests.condition && tests.Remap() && !state.remap_triggered);
  if (skip_children) {
    groupLoopsDone_ = true;
    advanceDirect_ = false;
    AdvanceFromCurrent();
    return;
  }
  if (!tests.condition) state.remap_triggered = false;
  if (!groupLoopsDone_) {
    if (!tests.condition) advanceDirect_ = false;
    StartFirstPendingChild(r);
  } else {
    // The last pass of the children runs by direct advancing.
    advanceDirect_ = true;
    AdvanceFromCurrent();
  }
}

void Runner::CompleteLoneLine(int r, const ActionTests& tests, std::int32_t loop_count) {
  if (tests.Remap()) {
    host_.timers.DisableLineTimer(r);  // runs again only when triggered
    return;
  }
  LineRunState& state = At(r);
  state.loop_counter += 1;
  if (loop_count == 0 || state.loop_counter != loop_count) return;
  host_.timers.DisableLineTimer(r);
  if (!Sequential()) return;
  advanceDirect_ = true;
  AdvanceSequence(r);
}

void Runner::CompleteChild(int r, const ActionTests& tests, std::int32_t loop_count) {
  const int p = At(r).parent_index;
  At(r).loop_counter += 1;
  if (loop_count != 0) {
    if (At(r).loop_counter == loop_count) FinishChildPass(r, p, tests.condition && Hit(r));
    return;
  }
  // An endless child runs until the run stops, unless it is a condition:
  // then its hit is the way out of the loop.
  if (tests.condition && Hit(r)) EndEndlessChild(r, p);
}

void Runner::RemoveFromPending(int r, int p) {
  LineRunState& parent = At(p);
  RemoveToken(parent.pending_children, r);
  if (TrimBlanksAndControls(parent.pending_children).empty())
    parent.pending_children = parent.all_children;
}

void Runner::FinishChildPass(int r, int p, bool condition_hit) {
  const bool sequential = Sequential();
  host_.timers.DisableLineTimer(r);
  At(r).loop_counter = 0;
  RemoveToken(At(p).pending_children, r);
  LineRunState& parent = At(p);
  if (!TrimBlanksAndControls(parent.pending_children).empty()) {
    if (sequential) StartFirstPendingChild(p);
    return;
  }
  parent.pending_children = parent.all_children;
  const bool parent_remap = TestsOfLine(p).Remap();
  if (!sequential) {
    if (!parent.loops_done && !parent_remap) EnableTimer(p);
    return;
  }
  if (!parent.loops_done && !parent_remap && !condition_hit) {
    host_.script.SelectLine(p);
    EnableTimer(p);  // the family's next loop
    return;
  }
  advanceDirect_ = true;
  AdvanceFromCurrent();
}

void Runner::EndEndlessChild(int r, int p) {
  LineRunState& parent = At(p);
  if (Sequential()) {
    host_.timers.DisableLineTimer(r);
    At(r).loop_counter = 0;
    RemoveToken(parent.pending_children, r);
    if (!TrimBlanksAndControls(parent.pending_children).empty()) {
      StartFirstPendingChild(p);
      return;
    }
    parent.pending_children = parent.all_children;
    advanceDirect_ = true;
    AdvanceFromCurrent();
    return;
  }
  // The family's pass is cut short; the first-level line starts its next loop.
  host_.timers.DisableLineTimer(p);
  for (int child : TokenIndices(parent.pending_children)) {
    host_.timers.DisableLineTimer(child);
    At(child).loop_counter = 0;
  }
  parent.pending_children = parent.all_children;
  if (!parent.loops_done && !TestsOfLine(p).Remap()) EnableTimer(p);
}

void Runner::StartLine(int line, bool reset_counter) {
  if (reset_counter) At(line).loop_counter = 0;
  if (Sequential()) host_.script.SelectLine(line);
  EnableTimer(line);
}

void Runner::StartFirstPendingChild(int p) {
  const auto children = TokenIndices(At(p).pending_children);
  if (!children.empty()) StartLine(children.front(), false);
}

void Runner::EnablePendingChildren(int p) {
  for (int child : At(p).child_index_list) EnableTimer(child);
}

void Runner::AdvanceFromCurrent() {
  const auto current = host_.script.SelectedLine();
  AdvanceSequence(current.value_or(0));
}

void Runner::AdvanceSequence(int p) {
  const int next = p + 1;
  if (next >= runLineCount_) {
    if (returnStack_.empty()) {
      StartLine(0, true);  // the script repeats from the top
      return;
    }
    At(p).loop_counter = 0;
    host_.timers.DisableLineTimer(p);
    ReturnFromSubProcedure();
    return;
  }
  if (advanceDirect_) {
    StartLine(next, true);
    return;
  }
  int chosen = 0;
  for (int tested = 0; tested < runLineCount_ - p; ++tested) {
    const int candidate = next + tested < runLineCount_ ? next + tested : 0;
    if (!At(candidate).second_level) {
      chosen = candidate;
      break;
    }
  }
  StartLine(chosen, true);
}

void Runner::JumpToSubProcedure(TextView target) {
  const Text wanted = NormaliseJumpText(target);
  for (int i = 0; i < runLineCount_; ++i) {
    if (NormaliseJumpText(host_.script.LineText(i)) != wanted) continue;
    const int next = i + 1 < runLineCount_ ? i + 1 : 0;
    host_.script.SelectLine(next);
    At(next).loop_counter = 0;
    if (!At(next).second_level) {
      advanceDirect_ = true;
      EnableTimer(next);
      return;
    }
  }
}

// A token whose next line lies past the end of the script (a jump that is
// the script's last line) cannot be returned to; it returns the way the end
// of the script does: to the enclosing jump, or with none left to line 0.
void Runner::ReturnFromSubProcedure() {
  if (returnStack_.empty()) return;
  Text stack = returnStack_;
  auto top = TopTokenIndex(stack);
  while (top && *top + 1 >= runLineCount_) {
    RemoveToken(stack, *top);
    top = TopTokenIndex(stack);
  }
  if (!top) {
    returnStack_.clear();
    StartLine(0, true);
    return;
  }
  const int j = *top;
  RemoveToken(stack, j);
  returnStack_ = stack;
  StartLine(j + 1, true);
}

}  // namespace kv
