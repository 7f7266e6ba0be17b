#include "core/input/MethodOfLine.h"

#include <algorithm>
#include <cstddef>

namespace kv {

SendMethod MethodOfLine(std::span<const Text> fields, std::span<const Text> sendTypeCaptions) {
  constexpr std::size_t kSendTypeTextField = 5;
  SendMethod method = SendMethod::Foreground;
  if (fields.size() <= kSendTypeTextField) return method;
  const Text& recorded = fields[kSendTypeTextField];
  const std::size_t count = std::min(sendTypeCaptions.size(), kSendMethodCount);
  for (std::size_t i = 0; i < count; ++i) {
    // Later captions win: a translation that repeats a caption maps to the
    // last method that carries it.
    if (sendTypeCaptions[i] == recorded) method = static_cast<SendMethod>(i);
  }
  return method;
}

}  // namespace kv
