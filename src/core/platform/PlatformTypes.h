#pragma once
// Plain stand-ins for the system's handle and geometry types, so that the core
// can name windows, device contexts, points and colours without windows.h.
// The Win32 side converts at its edge (a handle is carried as an integer of
// pointer width).
#include <cstdint>

namespace kv {

// A window (HWND); 0 is no window.
using WindowHandle = std::uintptr_t;

// A device context (HDC); 0 is none.
using DeviceContext = std::uintptr_t;

// A colour as the system's pixel reads give it (COLORREF): red in the low
// byte, then green, then blue; the high byte is 0 for every real colour.
using ColorRef = std::uint32_t;

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace kv
