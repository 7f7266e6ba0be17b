/*
 * Drives the unattended run from a message-only window: the main window's events are posted to it
 * as private messages, and its procedure hands them to the UnattendedRun sequence, which also
 * receives the stop timer there. Under "/quiet", message boxes and diverted failures go to the
 * quiet log whenever Quiet() holds, that is while the sequence has not ended or while the program
 * is ending for it. On destruction the failure diversion is dropped, the sequence's exit code is
 * stored in the request, and the window procedure is detached.
 */
#include "win/ui/UnattendedRun.h"

#include <algorithm>

#include "win/base/ExceptionBarrier.h"
#include "win/base/HiddenWindow.h"
#include "win/base/WideText.h"

namespace kv::win {
namespace {

constexpr wchar_t kClassName[] = L"KvUnattendedRun";
// Private message numbers in the WM_APP range; they only need to differ from each other and from
// system messages sent to this window.
constexpr UINT kStartUpCompletedMessage = WM_APP + 1;
constexpr UINT kRunStoppedMessage = WM_APP + 2;
constexpr UINT kEndRequestedMessage = WM_APP + 3;
// The one timer on window_; a WM_TIMER with any other id is answered without effect.
constexpr UINT_PTR kStopTimerId = 1;

// The window's boxes under "/quiet": the log while `quietNow` says so.
class SwitchedMessageBoxes final : public MessageBoxes {
 public:
  SwitchedMessageBoxes(std::unique_ptr<MessageBoxes> shown, MessageBoxes& quiet,
                       std::function<bool()> quietNow)
      : shown_(std::move(shown)), quiet_(quiet), quietNow_(std::move(quietNow)) {}

  void ShowInformation(TextView caption, TextView text) override {
    Now().ShowInformation(caption, text);
  }
  MessageBoxAnswer AskYesNo(TextView caption, TextView question,
                            DefaultButton default_button) override {
    return Now().AskYesNo(caption, question, default_button);
  }
  MessageBoxAnswer AskYesNoCancel(TextView caption, TextView question,
                                  DefaultButton default_button) override {
    return Now().AskYesNoCancel(caption, question, default_button);
  }

 private:
  // Chosen again at every call, so the same box object writes to the log during the run and shows
  // real boxes once a run without /exit has ended.
  MessageBoxes& Now() { return quietNow_() ? quiet_ : *shown_; }

  std::unique_ptr<MessageBoxes> shown_;
  // Not owned: it is the control's quiet_, and the control must outlive this object.
  MessageBoxes& quiet_;
  std::function<bool()> quietNow_;
};

}  // namespace

// Member order matters here: parts_ and log_ are built before quiet_ and sequence_, which read the
// lookup, the log and the command line.
UnattendedRunControl::UnattendedRunControl(UnattendedRunParts parts)
    : parts_(std::move(parts)),
      log_(QuietLogPath()),
      quiet_(log_, parts_.lookup),
      sequence_(*this, parts_.request.commandLine, parts_.lookup) {
  // HWND_MESSAGE makes a message-only window, which is never shown and only takes posted messages
  // and timers.
  window_.reset(CreateHiddenWindow(kClassName, HWND_MESSAGE, 0));
  // Until this attachment, and after Closing removes it, WindowProc finds no component and gives
  // default handling.
  AttachProcedure(window_.get(), &WindowProc, this);
  if (parts_.request.commandLine.quiet) {
    // The diversion returns true when it has written the failure to the log and false otherwise;
    // Quiet() is checked at every failure, so failures after a run without /exit are no longer
    // diverted.
    diversion_.emplace([this](TextView text) {
      if (!Quiet()) return false;
      quiet_.ShowInformation({}, text);
      return true;
    });
  }
}

UnattendedRunControl::~UnattendedRunControl() {
  // The diversion goes first, so no failure reaches the log through this object while the rest
  // shuts down.
  diversion_.reset();
  // The request belongs to the program's entry, so the code stored here is what the process ends
  // with.
  parts_.request.exitCode = sequence_.exitCode();
  // Closing may already have run when the window was destroyed; running it again only kills the
  // timer and detaches the procedure.
  Closing();
}

void UnattendedRunControl::Closing() {
  KillTimer(window_.get(), kStopTimerId);
  // Messages already posted then reach WindowProc with no component, so a late start-up or stop
  // does nothing.
  AttachProcedure(window_.get(), nullptr, nullptr);
}

bool UnattendedRunControl::Quiet() const {
  // Example: under /quiet without /exit, once the sequence reaches Ended with ending_ false this
  // turns false; after EndProgram, ending_ keeps it true until the program is gone.
  return parts_.request.commandLine.quiet &&
         (sequence_.stage() != UnattendedRun::Stage::Ended || ending_);
}

bool UnattendedRunControl::CloseEndsProgram() {
  // Only when the sequence treats the close as the run's end; the stop timer is then killed so it
  // cannot fire while the program goes down.
  if (!sequence_.CloseEndsProgram()) return false;
  ending_ = true;
  KillTimer(window_.get(), kStopTimerId);
  return true;
}

std::unique_ptr<MessageBoxes> UnattendedRunControl::Boxes(std::unique_ptr<MessageBoxes> shown) {
  // Without /quiet the window's own boxes come back unchanged.
  if (!parts_.request.commandLine.quiet) return shown;
  return std::make_unique<SwitchedMessageBoxes>(std::move(shown), quiet_,
                                                [this] { return Quiet(); });
}

void UnattendedRunControl::StartUpCompleted() {
  PostMessageW(window_.get(), kStartUpCompletedMessage, 0, 0);
}

void UnattendedRunControl::RunStateShown(bool running) {
  // Only a stop is posted; a change to running posts nothing.
  if (!running) PostMessageW(window_.get(), kRunStoppedMessage, 0, 0);
}

// The names of the "*.vks" files directly in the folder, in name order.
std::vector<Text> UnattendedRunControl::ScriptFilesIn(TextView folder) {
  std::wstring pattern = ToWide(folder);
  // Example: "C:\scripts" becomes "C:\scripts\*.vks"; an empty folder gives just "*.vks", which
  // FindFirstFileW searches in the current folder.
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  pattern += L"*.vks";
  std::vector<Text> names;
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  // No match or an unreadable folder gives an empty list.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // A folder whose name ends in ".vks" is skipped.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      names.push_back(FromWide(found.cFileName));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // Sorted here because FindFirstFileW and FindNextFileW give their results in no promised order.
  std::sort(names.begin(), names.end());
  return names;
}

void UnattendedRunControl::SetStopTimer(std::uint32_t seconds) {
  // Seconds become milliseconds, e.g. 90 gives 90000; setting the same id again replaces an
  // earlier stop timer.
  SetTimer(window_.get(), kStopTimerId, seconds * 1000u, nullptr);
}

void UnattendedRunControl::EndProgram() {
  // Set at once, so Quiet() keeps the log in use until the posted message has been handled.
  ending_ = true;
  // Posted, so parts_.endProgram runs later from WindowProc and not inside the caller's timer or
  // command.
  PostMessageW(window_.get(), kEndRequestedMessage, 0, 0);
}

void UnattendedRunControl::CancelStopTimer() { KillTimer(window_.get(), kStopTimerId); }

LRESULT CALLBACK UnattendedRunControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  auto* control = AttachedComponent<UnattendedRunControl>(hwnd);
  if (control == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  // Failures inside the handler are caught with no window to report to, and 0 is given as the
  // fallback result.
  return Guarded(nullptr, LRESULT{0}, [&]() -> LRESULT {
    switch (message) {
      case kStartUpCompletedMessage:
        control->sequence_.StartUpLoaded();
        return 0;
      case kRunStoppedMessage:
        control->sequence_.RunStopped();
        return 0;
      case kEndRequestedMessage:
        control->parts_.endProgram();
        return 0;
      case WM_TIMER:
        // Timers with other ids are ignored but still answered with 0.
        if (wParam == kStopTimerId) control->sequence_.StopTimeReached();
        return 0;
      default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  });
}

}  // namespace kv::win
