#pragma once
// The values of one INI settings file, as text. The window hands the core one
// store per file it may touch (the program settings "HotKey.ini", the
// per-script settings in force); the Win32 side reads and writes through the
// program's INI access, so nothing is cached and a written value is what the
// next read returns.
#include "core/base/Text.h"

namespace kv {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The value of `key` in `section`, or `default_value` when the file or the
  // key is missing.
  virtual Text Read(TextView section, TextView key, TextView default_value) = 0;
  // False when the file could not be written; the value is then lost.
  virtual bool Write(TextView section, TextView key, TextView value) = 0;
};

}  // namespace kv
