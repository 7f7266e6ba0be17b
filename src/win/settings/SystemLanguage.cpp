#include "win/settings/SystemLanguage.h"

#include <windows.h>

namespace kv::win {

// The user's default language ID, the one the first start takes for the
// interface.
int SystemLanguageId() { return GetUserDefaultLangID(); }

}  // namespace kv::win
