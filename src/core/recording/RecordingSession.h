#pragma once
// One recording from the record control's press (or the record hot key) to
// the next: it refuses to start without a send method (or, for the
// background method, without a target window), says in the status bar that
// it records while the window locks the run controls, and at the stop puts
// the lines below the selected line as one block.
#include <cstdint>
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
  // Removes the hooks; every event seen until then has been handed to Add.
  virtual void StopHooks() = 0;
};

struct RecordingRequest {
  std::optional<Text> send_type_text;  // nullopt: no send method selected
  bool background = false;
  std::optional<Point> target_client_origin;  // nullopt: no target picked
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

  LineBuilder builder_;
  KeyNameOf keyName_;
  TextLookup lookup_;
  RecordingView& view_;
  RecordingInput& input_;
  std::unique_ptr<Recorder> recorder_;
  std::vector<ScriptLine> held_;
};

// Puts `lines` below the selected line (at the top when none), in their
// order; the selection stays where it was.
void InsertBlockAtInsertionPoint(ScriptList& list, std::vector<ScriptLine> lines);

}  // namespace kv
