#pragma once
// A minimal PNG writer (8-bit RGB, zlib-compressed) for test screenshots.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace kv::test {

// `rgb` holds height rows of width * 3 bytes, top row first.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgb);

}  // namespace kv::test
