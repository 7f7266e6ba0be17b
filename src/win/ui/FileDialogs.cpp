#include "win/ui/FileDialogs.h"

// windows.h first: commdlg.h needs its types.
#include <commdlg.h>

#include "win/base/NestedLoops.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"

namespace kv::win {

std::optional<Text> ChooseFile(HWND owner, FileDialog kind, const wchar_t* filter,
                               const std::wstring& folder) {
  if (NestedLoop::EndWaiting()) return std::nullopt;
  std::wstring name(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrInitialDir = folder.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 (kind == FileDialog::Open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST : 0);
  const NestedLoop loop;
  const BOOL chosen =
      kind == FileDialog::Save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  SetCurrentDirectoryW(ProgramFolder().c_str());
  if (!chosen) return std::nullopt;
  name.resize(wcslen(name.c_str()));
  return FromWide(name);
}

}  // namespace kv::win
