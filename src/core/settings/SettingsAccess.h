#pragma once
// The only access to INI files. Every call goes to the file: nothing is
// cached, so a value written by one call is what the next call reads, and a
// file changed on disk is seen at once.
//
// Each call first makes the program folder the current directory again (so
// that relative names elsewhere keep resolving against it), then creates the
// folder of the file when it is missing, then reads or rewrites the file.
// Relative file names resolve against the program folder. A missing or
// unreadable file, or a missing key, reads as the default. A folder that
// cannot be created throws SettingsFolderError.
//
// A write rewrites the whole file through FileStore::ReplaceFileAtomically in
// UTF-16 LE with a mark (the profile API reads and keeps that form), so a
// crash or a full disk never leaves a half-written settings file.
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "core/base/Text.h"
#include "core/platform/AnsiCodePage.h"
#include "core/platform/FileStore.h"
#include "core/settings/IniDocument.h"

namespace kv {

// Settings files are a few kilobytes; a longer one is not ours, reads as all
// defaults and is never rewritten.
inline constexpr std::size_t kMaxSettingsFileBytes = 4u * 1024 * 1024;

class SettingsFolderError : public std::runtime_error {
 public:
  explicit SettingsFolderError(const Text& folder);
  const Text& Folder() const { return folder_; }

 private:
  Text folder_;
};

struct SettingWrite {
  Text section;
  Text key;
  Text value;
};

class SettingsAccess {
 public:
  SettingsAccess(FileStore& files, AnsiCodePage& ansi, Text programFolder);

  const Text& ProgramFolder() const { return programFolder_; }
  // `file` against the program folder, as every call here resolves it.
  Text Resolve(TextView file) const;

  Text ReadSetting(TextView section, TextView key, TextView defaultValue, TextView file);
  // False when the file could not be written, or exists but could not be read
  // (it is then left alone rather than replaced by a file of one key).
  bool WriteSetting(TextView section, TextView key, TextView file, TextView value);

  // The same rules for the few other things the lists need: a section's key
  // names in file order, removing a key, and writing many keys as one change
  // of the file (all of them or none).
  std::vector<Text> ReadKeyNames(TextView section, TextView file);
  bool DeleteSetting(TextView section, TextView key, TextView file);
  bool WriteSettings(TextView file, const std::vector<SettingWrite>& writes);

 private:
  enum class Loaded { Document, Missing, Unusable };
  // Current folder, folder creation, then the parsed file.
  Loaded Load(const Text& path, IniDocument& document);
  Text Prepare(TextView file);
  bool Store(const Text& path, const IniDocument& document);

  FileStore& files_;
  AnsiCodePage& ansi_;
  Text programFolder_;
};

}  // namespace kv
