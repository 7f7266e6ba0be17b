/*
 * Keeps the two item tables as function-local statics and converts between enum values and texts
 * by position: an enumerator's value is its index both in its table and in the loaded array, so
 * enum order and table order must stay the same.
 */
#include "core/script/MouseActionLists.h"

#include <cstddef>

#include "core/script/TranslatableList.h"

namespace kv {

// Built on first call and kept; row 4 is the drag row, matching MouseTypeItem::Drag.
const std::array<TranslatableText, 10>& MouseTypeTable() {
  static const std::array<TranslatableText, 10> table = {{
      {"MouseType.Items[0]", u"鼠标左键单击"},
      {"MouseType.Items[1]", u"鼠标右键单击"},
      {"MouseType.Items[2]", u"鼠标左键双击"},
      {"MouseType.Items[3]", u"鼠标右键双击"},
      {"MouseType.Items[4]", u"鼠标拖拽模拟"},
      {"MouseType.Items[5]", u"鼠标移动"},
      {"MouseType.Items[6]", u"鼠标左键按下"},
      {"MouseType.Items[7]", u"鼠标左键抬起"},
      {"MouseType.Items[8]", u"鼠标右键按下"},
      {"MouseType.Items[9]", u"鼠标右键抬起"},
  }};
  return table;
}

// Items 0, 1 and 5 share their Chinese texts with MouseType items 0, 1 and 5 but have their own
// keys, so each list can be translated apart.
const std::array<TranslatableText, 6>& ChangMouseKeyTable() {
  static const std::array<TranslatableText, 6> table = {{
      {"ChangMouseKey.Items[0]", u"鼠标左键单击"},
      {"ChangMouseKey.Items[1]", u"鼠标右键单击"},
      {"ChangMouseKey.Items[2]", u"鼠标滚轮向上"},
      {"ChangMouseKey.Items[3]", u"鼠标滚轮向下"},
      {"ChangMouseKey.Items[4]", u"鼠标滚轮单击"},
      {"ChangMouseKey.Items[5]", u"鼠标移动"},
  }};
  return table;
}

// The loaded array keeps the table's order, which TextOf and FindMouseTypeItem rely on.
MouseTypeTexts LoadMouseTypeTexts(const TextLookup& lookup) {
  return LoadItemTexts(MouseTypeTable(), lookup);
}

ChangMouseKeyTexts LoadChangMouseKeyTexts(const TextLookup& lookup) {
  return LoadItemTexts(ChangMouseKeyTable(), lookup);
}

// The enumerator's value is the array index: Drag is 4 and reads texts[4].
const Text& TextOf(const MouseTypeTexts& texts, MouseTypeItem item) {
  return texts[static_cast<std::size_t>(item)];
}

const Text& TextOf(const ChangMouseKeyTexts& texts, ChangMouseKeyItem item) {
  return texts[static_cast<std::size_t>(item)];
}

// FindItem's index is cast back to the enumerator by the same position rule; a text from another
// language's list gives nullopt.
std::optional<MouseTypeItem> FindMouseTypeItem(const MouseTypeTexts& texts, TextView text) {
  const auto index = FindItem(texts, text);
  if (!index) return std::nullopt;
  return static_cast<MouseTypeItem>(*index);
}

// Same position rule over the six ChangMouseKey items.
std::optional<ChangMouseKeyItem> FindChangMouseKeyItem(const ChangMouseKeyTexts& texts,
                                                       TextView text) {
  const auto index = FindItem(texts, text);
  if (!index) return std::nullopt;
  return static_cast<ChangMouseKeyItem>(*index);
}

}  // namespace kv
