#pragma once
// Korvane's own injected input carries this value in dwExtraInfo (the
// keyboard and mouse records of SendInput, keybd_event and mouse_event), the
// same signature the virtual input library puts on its events: "KV" then
// 0xDD32. The low-level hooks read it back to tell our input from the user's.
#include <cstdint>

#include "korvane/MouseHookContract.h"

namespace kv {

inline constexpr std::uint32_t kOwnInputMark = KV_OWN_INPUT_MARK;

inline bool IsOwnInput(std::uintptr_t extra_info) { return extra_info == kOwnInputMark; }

}  // namespace kv
