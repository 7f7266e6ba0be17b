#include "win/base/WideText.h"

namespace kv::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 units");

std::wstring ToWide(TextView text) { return std::wstring(text.begin(), text.end()); }

Text FromWide(std::wstring_view wide) { return Text(wide.begin(), wide.end()); }

}  // namespace kv::win
