/*
 * Keeps files in a map and folders in a set, both keyed by the folded path. Folding strips
 * trailing separators, turns every separator into a backslash and folds letter case, so different
 * spellings of one path meet. AddFile and AddFolder seed the store directly. The FileStore
 * overrides check the folded keys, apply the public failure switches, and record copies,
 * replacements and current folders for the test to inspect.
 */
#include "FakeFileStore.h"

#include <gtest/gtest.h>

#include "core/settings/PathText.h"

namespace kv {

Text FakeFileStore::Folded(TextView path) {
  Text folded = WithoutTrailingSeparators(path);
  for (char16_t& c : folded) c = IsPathSeparator(c) ? u'\\' : FoldLetterCase(c);
  return folded;
}

void FakeFileStore::AddFolder(TextView path) {
  // Walks up from the folded path, inserting each ancestor, and stops when FolderOf returns its
  // own input or an empty text.
  for (Text folder = Folded(path); !folder.empty();) {
    folders_.insert(folder);
    Text parent = FolderOf(folder);
    if (parent == folder) break;
    folder = std::move(parent);
  }
}

void FakeFileStore::AddFile(TextView path, std::string bytes) {
  // Creating the parent folders first means later writes and copies into this file's folder find
  // an existing parent.
  AddFolder(FolderOf(path));
  files_[Folded(path)] = std::move(bytes);
}

bool FakeFileStore::HasFile(TextView path) const { return files_.count(Folded(path)) != 0; }

std::string FakeFileStore::Bytes(TextView path) const {
  const auto found = files_.find(Folded(path));
  // EXPECT_NE records a failure but lets the test go on, so the caller gets empty bytes instead of
  // reading past the end of the map.
  EXPECT_NE(found, files_.end()) << "no file " << ToUtf8(path);
  return found == files_.end() ? std::string() : found->second;
}

bool FakeFileStore::ParentExists(TextView path) const {
  return folders_.count(Folded(FolderOf(path))) != 0;
}

void FakeFileStore::SetCurrentFolder(TextView folder) { currentFolders.emplace_back(folder); }

bool FakeFileStore::FileExists(TextView path) { return HasFile(path); }

bool FakeFileStore::FolderExists(TextView path) { return folders_.count(Folded(path)) != 0; }

bool FakeFileStore::CreateFolder(TextView path) {
  // Fails for a refused path or a missing parent; creating a folder that already exists succeeds
  // again and changes nothing.
  if (refusedFolders.count(Folded(path)) != 0 || !ParentExists(path)) return false;
  folders_.insert(Folded(path));
  return true;
}

FileContents FakeFileStore::ReadFile(TextView path, std::size_t maxBytes) {
  FileContents contents;
  const auto found = files_.find(Folded(path));
  // A missing file returns a default-constructed FileContents. An unreadable file reports Failed
  // even when it is also larger than maxBytes, because that check comes first.
  if (found == files_.end()) return contents;
  if (unreadableFiles.count(Folded(path)) != 0) {
    contents.status = FileReadStatus::Failed;
  } else if (found->second.size() > maxBytes) {
    contents.status = FileReadStatus::TooLarge;
  } else {
    contents.status = FileReadStatus::Read;
    contents.bytes = found->second;
  }
  return contents;
}

bool FakeFileStore::ReplaceFileAtomically(TextView path, std::string_view bytes) {
  // The content is either fully replaced or left unchanged, and replacements counts only
  // successful writes.
  if (diskFull || !ParentExists(path)) return false;
  files_[Folded(path)] = std::string(bytes);
  ++replacements;
  return true;
}

bool FakeFileStore::CopyFile(TextView from, TextView to) {
  const auto source = files_.find(Folded(from));
  // Fails when the disk is full, the source is missing, the target folder is missing, the folded
  // source and target are equal, or the source is marked failing. An existing target is
  // overwritten.
  if (diskFull || source == files_.end() || !ParentExists(to) || Folded(from) == Folded(to) ||
      failingCopies.count(Folded(from)) != 0) {
    return false;
  }
  files_[Folded(to)] = source->second;
  // Records the paths as passed, not folded, and only for copies that succeeded.
  copies.emplace_back(from, to);
  return true;
}

}  // namespace kv
