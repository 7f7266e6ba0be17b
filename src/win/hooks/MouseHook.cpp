#include "win/hooks/MouseHook.h"

#include <atomic>
#include <span>
#include <string>

#include "win/base/ExceptionBarrier.h"
#include "win/base/HiddenWindow.h"
#include "win/base/NestedLoops.h"
#include "win/base/WideText.h"
#include "win/hooks/ProgramThread.h"

namespace kv::win {
namespace {

constexpr wchar_t kClassName[] = L"KvMouseHook";

constexpr char16_t kInfoCaption[] = u"Info";
constexpr char16_t kErrorCaption[] = u"Error";
constexpr char16_t kProgramNotRunning[] = u"指定的进程没有启动！";
constexpr char16_t kLibraryNotLoaded[] =
    u"mousehook.dll 不能被加载！\r\n请将该文件拷贝到应用程序目录下或system32目录下";
constexpr char16_t kNoSharedMemory[] = u"不能创建共享内存！";
constexpr char16_t kSharedMemoryNotMapped[] = u"不能映射共享内存！";
constexpr char16_t kUnhookFirst[] = u"请卸载钩子后再设置！";
constexpr char16_t kNoBlockingWhileHooked[] = u"HOOK状态下不能设置阻塞属性！";

using EnableFn = int(WINAPI*)(HWND window, BOOL blocked, DWORD threadId);

// Only one hook library is loaded in the program at a time.
std::atomic<bool>& HookLibraryInUse() {
  static std::atomic<bool> inUse{false};
  return inUse;
}

}  // namespace

HookErrorBox HookErrorBoxOver(HWND owner) {
  return [owner](TextView caption, TextView text) {
    if (Diverted(text)) return;  // an unattended run logs it
    ShowMessageBox(owner, ToWide(text).c_str(), ToWide(caption).c_str(), MB_OK | MB_ICONERROR);
  };
}

TMouseHookBase::TMouseHookBase(HookErrorBox showError) : showError_(std::move(showError)) {}

TMouseHookBase::~TMouseHookBase() { Stop(); }

void TMouseHookBase::ShowError(TextView caption, TextView text) const {
  if (showError_) showError_(caption, text);
}

bool TMouseHookBase::StartHook() {
  if (threadId_ == 0 && !hookedExeName_.empty()) {
    threadId_ = FindProgramHookThread(hookedExeName_);
    if (threadId_ == 0) {
      ShowError(kInfoCaption, kProgramNotRunning);
      return false;
    }
  }
  if (started_ || hooked_) return false;
  if (!Acquire()) {
    threadId_ = 0;  // a failed start keeps nothing, not even a looked-up thread
    return false;
  }
  started_ = hooked_ = true;
  return true;
}

bool TMouseHookBase::Acquire() {
  if (libraryName_.empty() || !LoadHookLibrary()) return false;
  window_.reset(CreateHiddenWindow(kClassName, HWND_MESSAGE, 0));
  if (!window_) {
    ReleaseHookLibrary();
    return false;
  }
  AttachProcedure(window_.get(), &WindowProc, this);
  const auto enable = reinterpret_cast<EnableFn>(
      reinterpret_cast<void*>(GetProcAddress(library_.get(), "EnableMouseHook")));
  if (enable(window_.get(), blocked_, threadId_) == 0) {
    AttachProcedure(window_.get(), nullptr, nullptr);
    window_.reset();
    ReleaseHookLibrary();
    return false;
  }
  return true;
}

// The library is found with the system's search order: the program folder
// first, then the system folders.
bool TMouseHookBase::LoadHookLibrary() {
  if (HookLibraryInUse().exchange(true)) return false;
  library_.reset(LoadLibraryW(ToWide(libraryName_).c_str()));
  if (!library_) {
    HookLibraryInUse() = false;
    ShowError(kErrorCaption, kLibraryNotLoaded);
    return false;
  }
  disable_ = reinterpret_cast<DisableFn>(
      reinterpret_cast<void*>(GetProcAddress(library_.get(), "DisableMouseHook")));
  lostEvents_ = reinterpret_cast<LostEventsFn>(
      reinterpret_cast<void*>(GetProcAddress(library_.get(), "MouseHookLostEvents")));
  lostReported_ = 0;
  if (disable_ == nullptr || GetProcAddress(library_.get(), "EnableMouseHook") == nullptr) {
    ReleaseHookLibrary();
    return false;
  }
  return true;
}

void TMouseHookBase::ReleaseHookLibrary() {
  disable_ = nullptr;
  lostEvents_ = nullptr;
  library_.reset();
  HookLibraryInUse() = false;
}

void TMouseHookBase::StopHook() { Stop(); }

// The library is told to stop after the window is gone: a message it is
// delivering at that moment finds no window and returns.
void TMouseHookBase::Stop() {
  if (!started_ && !hooked_) return;
  CloseSharedMemory();
  if (window_) AttachProcedure(window_.get(), nullptr, nullptr);
  window_.reset();
  if (disable_ != nullptr) disable_();
  ReleaseHookLibrary();
  started_ = hooked_ = false;
  threadId_ = 0;  // the next start looks the program up again
}

bool TMouseHookBase::OpenSharedMemory() {
  mapping_.reset(OpenFileMappingW(FILE_MAP_WRITE, FALSE, KV_MOUSEHOOK_SHARED_MEMORY_NAME));
  if (!mapping_) {
    ShowError(kErrorCaption, kNoSharedMemory);
    return false;
  }
  view_ = static_cast<const std::uint8_t*>(
      MapViewOfFile(mapping_.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
  if (view_ == nullptr) {
    mapping_.reset();
    ShowError(kErrorCaption, kSharedMemoryNotMapped);
    return false;
  }
  return true;
}

void TMouseHookBase::CloseSharedMemory() {
  if (view_ != nullptr) UnmapViewOfFile(view_);
  view_ = nullptr;
  mapping_.reset();
}

LRESULT CALLBACK TMouseHookBase::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Guarded(hwnd, LRESULT{0}, [&] {
    auto* self = AttachedComponent<TMouseHookBase>(hwnd);
    if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return self->OnMessage(hwnd, message, wParam, lParam);
  });
}

// The message's own parameters carry nothing: the event is the one the
// library left in the shared memory before sending it. Once the event is
// read, the library is released: an event handler that stops the hook
// waits for the library's delivery to end, which must not wait for it.
LRESULT TMouseHookBase::OnMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!MouseHookEventOf(message)) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (view_ == nullptr && !OpenSharedMemory()) return 0;
  const HookEventRecord record =
      ReadHookSharedMemory(std::span<const std::uint8_t>(view_, kHookSharedMemorySize));
  const auto reply = static_cast<LRESULT>(record.mouse_data);
  ReplyMessage(reply);
  ReportLostEvents();
  DispatchHookMessage(message, record);
  return reply;
}

// Asked before the event is raised: its handler may stop the hook and
// release the library.
void TMouseHookBase::ReportLostEvents() {
  if (lostEvents_ == nullptr) return;
  const DWORD lost = lostEvents_();
  if (lost <= lostReported_) return;
  lostReported_ = lost;
  if (onEventsLost_) onEventsLost_(lost);
}

void TMouseHook::SetHookedExeName(TextView name) {
  if (Started()) {
    ShowError(kInfoCaption, kUnhookFirst);
    return;
  }
  if (name != hookedExeName_) threadId_ = 0;
  hookedExeName_ = Text(name);
}

void TMouseHook::SetBlocked(bool blocked) {
  if (Started()) {
    ShowError(kInfoCaption, kNoBlockingWhileHooked);
    return;
  }
  blocked_ = blocked ? TRUE : FALSE;
}

void TMouseHook::On(MouseHookEvent event, MouseHookHandler handler) {
  handlers_[static_cast<std::size_t>(event)] = std::move(handler);
}

void TMouseHook::DispatchHookMessage(UINT message, const HookEventRecord& record) {
  kv::DispatchHookMessage(message, record, handlers_);
}

}  // namespace kv::win
