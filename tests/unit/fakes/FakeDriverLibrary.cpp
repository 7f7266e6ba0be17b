/*
 * Implements the fake driver by logging every call in the shared EventLog first and then recording
 * a violation when the real library would not have accepted it. Load succeeds only when the file
 * is present and loading is set to succeed. FindEntry remembers per entry whether the lookup
 * succeeded, and each DD_ call checks that memory, so a test must Load and then FindEntry before
 * calling an entry. Free forgets all lookups, so after a reload the entries must be looked up
 * again. DD_btn also keeps which buttons are held, for HeldButtons.
 */
#include "fakes/FakeDriverLibrary.h"

#include <cstddef>
#include <string>

namespace kv::fakes {
namespace {

std::size_t IndexOf(DriverEntry entry) { return static_cast<std::size_t>(entry); }

std::string Dec(std::int64_t value) { return std::to_string(value); }

}  // namespace

void FakeDriverLibrary::SetEntryPresent(DriverEntry entry, bool present) {
  present_[IndexOf(entry)] = present;
}

bool FakeDriverLibrary::Load() {
  log_.Add("LoadLibrary(dd32.dll)");
  // A second load is recorded as a violation but still goes ahead, so loaded_ is recomputed below.
  if (loaded_) log_.Violation("dd32.dll loaded twice");
  if (!filePresent_) log_.Violation("LoadLibrary of a missing dd32.dll");
  // Loaded only when the file exists and loading is set to succeed; a missing file fails even if
  // loadSucceeds_ is true.
  loaded_ = loadSucceeds_ && filePresent_;
  return loaded_;
}

void FakeDriverLibrary::Free() {
  log_.Add("FreeLibrary(dd32.dll)");
  if (!loaded_) log_.Violation("FreeLibrary of dd32.dll while not loaded");
  loaded_ = false;
  // Lookups from the freed library no longer count, so every entry reads as not found until
  // FindEntry runs again.
  found_.reset();
}

bool FakeDriverLibrary::FindEntry(DriverEntry entry) {
  log_.Add("GetProcAddress(" + std::string(DriverEntryName(entry)) + ")");
  if (!loaded_) log_.Violation("GetProcAddress without dd32.dll");
  // While not loaded nothing is found, even for entries configured as present.
  const bool found = loaded_ && present_[IndexOf(entry)];
  found_[IndexOf(entry)] = found;
  return found;
}

// Covers both faults named in the header: calling while unloaded, and calling an entry whose last
// lookup failed or never happened.
void FakeDriverLibrary::CheckCallable(DriverEntry entry) {
  if (!loaded_ || !found_[IndexOf(entry)]) {
    log_.Violation("call of " + std::string(DriverEntryName(entry)) + ", which was not found");
  }
}

std::int32_t FakeDriverLibrary::DD_todc(std::int32_t vk) {
  log_.Add("DD_todc(" + Hex(static_cast<std::uint32_t>(vk)) + ")");
  CheckCallable(DriverEntry::DD_todc);
  // For example vk 0x41 gives 0x141, which the log shows apart from the virtual-key code.
  return vk + 0x100;
}

void FakeDriverLibrary::DD_key(std::int32_t driverKey, std::int32_t downOrUp) {
  log_.Add("DD_key(" + Hex(static_cast<std::uint32_t>(driverKey)) + "," + Dec(downOrUp) + ")");
  CheckCallable(DriverEntry::DD_key);
}

void FakeDriverLibrary::DD_btn(std::int32_t code) {
  log_.Add("DD_btn(" + Dec(code) + ")");
  CheckCallable(DriverEntry::DD_btn);
  // The codes act in ascending order: each button's down bit, then its up
  // bit one above it.
  for (std::int32_t down = 0x001; down <= 0x100; down <<= 2) {
    if (code & down) heldButtons_ |= down;
    if (code & (down << 1)) heldButtons_ &= ~down;
  }
}

void FakeDriverLibrary::DD_mov(std::int32_t x, std::int32_t y) {
  log_.Add("DD_mov(" + Dec(x) + "," + Dec(y) + ")");
  CheckCallable(DriverEntry::DD_mov);
}

void FakeDriverLibrary::DD_MouseMove(WindowHandle window, std::int32_t x, std::int32_t y) {
  log_.Add("DD_MouseMove(" + Hex(window) + "," + Dec(x) + "," + Dec(y) + ")");
  CheckCallable(DriverEntry::DD_MouseMove);
}

ColorRef FakeDriverLibrary::DD_PickColor(DeviceContext dc, std::int32_t x, std::int32_t y,
                                         std::int32_t mode) {
  log_.Add("DD_PickColor(" + Dec(x) + "," + Dec(y) + "," + Dec(mode) + ")");
  CheckCallable(DriverEntry::DD_PickColor);
  // A zero device context is recorded as a violation, yet the configured colour is still returned.
  if (dc == 0) log_.Violation("DD_PickColor without a device context");
  return pickedColor_;
}

}  // namespace kv::fakes
