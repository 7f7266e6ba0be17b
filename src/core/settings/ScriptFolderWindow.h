#pragma once
// What export and import need from the main window: its file dialogs and
// message boxes, the script list, the sound and image lists, the option
// controls and the script group box. The decisions (what is read, checked,
// written and shown, in which order) are the core's; each member here is one
// control operation or one dialog of the window.
#include <optional>
#include <vector>

#include "core/base/Text.h"
#include "core/settings/ScriptOptions.h"

namespace kv {

class ScriptFolderWindow {
 public:
  virtual ~ScriptFolderWindow() = default;

  // The save and open dialogs for script files ("*.vks|*.vks"), opened in
  // the program folder; nullopt when no file name was chosen. The Win32 side
  // makes the program folder the current directory again afterwards.
  virtual std::optional<Text> ChooseExportPath() = 0;
  virtual std::optional<Text> ChooseImportPath() = 0;

  // Message boxes captioned "提示": a Yes/No question (true for Yes) and an
  // information box with OK.
  virtual bool AskYesNo(TextView question) = 0;
  virtual void ShowInformation(TextView text) = 0;

  // The script list lst1.
  virtual std::vector<Text> ScriptLines() = 0;
  virtual void ReplaceScriptLines(const std::vector<Text>& lines) = 0;

  // The sound list SoundFile and the image list imagList (entry names).
  virtual std::vector<Text> SoundNames() = 0;
  virtual std::vector<Text> ImageNames() = 0;
  virtual void ReplaceResourceLists(const std::vector<Text>& sounds,
                                    const std::vector<Text>& images) = 0;

  // The option controls: menu items, check boxes, the colour tolerance (and
  // the colour dialog's colour) and the DbClickSleepTime box.
  virtual ScriptOptions CurrentOptions() = 0;
  virtual void ShowOptions(const ScriptOptions& options) = 0;

  // SendType: select the background method, with the effects of the user
  // choosing it, or leave no method selected.
  virtual void SelectBackgroundSendMethod() = 0;
  virtual void ClearSendMethodSelection() = 0;

  // lbl7 (the script's file name) and the caption of its group box.
  virtual void ShowScriptName(TextView name) = 0;
  virtual void SetScriptGroupCaption(TextView caption) = 0;
};

}  // namespace kv
