/*
 * Adapts SettingsAccess to SettingsStore, asking file_ for the file name at each call and turning
 * SettingsFolderError into the default on read and false on write.
 */
#include "core/settings/SettingsFileStore.h"

namespace kv {

Text SettingsFileStore::Read(TextView section, TextView key, TextView default_value) {
  try {
    return access_.ReadSetting(section, key, default_value, file_());
  } catch (const SettingsFolderError&) {
    return Text(default_value);
  }
}

bool SettingsFileStore::Write(TextView section, TextView key, TextView value) {
  try {
    return access_.WriteSetting(section, key, file_(), value);
  } catch (const SettingsFolderError&) {
    return false;
  }
}

}  // namespace kv
