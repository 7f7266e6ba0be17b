#pragma once
// What a run reads from the main window: the script list, the execution
// mode of the option menu, the boxes of the action pages, the picked target
// and the working script configuration.
#include <functional>

#include "core/platform/FileStore.h"
#include "core/platform/SettingsStore.h"
#include "core/runner/RunScriptSource.h"
#include "core/settings/SettingsAccess.h"
#include "win/ui/ActionPages.h"
#include "win/ui/OptionMenu.h"
#include "win/ui/ScriptListView.h"
#include "win/ui/TargetPicker.h"

namespace kv::win {

struct WindowRunScriptParts {
  ScriptListView& list;
  OptionMenu& options;
  ActionPages& pages;
  TargetPicker& target;
  SettingsStore& scriptConfig;
  SettingsAccess& settings;
  FileStore& files;
  std::function<bool()> backgroundSelected;  // the Background item of SendType
};

class WindowRunScript final : public RunScriptSource {
 public:
  explicit WindowRunScript(WindowRunScriptParts parts) : parts_(std::move(parts)) {}

  int LineCount() override { return parts_.list.LineCount(); }
  Text LineText(int index) override { return parts_.list.LineText(index); }
  std::optional<int> SelectedLine() override { return parts_.list.SelectedLine(); }
  void SelectLine(int index) override { parts_.list.SelectLine(index); }
  ExecutionMode Mode() override;
  Point FloatingPoint() override;
  std::uint32_t KeyIntervalMs() override;
  bool AutoAddRandom() override;
  bool BackgroundSelected() override { return parts_.backgroundSelected(); }
  bool TargetWindowPicked() override { return parts_.target.Picked(); }
  Text TargetProcessFileName() override;
  Text ReadSetting(TextView section, TextView key) override {
    return parts_.scriptConfig.Read(section, key, u"");
  }
  bool FileExists(TextView path) override;
  void MakeProgramFolderCurrent() override;

 private:
  WindowRunScriptParts parts_;
};

}  // namespace kv::win
