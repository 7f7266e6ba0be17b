#pragma once
// The driver method: keys and mouse actions through the virtual input driver.
// Nothing is sent while the library is not loaded (the runner does not even
// count such a line).
#include "core/input/MethodSender.h"
#include "core/input/VirtualInputDriver.h"

namespace kv {

class DriverSender final : public MethodSender {
 public:
  DriverSender(InputPrimitives& system, const SendSettings& settings, VirtualInputDriver& driver);

  void SendKey(KeyCode key, ModifierKey modifier, PressType press) override;
  void SendMouse(MouseAction action, Point at, Point dropAt) override;
  void ReleaseButton(MouseButton button, Point at) override;

 private:
  InputPrimitives& system_;
  const SendSettings& settings_;
  VirtualInputDriver& driver_;
};

}  // namespace kv
