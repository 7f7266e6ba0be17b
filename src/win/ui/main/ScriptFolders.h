#pragma once
// "导出" and "导入": script folders written and read with the window's list,
// options and send method; and the sound page's list of the script's sounds.
#include <windows.h>

#include <functional>

#include "core/platform/SoundPlayer.h"
#include "core/settings/ResourceListCommands.h"
#include "core/settings/ScriptFolderContext.h"
#include "core/settings/ScriptImport.h"
#include "win/ui/ScriptFolderView.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct ScriptFoldersParts {
  MainWindowServices& services;
  std::function<ScriptOptions()> currentOptions;
  std::function<void(const ScriptOptions&)> showOptions;
  std::function<void()> chooseBackgroundMethod;  // with the effects of a click
  std::function<void()> clearSendMethod;
  std::function<bool()> running;
  std::function<int()> languageId;  // of the interface language, as export stores it
  std::function<SoundPlayer&()> sound;
};

class ScriptFolders final : public MainWindowComponent {
 public:
  explicit ScriptFolders(ScriptFoldersParts parts);
  ScriptFolders(const ScriptFolders&) = delete;
  ScriptFolders& operator=(const ScriptFolders&) = delete;

  // "导入" of a file named without the dialog (the command line's run).
  ImportOutcome ImportFile(TextView scriptFile);

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  void LockForRun(bool locked) override;
  // Importing waits for the start-up data.
  void StartUpDataReady(bool ready) override;

 private:
  ScriptFolderViewParts FolderViewParts();
  ScriptFolderContext FolderContext(ScriptFolderWindow& window);
  void RunSoundListCommand(int id);

  MainWindowServices& services_;
  ScriptFoldersParts parts_;
  ResourceListCommands soundList_;
};

}  // namespace kv::win
