/*
 * Helps with an update download's files. SplitFileList turns the service's list into names.
 * LocalUpdatePath removes the folder prefix from a name, vets what remains with StaysBelowFolder
 * and joins it under the program folder through InProgramFolder. UpdateConfigLines builds the
 * lines of up.cfg from the counts and the downloaded names. IsWebAddress filters addresses before
 * they are opened.
 */
#include "core/wire/UpdateFiles.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kv {
namespace {

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, also with an extension ("nul.txt"),
// and with trailing dots or blanks, which the system strips.
bool IsDeviceName(std::string_view piece) {
  // The base is the part before the first dot, uppercased, so "nul.txt", "Nul" and "NUL. " all
  // reduce to "NUL".
  std::string base = Upper(piece.substr(0, piece.find('.')));
  while (!base.empty() && (base.back() == ' ' || base.back() == '.')) base.pop_back();
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kDevices.begin(), kDevices.end(), base) != kDevices.end()) return true;
  // Only a single digit 1 to 9 counts: "COM0" and "COM10" are not treated as devices here.
  return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) &&
         base[3] >= '1' && base[3] <= '9';
}

}  // namespace

bool StaysBelowFolder(std::string_view relative) {
  // Any colon refuses the path, whether it is a drive ("C:x") or a stream ("a:b").
  if (relative.empty() || relative.find(':') != std::string_view::npos) return false;
  if (relative.front() == '\\' || relative.front() == '/') return false;
  std::size_t start = 0;
  // The <= test also checks the piece after the last separator, so "a/" yields a final empty piece
  // and is refused; "a//b" is refused the same way.
  while (start <= relative.size()) {
    const std::size_t end = std::min(relative.find_first_of("\\/", start), relative.size());
    const std::string_view piece = relative.substr(start, end - start);
    std::string trimmed(piece);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '.')) trimmed.pop_back();
    // Trailing dots and blanks are trimmed for the test, so ".", ".." and pieces of only blanks
    // come out empty and are refused, while "a..b" stays.
    if (piece.empty() || trimmed.empty() || IsDeviceName(piece)) return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::string> SplitFileList(std::string_view list) {
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    // Example: "a|b|" gives "a", "b", "" and the blank last piece is dropped. An empty list gives
    // one empty piece and then no names. "a||" keeps "a" and one empty name, since only the last
    // piece is dropped.
    const std::size_t bar = list.find('|', start);
    names.emplace_back(list.substr(start, bar == std::string_view::npos ? list.npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (IsBlank(names.back())) names.pop_back();
  return names;
}

std::optional<std::string> LocalUpdatePath(std::string_view program_folder, std::string_view name,
                                           std::string_view folder_prefix) {
  std::string relative(name);
  if (!folder_prefix.empty()) {
    // The first occurrence is removed wherever it appears, not only at the start: prefix "upd\"
    // turns "upd\bin\x.dll" into "bin\x.dll".
    if (const auto at = relative.find(folder_prefix); at != std::string::npos) {
      relative.erase(at, folder_prefix.size());
    }
  }
  if (!StaysBelowFolder(relative)) return std::nullopt;
  return InProgramFolder(program_folder, relative);
}

std::string InProgramFolder(std::string_view program_folder, std::string_view name) {
  std::string path(program_folder);
  // A backslash is added only when the folder lacks a trailing separator; with an empty folder the
  // name is returned unchanged.
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  return path + std::string(name);
}

std::vector<std::string> UpdateConfigLines(int number, std::string_view text, std::size_t offered,
                                           const std::vector<std::string>& downloaded) {
  std::vector<std::string> lines = {std::to_string(number), std::string(text),
                                    std::to_string(offered)};
  lines.insert(lines.end(), downloaded.begin(), downloaded.end());
  return lines;
}

bool IsWebAddress(std::string_view address) {
  const std::string upper = Upper(address.substr(0, 8));
  const bool http = upper.starts_with("HTTP://") && address.size() > 7;
  const bool https = upper.starts_with("HTTPS://") && address.size() > 8;
  // Blanks, tabs, line breaks and double quotes anywhere refuse the address.
  return (http || https) && address.find_first_of(" \t\r\n\"") == std::string_view::npos;
}

}  // namespace kv
