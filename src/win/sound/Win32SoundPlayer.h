#pragma once
// The listen button's sounds through PlaySound: WAV files only, one at a time.
#include "platform/SoundPlayer.h"

namespace kv::win {

class Win32SoundPlayer final : public SoundPlayer {
 public:
  void PlayAsync(TextView path) override;
  void Stop() override;
};

}  // namespace kv::win
