/*
 * Runs the script from the main window. MainRunControl does the start and the stop, using the
 * list, pages, target, settings and callbacks that RunParts gathers. RunHotKey is built on that
 * run and calls back into RunButton and Running. ShowRunState is the run's state callback. It
 * locks or unlocks the window through the parts, then rewrites the run button's caption and the
 * window's title.
 */
#include "win/ui/main/ScriptRunControls.h"

#include <filesystem>

#include "core/editing/EditingTexts.h"
#include "core/settings/LocaleFreeFormat.h"
#include "win/base/WideText.h"
#include "win/ui/DialogControls.h"
#include "win/ui/HotKeyText.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

constexpr TranslatableText kRunCaption = {"BtnRun_lang", u"运行"};
constexpr TranslatableText kStopCaption = {"Btnstop_lang", u"停止"};
constexpr TranslatableText kRunningTitle = {"ScriptRun_lang", u"脚本运行中"};
constexpr TranslatableText kStoppedTitle = {"ScriptStop_lang", u"脚本已停止"};

}  // namespace

// run_ is built before hotKey_ by declaration order. The hot key's callback goes through
// RunButton, so it is also skipped while recording.
ScriptRunControls::ScriptRunControls(ScriptRunControlsParts parts)
    : services_(parts.services),
      parts_(std::move(parts)),
      run_(RunParts()),
      hotKey_(RunHotKeyActions{services_.window, [this] { RunButton(); },
                               [this] { return run_.Running(); }, parts_.restoreOnStop,
                               services_.showInformation, services_.showStatus},
              services_.lookup) {}

MainRunParts ScriptRunControls::RunParts() {
  MainWindowServices& s = services_;
  // The send inputs read the target window each time they are called, so a target picked after
  // construction is the one used; resource paths are resolved through the settings and then
  // widened.
  WindowRunScriptParts script{s.list,         parts_.options, s.pages, s.target,
                              s.scriptConfig, s.settings,     s.files, parts_.backgroundSelected};
  RunSendInputs send{
      [&s] { return s.target.Target().window; }, parts_.searchSettings,
      [&s](TextView path) { return std::filesystem::path(ToWide(s.settings.Resolve(path))); },
      s.lookup};
  // Every box of the run names a failure: a refused start, or after the
  // start a line that cannot run, a hot key or hook refused, a picture
  // that cannot be read.
  RunWindowActions actions{
      s.window,
      [this, &s](TextView text) {
        // The failure is passed to the parts before the information box, which may wait for the
        // user.
        parts_.failureReported(text);
        s.showInformation(text);
      },
      [&s](TextView caption, TextView text) { s.boxes.ShowInformation(caption, text); },
      s.showStatus, [this](bool running) { ShowRunState(running); }};
  return {std::move(script), std::move(send), std::move(actions), s.vocabulary, s.lookup};
}

ComponentRoutes ScriptRunControls::Routes() const { return {{OneId(IDC_RUN_BUTTON)}, {}}; }

// The run button is the only routed id, so every command that reaches here, whatever its code,
// goes to RunButton.
void ScriptRunControls::OnCommand(int /*id*/, int /*code*/, HWND /*control*/) { RunButton(); }

void ScriptRunControls::StartUpDataReady(bool ready) {
  EnableControl(GetDlgItem(services_.window, IDC_RUN_BUTTON), ready);
}

void ScriptRunControls::ShowRunState(bool running) {
  // The window is locked or unlocked before the caption changes, for both the start and the stop.
  parts_.lockWindow(running);
  const TextLookup& lookup = services_.lookup;
  ShowControlText(GetDlgItem(services_.window, IDC_RUN_BUTTON),
                  Translated(lookup, running ? kStopCaption : kRunCaption));
  // The application title is the task-bar text, which is this window's caption.
  const auto hotKey =
      ParseInteger(services_.programSettings.Read(u"HotKey", u"key", u"0")).value_or(0);
  const Text title = Translated(lookup, running ? kRunningTitle : kStoppedTitle) + u"(" +
                     HotKeyDisplayText(static_cast<std::uint32_t>(hotKey)) + u")";
  ShowControlText(services_.window, title);
}

}  // namespace kv::win
