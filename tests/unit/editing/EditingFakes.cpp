/*
 * Implements the recording doubles. Every box call appends a ShownBox. Questions pop the answers
 * queued by the test and fall back to what closing the box would give. The settings store keeps
 * values in a map keyed by section and key and counts every write attempt.
 */
#include "editing/EditingFakes.h"

namespace kv {

void FakeMessageBoxes::ShowInformation(TextView caption, TextView text) {
  shown_.push_back({BoxKind::Information, Text(caption), Text(text), DefaultButton::First});
}

MessageBoxAnswer FakeMessageBoxes::AskYesNo(TextView caption, TextView question,
                                            DefaultButton default_button) {
  shown_.push_back({BoxKind::YesNo, Text(caption), Text(question), default_button});
  const MessageBoxAnswer answer = NextAnswer(MessageBoxAnswer::No);
  // A Yes/No box has no Cancel button; a test queuing one has made a mistake.
  return answer == MessageBoxAnswer::Cancel ? MessageBoxAnswer::No : answer;
}

MessageBoxAnswer FakeMessageBoxes::AskYesNoCancel(TextView caption, TextView question,
                                                  DefaultButton default_button) {
  shown_.push_back({BoxKind::YesNoCancel, Text(caption), Text(question), default_button});
  // An empty queue answers Cancel here, since this box has a Cancel button.
  return NextAnswer(MessageBoxAnswer::Cancel);
}

MessageBoxAnswer FakeMessageBoxes::NextAnswer(MessageBoxAnswer when_closed) {
  // Answers are used first in, first out.
  if (answers_.empty()) return when_closed;
  const MessageBoxAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::vector<Text> FakeMessageBoxes::Texts() const {
  std::vector<Text> texts;
  for (const ShownBox& box : shown_) texts.push_back(box.text);
  return texts;
}

Text FakeSettingsStore::Read(TextView section, TextView key, TextView default_value) {
  const Text* value = Find(section, key);
  return value ? *value : Text(default_value);
}

bool FakeSettingsStore::Write(TextView section, TextView key, TextView value) {
  // Counted before the failure check, so refused writes still show in WriteCount.
  ++write_count_;
  if (fail_writes_) return false;
  Set(section, key, value);
  return true;
}

void FakeSettingsStore::Set(TextView section, TextView key, TextView value) {
  // Overwrites any earlier value for the same section and key.
  values_[{Text(section), Text(key)}] = Text(value);
}

const Text* FakeSettingsStore::Find(TextView section, TextView key) const {
  const auto found = values_.find({Text(section), Text(key)});
  return found == values_.end() ? nullptr : &found->second;
}

// Lets gtest print BoxKind values by name in failed expectations.
void PrintTo(BoxKind kind, std::ostream* out) {
  switch (kind) {
    case BoxKind::Information:
      *out << "Information";
      return;
    case BoxKind::YesNo:
      *out << "YesNo";
      return;
    case BoxKind::YesNoCancel:
      *out << "YesNoCancel";
      return;
  }
}

}  // namespace kv
