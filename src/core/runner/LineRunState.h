#pragma once
// The per-line state of a run, one record per line index. The tables have a
// fixed size; a longer script is refused at the start.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/Text.h"
#include "core/input/SendTypes.h"
#include "core/platform/PlatformTypes.h"
#include "core/script/LineFields.h"

namespace kv {

// Line indices 0 to 1000.
inline constexpr int kRunTableSize = 1001;

// A second-level line with no first-level line above it.
inline constexpr int kNoParent = -1;

struct LineRunState {
  bool timer_created = false;
  LineFields fields;  // split again at the start of every tick
  std::int32_t loop_counter = 0;
  bool loops_done = false;
  bool second_level = false;
  // Second-level line: its first-level line (kNoParent when none).
  int parent_index = kNoParent;
  // First-level line: the IndexTokens of its second-level lines not yet
  // finished in this pass, and all of them.
  Text pending_children;
  Text all_children;
  std::vector<int> child_index_list;
  bool colour_hit = false;
  bool image_hit = false;
  bool own_coordinates = true;
  Point found_point;
  Point child_found_point;
  Text sound_file_cache;
  Text image_file_cache;
  PressType press_type = PressType::Normal;
  bool has_remap_hot_keys = false;
  std::uint32_t remap_hot_key_id = 0;
  Text remap_mouse_action;
  bool remap_triggered = false;
};

// Everything a stop leaves behind: the values above, except LoopsDone and
// AllChildren, which the next tick or start rewrites before reading.
void ClearAfterStop(LineRunState& state);

}  // namespace kv
