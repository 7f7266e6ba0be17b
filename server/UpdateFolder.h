#pragma once
// The updates folder the service offers files from (--updates-dir): its
// manifest and file list, read afresh for each request so that the operator
// may change the folder while the service runs, and the packed content of
// one listed file. Nothing outside the folder is ever read: a name must be
// in the list, must pass IsServableName, and must resolve (links followed)
// to a regular file inside the folder.
#include <filesystem>
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

#include "UpdateManifest.h"

namespace kv::server {

class UpdateFolder {
 public:
  explicit UpdateFolder(std::filesystem::path root);

  // The manifest with its file list filled in (the folder's files when it
  // lists none). None with `error` set when the folder or the manifest
  // cannot be read.
  std::optional<UpdateManifest> Read(std::string& error) const;

  // The packed block of a listed file; none for any other name, a file
  // that cannot be read, or one above what a client accepts.
  std::optional<std::string> PackedFile(std::string_view name);

 private:
  std::optional<std::filesystem::path> Resolve(std::string_view name) const;
  std::vector<std::string> FolderFiles() const;

  std::filesystem::path root_;
  // A file is read and compressed whole: two at a time bounds the memory
  // many downloads at once would take.
  std::counting_semaphore<2> packing_{2};
};

}  // namespace kv::server
