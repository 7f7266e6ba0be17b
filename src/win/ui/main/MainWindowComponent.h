#pragma once
// The main window is made of feature components. Each owns its controls, its
// commands and its share of the script's settings; the window creates them,
// passes them the shared services and sends each command, notification and
// timer to the component that declared its identifier.
#include <windows.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/base/Text.h"
#include "core/script/LineVocabulary.h"
#include "core/settings/ResourceListCommands.h"
#include "core/settings/ScriptOptions.h"
#include "core/settings/SettingsAccess.h"
#include "core/settings/SettingsFileStore.h"
#include "core/settings/SettingsFiles.h"
#include "core/ui/CommandRoutes.h"
#include "win/settings/Win32FileStore.h"
#include "win/ui/ActionPages.h"
#include "win/ui/ScriptListView.h"
#include "win/ui/TargetPicker.h"
#include "win/ui/Win32MessageBoxes.h"

namespace kv::win {

// What the window shares with every component. The lookup and the vocabulary
// are the interface language's; they are loaded again in place when it is
// chosen, so components read them where they use them.
struct MainWindowServices {
  HINSTANCE instance;
  HWND window;
  Win32FileStore& files;
  Win32AnsiCodePage& ansi;
  SettingsFiles& settingsFiles;
  SettingsAccess& settings;
  SettingsFileStore& programSettings;  // "HotKey.ini"
  SettingsFileStore& scriptConfig;     // the script settings in force
  const TextLookup& lookup;
  const LineVocabulary& vocabulary;
  MessageBoxes& boxes;  // boxes, or under "/quiet" the log
  ActionPages& pages;
  ScriptListView& list;
  TargetPicker& target;
  std::function<void(TextView text)> showStatus;       // the status bar
  std::function<void(TextView text)> showInformation;  // an information box "提示"

  // A control of the window itself or of any of its pages.
  HWND Control(int id) const {
    if (HWND own = GetDlgItem(window, id)) return own;
    return pages.Control(id);
  }
  // What a list of the script's sounds or pictures works with.
  ResourceListServices ResourceLists() const {
    return {settings, settingsFiles, files, boxes, lookup};
  }
};

// The identifiers a component handles: commands and notifications come from
// `commands`, WM_TIMER from `timers`.
struct ComponentRoutes {
  std::vector<IdRange> commands;
  std::vector<IdRange> timers;
};

class MainWindowComponent {
 public:
  virtual ~MainWindowComponent() = default;

  virtual ComponentRoutes Routes() const { return {}; }
  virtual void OnCommand(int /*id*/, int /*code*/, HWND /*control*/) {}
  virtual void OnNotify(const NMHDR& /*header*/) {}
  virtual void OnTimer(UINT_PTR /*id*/) {}
  // Any other window message (colours, menus about to open); the answer
  // when the component took it. Components are asked in the window's order.
  virtual std::optional<INT_PTR> OnMessage(UINT /*message*/, WPARAM, LPARAM) {
    return std::nullopt;
  }
  // The context menu over `target`; true when the component showed one.
  virtual bool OnContextMenu(HWND /*target*/, POINT /*at*/) { return false; }
  // Keys before the dialog's own handling; true when taken.
  virtual bool PreTranslateMessage(MSG& /*message*/) { return false; }

  // After every component exists: translations, then the start.
  virtual void Translate() {}
  virtual void Start() {}
  // The script's settings: each component reads and shows its own share.
  virtual void ReadOptions(ScriptOptions& /*options*/) const {}
  virtual void ShowOptions(const ScriptOptions& /*options*/) {}
  // During a run everything that edits the script is locked.
  virtual void LockForRun(bool /*locked*/) {}
  // The start-up data has loaded (or, at creation, not yet).
  virtual void StartUpDataReady(bool /*ready*/) {}
  // The window is being destroyed.
  virtual void Closing() {}
};

}  // namespace kv::win
