#pragma once
// A rectangle of the screen as 24-bit bottom-up pixel rows.
#include <cstdint>
#include <optional>
#include <vector>

namespace kv::dd32 {

// Rows as a .bmp file stores them (BmpFile.h); none when the size is not
// positive or too large, or when the system refuses the copy.
std::optional<std::vector<std::uint8_t>> CaptureScreenRows(int x, int y, int width, int height);

}  // namespace kv::dd32
