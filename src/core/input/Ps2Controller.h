#pragma once
// The PC keyboard controller (the 8042 or its emulation), driven through its
// ports so that the system's own keyboard and mouse drivers receive our bytes
// as device input: command 0xD2 puts a byte into the keyboard's output buffer,
// 0xD3 into the auxiliary (mouse) device's.
#include <array>
#include <cstdint>
#include <span>

#include "core/platform/InputPrimitives.h"
#include "core/platform/PortIo.h"

namespace kv {

inline constexpr std::uint16_t kPs2DataPort = 0x60;
inline constexpr std::uint16_t kPs2StatusPort = 0x64;  // read: status; write: command
inline constexpr std::uint8_t kPs2InputBufferFull = 0x02;
inline constexpr std::uint8_t kWriteKeyboardOutputBuffer = 0xD2;
inline constexpr std::uint8_t kWriteAuxOutputBuffer = 0xD3;

// The controller shares its ports with the real keyboard and mouse; this
// pause before every write leaves it time for their traffic.
inline constexpr std::uint32_t kPortSettleMs = 10;

// The wait for the controller to take a byte (status bit 1 clear) is bounded:
// a controller that never clears the bit must not stop the program. First
// this many status reads in a row, which is all a working controller ever
// needs (it takes a byte in microseconds)...
inline constexpr int kStatusFastPolls = 1000;
// ...then this many more, each after a 1 ms pause, so that the wait also lasts
// some real time however fast the port reads are (at least about 20 ms, at
// most about 0.35 s with the system's coarsest timer). When it runs out the
// byte is not written.
inline constexpr int kStatusSlowPolls = 20;

enum class Ps2Device { Keyboard, Mouse };

// ButtonState: the three mouse buttons as the last packet reported them.
enum class Ps2Button : std::uint8_t { Left = 0, Middle = 1, Right = 2 };
using ButtonState = std::array<bool, 3>;

class Ps2Controller {
 public:
  Ps2Controller(InputPrimitives& system, PortIo& ports);
  // Closes the port access if it is open (the program ends).
  ~Ps2Controller();
  Ps2Controller(const Ps2Controller&) = delete;
  Ps2Controller& operator=(const Ps2Controller&) = delete;

  // Opens port access (at program start, and on a send that finds it
  // closed); on success reads MousePacketSize and clears ButtonState. True
  // when the access is open.
  bool OpenPortAccess();
  void ClosePortAccess();
  bool PortIoReady() const { return portIoReady_; }
  // Opens the access when it is closed; false when that fails.
  bool EnsurePortAccess();

  // Waits (bounded) until the controller can take a byte, then writes it.
  // False, with nothing written, when the wait ran out.
  bool WritePort(std::uint16_t port, std::uint8_t value);
  // Pushes the bytes into the device's output buffer, each as a command and a
  // data byte. Stops at the first write that could not be made, so that a
  // data byte never goes out without its command (the controller would hand
  // it to the keyboard itself as a device command).
  bool InjectBytes(std::span<const std::uint8_t> bytes, Ps2Device device);

  // 4 with a wheel or five or more buttons, else 3.
  int MousePacketSize() const { return mousePacketSize_; }
  const ButtonState& Buttons() const { return buttons_; }
  void SetButton(Ps2Button button, bool down);

 private:
  bool WaitForInputBufferEmpty();

  InputPrimitives& system_;
  PortIo& ports_;
  bool portIoReady_ = false;
  int mousePacketSize_ = 3;
  ButtonState buttons_{};
};

// A PS/2 mouse packet: the buttons, bit 3 always set and the sign bits of the
// motion; then the low 8 bits of dx and of dy (positive dy is upward); then a
// zero wheel byte, sent only when MousePacketSize is 4. The overflow bits are
// never set.
std::array<std::uint8_t, 4> MousePacket(const ButtonState& buttons, std::int32_t dx,
                                        std::int32_t dy);

}  // namespace kv
