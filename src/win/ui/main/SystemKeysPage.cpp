/*
 * Keeps the page's blocked-system-key boxes, the script options, the run's shared key choices and
 * the script config file in step. ShowOptions ticks the boxes and then pushes every tick to the
 * run, and each later click on a box pushes them all again. Save writes each tick under its key
 * name and then tells the user.
 */
#include "win/ui/main/SystemKeysPage.h"

#include "core/editing/EditingTexts.h"
#include "win/ui/DialogControls.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

constexpr TranslatableText kFilterSaved = {"SaveToCfgFile_lang",
                                           u"设置已保存到脚本配置文件中，下次导入时将自动设置。"};

}  // namespace

SystemKeysPage::SystemKeysPage(MainWindowServices& services,
                               std::function<SharedSystemKeyChoices&()> runChoices)
    : services_(services), runChoices_(std::move(runChoices)) {}

ComponentRoutes SystemKeysPage::Routes() const {
  return {{{IDC_FILTER_SYS_KEY_FIRST, IDC_FILTER_SYS_KEY_LAST}, OneId(IDC_FILTER_SAVE)}, {}};
}

void SystemKeysPage::OnCommand(int id, int code, HWND /*control*/) {
  // The save button is handled whatever its notification code.
  if (id == IDC_FILTER_SAVE) return Save();
  if (code == BN_CLICKED) SyncWithRun();
}

HWND SystemKeysPage::Box(std::size_t index) const {
  // The boxes have consecutive ids, so index 0 is IDC_FILTER_SYS_KEY_FIRST and index 5 is
  // IDC_FILTER_SYS_KEY_LAST.
  return services_.Control(IDC_FILTER_SYS_KEY_FIRST + static_cast<int>(index));
}

void SystemKeysPage::ReadOptions(ScriptOptions& options) const {
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i)
    options.fliteSysKey[i] = IsTicked(Box(i));
}

void SystemKeysPage::ShowOptions(const ScriptOptions& options) {
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i)
    SetTicked(Box(i), options.fliteSysKey[i]);
  // Loaded options reach the run at once, not only after a click.
  SyncWithRun();
}

void SystemKeysPage::SyncWithRun() {
  for (int i = 0; i < kSystemKeyChoiceCount; ++i) {
    // Choice i takes box i's tick, and runChoices_ is asked again for each key.
    runChoices_().Set(static_cast<SystemKeyChoice>(i), IsTicked(Box(static_cast<std::size_t>(i))));
  }
}

void SystemKeysPage::Save() {
  const Text file = services_.settingsFiles.WorkingScriptConfig();
  for (std::size_t i = 0; i < kBlockedSystemKeyCount; ++i) {
    WriteOption(services_.settings, file, OptionKey{kFliteSysKeySection, kFliteSysKeyNames[i]},
                IsTicked(Box(i)));
  }
  services_.showInformation(Translated(services_.lookup, kFilterSaved));
}

}  // namespace kv::win
