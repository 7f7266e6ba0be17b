// The main window's skins: the "换肤" page lists the skin files, a click puts
// the skin on at once and stores its name; at start the stored skin is put on.
#include <windows.h>

#include <string>

#include "base/ProgramFolder.h"
#include "base/WideText.h"
#include "ui/DialogControls.h"
#include "ui/MainWindow.h"
#include "ui/resource.h"

namespace kv::win {

// Every "*.asz" file in "Skins", named with its extension as found.
void MainWindow::FillSkinList() {
  const HWND list = Item(IDC_SKIN_LIST);
  const std::wstring pattern = ProgramFolder() + L"Skins\\*.asz";
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(found.cFileName));
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// skin/name (default "Ubuntu"); without its file the windows keep the
// system's look.
void MainWindow::ApplySavedSkin() { ApplySkin(programSettings_.Read(u"skin", u"name", u"Ubuntu")); }

bool MainWindow::ApplySkin(TextView name) {
  const auto skin = LoadSkin(files_, settingsFiles_.ProgramFolder(), name);
  if (!skin) return false;
  skinLook_.Apply(*skin, hwnd_);
  return true;
}

void MainWindow::OnSkinListClicked() {
  const HWND list = Item(IDC_SKIN_LIST);
  const auto selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  if (selected == LB_ERR) return;
  const Text name = SkinNameOfEntry(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, selected));
  if (ApplySkin(name)) programSettings_.Write(u"skin", u"name", name);
}

}  // namespace kv::win
