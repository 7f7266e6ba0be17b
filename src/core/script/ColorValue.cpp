#include "script/ColorValue.h"

#include "script/NumberFormat.h"

namespace kv {

Text FormatColorValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return FormatNumber(red) + u":" + FormatNumber(green) + u":" + FormatNumber(blue);
}

}  // namespace kv
