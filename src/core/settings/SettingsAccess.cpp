/*
 * Reads and rewrites INI files, keeping nothing between calls but the file store, the code page
 * and the program folder. Each public call runs Prepare to resolve the name and create missing
 * folders, then Load, and a change writes the whole document back through Store.
 */
#include "core/settings/SettingsAccess.h"

#include <string>

#include "core/settings/PathText.h"
#include "core/settings/TextFileDecoding.h"

namespace kv {
namespace {

// Writes the FF FE mark, then each code unit low byte first: u"A" (0x0041) becomes FF FE 41 00.
std::string EncodeUtf16Le(TextView text) {
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + 2 * text.size());
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// Creates the folder and every missing folder above it, outermost first.
bool CreateFolderTree(FileStore& files, const Text& folder) {
  std::vector<Text> missing;
  // Walks upward, collecting each folder that does not exist, until one that does exist or an
  // empty text is reached.
  for (Text current = folder; !current.empty() && !files.FolderExists(current);) {
    missing.push_back(current);
    Text parent = FolderOf(current);
    if (parent == current) break;  // a root that does not exist
    current = std::move(parent);
  }
  // Creates from the outermost down, so each parent exists first: for C:\a\b\c with only C:\a
  // present, C:\a\b is made and then C:\a\b\c.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!files.CreateFolder(*it)) return false;
  }
  return true;
}

}  // namespace

SettingsFolderError::SettingsFolderError(const Text& folder)
    : std::runtime_error("cannot create the settings folder " + ToUtf8(folder)), folder_(folder) {}

SettingsAccess::SettingsAccess(FileStore& files, AnsiCodePage& ansi, Text programFolder)
    : files_(files), ansi_(ansi), programFolder_(WithoutTrailingSeparators(programFolder)) {}

Text SettingsAccess::Resolve(TextView file) const { return ResolvePath(programFolder_, file); }

Text SettingsAccess::Prepare(TextView file) {
  files_.SetCurrentFolder(programFolder_);
  Text path = Resolve(file);
  const Text folder = FolderOf(path);
  // An empty folder part means there is nothing to create; a failed creation throws rather than
  // returning.
  if (!folder.empty() && !CreateFolderTree(files_, folder)) throw SettingsFolderError(folder);
  return path;
}

SettingsAccess::Loaded SettingsAccess::Load(const Text& path, IniDocument& document) {
  FileContents contents = files_.ReadFile(path, kMaxSettingsFileBytes);
  if (contents.status == FileReadStatus::Missing) return Loaded::Missing;
  // Any status other than Read or Missing counts as Unusable, so the write calls will not replace
  // that file.
  if (contents.status != FileReadStatus::Read) return Loaded::Unusable;
  document = IniDocument::Parse(DecodeTextFile(contents.bytes, ansi_).text);
  return Loaded::Document;
}

bool SettingsAccess::Store(const Text& path, const IniDocument& document) {
  return files_.ReplaceFileAtomically(path, EncodeUtf16Le(document.ToText()));
}

Text SettingsAccess::ReadSetting(TextView section, TextView key, TextView defaultValue,
                                 TextView file) {
  IniDocument document;
  if (Load(Prepare(file), document) != Loaded::Document) return Text(defaultValue);
  return document.Value(section, key).value_or(Text(defaultValue));
}

bool SettingsAccess::WriteSetting(TextView section, TextView key, TextView file, TextView value) {
  return WriteSettings(file, {SettingWrite{Text(section), Text(key), Text(value)}});
}

std::vector<Text> SettingsAccess::ReadKeyNames(TextView section, TextView file) {
  IniDocument document;
  if (Load(Prepare(file), document) != Loaded::Document) return {};
  return document.KeyNames(section);
}

bool SettingsAccess::DeleteSetting(TextView section, TextView key, TextView file) {
  const Text path = Prepare(file);
  IniDocument document;
  const Loaded loaded = Load(path, document);
  // A missing file has nothing to remove, so that counts as success; an unusable one fails.
  if (loaded != Loaded::Document) return loaded == Loaded::Missing;
  // The file is rewritten only when Remove returns true.
  return !document.Remove(section, key) || Store(path, document);
}

bool SettingsAccess::WriteSettings(TextView file, const std::vector<SettingWrite>& writes) {
  const Text path = Prepare(file);
  IniDocument document;
  // A missing file leaves the document empty, so the writes create the file; an unusable one is
  // left untouched.
  if (Load(path, document) == Loaded::Unusable) return false;
  // All writes go into one document and one Store, so the file gets all of them or none.
  for (const SettingWrite& write : writes) document.Set(write.section, write.key, write.value);
  return Store(path, document);
}

}  // namespace kv
