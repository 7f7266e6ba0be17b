#include "core/runner/LineRunState.h"

namespace kv {

void ClearAfterStop(LineRunState& state) {
  const bool loops_done = state.loops_done;
  Text all_children = std::move(state.all_children);
  state = LineRunState{};
  state.loops_done = loops_done;
  state.all_children = std::move(all_children);
}

}  // namespace kv
