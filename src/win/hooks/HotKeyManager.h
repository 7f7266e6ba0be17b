#pragma once
// THotKeyManager: system-wide hot keys received on a hidden window of its
// own. Each registration's id is a global atom named "HotKeyManagerHotKey"
// followed by the value in decimal. Destruction unregisters everything.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/hooks/HotKeyValue.h"
#include "korvane/Win32Handles.h"

namespace kv::win {

class THotKeyManager {
 public:
  // OnHotKeyPressed(value, id), on the GUI thread, for each press of a
  // combination this manager registered.
  using HotKeyPressed = std::function<void(HotKeyValue value, std::uint16_t id)>;

  explicit THotKeyManager(HotKeyPressed onHotKeyPressed);
  ~THotKeyManager();
  THotKeyManager(const THotKeyManager&) = delete;
  THotKeyManager& operator=(const THotKeyManager&) = delete;

  // The id (non-zero) on success; 0 when the system refuses the combination
  // (held by this or another program).
  std::uint16_t RegisterHotKeyValue(HotKeyValue value);
  void UnregisterAll();
  bool Holds(HotKeyValue value) const;

 private:
  struct Record {
    HotKeyValue value;
    GlobalAtom atom;
  };

  bool UnregisterRecord(Record& record);
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void OnHotKey(WPARAM wParam, LPARAM lParam);

  HotKeyPressed onHotKeyPressed_;
  OwnedWindow window_;
  std::vector<Record> records_;
};

}  // namespace kv::win
