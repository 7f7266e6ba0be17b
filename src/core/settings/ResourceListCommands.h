#pragma once
// The commands of a list of named files kept in one section of the
// WorkingScriptConfig: the sound list (section "sound") and the image list
// (section "Image"). Each entry is a key of the section and its value is the
// file's stored path (ProgramRelativePath). The window copies its list box
// into a ResourceList, runs a command and shows the result.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/platform/FileStore.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/SoundPlayer.h"
#include "core/settings/SettingsAccess.h"
#include "core/settings/SettingsFiles.h"

namespace kv {

struct ResourceList {
  std::vector<Text> entries;
  std::optional<std::size_t> selected;  // nullopt: no entry selected

  friend bool operator==(const ResourceList&, const ResourceList&) = default;
};

// The selected entry when it exists and is not blank: the one the commands
// act on. A selection past the end counts as none.
std::optional<std::size_t> ShownEntry(const ResourceList& list);

// What the commands work with, handed in by the main window. The settings
// file is read from `settingsFiles` at each call, so a list keeps following
// the WorkingScriptConfig after export and import switch it.
struct ResourceListServices {
  SettingsAccess& settings;
  const SettingsFiles& settingsFiles;
  FileStore& files;
  MessageBoxes& boxes;
  TextLookup lookup;
};

// Settings folders that cannot be created throw SettingsFolderError, as
// every settings access does.
class ResourceListCommands {
 public:
  ResourceListCommands(ResourceListServices services, Text section);

  // "添加自定义声音": `chosenPath` is the file the open dialog returned. A
  // blank path, or one without a file name, changes nothing. The key is the
  // file name: a name already listed (compared as INI keys compare, without
  // regard to letter case) only gets its value rewritten; a new one is also
  // appended to the list. When the settings file cannot be written the user
  // is told and the list stays as it was. True when the key was written.
  bool Add(ResourceList& list, TextView chosenPath);

  // "保存图像": `chosenPath` is the save dialog's name, which gets ".bmp"
  // appended when it has no extension. An existing file is replaced only
  // after Yes to "文件已存在，是否覆盖？". `writeFile` writes the picture to
  // the path it is given (false when it could not: the user is told and
  // nothing else changes); then the entry is added as Add adds it. True when
  // the picture was written.
  bool SaveAs(ResourceList& list, TextView chosenPath,
              const std::function<bool(TextView path)>& writeFile);

  // "删除当前列表": asks "真的要删除列中的" + name + "?" about the shown
  // entry; on Yes removes its key and the entry (afterwards none is
  // selected). The file itself stays. A key that cannot be removed keeps its
  // entry and the user is told. True when the entry was removed.
  bool Delete(ResourceList& list);

  // "试听": plays the shown entry's file, its stored path resolved against
  // the program folder; a missing file shows the stored path and "未找到".
  void Listen(const ResourceList& list, SoundPlayer& player);

 private:
  const Text& SettingsFile() const { return services_.settingsFiles.WorkingScriptConfig(); }
  void Say(TextView text);
  void SayNotWritten();

  ResourceListServices services_;
  Text section_;
};

}  // namespace kv
