/*
 * Runs Korvane.exe in a program folder of its own and drives it through window messages. The
 * constructor prepares the folder, using a temporary folder owned by the object when none is
 * given. It then starts the exe as a ChildProcess, waits up to 20s for the TmainForm1 window and,
 * unless told otherwise, waits for the start-up data. Most actions are posted messages that return
 * before Korvane handles them. Sync, the Wait methods and Answer are what a test uses to wait for
 * their effects. Message boxes and dialogs are found in Korvane's process and answered from this
 * thread.
 */
#include "KorvaneProgram.h"

#include "NativeDataServer.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

// ownFolder_ is declared before folder_, so it already exists when folder_'s initializer fills it.
// The temporary folder lives as long as the object does.
std::filesystem::path FolderOrTemporary(std::unique_ptr<TempFolder>& own,
                                        std::filesystem::path folder) {
  if (!folder.empty()) return folder;
  own = std::make_unique<TempFolder>();
  return own->path();
}

HWND FindScriptEditor(DWORD processId) {
  HWND editor = nullptr;
  // When the form never shows up within the deadline, the result is ignored and `editor` stays
  // null.
  WaitUntil([&] {
    editor = FindProcessWindow(processId, L"TScriptEditForm");
    return editor != nullptr;
  });
  return editor;
}

}  // namespace

KorvaneProgram::KorvaneProgram(std::filesystem::path programFolder, Start start, Wait wait)
    : folder_(FolderOrTemporary(ownFolder_, std::move(programFolder))) {
  PrepareProgramFolder(folder_, start);
  process_ = std::make_unique<ChildProcess>(folder_ / "Korvane.exe", L"", folder_);
  // window_ stays null when the process fails to start or its window never appears; ready()
  // reports that.
  if (process_->started()) window_ = WaitForProcessWindow(process_->id(), L"TmainForm1", 20s);
  // The result is dropped here; with Wait::ForWindow the test calls WaitForStartUpData itself.
  if (wait == Wait::ForStartUpData) WaitForStartUpData();
}

void PrepareProgramFolder(const std::filesystem::path& folder, KorvaneProgram::Start start) {
  std::filesystem::create_directories(folder);
  const auto settings = folder / "HotKey.ini";
  // The settings file is written only on a Seeded start and only when it is missing, so a settings
  // file that a test put there first is kept.
  if (start == KorvaneProgram::Start::Seeded && !std::filesystem::exists(settings)) {
    WritePrivateProfileStringW(L"CreateIcon", L"IsYN", L"0", settings.c_str());
  }
  // This runs for every kind of start, Installed included, and points a folder that has no
  // "Service.ini" at the shared server's loopback port.
  if (!std::filesystem::exists(folder / "Service.ini")) {
    WriteServiceIni(folder, "127.0.0.1", "127.0.0.1", NativeDataServer::Shared().Port());
  }
  if (start != KorvaneProgram::Start::Installed) {
    std::filesystem::copy_file(BinFolder() / "Korvane.exe", folder / "Korvane.exe",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// The data load enables the run button; the check after it completes the
// start-up with the ready text in the status bar.
testing::AssertionResult KorvaneProgram::WaitForStartUpData(
    std::chrono::milliseconds deadline) const {
  // Without a main window there is nothing to poll, so the method fails at once instead of waiting
  // out the deadline.
  if (window_ == nullptr) return testing::AssertionFailure() << "Korvane has no main window";
  return WaitUntil(
      [&] { return IsWindowEnabled(Control(IDC_RUN_BUTTON)) && !StatusText().empty(); }, deadline,
      "the start-up data (an enabled run button and a status text)");
}

std::filesystem::path ProgramFolderWithLanguage(
    const TempFolder& folder, const wchar_t* languageId,
    std::initializer_list<const wchar_t*> languageFiles) {
  namespace fs = std::filesystem;
  fs::create_directories(folder.path() / "Lang");
  for (const wchar_t* file : languageFiles) {
    // A null entry is skipped, so {nullptr} leaves "Lang" created but empty.
    if (file == nullptr) continue;
    fs::copy_file(BinFolder() / "Lang" / file, folder.path() / "Lang" / file,
                  fs::copy_options::overwrite_existing);
  }
  const auto settings = folder.path() / "HotKey.ini";
  // Unlike PrepareProgramFolder, this writes both values even when "HotKey.ini" already exists.
  WritePrivateProfileStringW(L"CreateIcon", L"IsYN", L"0", settings.c_str());
  WritePrivateProfileStringW(L"DefaultLang", L"val", languageId, settings.c_str());
  return folder.path();
}

KorvaneProgram::~KorvaneProgram() {
  // The explicit reset ends the process before any member is destroyed, including the temporary
  // folder it runs from.
  process_.reset();  // ends it by force when a test left it running
}

void KorvaneProgram::Command(int id) const {
  PostMessageW(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

namespace {

bool IsModified(HWND edit, bool& modified) {
  DWORD_PTR result = 0;
  // SMTO_ABORTIFHUNG and the timeout make a hung Korvane return false instead of blocking the
  // test.
  if (SendMessageTimeoutW(edit, EM_GETMODIFY, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result) == 0)
    return false;
  modified = result != 0;
  return true;
}

}  // namespace

// The marker flips the modified flag of the main window's hidden line
// editor, which nothing in Korvane reads: posted, it queues up behind what
// was posted before; its effect is read back with a sent message.
testing::AssertionResult KorvaneProgram::Sync() const {
  const HWND editor = Control(IDC_LINE_EDITOR_EDIT);
  bool before = false;
  if (!IsModified(editor, before))
    return testing::AssertionFailure() << "Korvane's line editor does not answer";
  // The opposite value is posted, so it queues up behind earlier posts. For example, with `before`
  // true it posts FALSE, and the wait ends once a sent EM_GETMODIFY reads false.
  PostMessageW(editor, EM_SETMODIFY, before ? FALSE : TRUE, 0);
  return WaitUntil(
      [&] {
        // Starting `now` at `before` means a failed read never counts as a change.
        bool now = before;
        return IsModified(editor, now) && now != before;
      },
      kWaitDeadline, "Korvane's window thread to handle a marker posted behind the rest");
}

testing::AssertionResult KorvaneProgram::WaitForLineCount(
    size_t count, std::chrono::milliseconds deadline) const {
  // After the deadline the list is read once more to report its size in the failure.
  if (auto counted = WaitUntil([&] { return ScriptLines().size() == count; }, deadline,
                               std::to_string(count) + " script lines");
      !counted) {
    return counted << " (the list has " << ScriptLines().size() << ")";
  }
  return testing::AssertionSuccess();
}

void KorvaneProgram::PickSendType(int index) const {
  // All five items are set explicitly before the click, so exactly one shows as checked whatever
  // Korvane does with the click.
  for (int i = 0; i < 5; ++i) {
    SendMessageTimeoutW(Control(IDC_SEND_TYPE_FIRST + i), BM_SETCHECK,
                        i == index ? BST_CHECKED : BST_UNCHECKED, 0, SMTO_ABORTIFHUNG,
                        kSendTimeoutMs, nullptr);
  }
  ClickButton(Control(IDC_SEND_TYPE_FIRST + index));
}

std::wstring KorvaneProgram::StatusText() const { return GetText(Control(IDC_STATUS_BAR)); }

std::optional<MessageBoxSeen> KorvaneProgram::Answer(int buttonId,
                                                     std::chrono::milliseconds deadline) const {
  auto box = WaitForMessageBox(processId(), deadline);
  // A box that appeared but could not be answered gives nullopt, the same result as no box at all.
  if (box && !AnswerMessageBox(box->box, buttonId)) return std::nullopt;
  return box;
}

bool KorvaneProgram::TypeScript(const std::wstring& text) const {
  Command(IDM_SCRIPT_EDITOR);
  const HWND editor = FindScriptEditor(processId());
  if (editor == nullptr) return false;
  // The text goes into the editor's first EDIT child; WaitGone then confirms that the posted close
  // destroyed the editor within 5s.
  SetText(FindWindowExW(editor, nullptr, L"EDIT", nullptr), text);
  PostMessageW(editor, WM_CLOSE, 0, 0);
  return WaitGone(editor, 5s);
}

bool KorvaneProgram::ChooseFile(const std::filesystem::path& path) const {
  // The file dialog is looked for in the same way as a message box, among the process's windows.
  const auto dialog = WaitForMessageBox(processId(), 10s);
  if (!dialog) return false;
  // The file name box: a combo box (cmb13) in the explorer-style dialog, an
  // edit (edt1) in the old one.
  HWND nameBox = FindControl(dialog->box, 0x47C);
  if (nameBox == nullptr) nameBox = FindControl(dialog->box, 0x480);
  if (nameBox == nullptr) return false;
  SetText(nameBox, path.wstring());
  // IDOK is posted as a click of the OK button; success means the dialog is gone within 10s.
  PostMessageW(dialog->box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return WaitGone(dialog->box, 10s);
}

void KorvaneProgram::PlaceBesideTarget(HWND target) const {
  // The target spans x 0 to 400 and the main window starts at x 420, which leaves a 20-pixel gap.
  SetWindowPos(target, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(window_, nullptr, 420, 0, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

void KorvaneProgram::DragTargetIconOnto(HWND window) const {
  const HWND icon = Control(IDC_TARGET_ICON);
  RECT iconRect{};
  RECT targetRect{};
  GetWindowRect(icon, &iconRect);
  GetWindowRect(window, &targetRect);
  // The drop point is the target's centre relative to the icon's window rectangle. For example, a
  // target from 0 to 400 and an icon at left 500 give x = 200 - 500 = -300, which fits in a signed
  // 16-bit word.
  const LPARAM over = MAKELPARAM((targetRect.left + targetRect.right) / 2 - iconRect.left,
                                 (targetRect.top + targetRect.bottom) / 2 - iconRect.top);
  // The press lands 4 pixels inside the icon's corner; all three messages are queued in order on
  // the icon.
  PostMessageW(icon, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  PostMessageW(icon, WM_MOUSEMOVE, MK_LBUTTON, over);
  PostMessageW(icon, WM_LBUTTONUP, 0, over);
}

std::optional<MessageBoxSeen> KorvaneProgram::CloseAndAnswer(int buttonId) const {
  // The close is posted, so Answer waits for the question it raises.
  PostMessageW(window_, WM_CLOSE, 0, 0);
  return Answer(buttonId);
}

std::wstring IniValue(const std::filesystem::path& file, const wchar_t* section,
                      const wchar_t* key) {
  wchar_t value[1024]{};
  // A missing key gives an empty string; longer values are cut at 1023 characters.
  GetPrivateProfileStringW(section, key, L"", value, 1024, file.c_str());
  return value;
}

}  // namespace kv::test
