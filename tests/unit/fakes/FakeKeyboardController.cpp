/*
 * A fake port library with the 8042 keyboard controller behind it. Open and Close track one access
 * session. Status reads on 0x64 report the input-buffer-full bit, which each accepted write
 * re-arms. A data byte on 0x60 is routed by the command byte written just before it, either into
 * the keyboard buffer, where it is decoded as set-1 scan codes, or into the mouse buffer, where it
 * is split into packets. Misuse is recorded as a log violation, and the call then carries on where
 * it can.
 */
#include "fakes/FakeKeyboardController.h"

namespace kv::fakes {
namespace {

constexpr std::uint16_t kDataPort = 0x60;
constexpr std::uint16_t kCommandPort = 0x64;
constexpr std::uint8_t kInputBufferFull = 0x02;
constexpr std::uint8_t kWriteKeyboardBuffer = 0xD2;
constexpr std::uint8_t kWriteMouseBuffer = 0xD3;

}  // namespace

bool FakeKeyboardController::Open() {
  log_.Add("InitializeWinIo");
  ++openCalls_;
  if (open_) log_.Violation("port access opened twice");
  // The flag follows the configured result, so a failed Open leaves the port closed and later port
  // access raises violations.
  open_ = openSucceeds_;
  return open_;
}

void FakeKeyboardController::Close() {
  log_.Add("ShutdownWinIo");
  if (!open_) log_.Violation("port access closed while not open");
  open_ = false;
}

std::uint8_t FakeKeyboardController::ReadPortByte(std::uint16_t port) {
  if (!open_) log_.Violation("port read without port access");
  if (port != kCommandPort) {
    log_.Violation("read of port " + Hex(port));
    return 0;
  }
  ++statusReads_;
  // Busy is sampled before the countdown, so with a countdown of 2, the first two reads report
  // busy and the third reports ready.
  const bool busy = Busy();
  if (busyReadsLeft_ > 0) --busyReadsLeft_;
  return busy ? kInputBufferFull : 0;
}

void FakeKeyboardController::WritePortByte(std::uint16_t port, std::uint8_t value) {
  log_.Add("out(" + Hex(port) + "," + Hex(value) + ")");
  if (!open_) log_.Violation("port write without port access");
  // A dropped write neither re-arms the countdown nor clears the pending command, so a retry after
  // waiting still reaches the right buffer.
  if (Busy()) {
    log_.Violation("write of " + Hex(value) + " while the input buffer is full");
    return;
  }
  busyReadsLeft_ = busyReadsAfterWrite_;
  if (port == kCommandPort) {
    pendingCommand_ = value;
  } else if (port == kDataPort) {
    AcceptData(value);
  } else {
    log_.Violation("write to port " + Hex(port));
  }
}

void FakeKeyboardController::AcceptData(std::uint8_t value) {
  // Every data byte consumes the pending command, so each data byte needs its own 0xD2 or 0xD3
  // before it.
  const int command = pendingCommand_;
  pendingCommand_ = -1;
  if (command == kWriteKeyboardBuffer) {
    keyboardBytes_.push_back(value);
    DecodeScanByte(value);
  } else if (command == kWriteMouseBuffer) {
    // Packet boundaries are counted from the first mouse byte ever written. Only the first byte of
    // each packet sets the held buttons, through its low three bits.
    if (mouseBytes_.size() % static_cast<std::size_t>(mousePacketSize_) == 0) {
      heldButtons_ = value & 0x07;
    }
    mouseBytes_.push_back(value);
  } else {
    log_.Violation("data byte " + Hex(value) + " without a write-buffer command");
  }
}

void FakeKeyboardController::DecodeScanByte(std::uint8_t value) {
  if (value == 0xE0) {
    pendingE0_ = true;
    return;
  }
  // Example: E0 then C7 gives key 0xE047 with the release bit set, which removes the key that E0
  // 47 added.
  const auto key = static_cast<std::uint16_t>((pendingE0_ ? 0xE000 : 0) | (value & 0x7F));
  pendingE0_ = false;
  if (value & 0x80) {
    heldKeys_.erase(key);
  } else {
    heldKeys_.insert(key);
  }
}

}  // namespace kv::fakes
