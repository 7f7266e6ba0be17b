/*
 * Maps FileStore and AnsiCodePage onto Win32 file calls on wide paths. Reads and writes go in
 * chunks of at most 1 MiB (1u << 20), because ReadFile and WriteFile take a DWORD count. A
 * transfer of zero bytes counts as failure, so the loops cannot spin. ReplaceFileAtomically writes
 * a sibling "<path>.kvtmp", flushes it and renames it over the target, so the target is replaced
 * only once the full contents are on disk.
 */
#include "win/settings/Win32FileStore.h"

#include <windows.h>
// The interface names its copy operation as the system does; the member is
// ours, the system call is CopyFileW below.
#undef CopyFile

#include "korvane/Win32Handles.h"
#include "win/base/WideText.h"

namespace kv::win {
namespace {

DWORD AttributesOf(TextView path) { return GetFileAttributesW(ToWide(path).c_str()); }

// Writes all bytes to a new file and flushes them to the disk.
bool WriteNewFile(const std::wstring& path, std::string_view bytes) {
  // CREATE_ALWAYS truncates a temporary file left from before; share mode 0 keeps others out while
  // it is written.
  KernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    // The chunk is the rest or 1 MiB, whichever is smaller: 2.5 MiB goes out as 1, 1 and 0.5 MiB.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  // Flushed before the caller renames it, so the rename never exposes unwritten data.
  return FlushFileBuffers(file.get()) != FALSE;
}

}  // namespace

void Win32FileStore::SetCurrentFolder(TextView folder) {
  SetCurrentDirectoryW(ToWide(folder).c_str());
}

bool Win32FileStore::FileExists(TextView path) {
  const DWORD attributes = AttributesOf(path);
  // INVALID_FILE_ATTRIBUTES covers a missing or unreachable path; a folder is not a file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileStore::FolderExists(TextView path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A file of that name is no folder: CreateDirectory says "already exists"
// for it too.
bool Win32FileStore::CreateFolder(TextView path) {
  if (CreateDirectoryW(ToWide(path).c_str(), nullptr) != FALSE) return true;
  const DWORD attributes = AttributesOf(path);
  // Success also when the folder was already there; a file of that name gives false.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileContents Win32FileStore::ReadFile(TextView path, std::size_t maxBytes) {
  // Sharing read and write lets a file another program holds open still be read.
  KernelHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    // Only a missing file or path is Missing; any other open error, such as access denied, is
    // Failed.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? FileReadStatus::Missing : FileReadStatus::Failed, {}};
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return {FileReadStatus::Failed, {}};
  // Checked before allocating; a file of exactly maxBytes is still read.
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes)
    return {FileReadStatus::TooLarge, {}};
  FileContents contents{FileReadStatus::Read,
                        std::string(static_cast<size_t>(size.QuadPart), '\0')};
  size_t done = 0;
  while (done < contents.bytes.size()) {
    DWORD read = 0;
    const DWORD chunk =
        static_cast<DWORD>(std::min<size_t>(contents.bytes.size() - done, 1u << 20));
    if (!::ReadFile(file.get(), contents.bytes.data() + done, chunk, &read, nullptr) || read == 0)
      return {FileReadStatus::Failed, {}};
    done += read;
  }
  return contents;
}

bool Win32FileStore::ReplaceFileAtomically(TextView path, std::string_view bytes) {
  const std::wstring target = ToWide(path);
  // For "a.ini" the temporary file is "a.ini.kvtmp", in the same folder as the target.
  const std::wstring temporary = target + L".kvtmp";
  if (!WriteNewFile(temporary, bytes) ||
      !MoveFileExW(temporary.c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // On either failure the temporary file is removed; the target is left as it was.
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

bool Win32FileStore::CopyFile(TextView from, TextView to) {
  // FALSE lets the copy overwrite an existing destination.
  return CopyFileW(ToWide(from).c_str(), ToWide(to).c_str(), FALSE) != FALSE;
}

Text Win32AnsiCodePage::DecodeAnsi(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length =
      MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  // A failed size query (length 0) yields empty text instead of a negative size.
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                        length);
  return FromWide(wide);
}

}  // namespace kv::win
