#pragma once
// A fresh folder under the system's temporary folder, removed with its files
// at the end of the scope.
#include <string>

namespace kv::dd32::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::wstring PathOf(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
};

bool FileExists(const std::wstring& path);

}  // namespace kv::dd32::test
