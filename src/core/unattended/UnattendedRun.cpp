#include "core/unattended/UnattendedRun.h"

#include <utility>

#include "core/language/TextFill.h"
#include "core/unattended/UnattendedTexts.h"

namespace kv {

UnattendedRun::UnattendedRun(UnattendedRunHost& host, CommandLine commandLine,
                             const TextLookup& lookup)
    : host_(host), commandLine_(std::move(commandLine)), lookup_(lookup) {}

Text UnattendedRun::Say(const TranslatableText& text, TextView path) const {
  return FillIn(Translated(lookup_, text), u"path", path);
}

// A file is taken as it is; a folder must hold exactly one script, since
// several exported into one folder share its settings and none is "the" one.
std::optional<Text> UnattendedRun::FindScript() {
  const Text& path = *commandLine_.runPath;
  if (host_.FileExists(path)) return path;
  if (!host_.FolderExists(path)) {
    host_.ShowInformation(Say(unattended_texts::kScriptNotFound, path));
    return std::nullopt;
  }
  const std::vector<Text> scripts = host_.ScriptFilesIn(path);
  if (scripts.size() != 1) {
    host_.ShowInformation(Say(
        scripts.empty() ? unattended_texts::kNoScriptInFolder : unattended_texts::kSeveralScripts,
        path));
    return std::nullopt;
  }
  const bool separated = !path.empty() && (path.back() == u'\\' || path.back() == u'/');
  return path + (separated ? u"" : u"\\") + scripts.front();
}

void UnattendedRun::StartUpLoaded() {
  if (stage_ != Stage::WaitingForStartUp) return;
  if (commandLine_.relativeTo) {
    host_.Note(FillIn(Say(unattended_texts::kPathResolved, *commandLine_.runPath), u"folder",
                      *commandLine_.relativeTo));
  }
  const auto script = FindScript();
  if (!script) return End(ExitCode::ScriptNotRead);
  switch (host_.ImportScript(*script)) {
    case ScriptImportResult::Imported:
      break;
    case ScriptImportResult::NotRead:
      return End(ExitCode::ScriptNotRead);
    case ScriptImportResult::Refused:
      return End(ExitCode::RunRefused);
  }
  // A remap whose hot key is taken or a refused mouse hook is said inside
  // the start, and the run goes on without it.
  starting_ = true;
  host_.PressRunButton();  // its checks say why when it refuses
  starting_ = false;
  if (!host_.Running()) {
    failure_.reset();  // the refusal said why; the run never started
    return End(ExitCode::RunRefused);
  }
  stage_ = Stage::Running;
  if (commandLine_.stopAfterSeconds) host_.SetStopTimer(*commandLine_.stopAfterSeconds);
}

void UnattendedRun::StopTimeReached() {
  host_.CancelStopTimer();
  if (stage_ == Stage::PausedForRefresh) {
    endedDuringRefresh_ = true;
    return End(ExitCode::Stopped);
  }
  if (stage_ == Stage::Running && host_.Running()) host_.PressRunButton();
}

void UnattendedRun::RefreshPressesRunButton() {
  const bool wasRunning = host_.Running();
  if (!wasRunning && std::exchange(endedDuringRefresh_, false)) return;
  host_.PressRunButton();
  if (stage_ == Stage::Running && wasRunning && !host_.Running()) {
    stage_ = Stage::PausedForRefresh;
  } else if (stage_ == Stage::PausedForRefresh && !wasRunning) {
    if (host_.Running()) {
      stage_ = Stage::Running;
    } else {
      End(ExitCode::RunRefused);  // the button said why
    }
  }
}

void UnattendedRun::RunStopped() {
  if (stage_ != Stage::Running || host_.Running()) return;
  if (commandLine_.stopAfterSeconds) host_.CancelStopTimer();
  End(ExitCode::Stopped);
}

void UnattendedRun::FailureReported(TextView text) {
  const bool underWay = starting_ || stage_ == Stage::Running || stage_ == Stage::PausedForRefresh;
  if (underWay && !failure_) failure_ = Text(text);
}

bool UnattendedRun::CloseEndsProgram() {
  if (stage_ == Stage::Ended) return false;
  Finish(exitCode());
  return true;
}

void UnattendedRun::End(ExitCode code) {
  Finish(code);
  if (commandLine_.exitWhenStopped) host_.EndProgram();
}

// The failure's line is the log's last word on the run.
void UnattendedRun::Finish(ExitCode code) {
  if (code == ExitCode::Stopped && failure_) code = ExitCode::RunFailed;
  stage_ = Stage::Ended;
  ended_ = code;
  if (code == ExitCode::RunFailed) {
    host_.Note(FillIn(Translated(lookup_, unattended_texts::kRunFailed), u"failure", *failure_));
  }
}

ExitCode UnattendedRun::exitCode() const {
  switch (stage_) {
    case Stage::WaitingForStartUp:
      return ExitCode::RunRefused;
    case Stage::Running:
    case Stage::PausedForRefresh:
      return failure_ ? ExitCode::RunFailed : ExitCode::Stopped;
    case Stage::Ended:
      return ended_;
  }
  return ended_;
}

}  // namespace kv
