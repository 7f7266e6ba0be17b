#include "base/ExceptionBarrier.h"

#include "base/WideText.h"

namespace kv::win {
namespace {

FailureWording failureWording = nullptr;
const TextLookup* failureLookup = nullptr;
bool showingFailure = false;

std::function<bool(TextView)>& Diversion() {
  static std::function<bool(TextView)> divert;
  return divert;
}

const TextLookup& Lookup() {
  static const TextLookup none;
  return failureLookup != nullptr ? *failureLookup : none;
}

HWND OwnerWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  return GetAncestor(window, GA_ROOT);
}

// Said plainly, without the translated texts.
void ShowPlainFailure(HWND owner) noexcept {
  try {
    if (Diversion() && Diversion()(u"内存不足，操作未完成。")) return;
  } catch (...) {
    // The diversion failed as well: the box says it.
  }
  MessageBoxW(OwnerWindow(owner), L"内存不足，操作未完成。", L"提示", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

void SetFailureWording(FailureWording wording) { failureWording = wording; }

void SetFailureTextLookup(const TextLookup* lookup) { failureLookup = lookup; }

void DivertFailures(std::function<bool(TextView text)> divert) { Diversion() = std::move(divert); }

void ShowFailure(HWND owner, const std::exception_ptr& failure) noexcept {
  if (showingFailure) return;
  showingFailure = true;
  try {
    if (failureWording == nullptr) {
      ShowPlainFailure(owner);  // nothing named yet to word it
    } else {
      const FailureWords words = failureWording(failure, Lookup());
      if (!Diversion() || !Diversion()(words.text)) {
        const std::wstring text = ToWide(words.text);
        const std::wstring caption = ToWide(words.caption);
        MessageBoxW(OwnerWindow(owner), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
      }
    }
  } catch (...) {
    // Not even the text could be built: memory is gone.
    ShowPlainFailure(owner);
  }
  showingFailure = false;
}

}  // namespace kv::win
