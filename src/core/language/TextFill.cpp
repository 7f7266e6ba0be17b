#include "core/language/TextFill.h"

#include <string>

namespace kv {

Text FillIn(TextView pattern, std::u16string_view name, TextView value) {
  const Text placeholder = u"{" + Text(name) + u"}";
  Text text(pattern);
  for (std::size_t at = text.find(placeholder); at != Text::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

Text DecimalText(long long value) {
  const std::string digits = std::to_string(value);
  return Text(digits.begin(), digits.end());
}

}  // namespace kv
