#pragma once
#include <cstdint>

namespace kv {

// How a key line presses its key: Normal goes down and up, Down only down,
// Up only up. The values are the press word's position in the key page's list.
enum class PressType : std::int32_t { Normal = 0, Down = 1, Up = 2 };

}  // namespace kv
