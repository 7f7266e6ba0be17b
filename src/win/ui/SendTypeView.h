#pragma once
// The main window's parts that a pick of the send method changes: the text
// adder, the background-capture menu item, the status bar, the driver
// library, the send method choice and the script's lines.
#include <windows.h>

#include <functional>

#include "core/editing/SendTypeClick.h"
#include "win/ui/OptionMenu.h"
#include "win/ui/ScriptListView.h"

namespace kv::win {

struct SendTypeViewParts {
  HWND textAdder;  // suiButton1
  OptionMenu& options;
  ScriptListView& list;
  Text textWord;  // the keyword of text lines, which keep their method
  std::function<void(TextView)> showStatus;
  std::function<DriverLoadResult()> loadDriver;
  std::function<void()> clearSendTypeSelection;
};

class SendTypeView final : public SendTypeControls {
 public:
  explicit SendTypeView(SendTypeViewParts parts) : parts_(std::move(parts)) {}

  void EnableTextAdder(bool enabled) override;
  bool BackgroundCaptureTicked() override;
  void SetBackgroundCaptureItem(bool enabled, bool ticked) override;
  void ShowStatus(TextView text) override { parts_.showStatus(text); }
  DriverLoadResult LoadDriver() override { return parts_.loadDriver(); }
  void ClearSendTypeSelection() override { parts_.clearSendTypeSelection(); }
  bool AutoChangScriptSendTypeTicked() override;
  void RewriteScriptSendTypes(TextView caption) override;

 private:
  SendTypeViewParts parts_;
};

}  // namespace kv::win
