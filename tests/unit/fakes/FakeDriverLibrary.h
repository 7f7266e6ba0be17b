#pragma once
// A stand-in for dd32.dll. Logs, in the shared EventLog:
//   LoadLibrary(dd32.dll)  FreeLibrary(dd32.dll)  GetProcAddress(name)
//   DD_todc(vk)  DD_key(code,state)  DD_btn(code)  DD_mov(x,y)
//   DD_MouseMove(window,x,y)  DD_PickColor(x,y,mode)
// DD_todc gives vk + 0x100, so that a driver code is told apart from a
// virtual-key code in the log. Each entry point can be present or missing;
// calling one that is missing, or calling anything while the library is not
// loaded, is a violation (the real program would jump through a null
// pointer).
#include <bitset>
#include <cstdint>

#include "core/platform/DriverLibrary.h"
#include "fakes/EventLog.h"

namespace kv::fakes {

class FakeDriverLibrary final : public DriverLibrary {
 public:
  explicit FakeDriverLibrary(EventLog& log) : log_(log) { present_.set(); }

  // --- configuration ---
  void SetFilePresent(bool present) { filePresent_ = present; }
  void SetLoadSucceeds(bool succeeds) { loadSucceeds_ = succeeds; }
  void SetEntryPresent(DriverEntry entry, bool present);
  // The colour DD_PickColor gives.
  void SetPickedColor(ColorRef color) { pickedColor_ = color; }

  bool IsLoaded() const { return loaded_; }
  // The buttons DD_btn left down, as their DD_BTN_..._DOWN bits.
  std::int32_t HeldButtons() const { return heldButtons_; }

  // --- DriverLibrary ---
  bool LibraryFileExists() override { return filePresent_; }
  bool Load() override;
  void Free() override;
  bool FindEntry(DriverEntry entry) override;
  std::int32_t DD_todc(std::int32_t vk) override;
  void DD_key(std::int32_t driverKey, std::int32_t downOrUp) override;
  void DD_btn(std::int32_t code) override;
  void DD_mov(std::int32_t x, std::int32_t y) override;
  void DD_MouseMove(WindowHandle window, std::int32_t x, std::int32_t y) override;
  ColorRef DD_PickColor(DeviceContext dc, std::int32_t x, std::int32_t y,
                        std::int32_t mode) override;

 private:
  void CheckCallable(DriverEntry entry);

  EventLog& log_;
  bool filePresent_ = true;
  bool loadSucceeds_ = true;
  bool loaded_ = false;
  std::bitset<kDriverEntryCount> present_;
  std::bitset<kDriverEntryCount> found_;
  ColorRef pickedColor_ = 0;
  std::int32_t heldButtons_ = 0;
};

}  // namespace kv::fakes
