#pragma once
// The system's language, which the first start takes as the interface
// language (ChooseInterfaceLanguage).
namespace kv::win {

// The user's default language ID (2052 Chinese, 1033 English, ...).
int SystemLanguageId();

}  // namespace kv::win
