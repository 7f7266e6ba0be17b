#pragma once
// "Korvane.log" beside the program: the log that stands in for message
// boxes under "/quiet". Each append opens, writes and closes the file, so a
// line is on the disk when the box would have been shown, and another
// program may read or even remove the file meanwhile.
#include <string>

#include "core/base/Text.h"
#include "core/platform/LogFile.h"

namespace kv::win {

inline constexpr wchar_t kQuietLogName[] = L"Korvane.log";

class Win32LogFile final : public LogFile {
 public:
  explicit Win32LogFile(std::wstring path) : path_(std::move(path)) {}

  LocalTime Now() override;
  // A new file starts with the UTF-8 mark so that editors read it as UTF-8.
  bool Append(std::string_view bytes) override;

 private:
  std::wstring path_;
};

// The log beside the program.
std::wstring QuietLogPath();

// One line of that log, now. Any thread may call it: it holds nothing.
void AppendQuietLogLine(TextView text);

}  // namespace kv::win
