#include "hooks/SystemKeyFilterSwitch.h"

namespace kv {
namespace {

void Say(const TextLookup& lookup, const FilterBox& box, const TranslatableText& text) {
  const TranslatableText& caption = filter_texts::kCaption;
  box(TranslatedOr(lookup, caption.key, caption.chinese),
      TranslatedOr(lookup, text.key, text.chinese));
}

}  // namespace

void InstallSystemKeyFilter(SystemKeyHook& hook, const TextLookup& lookup, const FilterBox& box) {
  if (hook.Installed()) {
    Say(lookup, box, filter_texts::kAlreadySet);
    return;
  }
  if (!hook.Install()) Say(lookup, box, filter_texts::kRefused);
}

void RemoveSystemKeyFilter(SystemKeyHook& hook, const TextLookup& lookup, const FilterBox& box) {
  if (!hook.Installed()) {
    Say(lookup, box, filter_texts::kMissing);
    return;
  }
  if (!hook.Remove()) Say(lookup, box, filter_texts::kNotRemoved);
}

}  // namespace kv
