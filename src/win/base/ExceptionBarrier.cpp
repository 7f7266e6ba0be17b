#include "base/ExceptionBarrier.h"

#include "base/WideText.h"
#include "editing/EditingTexts.h"
#include "settings/FailureText.h"

namespace kv::win {
namespace {

const TextLookup* failureLookup = nullptr;
bool showingFailure = false;

const TextLookup& Lookup() {
  static const TextLookup none;
  return failureLookup != nullptr ? *failureLookup : none;
}

HWND OwnerWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  return GetAncestor(window, GA_ROOT);
}

}  // namespace

void SetFailureTextLookup(const TextLookup* lookup) { failureLookup = lookup; }

void ShowFailure(HWND owner, const std::exception_ptr& failure) noexcept {
  if (showingFailure) return;
  showingFailure = true;
  try {
    const std::wstring text = ToWide(FailureText(failure, Lookup()));
    const std::wstring caption =
        ToWide(editing_texts::Translate(Lookup(), editing_texts::kCaption));
    MessageBoxW(OwnerWindow(owner), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
  } catch (...) {
    // Not even the text could be built: memory is gone. Say so plainly.
    MessageBoxW(OwnerWindow(owner), L"内存不足，操作未完成。", L"提示", MB_OK | MB_ICONINFORMATION);
  }
  showingFailure = false;
}

}  // namespace kv::win
