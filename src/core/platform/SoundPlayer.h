#pragma once
// Playing a sound file without waiting for it: the listen button of the sound
// list. One sound plays at a time.
#include "core/base/Text.h"

namespace kv {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Starts the WAV file at `path` (absolute) and returns at once; a sound
  // still playing is cut off. A file that cannot be played plays nothing and
  // is not reported.
  virtual void PlayAsync(TextView path) = 0;
  // Ends the sound playing, if any.
  virtual void Stop() = 0;
};

}  // namespace kv
