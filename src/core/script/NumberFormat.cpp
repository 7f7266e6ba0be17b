/*
 * FormatNumber answers NaN, infinities and zero itself. Every other value goes through ToDecimal,
 * which rounds it to 15 significant digits and splits off the decimal exponent. LayOutPlain then
 * writes those digits without an exponent, and FromAscii widens the result to Text. ParseNumber
 * runs the other way: it trims the text, keeps only digits, signs, points and exponent letters,
 * and hands the ASCII copy to std::from_chars.
 */
#include "core/script/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "core/script/TrimText.h"

namespace kv {
namespace {

constexpr int kSignificantDigits = 15;

// A finite, non-zero value rounded to kSignificantDigits: the digits without
// trailing zeros and the decimal exponent of the first digit.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

Decimal ToDecimal(double value) {
  // Scientific form with a fixed precision does the correct rounding to 15
  // significant digits for us; the layout below removes the exponent again.
  char buffer[64];
  // Precision 14 after the point gives 15 significant digits. The 64-byte buffer holds a sign, the
  // digits, the point and a signed exponent.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  Decimal decimal;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    decimal.negative = true;
    ++pos;
  }
  const std::size_t e = text.find('e', pos);
  for (std::size_t i = pos; i < e; ++i) {
    if (text[i] != '.') decimal.digits += text[i];
  }
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  const char* exponent_begin = text.data() + e + 1;
  // The "+" is skipped because from_chars reads no leading plus; a "-" stays and gives a negative
  // exponent.
  if (*exponent_begin == '+') ++exponent_begin;
  std::from_chars(exponent_begin, text.data() + text.size(), decimal.exponent);
  return decimal;
}

std::string LayOutPlain(const Decimal& decimal) {
  const int digit_count = static_cast<int>(decimal.digits.size());
  std::string out = decimal.negative ? "-" : "";
  // Exponent -2 with digits 1 gives "0." plus one zero plus "1", that is 0.01. Exponent 2 with
  // digits 1 takes the next branch and gives 100.
  if (decimal.exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-decimal.exponent - 1), '0');
    out += decimal.digits;
  } else if (decimal.exponent + 1 >= digit_count) {
    out += decimal.digits;
    out.append(static_cast<std::size_t>(decimal.exponent + 1 - digit_count), '0');
  } else {
    out.append(decimal.digits, 0, static_cast<std::size_t>(decimal.exponent + 1));
    out += '.';
    out.append(decimal.digits, static_cast<std::size_t>(decimal.exponent + 1));
  }
  return out;
}

Text FromAscii(std::string_view ascii) { return Text(ascii.begin(), ascii.end()); }

}  // namespace

Text FormatNumber(double value) {
  if (std::isnan(value)) return u"NAN";
  if (std::isinf(value)) return value > 0 ? u"INF" : u"-INF";
  if (value == 0) return u"0";
  return FromAscii(LayOutPlain(ToDecimal(value)));
}

std::optional<double> ParseNumber(TextView text) {
  text = TrimBlanksAndControls(text);
  std::string ascii;
  ascii.reserve(text.size());
  // Each character is checked before it is narrowed to char, so any character outside ASCII is
  // refused rather than cut to a byte.
  for (const char16_t c : text) {
    const bool allowed =
        (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E' || c == u'+';
    if (!allowed) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  // from_chars takes no leading "+", but would take one in the exponent.
  if (ascii.empty() || ascii.front() == '+') return std::nullopt;
  double value = 0;
  const char* end = ascii.data() + ascii.size();
  const auto result = std::from_chars(ascii.data(), end, value, std::chars_format::general);
  // A text such as 1-2 stops before its end and is refused; an out-of-range value reports an error
  // from from_chars.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace kv
