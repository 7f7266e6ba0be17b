/*
 * Formats each message as one dated UTF-8 line and appends it to the log. A question also gets a
 * translated note of its answer and returns No or Cancel at once.
 */
#include "core/unattended/QuietMessageBoxes.h"

#include <cstdio>

#include "core/unattended/UnattendedTexts.h"

namespace kv {
namespace {}  // namespace

std::string QuietLogLine(const LocalTime& time, TextView text) {
  // 96 bytes leave room even if a field has more digits than its width; snprintf cuts the text
  // rather than writing past the buffer.
  char stamp[96];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d  ", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  Text oneLine(text);
  for (char16_t& c : oneLine) {
    if (c == u'\r' || c == u'\n' || c == u'\u2028') c = u' ';
  }
  return stamp + ToUtf8(oneLine) + "\r\n";
}

void QuietMessageBoxes::Write(TextView text) { log_.Append(QuietLogLine(log_.Now(), text)); }

void QuietMessageBoxes::ShowInformation(TextView, TextView text) { Write(text); }

MessageBoxAnswer QuietMessageBoxes::AskYesNo(TextView, TextView question, DefaultButton) {
  Write(Text(question) + Translated(lookup_, unattended_texts::kAnsweredNo));
  return MessageBoxAnswer::No;
}

MessageBoxAnswer QuietMessageBoxes::AskYesNoCancel(TextView, TextView question, DefaultButton) {
  Write(Text(question) + Translated(lookup_, unattended_texts::kAnsweredCancel));
  return MessageBoxAnswer::Cancel;
}

}  // namespace kv
