#include "win/base/FixedFormats.h"

#include <clocale>
#include <locale>

namespace kv::win {

void FixNumberFormats() {
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
}

}  // namespace kv::win
