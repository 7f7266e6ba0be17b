#pragma once
// What the service offers for download, read from the updates folder's
// manifest "update-manifest.txt" (UTF-8, one "Key=Value" a line; blank lines
// and lines starting with "#" are skipped):
//   Number=1                 the number for "up.cfg" (default 0)
//   Text=Korvane 2012.935    the text for "up.cfg" (default empty)
//   Prefix=files\            the folder prefix the clients remove from each
//                            name to find its place below their program
//                            folder (default empty)
//   File=files\Korvane.exe   one line per file, in the order offered: a path
//                            relative to the updates folder, "\" or "/"
//                            between folders
// Without File lines (or without a manifest) every file in the folder and
// its subfolders is offered, in path order, the manifest itself excepted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::server {

inline constexpr char kManifestName[] = "update-manifest.txt";

struct UpdateManifest {
  std::int32_t configNumber = 0;
  std::string configText;
  std::string prefix;
  std::vector<std::string> files;  // empty: the folder's files
};

// None with `error` naming the line for an unknown key, a line without "=",
// a number that is none, or a file name that could leave the folder or
// break the list ("|").
std::optional<UpdateManifest> ParseUpdateManifest(std::string_view text, std::string& error);

// Whether a name may be offered and served: below the folder (no "..", no
// absolute path, drive, stream or device), no "|" and no control characters.
bool IsServableName(std::string_view name);

}  // namespace kv::server
