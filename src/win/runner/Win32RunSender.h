#pragma once
// The run's sends on the real system: the send layer over the Win32
// primitives, the port library and the driver library, the screen capture
// and image search, WAV playback and the GUI thread's pauses.
#include <windows.h>

#include <filesystem>
#include <functional>
#include <random>

#include "core/capture/FindImageInWindow.h"
#include "core/input/InputSender.h"
#include "core/runner/RunSender.h"
#include "win/capture/Win32ScreenCapture.h"
#include "win/input/Win32DriverLibrary.h"
#include "win/input/Win32InputPrimitives.h"
#include "win/input/Win32PortIo.h"
#include "win/sound/Win32SoundPlayer.h"

namespace kv::win {

// What the sends read from the window at the moment they need it.
struct RunSendInputs {
  std::function<HWND()> targetWindow;                      // the picked TargetWindow
  std::function<ImageSearchSettings()> searchSettings;     // tolerance and search options
  std::function<std::filesystem::path(TextView)> resolve;  // a script path on disk
  TextLookup lookup;  // the interface language of the search's messages
};

class Win32RunSender final : public RunSender {
 public:
  Win32RunSender(RunSendInputs inputs, ImageSearchReport& report);
  Win32RunSender(const Win32RunSender&) = delete;
  Win32RunSender& operator=(const Win32RunSender&) = delete;

  InputSender& Sender() { return sender_; }
  SoundPlayer& Sound() { return sound_; }
  // The target picked last is the send layer's target from the next send on.
  void SyncTarget();

  bool DriverLoaded() override { return sender_.DriverLoaded(); }
  void SendKey(SendMethod method, KeyCode key, ModifierKey modifier, PressType press,
               std::uint32_t keyIntervalMs) override;
  void SendMouse(SendMethod method, MouseAction action, Point at, Point dropAt,
                 std::uint32_t keyIntervalMs) override;
  void SendText(SendMethod method, TextView text) override;
  WindowHandle TargetOf(SendMethod method) override;
  void Release(const HeldInput& held) override;
  std::optional<ColorRef> ReadScreenPixel(SendMethod method, Point point) override;
  std::optional<Point> FindImageInWindow(SearchWindow window, TextView path,
                                         const SearchArea& area) override;
  void Pause(std::uint32_t ms) override { Sleep(ms); }
  void PlaySoundAsync(TextView path) override { sound_.PlayAsync(path); }
  void StopSound() override { sound_.Stop(); }
  std::uint32_t DrawRandom(std::uint32_t bound) override;

 private:
  RunSendInputs inputs_;
  ImageSearchReport& report_;
  Win32InputPrimitives system_;
  Win32PortIo ports_;
  Win32DriverLibrary driverLibrary_;
  InputSender sender_;
  Win32ScreenCapture screen_;
  Win32SoundPlayer sound_;
  std::minstd_rand random_;
};

}  // namespace kv::win
