#pragma once
// One INI file as a SettingsStore, read and written through SettingsAccess.
// The file is asked for at every call, so a store of the WorkingScriptConfig
// follows export and import as they switch it.
#include <functional>

#include "core/platform/SettingsStore.h"
#include "core/settings/SettingsAccess.h"

namespace kv {

class SettingsFileStore final : public SettingsStore {
 public:
  SettingsFileStore(SettingsAccess& access, std::function<Text()> file)
      : access_(access), file_(std::move(file)) {}

  // A folder of the file that cannot be created reads as the default and
  // fails the write, like a file that cannot be written: the option then
  // keeps its value on the window and is simply not remembered.
  Text Read(TextView section, TextView key, TextView default_value) override;
  bool Write(TextView section, TextView key, TextView value) override;

 private:
  SettingsAccess& access_;
  std::function<Text()> file_;
};

}  // namespace kv
