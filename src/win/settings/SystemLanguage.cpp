#include "settings/SystemLanguage.h"

#include <windows.h>

namespace kv::win {

// The language the user reads Windows in: our interface should match it. The
// format settings (GetUserDefaultLangID) may name another region.
int SystemLanguageId() { return GetUserDefaultUILanguage(); }

}  // namespace kv::win
