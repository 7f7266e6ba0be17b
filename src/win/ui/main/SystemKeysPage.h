#pragma once
// The "屏蔽" page: the boxes of the system keys a run blocks reach the run's
// keyboard hook at once; "保存设置" writes them to the script settings.
#include <windows.h>

#include <functional>

#include "core/hooks/SystemKeyChoices.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

class SystemKeysPage final : public MainWindowComponent {
 public:
  SystemKeysPage(MainWindowServices& services, std::function<SharedSystemKeyChoices&()> runChoices);

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  void ReadOptions(ScriptOptions& options) const override;
  void ShowOptions(const ScriptOptions& options) override;

 private:
  HWND Box(std::size_t index) const;
  void SyncWithRun();
  void Save();

  MainWindowServices& services_;
  std::function<SharedSystemKeyChoices&()> runChoices_;
};

}  // namespace kv::win
