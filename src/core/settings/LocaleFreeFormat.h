#pragma once
// Integers, fixed-point numbers, dates and times written and read the same on
// every machine, whatever the user's regional settings: "." as the decimal
// separator, no grouping, "yyyy-mm-dd" and "hh:mm:ss". Settings values and
// captions built from numbers go through here (decimal numbers of script
// lines through FormatNumber/ParseNumber).
#include <cstdint>
#include <optional>

#include "core/base/Text.h"

namespace kv {

Text FormatInteger(std::int64_t value);

// An optional "-" and decimal digits, blanks and controls at both ends
// ignored; nullopt for anything else (a "+", grouping, out of range, empty).
std::optional<std::int64_t> ParseInteger(TextView text);

// `value` rounded to `decimals` places (0 to 20), always with that many
// ("2012.934").
// Non-finite values give "NAN", "INF" or "-INF".
Text FormatFixed(double value, int decimals);

// "2012-03-04" and "07:05:09"; fields are written with at least two digits
// (four for the year) and are not checked for being a real date.
Text FormatDate(int year, int month, int day);
Text FormatTime(int hour, int minute, int second);

}  // namespace kv
