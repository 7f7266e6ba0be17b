#pragma once
// The search tolerance: how far each colour channel of a picture pixel may
// lie from the screen pixel it is compared with. 0, 0, 0 asks for equality.
#include <cstdint>

namespace kv {

struct ColorRange {
  std::int32_t R = 0;
  std::int32_t G = 0;
  std::int32_t B = 0;
};

}  // namespace kv
