#pragma once
// The run's triggers in a build without hot keys and hooks: every remap
// line hears that it is not available, and nothing is installed.
#include "runner/RunTriggers.h"
#include "ui/HotKeyText.h"

namespace kv::win {

class UnavailableRunTriggers final : public RunTriggers {
 public:
  void InstallSystemKeyFilter() override {}
  void RemoveSystemKeyFilter() override {}
  TriggerStart RegisterRemapHotKey(int, std::uint32_t) override {
    return TriggerStart::Unavailable;
  }
  void FreeRemapHotKeys(int) override {}
  Text HotKeyDisplayText(std::uint32_t value) override { return win::HotKeyDisplayText(value); }
  TriggerStart StartMouseHook(TextView) override { return TriggerStart::Unavailable; }
  void StopMouseHook() override {}
};

}  // namespace kv::win
