/*
 * Fills an ActionKeywords from one table whose rows each pair a language key, a pointer to the
 * member it fills and the Chinese default. LoadActionKeywords walks the rows and writes each
 * member through its pointer, so a new keyword needs a struct member plus one row here.
 */
#include "core/script/ActionKeywords.h"

#include <array>

namespace kv {
namespace {

using K = ActionKeywords;

// Twenty rows for the twenty members of ActionKeywords, each member named by exactly one row, so
// no member keeps its empty default after loading.
const std::array<ActionKeywordEntry, 20> kTable = {{
    {"Keyheadstring_lang", &K::key_word, u"按键"},
    {"KeyPressDownUp_lang", &K::press_down_up, u"正常"},
    {"KeyPressDown_lang", &K::press_down, u"按下"},
    {"KeyPressUp_lang", &K::press_up, u"抬起"},
    {"Mouseheadstring_lang", &K::mouse_word, u"点击"},
    {"TextString_lang", &K::text_word, u"文本"},
    {"HaiHuText_lang", &K::text_label, u"内容"},
    {"SoundString_lang", &K::sound_word, u"声音"},
    {"ImageString_lang", &K::find_image_word, u"找图"},
    {"GetColor_lang", &K::pick_color_word, u"取色"},
    {"Equal_lang", &K::equal_word, u"等于"},
    {"NotEqual_lang", &K::not_equal_word, u"不等于"},
    {"ChangPressKey_lang", &K::remap_key_word, u"改键"},
    {"ChangMousePressKey_lang", &K::remap_mouse_word, u"改鼠"},
    {"AddJumTag_lang", &K::jump_word, u"跳转"},
    {"SetJumTag_lang", &K::sub_proc_word, u"子过程开始"},
    {"FootText_lang", &K::default_note, u"【脚本说明】"},
    {"ChilProc_lang", &K::jump_target_placeholder, u"这里指向子过程名"},
    {"ChangChilProc_lang", &K::sub_proc_name_placeholder, u"这里修改为过程名"},
    {"NoString_lang", &K::no_key_word, u"无"},
}};

}  // namespace

std::span<const ActionKeywordEntry> ActionKeywordTable() { return kTable; }

ActionKeywords LoadActionKeywords(const TextLookup& lookup) {
  ActionKeywords keywords;
  for (const auto& entry : kTable) {
    // The member pointer selects the field this row writes, so one loop serves every keyword
    // without per-keyword code.
    keywords.*entry.member = TranslatedOr(lookup, entry.key, entry.chinese);
  }
  return keywords;
}

}  // namespace kv
