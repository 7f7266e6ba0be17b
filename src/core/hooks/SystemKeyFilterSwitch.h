#pragma once
// Installing and removing the run's system-key filter, and the boxes that
// say when either cannot be done. These boxes have a caption of their own,
// "提示 " with a trailing blank like their texts, not the program's common
// caption.
#include <functional>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

// The filter's low-level keyboard hook as the switch sees it.
class SystemKeyHook {
 public:
  virtual ~SystemKeyHook() = default;
  virtual bool Installed() const = 0;
  // False when the system refused the hook.
  virtual bool Install() = 0;
  // False when the system did not remove it; the hook counts as gone
  // either way.
  virtual bool Remove() = 0;
};

// An information box with an OK button.
using FilterBox = std::function<void(TextView caption, TextView text)>;

namespace filter_texts {
inline constexpr TranslatableText kCaption = {"FilterCaption_lang", u"提示 "};
inline constexpr TranslatableText kAlreadySet = {"FilterIsSet_lang", u"键盘钩子已设置！ "};
inline constexpr TranslatableText kRefused = {"FilterSetErr_lang", u"键盘钩子设置失败！ "};
inline constexpr TranslatableText kMissing = {"FilterNotFound_lang", u"没有发现键盘钩子！ "};
inline constexpr TranslatableText kNotRemoved = {"FilterUnhookErr_lang", u"键盘钩子卸载失败！ "};
}  // namespace filter_texts

// Installs the hook; a second install and a refused one are said in a box.
void InstallSystemKeyFilter(SystemKeyHook& hook, const TextLookup& lookup, const FilterBox& box);
// Removes the hook; removing none and a failed removal are said in a box.
void RemoveSystemKeyFilter(SystemKeyHook& hook, const TextLookup& lookup, const FilterBox& box);

}  // namespace kv
