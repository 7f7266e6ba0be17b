#pragma once
// An in-memory file system with Windows' rules where they matter here: paths
// compare without regard to letter case, a file can only be written into an
// existing folder, CopyFile onto the file itself fails (the source is open),
// and a replaced file is either the old one or the new one. Failures of the
// disk and of single operations can be switched on.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/platform/FileStore.h"

namespace kv {

class FakeFileStore : public FileStore {
 public:
  // Adds a file and every folder above it.
  void AddFile(TextView path, std::string bytes);
  void AddFolder(TextView path);
  bool HasFile(TextView path) const;
  // The bytes of a file; fails the test when there is none.
  std::string Bytes(TextView path) const;

  // Failures to simulate.
  bool diskFull = false;           // every write and copy fails, nothing changes
  std::set<Text> refusedFolders;   // CreateFolder fails for these (folded)
  std::set<Text> unreadableFiles;  // ReadFile gives Failed (folded)
  std::set<Text> failingCopies;    // CopyFile from these sources fails (folded)

  // What the code under test did.
  std::vector<Text> currentFolders;           // every SetCurrentFolder, in order
  std::vector<std::pair<Text, Text>> copies;  // successful copies
  int replacements = 0;

  static Text Folded(TextView path);

  void SetCurrentFolder(TextView folder) override;
  bool FileExists(TextView path) override;
  bool FolderExists(TextView path) override;
  bool CreateFolder(TextView path) override;
  FileContents ReadFile(TextView path, std::size_t maxBytes) override;
  bool ReplaceFileAtomically(TextView path, std::string_view bytes) override;
  bool CopyFile(TextView from, TextView to) override;

 private:
  bool ParentExists(TextView path) const;
  std::map<Text, std::string> files_;  // by folded path
  std::set<Text> folders_;             // folded
};

}  // namespace kv
