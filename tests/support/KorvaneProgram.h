#pragma once
// Korvane.exe started from a program folder of its own for one test, with
// what a test needs to drive its main window as a user would: controls by
// identifier, menu commands, the script list and the message boxes it shows.
#include <windows.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Driver.h"
#include "WindowDriver.h"

namespace kv::test {

class KorvaneProgram {
 public:
  static constexpr int kScriptListId = 1002;  // lst1
  // Seeded: "HotKey.ini" says no to the desktop shortcut (written only when
  // the folder has none), so no start-up question comes up. FirstStart: the
  // folder is left as it is. Installed: the folder holds an installed
  // Korvane, started as it is (nothing copied or seeded).
  enum class Start { Seeded, FirstStart, Installed };
  // Whether the constructor waits for the start-up data (a test of the load
  // itself watches it happen).
  enum class Wait { ForStartUpData, ForWindow };

  // Copies Korvane.exe into `programFolder` (a fresh temporary folder when
  // empty), starts it there and waits for its main window and its start-up
  // data. A folder without "Service.ini" gets one naming this test
  // program's data service.
  explicit KorvaneProgram(std::filesystem::path programFolder = {}, Start start = Start::Seeded,
                          Wait wait = Wait::ForStartUpData);
  ~KorvaneProgram();
  KorvaneProgram(const KorvaneProgram&) = delete;
  KorvaneProgram& operator=(const KorvaneProgram&) = delete;

  bool ready() const { return window_ != nullptr; }
  // Until the start-up data has loaded and the start-up completed; the
  // constructor waits for it already.
  testing::AssertionResult WaitForStartUpData(std::chrono::milliseconds deadline = 15s) const;
  HWND window() const { return window_; }
  DWORD processId() const { return process_->id(); }
  const std::filesystem::path& folder() const { return folder_; }
  ChildProcess& process() { return *process_; }

  HWND Control(int id) const { return FindControl(window_, id); }
  void Click(int id) const { ClickButton(Control(id)); }
  // A menu item or shortcut command of the main window.
  void Command(int id) const;
  // Succeeds once Korvane's window thread has handled everything posted to
  // it before this call (clicks, commands, drags): a marker posted behind
  // them has come back. A menu or a box that one of them opened is up by
  // then, since their modal loops handle the marker too.
  testing::AssertionResult Sync() const;
  std::vector<std::wstring> ScriptLines() const { return ListBoxLines(Control(kScriptListId)); }
  // Waits until the script list has `count` lines.
  testing::AssertionResult WaitForLineCount(
      size_t count, std::chrono::milliseconds deadline = kWaitDeadline) const;
  // Picks a send method as a user would click its radio item (0 to 4).
  void PickSendType(int index) const;
  std::wstring StatusText() const;
  // The next message box Korvane shows, answered with `buttonId` (IDOK,
  // IDYES, IDNO). nullopt when none came up before the deadline.
  std::optional<MessageBoxSeen> Answer(int buttonId,
                                       std::chrono::milliseconds deadline = kWaitDeadline) const;
  // Fills the script list through the script editor window.
  bool TypeScript(const std::wstring& text) const;
  // Answers the file dialog Korvane shows next with `path` (typed into its
  // file name box). False when no dialog came up or it did not close.
  bool ChooseFile(const std::filesystem::path& path) const;
  // Puts `target` at the top left and the main window right of it, so that
  // a point picked on the target lies on the target alone.
  void PlaceBesideTarget(HWND target) const;
  // Drags the target icon onto the middle of `window` as the mouse would:
  // the press on the icon, a move over the window and the release.
  void DragTargetIconOnto(HWND window) const;
  // Closes the main window as the close box does and answers the question.
  std::optional<MessageBoxSeen> CloseAndAnswer(int buttonId) const;

 private:
  std::unique_ptr<TempFolder> ownFolder_;
  std::filesystem::path folder_;
  std::unique_ptr<ChildProcess> process_;
  HWND window_ = nullptr;
};

// Prepares `folder` for a start as the constructor does, without starting
// Korvane: the program, "Service.ini" naming this test program's data
// service and, when Seeded, "HotKey.ini" declining the desktop shortcut.
void PrepareProgramFolder(const std::filesystem::path& folder, KorvaneProgram::Start start);

// Prepares `folder` as a program folder whose "HotKey.ini" declines the
// desktop shortcut and stores the interface language `languageId`
// (DefaultLang/val), with the named language files (null: none) copied into
// its "Lang".
std::filesystem::path ProgramFolderWithLanguage(
    const TempFolder& folder, const wchar_t* languageId,
    std::initializer_list<const wchar_t*> languageFiles);

// A value of an INI file as the profile API reads it.
std::wstring IniValue(const std::filesystem::path& file, const wchar_t* section,
                      const wchar_t* key);

}  // namespace kv::test
