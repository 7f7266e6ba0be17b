#pragma once
// Screen and window captures through GDI: a block copy from the window's
// device context, or the window's own rendering for background captures.
#include "core/platform/ScreenCapture.h"

namespace kv::win {

class Win32ScreenCapture final : public ScreenCapture {
 public:
  std::int32_t ScreenWidth() override;
  std::int32_t ScreenHeight() override;
  bool CopyArea(TBDBitmapData& into, WindowHandle window, const CaptureArea& area,
                bool background) override;
};

}  // namespace kv::win
