#pragma once
// The files and folders the settings and the script folders live in. Paths
// are Windows paths as the user and the dialogs give them; the core hands this
// interface absolute paths only (resolved against the program folder), so an
// implementation never depends on the current directory. Each member is one
// system call or a short fixed sequence of them.
#include <cstddef>
#include <string>

#include "core/base/Text.h"

namespace kv {

enum class FileReadStatus {
  Read,      // `bytes` holds the whole file
  Missing,   // no file at the path
  TooLarge,  // the file is longer than the limit; nothing was read
  Failed,    // the file exists but could not be read (sharing, rights, a folder)
};

struct FileContents {
  FileReadStatus status = FileReadStatus::Missing;
  std::string bytes;
};

class FileStore {
 public:
  virtual ~FileStore() = default;

  // SetCurrentDirectory. Other code (dialogs, sound playback) still resolves
  // relative names against the current directory, so the core restores it.
  virtual void SetCurrentFolder(TextView folder) = 0;

  // GetFileAttributes: a file (not a folder) / a folder at the path.
  virtual bool FileExists(TextView path) = 0;
  virtual bool FolderExists(TextView path) = 0;
  // CreateDirectory of one folder whose parent exists; false when refused.
  virtual bool CreateFolder(TextView path) = 0;

  // The whole file, at most `maxBytes` long.
  virtual FileContents ReadFile(TextView path, std::size_t maxBytes) = 0;

  // Writes `bytes` to a new file beside `path`, flushes it to the disk and
  // only then moves it over `path` (MoveFileEx with MOVEFILE_REPLACE_EXISTING
  // and MOVEFILE_WRITE_THROUGH). A crash or a full disk leaves either the old
  // file or the new one, never a part of the new one; on failure the temporary
  // file is removed and false is returned.
  virtual bool ReplaceFileAtomically(TextView path, std::string_view bytes) = 0;

  // CopyFile(from, to, overwrite); false when the system refuses.
  virtual bool CopyFile(TextView from, TextView to) = 0;
};

}  // namespace kv
