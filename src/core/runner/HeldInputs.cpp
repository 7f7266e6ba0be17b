/*
 * Tracks which keys and mouse buttons the run's lines left down, keyed by send method and target
 * window. NoteKey and NoteMouse add an entry on a down and clear it on an up. They ignore a
 * repeated down. TakeAll hands back the entries in reverse order and empties the list.
 */
#include "core/runner/HeldInputs.h"

#include <algorithm>
#include <optional>

namespace kv {
namespace {

bool SamePlace(const HeldInput& held, SendMethod method, WindowHandle target) {
  return held.method == method && held.target == target;
}

struct ButtonEffect {
  MouseButton button;
  bool down;
};

// What an action leaves of a button: pressed, let go, or nothing.
std::optional<ButtonEffect> EffectOf(MouseAction action) {
  switch (action) {
    case MouseAction::LeftDown:
      return ButtonEffect{MouseButton::Left, true};
    case MouseAction::RightDown:
      return ButtonEffect{MouseButton::Right, true};
    case MouseAction::LeftUp:
    case MouseAction::LeftClick:
    case MouseAction::LeftDoubleClick:
    case MouseAction::Drag:
      return ButtonEffect{MouseButton::Left, false};
    case MouseAction::RightUp:
    case MouseAction::RightClick:
    case MouseAction::RightDoubleClick:
      return ButtonEffect{MouseButton::Right, false};
    case MouseAction::Move:
      break;
  }
  return std::nullopt;
}

}  // namespace

void HeldInputs::NoteKey(SendMethod method, WindowHandle target, KeyCode key, ModifierKey modifier,
                         PressType press) {
  // A line with neither key nor modifier has nothing to hold or release.
  if (key == 0 && modifier == ModifierKey::None) return;
  if (press == PressType::Down) {
    const auto same = std::find_if(held_.begin(), held_.end(), [&](const HeldInput& held) {
      return held.kind == HeldInput::Kind::Key && SamePlace(held, method, target) &&
             held.key == key && held.modifier == modifier;
    });
    // A second down of a held key is the key repeating, not a second hold.
    if (same == held_.end()) {
      HeldInput held;
      held.method = method;
      held.target = target;
      held.key = key;
      held.modifier = modifier;
      held_.push_back(held);
    }
    return;
  }
  // Any key entry at the same place loses the matching parts. A Ctrl up after a Ctrl+C down leaves
  // that entry holding C with no modifier.
  for (HeldInput& held : held_) {
    if (held.kind != HeldInput::Kind::Key || !SamePlace(held, method, target)) continue;
    if (key != 0 && held.key == key) held.key = 0;
    if (modifier != ModifierKey::None && held.modifier == modifier)
      held.modifier = ModifierKey::None;
  }
  // Entries with both parts released are dropped.
  std::erase_if(held_, [](const HeldInput& held) {
    return held.kind == HeldInput::Kind::Key && held.key == 0 && held.modifier == ModifierKey::None;
  });
}

void HeldInputs::NoteMouse(SendMethod method, WindowHandle target, MouseAction action, Point at,
                           Point drop_at) {
  // A drag ends at its drop point, so held buttons are moved there.
  const Point last = action == MouseAction::Drag ? drop_at : at;
  // Every action, Move included, updates where the held buttons at this place point.
  for (HeldInput& held : held_) {
    if (held.kind == HeldInput::Kind::Button && SamePlace(held, method, target)) held.at = last;
  }
  const auto effect = EffectOf(action);
  if (!effect) return;
  const auto same = std::find_if(held_.begin(), held_.end(), [&](const HeldInput& held) {
    return held.kind == HeldInput::Kind::Button && SamePlace(held, method, target) &&
           held.button == effect->button;
  });
  if (!effect->down) {
    if (same != held_.end()) held_.erase(same);
    return;
  }
  // A second down of a held button keeps the first entry and its order.
  if (same != held_.end()) return;
  HeldInput held;
  held.kind = HeldInput::Kind::Button;
  held.method = method;
  held.target = target;
  held.button = effect->button;
  held.at = last;
  held_.push_back(held);
}

std::vector<HeldInput> HeldInputs::TakeAll() {
  // Copied in reverse so that the last pressed input is let go first.
  std::vector<HeldInput> taken(held_.rbegin(), held_.rend());
  held_.clear();
  return taken;
}

}  // namespace kv
