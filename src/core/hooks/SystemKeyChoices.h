#pragma once
// The six system key combinations the user chose to block during a run (the
// "屏蔽" page), and the decision the keyboard filter makes for one event.
#include <atomic>
#include <cstdint>

namespace kv {

enum class SystemKeyChoice { AltTab, AltEsc, CtrlEsc, AltF4, AltSpace, WindowsKeys };
inline constexpr int kSystemKeyChoiceCount = 6;

// What the filter knows about one key event.
struct SystemKeyEvent {
  std::uint32_t virtual_key = 0;
  bool alt_held = false;
  bool ctrl_held = false;
};

struct SystemKeyChoiceSet {
  bool alt_tab = false;
  bool alt_esc = false;
  bool ctrl_esc = false;
  bool alt_f4 = false;
  bool alt_space = false;
  bool windows_keys = false;  // left and right Windows keys and the Menu key
};

bool ShouldBlockSystemKey(const SystemKeyChoiceSet& choices, const SystemKeyEvent& event);

// The choices as the filter's hook thread reads them at every event: the GUI
// thread writes a box the moment it changes, the hook reads without a lock
// and never waits for the GUI thread.
class SharedSystemKeyChoices {
 public:
  void Set(SystemKeyChoice choice, bool on) {
    flags_[static_cast<int>(choice)].store(on, std::memory_order_relaxed);
  }
  bool Get(SystemKeyChoice choice) const {
    return flags_[static_cast<int>(choice)].load(std::memory_order_relaxed);
  }
  SystemKeyChoiceSet Snapshot() const;

 private:
  std::atomic<bool> flags_[kSystemKeyChoiceCount] = {};
};

}  // namespace kv
