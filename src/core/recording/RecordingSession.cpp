#include "core/recording/RecordingSession.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "core/editing/EditingTexts.h"
#include "core/language/TextFill.h"
#include "core/recording/RecordingTexts.h"

namespace kv {

RecordingSession::RecordingSession(LineBuilder builder, KeyNameOf key_name, TextLookup lookup,
                                   RecordingView& view, RecordingInput& input)
    : builder_(std::move(builder)),
      keyName_(std::move(key_name)),
      lookup_(std::move(lookup)),
      view_(view),
      input_(input) {}

void RecordingSession::Refuse(const TranslatableText& reason) {
  view_.ShowMessage(Translated(lookup_, reason));
}

bool RecordingSession::Start(const RecordingRequest& request) {
  if (Recording()) return true;
  if (!request.send_type_text) {
    Refuse(editing_texts::kNoSendType);
    return false;
  }
  if (request.background && !request.target_client_origin) {
    Refuse(recording_texts::kNeedsTarget);
    return false;
  }
  RecordingOptions options;
  options.send_type_text = *request.send_type_text;
  options.background = request.background;
  options.target_client_origin = request.target_client_origin.value_or(Point{});
  options.record_moves = request.settings.record_moves;
  options.move_tolerance = request.settings.move_tolerance;
  if (request.settings.fixed_delay) {
    const double ms = std::round(request.delay_box_seconds * 1000.0);
    options.fixed_delay_ms = ms >= 1 && ms < 2e9 ? static_cast<int>(ms) : 1;
  }
  options.double_click_ms = request.double_click_ms;
  options.double_click_size = request.double_click_size;
  options.drag_size = request.drag_size;
  // The recorder exists before the hooks so that no event finds it missing.
  recorder_ = std::make_unique<Recorder>(builder_, keyName_, request.screens, std::move(options),
                                         request.start_us);
  if (!input_.StartHooks()) {
    recorder_.reset();
    Refuse(recording_texts::kHooksRefused);
    return false;
  }
  view_.ShowRecording(true, Translated(lookup_, recording_texts::kStopCaption));
  view_.ShowStatus(Translated(lookup_, recording_texts::kRecording));
  return true;
}

void RecordingSession::Add(const RecordedEvent& event) {
  if (recorder_) recorder_->Add(event);
}

std::size_t RecordingSession::Stop(ScriptList* list, std::optional<int> stop_key) {
  if (!Recording()) return 0;
  input_.StopHooks();  // delivers what the hooks still hold
  RecordingResult result = recorder_->Finish(stop_key);
  recorder_.reset();
  const std::size_t count = result.lines.size();
  if (list != nullptr) {
    InsertBlockAtInsertionPoint(*list, std::move(result.lines));
  } else {
    held_.insert(held_.end(), std::make_move_iterator(result.lines.begin()),
                 std::make_move_iterator(result.lines.end()));
  }
  view_.ShowRecording(false, Translated(lookup_, recording_texts::kRecordCaption));
  const TranslatableText& done =
      list != nullptr ? recording_texts::kRecorded : recording_texts::kRecordedHeld;
  Text status = FillIn(Translated(lookup_, done), u"count",
                       DecimalText(static_cast<long long>(count)));
  if (result.without_line_form > 0) {
    status += u" ";
    status += FillIn(Translated(lookup_, recording_texts::kWithoutLineForm),
                     u"count", DecimalText(result.without_line_form));
  }
  view_.ShowStatus(status);
  return count;
}

std::size_t RecordingSession::InsertHeld(ScriptList& list) {
  const std::size_t count = held_.size();
  if (count == 0) return 0;
  InsertBlockAtInsertionPoint(list, std::move(held_));
  held_.clear();
  view_.ShowStatus(FillIn(Translated(lookup_, recording_texts::kRecorded), u"count",
                          DecimalText(static_cast<long long>(count))));
  return count;
}

void InsertBlockAtInsertionPoint(ScriptList& list, std::vector<ScriptLine> lines) {
  const std::size_t at = std::min(InsertionPoint(list), list.lines.size());
  list.lines.insert(list.lines.begin() + static_cast<std::ptrdiff_t>(at),
                    std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

}  // namespace kv
