#include "win/base/ExceptionBarrier.h"

#include <utility>

#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"

namespace kv::win {
namespace {

// The newest scope; each scope keeps the one it covers.
FailureWordingScope* newestWording = nullptr;
bool showingFailure = false;

// The newest diversion; each keeps the one it covers.
FailureDiversionScope* newestDiversion = nullptr;

HWND OwnerWindow(HWND window) {
  if (window == nullptr || !IsWindow(window)) return nullptr;
  return GetAncestor(window, GA_ROOT);
}

// Said plainly, without the translated texts.
constexpr wchar_t kPlainText[] = L"内存不足，操作未完成。";
constexpr wchar_t kPlainCaption[] = L"提示";

void ShowPlainFailure(HWND owner) {
  if (Diverted(FromWide(kPlainText))) return;
  ShowMessageBox(OwnerWindow(owner), kPlainText, kPlainCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool Diverted(TextView text) noexcept {
  try {
    return newestDiversion != nullptr && newestDiversion->Take(text);
  } catch (...) {
    return false;  // the diversion failed as well: the box says it
  }
}

FailureWordingScope::FailureWordingScope(FailureWording wording)
    : wording_(std::move(wording)), previous_(std::exchange(newestWording, this)) {}

FailureWordingScope::~FailureWordingScope() { newestWording = previous_; }

FailureWords WordFailure(const std::exception_ptr& failure) noexcept {
  try {
    if (newestWording != nullptr && newestWording->wording_) {
      return newestWording->wording_(failure);
    }
    return {FromWide(kPlainText), FromWide(kPlainCaption)};
  } catch (...) {
    return {};  // not even the text could be built: memory is gone
  }
}

FailureDiversionScope::FailureDiversionScope(std::function<bool(TextView text)> divert)
    : divert_(std::move(divert)), previous_(std::exchange(newestDiversion, this)) {}

FailureDiversionScope::~FailureDiversionScope() { newestDiversion = previous_; }

void ShowFailure(HWND owner, const std::exception_ptr& failure) noexcept {
  if (showingFailure) return;
  showingFailure = true;
  try {
    const FailureWords words = WordFailure(failure);
    if (words.text.empty()) {
      ShowPlainFailure(owner);
    } else {
      if (!Diverted(words.text)) {
        const std::wstring text = ToWide(words.text);
        const std::wstring caption = ToWide(words.caption);
        ShowMessageBox(OwnerWindow(owner), text.c_str(), caption.c_str(),
                       MB_OK | MB_ICONINFORMATION);
      }
    }
  } catch (...) {
    ShowPlainFailure(owner);
  }
  showingFailure = false;
}

}  // namespace kv::win
