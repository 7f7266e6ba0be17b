#pragma once
// Reads back a .bmp file the way a picture viewer would, checking every field
// that a 24-bit uncompressed bottom-up file must have.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv::dd32::test {

struct Bmp24 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> file;

  // The colour of (x, y), counted from the top-left corner as on the screen.
  COLORREF Pixel(int x, int y) const;
};

// The picture, or a text that says which field is wrong.
struct BmpReadResult {
  std::optional<Bmp24> picture;
  std::string error;
};

BmpReadResult ReadBmp24(const std::wstring& path);

}  // namespace kv::dd32::test
