#pragma once
// SendTypeClick: what happens when the user picks an item of the send method
// choice. The window carries out each step through SendTypeControls; the
// order and the decisions are here.
#include <cstddef>

#include "core/base/Text.h"
#include "core/input/VirtualInputDriver.h"
#include "core/language/TextLookup.h"
#include "core/platform/MessageBoxes.h"

namespace kv {

class SendTypeControls {
 public:
  virtual ~SendTypeControls() = default;
  // suiButton1, the text adder: text is sent by the background method only.
  virtual void EnableTextAdder(bool enabled) = 0;
  // The menu item IsUseHouTaiFindImage.
  virtual bool BackgroundCaptureTicked() = 0;
  virtual void SetBackgroundCaptureItem(bool enabled, bool ticked) = 0;
  virtual void ShowStatus(TextView text) = 0;
  virtual DriverLoadResult LoadDriver() = 0;
  virtual void ClearSendTypeSelection() = 0;
  virtual bool AutoChangScriptSendTypeTicked() = 0;
  // Rewrites field 5 of the script's lines to `caption`.
  virtual void RewriteScriptSendTypes(TextView caption) = 0;
};

struct SendTypeClickResult {
  bool selected = true;  // false: the driver could not be loaded, nothing is selected
  Text current_send_type_text;
};

// `index` is the picked item (0 foreground ... 4 driver), `caption` its text.
SendTypeClickResult SendTypeClick(std::size_t index, TextView caption, SendTypeControls& controls,
                                  MessageBoxes& boxes, const TextLookup& lookup);

}  // namespace kv
