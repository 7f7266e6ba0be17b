#pragma once
// What a tick does to the outside world: the send layer, the screen, sounds,
// the pauses inside a press and the random offsets of a text.
#include <cstdint>
#include <optional>

#include "core/base/Text.h"
#include "core/input/SendTypes.h"
#include "core/platform/PlatformTypes.h"
#include "core/runner/HeldInputs.h"

namespace kv {

// The search area of a find-image line; all four -1 for the whole screen or
// window.
struct SearchArea {
  std::int32_t left = -1;
  std::int32_t top = -1;
  std::int32_t right = -1;
  std::int32_t bottom = -1;
  friend bool operator==(const SearchArea&, const SearchArea&) = default;
};

// Where a picture is looked for: the desktop, or the picked TargetWindow.
enum class SearchWindow { Desktop, Target };

class RunSender {
 public:
  virtual ~RunSender() = default;

  virtual bool DriverLoaded() = 0;
  virtual void SendKey(SendMethod method, KeyCode key, ModifierKey modifier, PressType press,
                       std::uint32_t key_interval_ms) = 0;
  virtual void SendMouse(SendMethod method, MouseAction action, Point at, Point drop_at,
                         std::uint32_t key_interval_ms) = 0;
  virtual void SendText(SendMethod method, TextView text) = 0;
  // The window a send of `method` addresses now; 0 for the methods that send
  // to the desktop.
  virtual WindowHandle TargetOf(SendMethod method) = 0;
  // Lets go of what a down line held, by its method and at its window,
  // pressing nothing.
  virtual void Release(const HeldInput& held) = 0;
  // nullopt when the point could not be read.
  virtual std::optional<ColorRef> ReadScreenPixel(SendMethod method, Point point) = 0;
  // The top-left corner of the match in the window's coordinates, or nullopt.
  virtual std::optional<Point> FindImageInWindow(SearchWindow window, TextView path,
                                                 const SearchArea& area) = 0;
  // Sleep of the GUI thread.
  virtual void Pause(std::uint32_t ms) = 0;
  // Asynchronous playback; a new sound cuts off the one playing.
  virtual void PlaySoundAsync(TextView path) = 0;
  virtual void StopSound() = 0;
  // A whole number from 0 to bound − 1, the generator reseeded from the clock.
  virtual std::uint32_t DrawRandom(std::uint32_t bound) = 0;
};

}  // namespace kv
