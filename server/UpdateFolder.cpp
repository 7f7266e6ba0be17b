/*
 * Lists the files the service offers and serves one of them packed. Read parses the manifest when
 * the folder holds one and otherwise takes its list from FolderFiles. Resolve rereads that list on
 * every call, so a name is served only while it is listed, and then maps it to a canonical path
 * that must lie inside the canonical folder. PackedFile reads that file whole and packs it while
 * holding one of the two slots of packing_.
 */
#include "UpdateFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/wire/PackedBlock.h"
#include "core/wire/WireLimits.h"

namespace kv::server {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxManifestBytes = 1 << 20;
constexpr std::size_t kMaxListedFiles = 10000;

// Reads exactly the size taken before opening, so a file that shrinks in between gives none rather
// than a short result.
std::optional<std::string> ReadWhole(const fs::path& path, std::uintmax_t maxBytes) {
  std::error_code failed;
  const std::uintmax_t size = fs::file_size(path, failed);
  if (failed || size > maxBytes) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(size));
  if (static_cast<std::uintmax_t>(file.gcount()) != size) return std::nullopt;
  return bytes;
}

// A list name as a path below the folder: "\" separates folders as "/" does.
fs::path RelativePath(std::string_view name) {
  std::string relative(name);
  std::replace(relative.begin(), relative.end(), '\\', '/');
  return fs::path(relative);
}

// Lexical only, so both paths must already be canonical. With folder /u: /u/a/b gives "a/b" and
// counts; /u gives "." and /x gives "../x", and both are refused.
bool IsInside(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

// Releases a semaphore slot when the scope ends.
class SlotHold {
 public:
  // Blocks until one of the two slots is free; the destructor gives it back on every return path.
  explicit SlotHold(std::counting_semaphore<2>& slots) : slots_(slots) { slots_.acquire(); }
  ~SlotHold() { slots_.release(); }
  SlotHold(const SlotHold&) = delete;
  SlotHold& operator=(const SlotHold&) = delete;

 private:
  std::counting_semaphore<2>& slots_;
};

}  // namespace

UpdateFolder::UpdateFolder(fs::path root) : root_(std::move(root)) {}

std::optional<UpdateManifest> UpdateFolder::Read(std::string& error) const {
  std::error_code failed;
  if (!fs::is_directory(root_, failed)) {
    error = "no updates folder " + root_.string();
    return std::nullopt;
  }
  UpdateManifest manifest;
  const fs::path manifestPath = root_ / kManifestName;
  // An error while checking reads as absent, so the folder's own files are offered then.
  if (fs::exists(manifestPath, failed)) {
    const auto text = ReadWhole(manifestPath, kMaxManifestBytes);
    if (!text) {
      error = "cannot read " + manifestPath.string();
      return std::nullopt;
    }
    auto parsed = ParseUpdateManifest(*text, error);
    if (!parsed) return std::nullopt;
    manifest = std::move(*parsed);
  }
  // A manifest that only sets Number, Text or Prefix still gets the folder's files.
  if (manifest.files.empty()) manifest.files = FolderFiles();
  return manifest;
}

// Every regular file below the folder that can be offered, as list names
// ("\" between folders, as the clients' system writes paths), in path order.
std::vector<std::string> UpdateFolder::FolderFiles() const {
  std::vector<std::string> names;
  std::error_code failed;
  fs::recursive_directory_iterator walk(root_, fs::directory_options::skip_permission_denied,
                                        failed);
  // The walk stops at its first error and keeps the names found so far.
  for (; !failed && walk != fs::recursive_directory_iterator(); walk.increment(failed)) {
    std::error_code unreadable;
    if (!walk->is_regular_file(unreadable)) continue;
    std::string name = walk->path().lexically_relative(root_).generic_string();
    // RelativePath turns "\" into "/", so a file whose own name holds "\" would resolve to some
    // other path; such files are not listed.
    if (name == kManifestName || name.find('\\') != std::string::npos) continue;
    std::replace(name.begin(), name.end(), '/', '\\');
    if (IsServableName(name)) names.push_back(std::move(name));
    // The cap is applied in walk order before sorting, so which names survive a cut depends on the
    // directory order.
    if (names.size() >= kMaxListedFiles) break;
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<fs::path> UpdateFolder::Resolve(std::string_view name) const {
  if (!IsServableName(name)) return std::nullopt;
  std::string error;
  const auto manifest = Read(error);
  if (!manifest ||
      std::find(manifest->files.begin(), manifest->files.end(), name) == manifest->files.end()) {
    return std::nullopt;
  }
  std::error_code failed;
  // Links are followed on both sides, so a listed link that leads out of the folder fails the
  // IsInside check.
  const fs::path folder = fs::canonical(root_, failed);
  if (failed) return std::nullopt;
  const fs::path file = fs::canonical(folder / RelativePath(name), failed);
  if (failed || !IsInside(file, folder) || !fs::is_regular_file(file, failed)) return std::nullopt;
  return file;
}

std::optional<std::string> UpdateFolder::PackedFile(std::string_view name) {
  const auto file = Resolve(name);
  if (!file) return std::nullopt;
  // The slot is taken only after Resolve, so requests waiting for memory hold none while checking
  // names.
  SlotHold slot(packing_);
  auto bytes = ReadWhole(*file, static_cast<std::uintmax_t>(wire::kMaxUnpackedBytes));
  if (!bytes) return std::nullopt;
  PackBlock(*bytes);
  // The read is bounded by what a client unpacks, and the packed result by the largest block it
  // accepts.
  if (bytes->size() > static_cast<std::size_t>(wire::kMaxBlockBytes)) return std::nullopt;
  return bytes;
}

}  // namespace kv::server
