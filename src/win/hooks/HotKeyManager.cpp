#include "win/hooks/HotKeyManager.h"

#include <algorithm>
#include <string>

#include "win/base/ExceptionBarrier.h"
#include "win/base/HiddenWindow.h"

namespace kv::win {
namespace {

constexpr wchar_t kClassName[] = L"KvHotKeyManager";

}  // namespace

THotKeyManager::THotKeyManager(HotKeyPressed onHotKeyPressed)
    : onHotKeyPressed_(std::move(onHotKeyPressed)) {
  // A hidden top-level window: WM_HOTKEY is posted to the window a hot key
  // was registered for.
  window_.reset(CreateHiddenWindow(kClassName, nullptr, WS_POPUP));
  AttachProcedure(window_.get(), &WindowProc, this);
}

THotKeyManager::~THotKeyManager() {
  UnregisterAll();
  AttachProcedure(window_.get(), nullptr, nullptr);
}

std::uint16_t THotKeyManager::RegisterHotKeyValue(HotKeyValue value) {
  const HotKeyParts parts = SplitHotKeyValue(value);
  const std::wstring name = L"HotKeyManagerHotKey" + std::to_wstring(value);
  GlobalAtom atom(GlobalAddAtomW(name.c_str()));
  if (!atom || !window_) return 0;
  if (!RegisterHotKey(window_.get(), atom.get(), parts.modifiers, parts.virtual_key)) return 0;
  const std::uint16_t id = atom.get();
  records_.push_back(Record{value, std::move(atom)});
  return id;
}

// The atom goes with the record whether or not the system let the hot key go.
bool THotKeyManager::UnregisterRecord(Record& record) {
  return UnregisterHotKey(window_.get(), record.atom.get()) != 0;
}

void THotKeyManager::UnregisterAll() {
  while (!records_.empty()) {
    UnregisterRecord(records_.back());
    records_.pop_back();
  }
}

bool THotKeyManager::Holds(HotKeyValue value) const {
  return std::any_of(records_.begin(), records_.end(),
                     [value](const Record& record) { return record.value == value; });
}

void THotKeyManager::OnHotKey(WPARAM wParam, LPARAM lParam) {
  const HotKeyValue value = HotKeyValueOfPress(LOWORD(static_cast<DWORD_PTR>(lParam)),
                                               HIWORD(static_cast<DWORD_PTR>(lParam)));
  if (onHotKeyPressed_ && Holds(value)) onHotKeyPressed_(value, LOWORD(wParam));
}

LRESULT CALLBACK THotKeyManager::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded(hwnd, LRESULT{0}, [&] {
    auto* self = AttachedComponent<THotKeyManager>(hwnd);
    if (self != nullptr && message == WM_HOTKEY) self->OnHotKey(wParam, lParam);
    return DefWindowProcW(hwnd, message, wParam, lParam);
  });
}

}  // namespace kv::win
