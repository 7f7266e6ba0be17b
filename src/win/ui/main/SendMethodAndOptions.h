#pragma once
// The send method choice at the bottom right and the option toggles of the
// window's context menu: the search tolerance, the image search options, the
// execution mode with the script group's caption, and the rewrite of the
// script's send methods when another method is chosen.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "core/capture/FindImageInWindow.h"
#include "core/input/VirtualInputDriver.h"
#include "win/ui/OptionMenu.h"
#include "win/ui/main/ColourDialog.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct SendMethodAndOptionsParts {
  MainWindowServices& services;
  ColourDialog& colours;
  std::function<DriverLoadResult()> loadDriver;
};

class SendMethodAndOptions final : public MainWindowComponent {
 public:
  explicit SendMethodAndOptions(SendMethodAndOptionsParts parts);
  SendMethodAndOptions(const SendMethodAndOptions&) = delete;
  SendMethodAndOptions& operator=(const SendMethodAndOptions&) = delete;

  // The index of the ticked send method (SendMethod order), if any.
  std::optional<std::size_t> SelectedSendType() const;
  // Ticks one method, or none, without the effects of a click.
  void SelectSendType(std::optional<std::size_t> index);
  // Ticks the background method with the effects of a click.
  void ChooseBackgroundMethod();
  // The search settings of a find-image tick: the tolerance and the options.
  ImageSearchSettings SearchSettings() const;
  // The script group's caption names the execution mode.
  void ShowExecutionMode();
  OptionMenu& Menu() { return menu_; }

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OnContextMenu(HWND target, POINT at) override;
  void Translate() override;
  void ReadOptions(ScriptOptions& options) const override;
  void ShowOptions(const ScriptOptions& options) override;
  void LockForRun(bool locked) override;

 private:
  void OnSendTypeClicked(int index);
  void ToggleOption(int menuId);
  void ChooseColorTolerance();

  MainWindowServices& services_;
  SendMethodAndOptionsParts parts_;
  OptionMenu menu_;
  ColorTolerance tolerance_;
  Text currentSendTypeText_;
};

}  // namespace kv::win
