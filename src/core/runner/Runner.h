#pragma once
// The timer-per-line runner. A run turns every script line into a timer of
// its own (through the host); each firing is one LineTick, which performs the
// line and ends with CompleteTick, the step that counts loops and decides
// which timers run next. Everything runs on the GUI thread, one call at a
// time; nothing here blocks except the pauses the host's sends make.
#include <array>
#include <memory>
#include <optional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/runner/ExecutionMode.h"
#include "core/runner/HeldInputs.h"
#include "core/runner/LineRunState.h"
#include "core/runner/RunnerHost.h"
#include "core/runner/TickKeywords.h"
#include "core/script/LineVocabulary.h"

namespace kv {

struct TickLine;

class Runner {
 public:
  // `lookup` translates the runner's own messages (empty: Chinese).
  Runner(RunnerHost host, LineVocabulary vocabulary, TextLookup lookup = {});
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;
  ~Runner();

  // --- run control ---
  // False when the start was refused (a message said why) and nothing of the
  // run was created.
  bool StartRun();
  void StopRun();
  bool Running() const { return running_; }
  int RunLineCount() const { return runLineCount_; }

  // --- line execution ---
  // The event of every line timer; `tag` is the line index.
  void LineTick(int tag);
  void CompleteTick(int r);

  // --- sequencing (Sequential mode) ---
  void AdvanceSequence(int p);
  void JumpToSubProcedure(TextView target);
  void ReturnFromSubProcedure();

  // --- remap triggers ---
  void RemapHotKeyHandler(std::uint32_t value);
  void RemapMouseHandler(TextView action_text);

  // One of the runner's messages in the interface language.
  Text Message(const TranslatableText& text) const;

  // --- state, for the window and for tests ---
  const LineRunState& State(int line) const { return (*tables_)[static_cast<std::size_t>(line)]; }
  const Text& ReturnStack() const { return returnStack_; }
  bool GroupLoopsDone() const { return groupLoopsDone_; }
  bool AdvanceDirect() const { return advanceDirect_; }
  bool MouseHookActive() const { return mouseHookActive_; }
  bool HoldsInput() const { return !held_.Empty(); }

 private:
  using Tables = std::array<LineRunState, kRunTableSize>;

  LineRunState& At(int line) { return (*tables_)[static_cast<std::size_t>(line)]; }
  bool Sequential() { return host_.script.Mode() == ExecutionMode::Sequential; }
  ActionTests TestsOfLine(int line) const;

  // Start.
  bool CheckScriptBeforeStart();
  void PrepareLine(int r, int& latest_first_level);
  void JoinFamily(int r, int latest_first_level);
  void RegisterRemapKey(int r);
  void RegisterRemapMouse(int r);
  void EnableTimer(int line);
  void StopIfTimerFailed();
  void EnableFirstLines();
  void TriggerRemapLine(int i);

  // Tick.
  void TickOnce(int r);
  bool RunGoesOn(unsigned run_number) const { return running_ && run_number == runNumber_; }
  void StopForMalformedLine(int r);
  Text MalformedLineText(int r, TextView line) const;
  void SayDriverMissing(int r);
  void PlaySound(int r, const TickLine& line);
  void TestColour(int r, const TickLine& line);
  void TestImage(int r, const TickLine& line);
  void ComputeMousePoint(int r, const TickLine& line, Point& at, Point& drop_at);
  Point ShiftedPoint(int r, const TickLine& line);
  void SetPressType(LineRunState& state, const TickLine& line);
  void PerformAction(const TickLine& line, PressType press, Point at, Point drop_at);
  void SendMouseLine(const TickLine& line, Point at, Point drop_at);
  void SendKeyLine(const TickLine& line, PressType press);
  void SendTextLine(const TickLine& line);
  void ReleaseHeld();

  // Completion.
  void CompleteJumpOrSubProc(int r, const ActionTests& tests);
  void CompleteFamilyHead(int r, const ActionTests& tests, std::int32_t loop_count);
  void CompleteLoneLine(int r, const ActionTests& tests, std::int32_t loop_count);
  void CompleteChild(int r, const ActionTests& tests, std::int32_t loop_count);
  void FinishChildPass(int r, int p, bool condition_hit);
  void EndEndlessChild(int r, int p);
  void RemoveFromPending(int r, int p);
  void StartLine(int line, bool reset_counter);
  void StartFirstPendingChild(int p);
  void EnablePendingChildren(int p);
  void AdvanceFromCurrent();
  bool Hit(int line) const;

  RunnerHost host_;
  TickVocabulary words_;
  TextLookup lookup_;
  std::unique_ptr<Tables> tables_;

  bool running_ = false;
  int runLineCount_ = 0;
  Text returnStack_;
  bool groupLoopsDone_ = false;
  bool advanceDirect_ = false;
  bool mouseHookActive_ = false;
  bool systemKeyFilterInstalled_ = false;
  // Counts the starts, so that a tick can tell that the run it belongs to
  // ended (and perhaps another began) while a box of its own was open.
  unsigned runNumber_ = 0;
  bool inTick_ = false;
  std::optional<int> timerFailedLine_;
  HeldInputs held_;
  bool driverMissingSaid_ = false;  // once per run
};

}  // namespace kv
