#pragma once
// Records what the listen command asked to play.
#include <vector>

#include "core/platform/SoundPlayer.h"

namespace kv {

class FakeSoundPlayer : public SoundPlayer {
 public:
  std::vector<Text> played;
  int stops = 0;

  void PlayAsync(TextView path) override { played.emplace_back(path); }
  void Stop() override { ++stops; }
};

}  // namespace kv
