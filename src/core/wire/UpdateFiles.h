#pragma once
// The file side of an update download: the service's file list, where each
// file lands below the program's folder, and the lines of "up.cfg" that the
// updater reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Text.h"

namespace kv {

// The names of a file list, split at "|"; a last piece that is blank is
// dropped.
std::vector<std::string> SplitFileList(std::string_view list);

// Whether a relative path names a file below its folder, on either side of
// the update download: every piece between separators ("\\" or "/") names a
// file or folder; nothing empty, absolute, with a drive or a stream (":"),
// climbing out with "..", nor a device (CON, NUL, COM1, ...).
bool StaysBelowFolder(std::string_view relative);

// Where a downloaded file goes: the program's folder followed by the name
// with the first occurrence of the service's folder prefix removed. The name
// is the service's choice, so it must stay inside the program's folder:
// nullopt for a name that does not (StaysBelowFolder).
std::optional<std::string> LocalUpdatePath(std::string_view program_folder, std::string_view name,
                                           std::string_view folder_prefix);

// `name` below the program's folder, with one separator between them.
std::string InProgramFolder(std::string_view program_folder, std::string_view name);

// The lines of "up.cfg": the number, the text, the count of names offered,
// then each file actually downloaded, in the order downloaded.
std::vector<std::string> UpdateConfigLines(int number, std::string_view text, std::size_t offered,
                                           const std::vector<std::string>& downloaded);

// Whether an address may be handed to the system's "open": only web
// addresses (http:// or https://), never a program or a file.
bool IsWebAddress(std::string_view address);

}  // namespace kv
