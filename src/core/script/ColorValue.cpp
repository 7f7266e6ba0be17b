/*
 * Writes each channel with FormatNumber and joins the three with colons: 255, 0, 0 gives
 * "255:0:0".
 */
#include "core/script/ColorValue.h"

#include "core/script/NumberFormat.h"

namespace kv {

Text FormatColorValue(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return FormatNumber(red) + u":" + FormatNumber(green) + u":" + FormatNumber(blue);
}

}  // namespace kv
