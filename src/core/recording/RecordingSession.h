#pragma once
// One recording from the record control's press (or the record hot key) to
// the next: it refuses to start without a send method (or, for the
// background method, without a target window) and for a script in
// concurrent mode (whose lines would fire at their own gaps from the start,
// a Ctrl-up before its Ctrl-down); it says in the status bar that it records
// and how many lines it holds, with what the chosen method cannot replay,
// while the window locks the run controls; it stops when the script holds
// as many lines as a run takes; at the stop it puts the lines below the
// selected line as one block.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "core/base/Text.h"
#include "core/editing/ScriptList.h"
#include "core/language/TextLookup.h"
#include "core/recording/Recorder.h"
#include "core/recording/RecordingSettings.h"

namespace kv {

// The window's side.
class RecordingView {
 public:
  virtual ~RecordingView() = default;
  // The record control's caption; while recording the run controls are
  // locked (and unlocked after).
  virtual void ShowRecording(bool recording, TextView caption) = 0;
  virtual void ShowStatus(TextView text) = 0;
  virtual void ShowMessage(TextView text) = 0;
};

// The low-level hooks that deliver the events.
class RecordingInput {
 public:
  virtual ~RecordingInput() = default;
  // False when the system refused a hook (none is left installed then).
  virtual bool StartHooks() = 0;
  // Removes the hooks; every event seen until then has been handed to Add,
  // but those the full queue dropped, which are counted.
  virtual std::size_t StopHooks() = 0;
};

struct RecordingRequest {
  std::optional<Text> send_type_text;  // nullopt: no send method selected
  bool background = false;
  std::optional<Point> target_client_origin;  // nullopt: no target picked
  bool concurrent = false;                    // the script runs its lines side by side
  // The most lines a run takes, and how many of them the script leaves.
  std::size_t line_limit = std::numeric_limits<std::size_t>::max();
  std::size_t line_room = std::numeric_limits<std::size_t>::max();
  ScreenMapping screens;
  RecordingSettings settings;
  double delay_box_seconds = 0.01;  // the fixed delay, when chosen
  int double_click_ms = 500;
  int double_click_size = 4;
  int drag_size = 4;
  std::int64_t start_us = 0;
};

class RecordingSession {
 public:
  RecordingSession(LineBuilder builder, KeyNameOf key_name, TextLookup lookup, RecordingView& view,
                   RecordingInput& input);

  bool Recording() const { return recorder_ != nullptr; }
  // False (after saying why) when the recording cannot start.
  bool Start(const RecordingRequest& request);
  void Add(const RecordedEvent& event);
  // The recording holds as many lines as the script can still take: the
  // window stops it (Stop says why).
  bool Full() const { return recorder_ != nullptr && recorder_->Full(); }
  // The system had removed the hooks; they were put back (or could not be,
  // and the window stops the recording).
  void HooksRestored(bool restored);
  // The number of lines put into `list`; 0 when nothing was recording.
  // While a run goes on the script must not change under it (the run finds
  // its lines by position): with `list` null the lines wait for InsertHeld.
  // `stop_key`: the key of the hot key that stopped it (Recorder::Finish).
  std::size_t Stop(ScriptList* list, std::optional<int> stop_key = std::nullopt);
  // The lines of a stop during a run, put in once the run has stopped.
  std::size_t InsertHeld(ScriptList& list);
  bool Holding() const { return !held_.empty(); }

 private:
  void Refuse(const TranslatableText& reason);
  Text Note(const TranslatableText& text) const;

  LineBuilder builder_;
  KeyNameOf keyName_;
  TextLookup lookup_;
  RecordingView& view_;
  RecordingInput& input_;
  std::unique_ptr<Recorder> recorder_;
  std::vector<ScriptLine> held_;
  std::size_t lineLimit_ = 0;
  std::size_t shownCount_ = 0;
  Text startNote_;  // what the chosen method cannot replay
};

// Puts `lines` below the selected line (at the top when none), in their
// order; the selection stays where it was.
void InsertBlockAtInsertionPoint(ScriptList& list, std::vector<ScriptLine> lines);

}  // namespace kv
