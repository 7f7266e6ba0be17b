#pragma once
// The listen button's sounds through PlaySound: WAV files only, one at a time.
#include <windows.h>

#include "core/platform/SoundPlayer.h"

namespace kv::win {

class Win32SoundPlayer final : public SoundPlayer {
 public:
  // PlaySoundW's shape; the system's by default, a recording one in tests.
  using PlaySoundFunction = BOOL(WINAPI*)(LPCWSTR sound, HMODULE module, DWORD flags);

  Win32SoundPlayer();
  explicit Win32SoundPlayer(PlaySoundFunction play) : play_(play) {}

  void PlayAsync(TextView path) override;
  void Stop() override;

 private:
  PlaySoundFunction play_;
};

}  // namespace kv::win
