#pragma once
// Files and folders of the settings and script folders on the real system.
#include "core/platform/AnsiCodePage.h"
#include "core/platform/FileStore.h"

namespace kv::win {

class Win32FileStore final : public FileStore {
 public:
  void SetCurrentFolder(TextView folder) override;
  bool FileExists(TextView path) override;
  bool FolderExists(TextView path) override;
  bool CreateFolder(TextView path) override;
  FileContents ReadFile(TextView path, std::size_t maxBytes) override;
  bool ReplaceFileAtomically(TextView path, std::string_view bytes) override;
  bool CopyFile(TextView from, TextView to) override;
};

class Win32AnsiCodePage final : public AnsiCodePage {
 public:
  Text DecodeAnsi(std::string_view bytes) override;
};

}  // namespace kv::win
