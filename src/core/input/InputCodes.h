#pragma once
// The system's numeric codes that the send layer puts into events, records and
// messages. Named here because the core does not include windows.h; the
// values are the system's and must not change.
#include <cstdint>

namespace kv::codes {

// keybd_event and keyboard SendInput flags.
inline constexpr std::uint32_t kKeyEventExtendedKey = 0x1;
inline constexpr std::uint32_t kKeyEventKeyUp = 0x2;

// mouse_event and mouse SendInput flags.
inline constexpr std::uint32_t kMouseMove = 0x1;
inline constexpr std::uint32_t kMouseLeftDown = 0x2;
inline constexpr std::uint32_t kMouseLeftUp = 0x4;
inline constexpr std::uint32_t kMouseRightDown = 0x8;
inline constexpr std::uint32_t kMouseRightUp = 0x10;
inline constexpr std::uint32_t kMouseMiddleDown = 0x20;
inline constexpr std::uint32_t kMouseMiddleUp = 0x40;
inline constexpr std::uint32_t kMouseAbsolute = 0x8000;

// Window messages.
inline constexpr std::uint32_t kWmKeyDown = 0x100;
inline constexpr std::uint32_t kWmKeyUp = 0x101;
inline constexpr std::uint32_t kWmChar = 0x102;
inline constexpr std::uint32_t kWmSysKeyDown = 0x104;
inline constexpr std::uint32_t kWmSysKeyUp = 0x105;
inline constexpr std::uint32_t kWmMouseMove = 0x200;
inline constexpr std::uint32_t kWmLButtonDown = 0x201;
inline constexpr std::uint32_t kWmLButtonUp = 0x202;
inline constexpr std::uint32_t kWmLButtonDblClk = 0x203;
inline constexpr std::uint32_t kWmRButtonDown = 0x204;
inline constexpr std::uint32_t kWmRButtonUp = 0x205;
inline constexpr std::uint32_t kWmRButtonDblClk = 0x206;

// Button state (wParam) of mouse messages.
inline constexpr std::uint32_t kMkLButton = 0x1;
inline constexpr std::uint32_t kMkRButton = 0x2;

// lParam bit 29 of WM_SYSKEYDOWN: the context code, Alt is held.
inline constexpr std::uint32_t kAltContextCode = 0x20000000;
// lParam of a key-up message: repeat count 1, the key was down (bit 30) and
// is going up (bit 31).
inline constexpr std::uint32_t kKeyUpParameter = 0xC0000001;

// Virtual-key codes.
inline constexpr std::int32_t kVkLButton = 0x01;
inline constexpr std::int32_t kVkRButton = 0x02;
inline constexpr std::int32_t kVkMButton = 0x04;
inline constexpr std::int32_t kVkShift = 0x10;
inline constexpr std::int32_t kVkControl = 0x11;
inline constexpr std::int32_t kVkMenu = 0x12;
inline constexpr std::int32_t kVkNumLock = 0x90;

// Key-state bits of a KeyboardState entry.
inline constexpr std::uint8_t kKeyStateDown = 0x80;
inline constexpr std::uint8_t kKeyStateToggled = 0x01;

// COLORREF returned by GetPixel for a point it cannot read.
inline constexpr std::uint32_t kInvalidColor = 0xFFFFFFFF;

}  // namespace kv::codes
