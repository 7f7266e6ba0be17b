#pragma once
// The system DPI of the Wine prefix replaced for a test and put back.
//
// Wine 8.0 reads the system DPI once when a process starts: from
// HKEY_CURRENT_USER\Control Panel\Desktop "LogPixels" and, only when that
// value is missing, from HKEY_CURRENT_CONFIG\Software\Fonts "LogPixels"
// (observed: a program started after each change reported the new value
// through GetDeviceCaps(LOGPIXELSX) and GetDpiForSystem; with both values set
// the first one won; with neither, 96). So the first value decides the DPI of
// every program started while the override lives; programs already running,
// this test process among them, keep theirs.
#include <windows.h>

#include <optional>

namespace kv::test {

class SystemDpiOverride {
 public:
  explicit SystemDpiOverride(DWORD dpi);
  ~SystemDpiOverride();
  SystemDpiOverride(const SystemDpiOverride&) = delete;
  SystemDpiOverride& operator=(const SystemDpiOverride&) = delete;

 private:
  std::optional<DWORD> saved_;  // nullopt: the value was missing
};

}  // namespace kv::test
