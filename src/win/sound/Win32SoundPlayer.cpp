#include "win/sound/Win32SoundPlayer.h"

// After windows.h, whose types it uses.
#include <mmsystem.h>

#include "win/base/WideText.h"

namespace kv::win {

Win32SoundPlayer::Win32SoundPlayer() : play_(&PlaySoundW) {}

// SND_ASYNC returns once playback has started; the system keeps its own copy
// of the file name. A new PlaySound call ends the sound still playing.
// SND_NODEFAULT: a file that cannot be played stays silent instead of
// playing the system's default sound. Without a sound device (Wine on a
// server) the call fails at once.
void Win32SoundPlayer::PlayAsync(TextView path) {
  const std::wstring file = ToWide(path);
  play_(file.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void Win32SoundPlayer::Stop() { play_(nullptr, nullptr, 0); }

}  // namespace kv::win
