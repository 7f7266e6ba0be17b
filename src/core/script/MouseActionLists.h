#pragma once
// The two lists of mouse actions whose item texts mouse lines carry: the
// actions of mouse lines (MouseType) and the mouse events that remap-mouse
// lines react to (ChangMouseKey). Language keys: "MouseType.Items[i]" and
// "ChangMouseKey.Items[i]".
#include <array>
#include <optional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

// MouseType items, in list order.
enum class MouseTypeItem {
  LeftClick,
  RightClick,
  LeftDoubleClick,
  RightDoubleClick,
  Drag,
  Move,
  LeftDown,
  LeftUp,
  RightDown,
  RightUp,
};

// ChangMouseKey items, in list order.
enum class ChangMouseKeyItem { LeftClick, RightClick, WheelUp, WheelDown, WheelClick, Move };

using MouseTypeTexts = std::array<Text, 10>;
using ChangMouseKeyTexts = std::array<Text, 6>;

const std::array<TranslatableText, 10>& MouseTypeTable();
const std::array<TranslatableText, 6>& ChangMouseKeyTable();

MouseTypeTexts LoadMouseTypeTexts(const TextLookup& lookup);
ChangMouseKeyTexts LoadChangMouseKeyTexts(const TextLookup& lookup);

const Text& TextOf(const MouseTypeTexts& texts, MouseTypeItem item);
const Text& TextOf(const ChangMouseKeyTexts& texts, ChangMouseKeyItem item);

// The item whose text equals `text` exactly; nullopt for any other text.
std::optional<MouseTypeItem> FindMouseTypeItem(const MouseTypeTexts& texts, TextView text);
std::optional<ChangMouseKeyItem> FindChangMouseKeyItem(const ChangMouseKeyTexts& texts,
                                                       TextView text);

}  // namespace kv
