#pragma once
// The one-time explanations after a mouse, colour or find-image line is
// added. Each kind has its own key in section "DispDlgInfo" of the program
// settings; the explanation shows until the user answers Yes once.
#include "core/language/TextLookup.h"
#include "core/platform/MessageBoxes.h"
#include "core/platform/SettingsStore.h"

namespace kv {

enum class InfoPromptKind { MouseClick, Color, Imge };

inline constexpr char16_t kInfoPromptSection[] = u"DispDlgInfo";

// The key of `kind` in section DispDlgInfo: "MouseClick", "Color", "Imge".
TextView InfoPromptKey(InfoPromptKind kind);

// The explanation: its translated parts joined by single carriage returns.
Text InfoPromptText(InfoPromptKind kind, const TextLookup& lookup);

// Shows the explanation as a Yes/No question unless the key reads "1"
// (default "0"); Yes writes "1" so it never shows again, No leaves the key.
// A failed write only means the question comes back next time.
void ShowInfoPrompt(InfoPromptKind kind, const TextLookup& lookup, MessageBoxes& boxes,
                    SettingsStore& program_settings);

}  // namespace kv
