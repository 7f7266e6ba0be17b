#include "win/ui/main/SkinPage.h"

#include <string>

#include "core/ui/SkinFile.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"
#include "win/ui/DialogControls.h"
#include "win/ui/resource.h"

namespace kv::win {

ComponentRoutes SkinPage::Routes() const { return {{OneId(IDC_SKIN_LIST)}, {}}; }

void SkinPage::OnCommand(int /*id*/, int code, HWND /*control*/) {
  if (code == LBN_SELCHANGE) OnListClicked();
}

// The colour and drawing messages, while a skin is in force.
std::optional<INT_PTR> SkinPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return look_.Handle(message, wParam, lParam);
}

// skin/name (default "Ubuntu"); without its file the windows keep the
// system's look.
void SkinPage::Start() {
  FillList();
  Apply(services_.programSettings.Read(u"skin", u"name", u"Ubuntu"));
}

// Every "*.asz" file in "Skins", named with its extension as found.
void SkinPage::FillList() {
  const HWND list = services_.Control(IDC_SKIN_LIST);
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

bool SkinPage::Apply(TextView name) {
  const auto skin = LoadSkin(services_.files, services_.settingsFiles.ProgramFolder(), name);
  if (!skin) return false;
  look_.Apply(*skin, services_.window);
  return true;
}

void SkinPage::OnListClicked() {
  const HWND list = services_.Control(IDC_SKIN_LIST);
  const auto selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  if (selected == LB_ERR) return;
  const Text name = SkinNameOfEntry(ItemText(list, LB_GETTEXTLEN, LB_GETTEXT, selected));
  if (Apply(name)) services_.programSettings.Write(u"skin", u"name", name);
}

}  // namespace kv::win
