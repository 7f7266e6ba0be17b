#include "win/settings/DesktopShortcut.h"

#include <windows.h>

#include <shlobj.h>

#include <cwchar>

#include "core/settings/PathText.h"
#include "win/base/ComObjects.h"
#include "win/base/WideText.h"

namespace kv::win {
namespace {

constexpr wchar_t kShellFoldersKey[] =
    L"Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

std::wstring ProgramFile() {
  // Room for the longest path the system hands out.
  std::wstring path(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length < path.size() ? length : 0);
  return path;
}

std::wstring ExpandedEnvironmentStrings(const std::wstring& text) {
  const DWORD size = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (size == 0) return text;
  std::wstring expanded(size, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), size);
  if (written == 0 || written > size) return text;
  expanded.resize(written - 1);  // the count includes the terminator
  return expanded;
}

// The value is REG_SZ on every system seen; a REG_EXPAND_SZ one (as under
// "User Shell Folders") is expanded here, so both forms work.
std::wstring DesktopFolder() {
  const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kShellFoldersKey, L"Desktop", flags, nullptr, nullptr,
                   &bytes) != ERROR_SUCCESS) {
    return {};
  }
  std::wstring folder(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, kShellFoldersKey, L"Desktop", flags, nullptr, folder.data(),
                   &bytes) != ERROR_SUCCESS) {
    return {};
  }
  folder.resize(wcsnlen(folder.c_str(), folder.size()));
  return ExpandedEnvironmentStrings(folder);
}

ComPointer<IShellLinkW> LinkToThisProgram() {
  const std::wstring program = ProgramFile();
  if (program.empty()) return {};
  auto link = CreateComObject<IShellLinkW>(CLSID_ShellLink);
  if (!link) return {};
  const std::wstring folder = ToWide(FolderOf(FromWide(program)));
  if (FAILED(link.get()->SetPath(program.c_str())) ||
      FAILED(link.get()->SetWorkingDirectory(folder.c_str())) ||
      FAILED(link.get()->SetArguments(L""))) {
    return {};
  }
  return link;
}

}  // namespace

bool CreateDesktopShortcut(const std::wstring& name) {
  const std::wstring desktop = DesktopFolder();
  if (desktop.empty() || name.empty()) return false;
  const std::wstring linkFile = ToWide(JoinPath(FromWide(desktop), FromWide(name + L".lnk")));
  const ComApartment com;  // outlives every pointer below
  if (!com.usable()) return false;
  const auto link = LinkToThisProgram();
  if (!link) return false;
  const auto file = QueryComInterface<IPersistFile>(link.get());
  // Save writes over an existing file of the same name.
  return file && SUCCEEDED(file.get()->Save(linkFile.c_str(), TRUE));
}

}  // namespace kv::win
