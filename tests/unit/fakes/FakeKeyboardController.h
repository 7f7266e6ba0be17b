#pragma once
// A stand-in for the port library and the PC keyboard controller (8042)
// behind it. Logs, in the shared EventLog:
//   InitializeWinIo   ShutdownWinIo   out(port,value)
// (status reads are counted, not logged: a busy wait makes many). It emulates
// the status port: after each write the input-buffer-full bit (0x02) stays
// set for a configurable number of status reads, or for ever; a write made
// while it is set is a violation (the real controller would lose the byte).
// It decodes what was written: command 0xD2 then a data byte puts that byte
// into the keyboard's output buffer, 0xD3 into the mouse's; a data byte
// without one of these commands is a violation, since the real controller
// would pass it to the keyboard as a device command. The keyboard bytes are
// decoded as scan code set 1 and the mouse bytes as packets whose first byte
// carries the button states, so tests can see which keys and buttons a
// sequence leaves held down.
#include <cstdint>
#include <set>
#include <vector>

#include "core/platform/PortIo.h"
#include "fakes/EventLog.h"

namespace kv::fakes {

class FakeKeyboardController final : public PortIo {
 public:
  explicit FakeKeyboardController(EventLog& log) : log_(log) {}

  // --- configuration ---
  // Whether Open() succeeds (false: the port library is missing or refuses).
  void SetOpenSucceeds(bool succeeds) { openSucceeds_ = succeeds; }
  // The bit stays set for this many status reads after each write.
  void SetBusyReadsAfterWrite(int reads) { busyReadsAfterWrite_ = reads; }
  // The bit is set and never clears.
  void SetNeverReady(bool neverReady) { neverReady_ = neverReady; }
  // Bytes per mouse packet: 3, or 4 for a wheel or more than three buttons.
  void SetMousePacketSize(int size) { mousePacketSize_ = size; }

  // --- what happened ---
  bool IsOpen() const { return open_; }
  int OpenCalls() const { return openCalls_; }
  int StatusReads() const { return statusReads_; }
  const std::vector<std::uint8_t>& KeyboardBytes() const { return keyboardBytes_; }
  const std::vector<std::uint8_t>& MouseBytes() const { return mouseBytes_; }
  // Keys whose make code arrived without their break since: the code byte,
  // with 0xE0 in the high byte for the E0 group.
  const std::set<std::uint16_t>& HeldScanKeys() const { return heldKeys_; }
  // The buttons the last mouse packet left down: bit 0 left, 1 right,
  // 2 middle.
  std::uint8_t HeldMouseButtons() const { return heldButtons_; }

  // --- PortIo ---
  bool Open() override;
  void Close() override;
  std::uint8_t ReadPortByte(std::uint16_t port) override;
  void WritePortByte(std::uint16_t port, std::uint8_t value) override;

 private:
  bool Busy() const { return neverReady_ || busyReadsLeft_ > 0; }
  void AcceptData(std::uint8_t value);
  void DecodeScanByte(std::uint8_t value);

  EventLog& log_;
  bool openSucceeds_ = true;
  int busyReadsAfterWrite_ = 2;
  bool neverReady_ = false;
  bool open_ = false;
  int openCalls_ = 0;
  int statusReads_ = 0;
  int busyReadsLeft_ = 0;
  int pendingCommand_ = -1;
  bool pendingE0_ = false;
  std::vector<std::uint8_t> keyboardBytes_;
  std::vector<std::uint8_t> mouseBytes_;
  std::set<std::uint16_t> heldKeys_;
  int mousePacketSize_ = 3;
  std::uint8_t heldButtons_ = 0;
};

}  // namespace kv::fakes
