/*
 * Writes the quiet log through Win32LogFile, which opens the file for appending on each call and
 * closes it after the write. AppendQuietLogLine stamps a line with the local time from the log's
 * own Now and appends it.
 */
#include "win/ui/QuietLog.h"

#include <windows.h>

#include "core/unattended/QuietMessageBoxes.h"
#include "korvane/Win32Handles.h"
#include "win/base/ProgramFolder.h"

namespace kv::win {
namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  // A short write counts as a failure, as does a WriteFile error.
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

std::wstring QuietLogPath() { return ProgramFolder() + kQuietLogName; }

void AppendQuietLogLine(TextView text) {
  Win32LogFile log(QuietLogPath());
  log.Append(QuietLogLine(log.Now(), text));
}

LocalTime Win32LogFile::Now() {
  SYSTEMTIME time{};
  GetLocalTime(&time);
  return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

bool Win32LogFile::Append(std::string_view bytes) {
  // FILE_APPEND_DATA alone: every write lands at the end, also when two
  // processes of the same folder log at once.
  const KernelHandle file(CreateFileW(path_.c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  LARGE_INTEGER size{};
  // The byte-order mark is written only when the file is empty at open. If the size cannot be
  // read, no mark is written but the bytes still are.
  if (GetFileSizeEx(file.get(), &size) && size.QuadPart == 0 &&
      !WriteAll(file.get(), "\xEF\xBB\xBF")) {
    return false;
  }
  return WriteAll(file.get(), bytes);
}

}  // namespace kv::win
