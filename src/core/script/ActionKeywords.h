#pragma once
// The words by which lines are built and recognised. They are translatable:
// a line carries the words of the language that was active when it was
// written, and is read with the words of the language active now.
#include <span>
#include <string_view>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

struct ActionKeywords {
  Text key_word;                   // 按键
  Text press_down_up;              // 正常: press and release
  Text press_down;                 // 按下
  Text press_up;                   // 抬起
  Text mouse_word;                 // 点击
  Text text_word;                  // 文本
  Text text_label;                 // 内容: field 1 of every text line
  Text sound_word;                 // 声音
  Text find_image_word;            // 找图
  Text pick_color_word;            // 取色
  Text equal_word;                 // 等于
  Text not_equal_word;             // 不等于
  Text remap_key_word;             // 改键
  Text remap_mouse_word;           // 改鼠
  Text jump_word;                  // 跳转 (always written after the JumpMarker)
  Text sub_proc_word;              // 子过程开始 (always after the SubProcMarker)
  Text default_note;               // 【脚本说明】
  Text jump_target_placeholder;    // 这里指向子过程名
  Text sub_proc_name_placeholder;  // 这里修改为过程名
  Text no_key_word;                // 无: KeyName when no key is chosen
};

// One row of the keyword table: language key, the member it fills, and the
// Chinese default.
struct ActionKeywordEntry {
  std::string_view key;
  Text ActionKeywords::*member;
  std::u16string_view chinese;
};

// The one table of all keywords, in the order of the struct. A language file
// writer can list the keys from it.
std::span<const ActionKeywordEntry> ActionKeywordTable();

// Every keyword translated through `lookup`; a key it does not know (or gives
// empty) keeps its Chinese default. An empty lookup gives the Chinese set.
ActionKeywords LoadActionKeywords(const TextLookup& lookup);

inline ActionKeywords ChineseActionKeywords() { return LoadActionKeywords(TextLookup()); }

}  // namespace kv
