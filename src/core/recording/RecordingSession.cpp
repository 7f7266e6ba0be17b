/*
 * Drives one recording from Start to Stop. Start checks the request, builds a Recorder and only
 * then starts the input hooks. Each hooked event reaches the Recorder through Add, and the status
 * bar follows the line count. Stop removes the hooks and takes the finished lines. It either
 * inserts them into the script at once or keeps them in held_ until InsertHeld. startNote_ and
 * shownCount_ carry the status tail and the last shown count between Add, HooksRestored and Stop.
 */
#include "core/recording/RecordingSession.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "core/editing/EditingTexts.h"
#include "core/language/TextFill.h"
#include "core/recording/RecordingTexts.h"

namespace kv {

// The view and the input are held by reference, so both must outlive the session.
RecordingSession::RecordingSession(LineBuilder builder, KeyNameOf key_name, TextLookup lookup,
                                   RecordingView& view, RecordingInput& input)
    : builder_(std::move(builder)),
      keyName_(std::move(key_name)),
      lookup_(std::move(lookup)),
      view_(view),
      input_(input) {}

// A text that follows another in the status bar.
Text RecordingSession::Note(const TranslatableText& text) const {
  Text note = Translated(lookup_, text);
  // The leading space lets the note be appended straight after another status text.
  note.insert(note.begin(), u' ');
  return note;
}

void RecordingSession::Refuse(const TranslatableText& reason) {
  view_.ShowMessage(Translated(lookup_, reason));
}

bool RecordingSession::Start(const RecordingRequest& request) {
  // A second Start while recording succeeds and changes nothing.
  if (Recording()) return true;
  if (!request.send_type_text) {
    Refuse(editing_texts::kNoSendType);
    return false;
  }
  // The checks run in order (send method, then target, then concurrent mode), and only the first
  // one that fails is shown.
  if (request.background && !request.target_client_origin) {
    Refuse(recording_texts::kNeedsTarget);
    return false;
  }
  if (request.concurrent) {
    Refuse(recording_texts::kConcurrentMode);
    return false;
  }
  RecordingOptions options;
  options.send_type_text = *request.send_type_text;
  options.background = request.background;
  // Without the background method no target is needed, so the origin falls back to Point{}.
  options.target_client_origin = request.target_client_origin.value_or(Point{});
  options.record_moves = request.settings.record_moves;
  options.move_tolerance = request.settings.move_tolerance;
  if (request.settings.fixed_delay) {
    // The box's seconds become whole milliseconds: 0.0125 s rounds to 13 ms and 0.0004 s to 0,
    // which becomes 1. Anything below 1, at or above 2e9, or NaN also becomes 1, which keeps the
    // cast inside int.
    const double ms = std::round(request.delay_box_seconds * 1000.0);
    options.fixed_delay_ms = ms >= 1 && ms < 2e9 ? static_cast<int>(ms) : 1;
  }
  options.double_click_ms = request.double_click_ms;
  options.double_click_size = request.double_click_size;
  options.drag_size = request.drag_size;
  options.max_lines = request.line_room;
  // The limit is kept only for the message Stop shows when the recording is full.
  lineLimit_ = request.line_limit;
  // Resetting the shown count makes the first recorded line refresh the status.
  shownCount_ = 0;
  startNote_ = request.background ? Note(recording_texts::kBackgroundLimits) : Text();
  // The recorder exists before the hooks so that no event finds it missing.
  recorder_ = std::make_unique<Recorder>(builder_, keyName_, request.screens, std::move(options),
                                         request.start_us);
  // When the hooks are refused, the recorder is dropped so that Recording() reads false again.
  if (!input_.StartHooks()) {
    recorder_.reset();
    Refuse(recording_texts::kHooksRefused);
    return false;
  }
  view_.ShowRecording(true, Translated(lookup_, recording_texts::kStopCaption));
  view_.ShowStatus(Translated(lookup_, recording_texts::kRecording) + startNote_);
  return true;
}

void RecordingSession::Add(const RecordedEvent& event) {
  if (!recorder_) return;
  recorder_->Add(event);
  const std::size_t count = recorder_->LineCount();
  // The status is rewritten only when the line count changes, not on every event.
  if (count == shownCount_) return;
  shownCount_ = count;
  view_.ShowStatus(FillIn(Translated(lookup_, recording_texts::kRecordingCount), u"count",
                          DecimalText(static_cast<long long>(count))) +
                   startNote_);
}

// Said in the status bar for the rest of the recording: a box would wait
// for a click in the middle of it.
void RecordingSession::HooksRestored(bool restored) {
  if (!Recording()) return;
  if (!restored) {
    // Lost hooks only raise a message here; stopping is left to the window.
    view_.ShowMessage(Translated(lookup_, recording_texts::kHooksLost));
    return;
  }
  // The note is kept in startNote_, so every later status from Add carries it too.
  startNote_ += Note(recording_texts::kHooksRestored);
  view_.ShowStatus(FillIn(Translated(lookup_, recording_texts::kRecordingCount), u"count",
                          DecimalText(static_cast<long long>(shownCount_))) +
                   startNote_);
}

std::size_t RecordingSession::Stop(ScriptList* list, std::optional<int> stop_key) {
  if (!Recording()) return 0;
  // Full is read now because recorder_ is reset once Finish has run.
  const bool full = Full();
  // StopHooks comes before Finish, while recorder_ is still set, so the events it still delivers
  // through Add reach the recording.
  const std::size_t dropped = input_.StopHooks();  // delivers what the hooks still hold
  RecordingResult result = recorder_->Finish(stop_key);
  recorder_.reset();
  // The count is taken before the lines are moved away.
  const std::size_t count = result.lines.size();
  if (list != nullptr) {
    InsertBlockAtInsertionPoint(*list, std::move(result.lines));
  } else {
    // Held lines go after any already held, so two stops during one run keep their order.
    held_.insert(held_.end(), std::make_move_iterator(result.lines.begin()),
                 std::make_move_iterator(result.lines.end()));
  }
  view_.ShowRecording(false, Translated(lookup_, recording_texts::kRecordCaption));
  const TranslatableText& done =
      list != nullptr ? recording_texts::kRecorded : recording_texts::kRecordedHeld;
  Text status =
      FillIn(Translated(lookup_, done), u"count", DecimalText(static_cast<long long>(count)));
  if (result.without_line_form > 0) {
    status += u" ";
    status += FillIn(Translated(lookup_, recording_texts::kWithoutLineForm), u"count",
                     DecimalText(result.without_line_form));
  }
  if (dropped > 0) {
    status += u" ";
    status += FillIn(Translated(lookup_, recording_texts::kQueueOverflow), u"count",
                     DecimalText(static_cast<long long>(dropped)));
  }
  view_.ShowStatus(status);
  // The limit message comes after the status, which already holds the count.
  if (full) {
    // The lines already in the script and the recorded ones make a full run.
    view_.ShowMessage(FillIn(Translated(lookup_, recording_texts::kLineLimit), u"max",
                             DecimalText(static_cast<long long>(lineLimit_))));
  }
  return count;
}

std::size_t RecordingSession::InsertHeld(ScriptList& list) {
  const std::size_t count = held_.size();
  // With nothing held, the status is left untouched.
  if (count == 0) return 0;
  InsertBlockAtInsertionPoint(list, std::move(held_));
  // After the move, clearing leaves held_ surely empty, so Holding reads false.
  held_.clear();
  view_.ShowStatus(FillIn(Translated(lookup_, recording_texts::kRecorded), u"count",
                          DecimalText(static_cast<long long>(count))));
  return count;
}

void InsertBlockAtInsertionPoint(ScriptList& list, std::vector<ScriptLine> lines) {
  // An insertion point past the end appends instead. With 3 lines and a point of 7, the block goes
  // in at 3.
  const std::size_t at = std::min(InsertionPoint(list), list.lines.size());
  list.lines.insert(list.lines.begin() + static_cast<std::ptrdiff_t>(at),
                    std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

}  // namespace kv
