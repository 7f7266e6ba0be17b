#pragma once
// The main window's parts as export and import see them: its dialogs and
// message boxes, the script list, the sound and image lists, the options,
// the send method choice and the script's name and group box.
#include <windows.h>

#include <functional>

#include "core/platform/MessageBoxes.h"
#include "core/settings/ScriptFolderWindow.h"
#include "win/ui/ScriptListView.h"

namespace kv::win {

struct ScriptFolderViewParts {
  HWND owner;  // of the dialogs
  MessageBoxes& boxes;
  Text caption;  // of the message boxes
  ScriptListView& list;
  HWND soundList;
  HWND imageList;
  HWND scriptName;   // lbl7
  HWND scriptGroup;  // the script's group box
  std::function<ScriptOptions()> currentOptions;
  std::function<void(const ScriptOptions&)> showOptions;
  std::function<void()> selectBackgroundSendMethod;  // with the effects of a click
  std::function<void()> clearSendMethodSelection;
};

class ScriptFolderView final : public ScriptFolderWindow {
 public:
  explicit ScriptFolderView(ScriptFolderViewParts parts) : parts_(std::move(parts)) {}

  std::optional<Text> ChooseExportPath() override;
  std::optional<Text> ChooseImportPath() override;
  bool AskYesNo(TextView question) override;
  void ShowInformation(TextView text) override;
  std::vector<Text> ScriptLines() override { return parts_.list.Read().lines; }
  void ReplaceScriptLines(const std::vector<Text>& lines) override;
  std::vector<Text> SoundNames() override;
  std::vector<Text> ImageNames() override;
  void ReplaceResourceLists(const std::vector<Text>& sounds,
                            const std::vector<Text>& images) override;
  ScriptOptions CurrentOptions() override { return parts_.currentOptions(); }
  void ShowOptions(const ScriptOptions& options) override { parts_.showOptions(options); }
  void SelectBackgroundSendMethod() override { parts_.selectBackgroundSendMethod(); }
  void ClearSendMethodSelection() override { parts_.clearSendMethodSelection(); }
  void ShowScriptName(TextView name) override;
  void SetScriptGroupCaption(TextView caption) override;

 private:
  ScriptFolderViewParts parts_;
};

}  // namespace kv::win
