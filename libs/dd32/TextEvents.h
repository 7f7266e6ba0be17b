#pragma once
// A text as the keystrokes that type it.
#include <windows.h>

#include <string_view>
#include <vector>

namespace kv::dd32 {

// Every UTF-16 unit becomes a VK_PACKET press and release, so a surrogate
// pair is two presses that the receiving window joins again from its two
// WM_CHAR messages. A line break ("\r\n", "\r" or "\n") is one press of the
// Enter key: an edit control breaks the line on the Enter key's WM_CHAR 13
// but would insert a second break for a following 10, and programs that act
// on Enter (send a chat line, confirm a dialog) wait for VK_RETURN.
std::vector<INPUT> EventsOfText(std::wstring_view text);

}  // namespace kv::dd32
