/*
 * Installs or removes the system key filter and shows a message box on every path that changes
 * nothing: already installed, not installed, or a refused hook call. A successful change shows
 * nothing.
 */
#include "core/hooks/SystemKeyFilterSwitch.h"

namespace kv {
namespace {

// Every message shares the same translated caption, and only the body text differs.
void Say(const TextLookup& lookup, const FilterBox& box, const TranslatableText& text) {
  box(Translated(lookup, filter_texts::kCaption), Translated(lookup, text));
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
