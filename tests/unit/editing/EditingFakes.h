#pragma once
// Recording doubles for the editor's message boxes and settings store.
#include <deque>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "core/base/Text.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/SettingsStore.h"

namespace kv {

enum class BoxKind { Information, YesNo, YesNoCancel };

struct ShownBox {
  BoxKind kind;
  Text caption;
  Text text;
  DefaultButton default_button;
};

// Records every box; questions take their answers from a queue and answer No
// (as closing the box would) when it is empty.
class FakeMessageBoxes : public MessageBoxes {
 public:
  void ShowInformation(TextView caption, TextView text) override;
  MessageBoxAnswer AskYesNo(TextView caption, TextView question,
                            DefaultButton default_button) override;
  MessageBoxAnswer AskYesNoCancel(TextView caption, TextView question,
                                  DefaultButton default_button) override;

  void QueueAnswer(MessageBoxAnswer answer) { answers_.push_back(answer); }
  const std::vector<ShownBox>& Shown() const { return shown_; }
  // The texts of all boxes shown, in order.
  std::vector<Text> Texts() const;

 private:
  MessageBoxAnswer NextAnswer(MessageBoxAnswer when_closed);

  std::vector<ShownBox> shown_;
  std::deque<MessageBoxAnswer> answers_;
};

// An INI file in memory: (section, key) -> value. Writes can be made to fail.
class FakeSettingsStore : public SettingsStore {
 public:
  Text Read(TextView section, TextView key, TextView default_value) override;
  bool Write(TextView section, TextView key, TextView value) override;

  void Set(TextView section, TextView key, TextView value);
  // The stored value, or null when the key was never written.
  const Text* Find(TextView section, TextView key) const;
  void FailWrites() { fail_writes_ = true; }
  int WriteCount() const { return write_count_; }

 private:
  std::map<std::pair<Text, Text>, Text> values_;
  bool fail_writes_ = false;
  int write_count_ = 0;
};

void PrintTo(BoxKind kind, std::ostream* out);

}  // namespace kv
