#pragma once
// The steps of every mouse action of one send method, as data: each method
// lists its own kind of step per action, and one lookup serves them all.
#include <span>

#include "core/input/SendTypes.h"

namespace kv {

template <typename Step>
struct MouseStepTable {
  std::span<const Step> leftClick;
  std::span<const Step> rightClick;
  std::span<const Step> leftDoubleClick;
  std::span<const Step> rightDoubleClick;
  std::span<const Step> drag;
  std::span<const Step> move;  // empty where the method moves by other means
  std::span<const Step> leftDown;
  std::span<const Step> leftUp;
  std::span<const Step> rightDown;
  std::span<const Step> rightUp;

  constexpr std::span<const Step> StepsOf(MouseAction action) const {
    switch (action) {
      case MouseAction::LeftClick: return leftClick;
      case MouseAction::RightClick: return rightClick;
      case MouseAction::LeftDoubleClick: return leftDoubleClick;
      case MouseAction::RightDoubleClick: return rightDoubleClick;
      case MouseAction::Drag: return drag;
      case MouseAction::Move: return move;
      case MouseAction::LeftDown: return leftDown;
      case MouseAction::LeftUp: return leftUp;
      case MouseAction::RightDown: return rightDown;
      case MouseAction::RightUp: return rightUp;
    }
    return {};
  }
};

}  // namespace kv
