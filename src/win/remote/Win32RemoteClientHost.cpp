#include "win/remote/Win32RemoteClientHost.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "korvane/Win32Handles.h"
#include "win/base/NestedLoops.h"
#include "win/base/ProgramFolder.h"
#include "win/base/WideText.h"

namespace kv::win {
namespace {

// Thread timers carry no context: their ids lead back to the host. Never
// destroyed: a worker left to end by itself may free its host while the
// program's statics are already going.
std::mutex& timers_lock = *new std::mutex;
std::map<UINT_PTR, Win32RemoteClientHost*>& timers =
    *new std::map<UINT_PTR, Win32RemoteClientHost*>;

void CALLBACK KeepAliveTimerProc(HWND, UINT, UINT_PTR id, DWORD) {
  Win32RemoteClientHost* host = nullptr;
  {
    std::lock_guard<std::mutex> hold(timers_lock);
    const auto found = timers.find(id);
    if (found != timers.end()) host = found->second;
  }
  if (host) host->RunKeepAliveTick();
}

}  // namespace

Win32RemoteClientHost::Win32RemoteClientHost(std::function<void()> keepAliveTick,
                                             std::function<void(TextView text)> showInstead)
    : keepAliveTick_(std::move(keepAliveTick)),
      showInstead_(std::move(showInstead)),
      ownerThread_(GetCurrentThreadId()) {}

// Closed from another thread, the timer dies with its own thread; its entry
// goes now, so that no tick can reach this host any more.
Win32RemoteClientHost::~Win32RemoteClientHost() {
  SetKeepAliveTimer(false);
  std::lock_guard<std::mutex> hold(timers_lock);
  const auto found = timers.find(timer_);
  if (found != timers.end() && found->second == this) timers.erase(found);
}

void Win32RemoteClientHost::PauseBetweenReads() {
  Sleep(1);
  const NestedLoop loop;  // what it dispatches may ask for the end
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A thread timer belongs to the thread that sets it: a login on the reconnect
// thread leaves the running timer of the owning thread as it is.
void Win32RemoteClientHost::SetKeepAliveTimer(bool enabled) {
  if (GetCurrentThreadId() != ownerThread_) return;
  std::lock_guard<std::mutex> hold(timers_lock);
  if (enabled && timer_ == 0) {
    timer_ = SetTimer(nullptr, 0, 3000, KeepAliveTimerProc);
    if (timer_ != 0) timers[timer_] = this;
  } else if (!enabled && timer_ != 0) {
    KillTimer(nullptr, timer_);
    timers.erase(timer_);
    timer_ = 0;
  }
}

// A thread timer can only be killed by its own thread: the old one's entry
// goes, so its ticks (if that thread still dispatches) reach nothing.
void Win32RemoteClientHost::AdoptCallingThread() {
  std::lock_guard<std::mutex> hold(timers_lock);
  if (timer_ != 0) {
    if (GetCurrentThreadId() == ownerThread_) KillTimer(nullptr, timer_);
    timers.erase(timer_);
    timer_ = 0;
  }
  ownerThread_ = GetCurrentThreadId();
}

void Win32RemoteClientHost::RunKeepAliveTick() {
  try {
    if (keepAliveTick_) keepAliveTick_();
  } catch (...) {
    // A failed keep-alive is retried by the next tick.
  }
}

LocalDateTime Win32RemoteClientHost::Now() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

Text Win32RemoteClientHost::ProgramFolder() { return FromWide(win::ProgramFolder()); }

bool Win32RemoteClientHost::WriteFile(TextView path, std::string_view bytes) {
  KernelHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data() + done, piece, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

std::optional<std::string> Win32RemoteClientHost::ReadFile(TextView path, std::size_t maxBytes) {
  KernelHandle file(CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) {
    file.release();
    return std::nullopt;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
      static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return std::nullopt;
  }
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, piece, &read, nullptr) || read == 0) {
      return std::nullopt;
    }
    done += read;
  }
  return bytes;
}

void Win32RemoteClientHost::RemoveFile(TextView path) { DeleteFileW(ToWide(path).c_str()); }

std::string Win32RemoteClientHost::ToWireText(TextView text) {
  const std::wstring wide = ToWide(text);
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(std::max(size, 0)), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

Text Win32RemoteClientHost::FromWireText(std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), size);
  return FromWide(wide);
}

void Win32RemoteClientHost::ShowInformation(TextView text) {
  if (showInstead_) return showInstead_(text);
  ShowMessageBox(nullptr, ToWide(text).c_str(), L"提示", MB_OK | MB_ICONINFORMATION);
}

}  // namespace kv::win
