#pragma once
// Message boxes for runs nobody watches: each box becomes one line of the
// log, "yyyy-mm-dd hh:mm:ss  text", and nothing waits for a click. A question
// gets the answer of a box closed without a choice (No, or Cancel where
// there is one), and the line says so.
#include "core/language/TextLookup.h"
#include "core/platform/LogFile.h"
#include "core/platform/MessageBoxes.h"

namespace kv {

// The log line of `text` at `time`, CR LF at its end; line breaks inside the
// text become blanks so that one message stays one line.
std::string QuietLogLine(const LocalTime& time, TextView text);

class QuietMessageBoxes final : public MessageBoxes {
 public:
  // `lookup` is read at every box, so a language chosen after the boxes were
  // made is the one they speak; it outlives them.
  QuietMessageBoxes(LogFile& log, const TextLookup& lookup) : log_(log), lookup_(lookup) {}

  void ShowInformation(TextView caption, TextView text) override;
  MessageBoxAnswer AskYesNo(TextView caption, TextView question,
                            DefaultButton default_button) override;
  MessageBoxAnswer AskYesNoCancel(TextView caption, TextView question,
                                  DefaultButton default_button) override;

 private:
  void Write(TextView text);

  LogFile& log_;
  const TextLookup& lookup_;
};

}  // namespace kv
