// The unattended run as the main window lives it: each case is a trace of
// what the window is told to do, from the start-up load to the program's
// end, and the exit code the process ends with. "|" marks where a case
// stopped watching: nothing may follow it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/unattended/UnattendedRun.h"

namespace kv {
namespace {

// Stands in for the main window. Each action the run asks for is appended to trace as one word.
// File and folder questions are answered from files and folders. The run button flips running
// unless refuseRun is set.
struct RecordingHost final : UnattendedRunHost {
  std::string trace;
  // Only C:\S\one.vks exists as a file, and C:\Gone is in neither list, so it is the missing path.
  std::vector<Text> files = {u"C:\\S\\one.vks"};
  // Lookups use the exact text, so "C:\Two\" is found only with its trailing backslash.
  std::map<Text, std::vector<Text>> folders = {
      {u"C:\\S", {u"one.vks"}}, {u"C:\\Two\\", {u"a.vks", u"b.vks"}}, {u"C:\\Empty", {}}};
  // Every ImportScript returns this value; cases set NotRead or Refused to reach those endings.
  ScriptImportResult import = ScriptImportResult::Imported;
  bool refuseRun = false;
  bool running = false;
  // Said by the run button inside the start (a hot key taken, a hook refused).
  UnattendedRun* run = nullptr;
  // When set, a start press reports this to the run before running flips. The run then hears the
  // failure while its start is still under way.
  Text failureInStart;

  // Steps are joined by one space with none leading, matching the expected traces.
  void Step(const std::string& step) { trace += (trace.empty() ? "" : " ") + step; }

  bool FileExists(TextView path) override {
    return std::find(files.begin(), files.end(), Text(path)) != files.end();
  }
  bool FolderExists(TextView path) override { return folders.contains(Text(path)); }
  // at throws for an unknown folder, so a case passes only if the run lists just the folders
  // FolderExists confirmed.
  std::vector<Text> ScriptFilesIn(TextView folder) override { return folders.at(Text(folder)); }
  ScriptImportResult ImportScript(TextView file) override {
    Step("import:" + ToUtf8(file));
    return import;
  }
  void PressRunButton() override {
    Step("run-button");
    // The report comes only on a start press, before the toggle, and needs run set first.
    if (!failureInStart.empty() && !running) run->FailureReported(failureInStart);
    // A refused press leaves running as it was, which is how the run sees a refusal.
    if (!refuseRun) running = !running;
  }
  bool Running() override { return running; }
  void SetStopTimer(std::uint32_t seconds) override { Step("timer:" + std::to_string(seconds)); }
  void CancelStopTimer() override { Step("timer:off"); }
  void ShowInformation(TextView text) override { Step("box:" + ToUtf8(text)); }
  void Note(TextView text) override { Step("log:" + ToUtf8(text)); }
  void EndProgram() override { Step("end"); }
};

// Each case holds the parsed arguments, a host set-up done before the run is built, the events to
// drive, the expected trace and the expected exit code.
struct RunCase {
  const char* name;
  std::vector<Text> arguments;
  std::function<void(RecordingHost&)> setUp;
  std::function<void(UnattendedRun&, RecordingHost&)> steps;
  std::string trace;
  ExitCode code;
};

void Loaded(UnattendedRun& run, RecordingHost&) { run.StartUpLoaded(); }
void NoSetUp(RecordingHost&) {}
void FailsInStart(RecordingHost& host) { host.failureInStart = u"热键已被占用"; }

// The run says a failure and stops itself, as a line without a timer does.
void FailsAndStops(UnattendedRun& run, RecordingHost& host) {
  // The failure is reported before the run is told it stopped. The stop then writes the log line
  // with code 14 and ends with RunFailed.
  run.FailureReported(u"第2行无定时器");
  host.running = false;
  run.RunStopped();
}

void Closed(UnattendedRun& run, RecordingHost& host) {
  // The answer goes into the trace, so a case shows whether a close ends the program or is left to
  // the user's question.
  host.Step(run.CloseEndsProgram() ? "close:ends" : "close:asks");
}

// The user's stop, or the timer's: the window reports the stopped run.
void StoppedBy(UnattendedRun& run, RecordingHost& host, void (UnattendedRun::*event)()) {
  (run.*event)();
  // The window reports a stop only if the event's button press actually turned running off.
  if (!host.running) run.RunStopped();
}

const RunCase kCases[] = {
    {"AFolderWithOneScriptRunsForTheTimeAndEnds",
     {u"/run", u"C:\\S", u"/for", u"3", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       // Worked through: the load gives import, run-button and timer:3. StopTimeReached gives
       // timer:off and run-button, turning running off. RunStopped gives a second timer:off and
       // end, because of /exit.
       run.StartUpLoaded();
       // Marks the wait for the stop time; what follows comes from StopTimeReached.
       host.Step("|3s");
       StoppedBy(run, host, &UnattendedRun::StopTimeReached);
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button timer:3 |3s timer:off run-button timer:off end |",
     ExitCode::Stopped},
    {"AFileIsImportedAsItIs",
     {u"/run", u"C:\\S\\one.vks", u"/exit"},
     NoSetUp,
     Loaded,
     "import:C:\\S\\one.vks run-button",
     ExitCode::Stopped},
    {"WithoutExitTheWindowStaysAfterTheStop",
     {u"/run", u"C:\\S", u"/for", u"3"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       // Without /exit the same stop ends at the second timer:off, with no end.
       run.StartUpLoaded();
       StoppedBy(run, host, &UnattendedRun::StopTimeReached);
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button timer:3 timer:off run-button timer:off |",
     ExitCode::Stopped},
    {"AStopByTheUserEndsTheRunBeforeItsTime",
     {u"/run", u"C:\\S", u"/for", u"60", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       host.Step("|user");
       // The user's stop turns running off directly. RunStopped then gives timer:off and end, and
       // the late tick only cancels the timer again.
       host.running = false;
       run.RunStopped();
       run.StopTimeReached();  // a tick already queued finds nothing to stop
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button timer:60 |user timer:off end timer:off |",
     ExitCode::Stopped},
    {"OnlyTheFirstLoadStarts",
     {u"/run", u"C:\\S", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       run.StartUpLoaded();
       // Running is still true, so this report changes nothing and the trace ends after the first
       // start.
       run.RunStopped();  // still running: the report of the start
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button |",
     ExitCode::Stopped},
    {"AMissingPathIsNamedAndNothingIsImported",
     {u"/run", u"C:\\Gone", u"/for", u"3", u"/exit"},
     NoSetUp,
     Loaded,
     "box:找不到要运行的脚本：C:\\Gone end",
     ExitCode::ScriptNotRead},
    {"AFolderWithoutScript",
     {u"/run", u"C:\\Empty", u"/exit"},
     NoSetUp,
     Loaded,
     "box:文件夹中没有脚本文件（.vks）：C:\\Empty end",
     ExitCode::ScriptNotRead},
    {"AFolderWithSeveralScriptsAsksForOne",
     {u"/run", u"C:\\Two\\", u"/exit"},
     NoSetUp,
     Loaded,
     "box:文件夹中有多个脚本文件，请指定要运行的那一个：C:\\Two\\ end",
     ExitCode::ScriptNotRead},
    {"AnUnreadableScriptEndsWithItsCode",
     {u"/run", u"C:\\S", u"/exit"},
     [](RecordingHost& host) { host.import = ScriptImportResult::NotRead; },
     Loaded,
     "import:C:\\S\\one.vks end",
     ExitCode::ScriptNotRead},
    {"AScriptOfAnotherLanguageIsARefusedRun",
     {u"/run", u"C:\\S", u"/exit"},
     [](RecordingHost& host) { host.import = ScriptImportResult::Refused; },
     Loaded,
     "import:C:\\S\\one.vks end",
     ExitCode::RunRefused},
    {"ARunTheButtonRefusesEndsWithItsCode",
     {u"/run", u"C:\\S", u"/for", u"3", u"/exit"},
     [](RecordingHost& host) { host.refuseRun = true; },
     Loaded,
     "import:C:\\S\\one.vks run-button end",
     ExitCode::RunRefused},
    {"WithoutExitAFailureLeavesTheWindowForTheUser",
     {u"/run", u"C:\\Gone"},
     NoSetUp,
     Loaded,
     "box:找不到要运行的脚本：C:\\Gone",
     ExitCode::ScriptNotRead},
    {"TheDailyRefreshPausesTheRunWithoutEndingIt",
     {u"/run", u"C:\\S", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       // The first refresh press stops the run, and the stop it causes is not treated as the end.
       // The second press restarts it, and only the user's later stop gives end.
       run.RefreshPressesRunButton();  // the stop before the load
       run.RunStopped();
       run.RefreshPressesRunButton();  // the start once the data is back
       host.Step("|user");
       host.running = false;
       run.RunStopped();
     },
     "import:C:\\S\\one.vks run-button run-button run-button |user end",
     ExitCode::Stopped},
    {"TheTimeEndingDuringTheRefreshStartsNothingAgain",
     {u"/run", u"C:\\S", u"/for", u"3", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       run.RefreshPressesRunButton();
       run.RunStopped();
       // Reached while paused, the time ends the run without a button press. The refresh's second
       // press then starts nothing.
       run.StopTimeReached();
       run.RefreshPressesRunButton();
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button timer:3 run-button timer:off end |",
     ExitCode::Stopped},
    {"ARefusedStartAfterTheRefreshEndsTheRun",
     {u"/run", u"C:\\S", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       run.RefreshPressesRunButton();
       host.refuseRun = true;
       // The refused restart ends the run at once with RunRefused, with no stop report between.
       run.RefreshPressesRunButton();
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button run-button run-button end |",
     ExitCode::RunRefused},
    {"AfterTheRunTheRefreshWorksAsForAnyRun",
     {u"/run", u"C:\\S"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       host.running = false;
       run.RunStopped();
       host.Step("|user");
       // No /exit and the run already over: the refresh presses pass to the button, and the code
       // stays Stopped.
       host.running = true;  // the user starts a run of their own
       run.RefreshPressesRunButton();
       run.RunStopped();
       run.RefreshPressesRunButton();
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button |user run-button run-button |",
     ExitCode::Stopped},
    {"AFailureThatStopsTheRunEndsWithItsCodeAndTheLogSaysWhat",
     {u"/run", u"C:\\S", u"/for", u"60", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       host.Step("|");
       // The expected trace shows timer:off, then the log line naming code 14 and the failure
       // text, then end.
       FailsAndStops(run, host);
     },
     "import:C:\\S\\one.vks run-button timer:60 | timer:off "
     "log:运行因错误结束（退出代码 14）：第2行无定时器 end",
     ExitCode::RunFailed},
    {"AFailureTheRunGoesOnAfterCountsAtItsTime",
     {u"/run", u"C:\\S", u"/for", u"3", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       run.FailureReported(u"图片无法读取");
       // Only the first failure is kept. It changes nothing until the stop time, where the log
       // names it and the code becomes RunFailed.
       run.FailureReported(u"later");  // the first one is named
       host.Step("|3s");
       StoppedBy(run, host, &UnattendedRun::StopTimeReached);
     },
     "import:C:\\S\\one.vks run-button timer:3 |3s timer:off run-button timer:off "
     "log:运行因错误结束（退出代码 14）：图片无法读取 end",
     ExitCode::RunFailed},
    {"AFailureSaidInsideTheStartCountsWhenTheRunStarts",
     {u"/run", u"C:\\S", u"/for", u"3", u"/exit"},
     FailsInStart,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       // The failure said inside the start press shows in the trace only at the stop, in the log
       // line.
       StoppedBy(run, host, &UnattendedRun::StopTimeReached);
     },
     "import:C:\\S\\one.vks run-button timer:3 timer:off run-button timer:off "
     "log:运行因错误结束（退出代码 14）：热键已被占用 end",
     ExitCode::RunFailed},
    {"ARefusedStartIsNoFailedRun",
     {u"/run", u"C:\\S", u"/exit"},
     [](RecordingHost& host) {
       FailsInStart(host);
       // With the start refused, the failure said in it is not logged and the code is RunRefused.
       host.refuseRun = true;
     },
     Loaded,
     "import:C:\\S\\one.vks run-button end",
     ExitCode::RunRefused},
    {"AFailureWhileTheRunIsPausedForTheRefreshCounts",
     {u"/run", u"C:\\S", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       run.RefreshPressesRunButton();
       // While paused for the refresh, a failure writes nothing yet but already sets RunFailed.
       run.FailureReported(u"x");
       host.Step("|");
     },
     "import:C:\\S\\one.vks run-button run-button |",
     ExitCode::RunFailed},
    {"AfterTheRunAFailureIsTheUsersOwn",
     {u"/run", u"C:\\S"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       host.running = false;
       run.RunStopped();
       host.Step("|");
       // Once the run has stopped without /exit, a later failure leaves Stopped and adds no step.
       run.FailureReported(u"x");
     },
     "import:C:\\S\\one.vks run-button |",
     ExitCode::Stopped},
    {"ACloseDuringTheRunIsAStopThatEndsTheProgram",
     {u"/run", u"C:\\S", u"/for", u"60"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       // A close during the run ends the program with Stopped; after that the run no longer owns
       // closes.
       Closed(run, host);
       Closed(run, host);  // ended: the next close is the user's, with the question
     },
     "import:C:\\S\\one.vks run-button timer:60 close:ends close:asks",
     ExitCode::Stopped},
    {"ACloseAfterAFailureEndsWithTheFailure",
     {u"/run", u"C:\\S", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       run.StartUpLoaded();
       run.FailureReported(u"x");
       // Here the log line comes as soon as the failure is reported, and the close then ends the
       // program with RunFailed.
       Closed(run, host);
     },
     "import:C:\\S\\one.vks run-button log:运行因错误结束（退出代码 14）：x close:ends",
     ExitCode::RunFailed},
    {"ACloseBeforeTheLoadEndsAsARunThatNeverStarted",
     {u"/run", u"C:\\S", u"/exit"},
     NoSetUp,
     [](UnattendedRun& run, RecordingHost& host) {
       Closed(run, host);
       // A close before the load leaves RunRefused, and the late load imports nothing.
       run.StartUpLoaded();  // the load finishing as the window goes starts nothing
     },
     "close:ends",
     ExitCode::RunRefused},
    {"ClosedBeforeTheLoadTheRunNeverStarted",
     {u"/run", u"C:\\S", u"/exit"},
     NoSetUp,
     [](UnattendedRun&, RecordingHost&) {},
     "",
     ExitCode::RunRefused},
};

class UnattendedRunTest : public ::testing::TestWithParam<RunCase> {};

// Every case must parse. host.run is set after the run is built and before the steps, so the run
// button can report back.
TEST_P(UnattendedRunTest, Trace) {
  const RunCase& test = GetParam();
  const ParsedCommandLine parsed = ParseCommandLine(test.arguments);
  ASSERT_FALSE(parsed.error);
  RecordingHost host;
  test.setUp(host);
  const TextLookup chinese;
  UnattendedRun run(host, parsed.value, chinese);
  host.run = &run;
  test.steps(run, host);
  EXPECT_EQ(host.trace, test.trace);
  EXPECT_EQ(run.exitCode(), test.code);
}

// The generator uses each case's name, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, UnattendedRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// These values are the process exit codes a scheduler sees, so each is pinned to its number.
TEST(UnattendedRunCodesTest, TheCodesASchedulerSeesAreDistinctAndStable) {
  EXPECT_EQ(ExitCodeValue(ExitCode::Stopped), 0);
  EXPECT_EQ(ExitCodeValue(ExitCode::ProgramFailure), 1);
  EXPECT_EQ(ExitCodeValue(ExitCode::BadArguments), 10);
  EXPECT_EQ(ExitCodeValue(ExitCode::ScriptNotRead), 11);
  EXPECT_EQ(ExitCodeValue(ExitCode::RunRefused), 12);
  EXPECT_EQ(ExitCodeValue(ExitCode::AlreadyRunning), 13);
  EXPECT_EQ(ExitCodeValue(ExitCode::RunFailed), 14);
}

// A relative path: the log names the working folder it was taken from
// before anything else happens; a whole path says nothing of it.
TEST(UnattendedRunPathTest, TheLogSaysWhereARelativePathWasTakenFrom) {
  // A set relativeTo puts the working-folder log line first; a whole path starts straight with
  // import. host.run stays null here, and the host touches it only when failureInStart is set.
  for (const bool relative : {true, false}) {
    CommandLine commandLine = ParseCommandLine(std::vector<Text>{u"/run", u"C:\\S"}).value;
    if (relative) commandLine.relativeTo = u"C:\\";
    RecordingHost host;
    const TextLookup chinese;
    UnattendedRun run(host, commandLine, chinese);
    run.StartUpLoaded();
    EXPECT_EQ(host.trace,
              std::string(relative ? "log:相对路径按工作文件夹 C:\\ 解析为：C:\\S " : "") +
                  "import:C:\\S\\one.vks run-button");
  }
}

}  // namespace
}  // namespace kv
