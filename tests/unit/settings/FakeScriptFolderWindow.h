#pragma once
// The main window as export and import see it: plain state for the lists,
// the options and the captions; scripted answers for the dialogs; every
// message shown, in order.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/settings/ScriptFolderWindow.h"

namespace kv {

enum class SendMethodSelection { Untouched, Background, Cleared };

class FakeScriptFolderWindow : public ScriptFolderWindow {
 public:
  std::optional<Text> exportPath;
  std::optional<Text> importPath;
  // What happens behind the import's dialog while it is open.
  std::function<void()> whileImportDialogOpen;
  std::deque<bool> answers;  // AskYesNo pops the front; No when empty
  std::vector<Text> questions;
  std::vector<Text> messages;

  std::vector<Text> lines;
  std::vector<Text> sounds;
  std::vector<Text> images;
  ScriptOptions options;
  SendMethodSelection sendMethod = SendMethodSelection::Untouched;
  Text scriptName;
  Text groupCaption;

  std::optional<Text> ChooseExportPath() override { return exportPath; }
  std::optional<Text> ChooseImportPath() override {
    if (whileImportDialogOpen) whileImportDialogOpen();
    return importPath;
  }
  bool AskYesNo(TextView question) override {
    questions.emplace_back(question);
    if (answers.empty()) return false;
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
  void ShowInformation(TextView text) override { messages.emplace_back(text); }
  std::vector<Text> ScriptLines() override { return lines; }
  void ReplaceScriptLines(const std::vector<Text>& replacement) override { lines = replacement; }
  std::vector<Text> SoundNames() override { return sounds; }
  std::vector<Text> ImageNames() override { return images; }
  void ReplaceResourceLists(const std::vector<Text>& newSounds,
                            const std::vector<Text>& newImages) override {
    sounds = newSounds;
    images = newImages;
  }
  ScriptOptions CurrentOptions() override { return options; }
  void ShowOptions(const ScriptOptions& shown) override { options = shown; }
  void SelectBackgroundSendMethod() override { sendMethod = SendMethodSelection::Background; }
  void ClearSendMethodSelection() override { sendMethod = SendMethodSelection::Cleared; }
  void ShowScriptName(TextView name) override { scriptName = Text(name); }
  void SetScriptGroupCaption(TextView caption) override { groupCaption = Text(caption); }
};

}  // namespace kv
