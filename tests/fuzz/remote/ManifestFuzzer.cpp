// The updates folder's manifest: any text parses or is refused with a
// message, and every file it lets through can be served.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "UpdateManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto manifest = kv::server::ParseUpdateManifest(
      std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!manifest && error.empty()) std::abort();
  if (manifest) {
    for (const std::string& name : manifest->files) {
      if (!kv::server::IsServableName(name)) std::abort();
    }
  }
  return 0;
}
