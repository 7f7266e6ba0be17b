#include "TempFolder.h"

#include <windows.h>

#include <string>

#include "base/Handles.h"

namespace kv::dd32::test {
namespace {

void CloseFind(HANDLE find) { FindClose(find); }

void DeleteFilesIn(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  const HANDLE first = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (first == INVALID_HANDLE_VALUE) return;
  const win::Handle<HANDLE, CloseFind> find(first);
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      DeleteFileW((folder + L"\\" + found.cFileName).c_str());
  } while (FindNextFileW(find.get(), &found));
}

}  // namespace

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, base);
  path_ = std::wstring(base) + L"kv-dd32-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
          std::to_wstring(GetTickCount());
  CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
  DeleteFilesIn(path_);
  RemoveDirectoryW(path_.c_str());
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace kv::dd32::test
