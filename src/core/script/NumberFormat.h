#pragma once
// How numbers are written into lines and read back, the same on every machine
// whatever the user's regional settings.
#include <optional>

#include "core/base/Text.h"

namespace kv {

// The shortest plain decimal form with at most 15 significant digits: "."
// as the decimal separator, "-" for negatives, no thousands separator, no
// trailing zeros, no decimal point for whole values and never an exponent
// ("100", "-1", "0.01", "2.5", "0.0000001", "100000000000000000000").
// Negative zero is written "0". Non-finite values have no place in a line;
// they are written "NAN", "INF" or "-INF" so the fault stays visible, and
// ParseNumber refuses them.
Text FormatNumber(double value);

// Reads a decimal number without regard to the user's locale. Blanks and
// control characters at both ends are ignored. Accepted: an optional "-",
// digits with an optional "." and fraction, an optional exponent ("1e-3").
// Refused (nullopt): an empty text, a "+" sign, thousands separators, a ","
// as decimal separator, hexadecimal, infinities, NaN, values out of range and
// any other character, including full-width digits.
std::optional<double> ParseNumber(TextView text);

}  // namespace kv
