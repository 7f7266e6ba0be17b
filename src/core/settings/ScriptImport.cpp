/*
 * Loads a script file and its folder's settings into the window. PrepareImport reads the script
 * and every setting into an ImportPlan without touching the window or the working settings.
 * ApplyImport then pushes the plan into the window and switches the working settings file.
 * ImportScript and ImportScriptFile wrap both steps, refusing while a script runs and naming files
 * that cannot be read.
 */
#include "core/settings/ScriptImport.h"

#include "core/settings/InterfaceLanguage.h"
#include "core/settings/PathText.h"
#include "core/settings/ScriptFolderMessages.h"

namespace kv {

PreparedImport PrepareImport(ScriptFolderContext& context, TextView scriptFile) {
  PreparedImport prepared;
  // Resolved once, so the read, the script name and the folder's settings file all use the same
  // absolute path.
  const Text path = context.settings.Resolve(scriptFile);
  ScriptFileText script = ReadScriptFile(context.files, context.ansi, path);
  prepared.status = script.status;
  if (script.status != ScriptReadStatus::Read) return prepared;

  ImportPlan plan;
  plan.scriptName = FileNameOf(path);
  const Text folderSettings = ScriptFolderSettingsOf(path);
  // When the script's folder has no settings file, the default script config supplies the lists
  // and options and becomes the working file.
  plan.settingsFile = context.files.FileExists(folderSettings)
                          ? folderSettings
                          : context.settingsFiles.DefaultScriptConfig();
  plan.soundNames = context.settings.ReadKeyNames(kSoundSection, plan.settingsFile);
  plan.imageNames = context.settings.ReadKeyNames(kImageSection, plan.settingsFile);
  plan.options = ReadScriptOptions(context.settings, plan.settingsFile);
  plan.otherLanguage = !IsScriptLanguage(ReadScriptLanguage(context.settings, plan.settingsFile),
                                         context.languageId);
  // A script in another language keeps its lists and options but gets no lines, so ApplyImport
  // empties the script list.
  if (!plan.otherLanguage) plan.lines = std::move(script.lines);
  prepared.plan = std::move(plan);
  return prepared;
}

void ApplyImport(ScriptFolderContext& context, const ImportPlan& plan) {
  ScriptFolderWindow& window = context.window;
  window.ReplaceScriptLines(plan.lines);
  window.ShowScriptName(plan.scriptName);
  window.ReplaceResourceLists(plan.soundNames, plan.imageNames);
  // The working file changes here, after the lists naming its keys have been shown and before the
  // options are.
  context.settingsFiles.SwitchWorkingScriptConfig(plan.settingsFile);
  window.ShowOptions(plan.options);
  // The send method follows the imported background option: it is selected when the option is on
  // and cleared otherwise.
  if (plan.options.isUseHouTaiFindImage) {
    window.SelectBackgroundSendMethod();
  } else {
    window.ClearSendMethodSelection();
  }
  window.SetScriptGroupCaption(ScriptGroupCaption(context.lookup, plan.options.changExeType));
  // The language message comes last, after the window already shows the options and the emptied
  // script list.
  if (plan.otherLanguage) window.ShowInformation(Translated(context.lookup, kOtherLanguageScript));
}

namespace {

bool RefusedWhileRunning(ScriptFolderContext& context) {
  // An empty function means running is never checked.
  if (!context.scriptRunning || !context.scriptRunning()) return false;
  context.window.ShowInformation(Translated(context.lookup, kImportWhileRunning));
  return true;
}

}  // namespace

ImportOutcome ImportScript(ScriptFolderContext& context) {
  // Checked before the dialog and again in ImportScriptFile after it.
  if (RefusedWhileRunning(context)) return ImportOutcome::RefusedWhileRunning;
  const auto chosen = context.window.ChooseImportPath();
  if (!chosen || chosen->empty()) return ImportOutcome::Cancelled;
  return ImportScriptFile(context, *chosen);
}

ImportOutcome ImportScriptFile(ScriptFolderContext& context, TextView scriptFile) {
  if (RefusedWhileRunning(context)) return ImportOutcome::RefusedWhileRunning;
  const PreparedImport prepared = PrepareImport(context, scriptFile);
  if (!prepared.plan) {
    const TranslatableText& why =
        prepared.status == ScriptReadStatus::TooLarge ? kScriptTooLarge : kScriptNotRead;
    context.window.ShowInformation(Translated(context.lookup, why) +
                                   context.settings.Resolve(scriptFile));
    return ImportOutcome::NotRead;
  }
  ApplyImport(context, *prepared.plan);
  return prepared.plan->otherLanguage ? ImportOutcome::OtherLanguage : ImportOutcome::Imported;
}

}  // namespace kv
