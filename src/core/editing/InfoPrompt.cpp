/*
 * Builds and shows the one-time explanations. PartsOf picks the text table for a kind, and
 * InfoPromptText translates its parts and joins them. ShowInfoPrompt reads the kind's settings
 * key, asks only when the key is not yet "1", and writes "1" after a Yes.
 */
#include "core/editing/InfoPrompt.h"

#include <span>

#include "core/editing/EditingTexts.h"

namespace kv {
namespace {

std::span<const TranslatableText> PartsOf(InfoPromptKind kind) {
  switch (kind) {
    case InfoPromptKind::MouseClick:
      return editing_texts::kMousePrompt;
    case InfoPromptKind::Color:
      return editing_texts::kColorPrompt;
    case InfoPromptKind::Imge:
      // Imge leaves the switch, so the find-image table is also the result for any value the
      // switch does not list.
      break;
  }
  return editing_texts::kFindImagePrompt;
}

}  // namespace

TextView InfoPromptKey(InfoPromptKind kind) {
  switch (kind) {
    case InfoPromptKind::MouseClick:
      return u"MouseClick";
    case InfoPromptKind::Color:
      return u"Color";
    case InfoPromptKind::Imge:
      break;
  }
  return u"Imge";
}

Text InfoPromptText(InfoPromptKind kind, const TextLookup& lookup) {
  Text text;
  bool first = true;
  for (const TranslatableText& part : PartsOf(kind)) {
    // The separator goes before every part but the first, so the four mouse parts give three
    // carriage returns and none at the end.
    if (!first) text += u'\r';
    first = false;
    text += Translated(lookup, part);
  }
  return text;
}

void ShowInfoPrompt(InfoPromptKind kind, const TextLookup& lookup, MessageBoxes& boxes,
                    SettingsStore& program_settings) {
  const TextView key = InfoPromptKey(kind);
  // Any value other than "1" shows the prompt, including the default "0" when the key is missing.
  if (program_settings.Read(kInfoPromptSection, key, u"0") == u"1") return;
  const Text caption = Translated(lookup, editing_texts::kCaption);
  const MessageBoxAnswer answer =
      boxes.AskYesNo(caption, InfoPromptText(kind, lookup), DefaultButton::First);
  if (answer == MessageBoxAnswer::Yes) program_settings.Write(kInfoPromptSection, key, u"1");
}

}  // namespace kv
