#pragma once
// The translatable texts of the windows' own controls: captions, hints, menu
// items and list items, each with its language key and the Chinese text the
// resources carry. A window is translated by finding each control's current
// (Chinese) text in its table, so labels need no control ID of their own.
#include <optional>
#include <span>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

// Texts the main window shows at run time rather than in a control's caption.
namespace window_texts {
inline constexpr TranslatableText kProcessName = {"ProccName_lang", u"进程名:"};
inline constexpr TranslatableText kProcessHidden = {"TmainForm1.ProcessHidden.Caption",
                                                    u"因被屏蔽不能获取路径，其句柄为:"};
inline constexpr TranslatableText kColorEqual = {"TmainForm1.IfColor.Items[0]", u"等于以下颜色"};
inline constexpr TranslatableText kColorNotEqual = {"TmainForm1.IfColor.Items[1]",
                                                    u"不等于以下颜色"};
inline constexpr TranslatableText kUpdating = {"TDispUpdateInfo.Updating.Caption", u"正在升级..."};
}  // namespace window_texts

// Captions of the main window, its action pages, page tabs and pop-up menus.
std::span<const TranslatableText> MainFormTexts();
// Hints (tool tips) of the main window and its pages.
std::span<const TranslatableText> MainFormHints();
// The script editor, update, progress, capture and help windows.
std::span<const TranslatableText> ScriptEditFormTexts();
std::span<const TranslatableText> UpdateInfoTexts();
std::span<const TranslatableText> ProgressFormTexts();
std::span<const TranslatableText> CaptureFormTexts();
std::span<const TranslatableText> HelpFormTexts();

// The entry of `table` with language key `key`, or nullptr.
const TranslatableText* FindByKey(std::span<const TranslatableText> table, std::string_view key);

// The entry of `table` whose Chinese text is `chinese`, or nullptr.
const TranslatableText* FindByChinese(std::span<const TranslatableText> table, TextView chinese);

// The translation of a control text that shows `current`: nullopt when the
// table has no such text (the control keeps it), else the translation or the
// Chinese text itself. A menu item's shortcut after a tab is kept as it is.
std::optional<Text> TranslateControlText(std::span<const TranslatableText> table,
                                         const TextLookup& lookup, TextView current);

}  // namespace kv
