/*
 * Drops IsBlankOrControl characters from both ends and returns a narrower view of the same text,
 * without copying.
 */
#include "core/script/TrimText.h"

namespace kv {

bool IsBlankOrControl(char16_t c) { return c <= u' ' || (c >= 0x7F && c <= 0x9F); }

TextView TrimBlanksAndControls(TextView text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace kv
