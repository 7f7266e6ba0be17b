// The entry points. One hook per process at a time.
#include <memory>
#include <mutex>

#include "HookSession.h"
#include "mousehook.h"

namespace {

std::mutex g_sessionLock;
std::unique_ptr<mousehook::HookSession> g_session;

}  // namespace

extern "C" int __stdcall EnableMouseHook(HWND window, BOOL blocked, DWORD threadId) {
  try {
    std::lock_guard<std::mutex> hold(g_sessionLock);
    if (g_session != nullptr || !IsWindow(window)) return 0;
    g_session = mousehook::HookSession::Start(window, blocked != FALSE, threadId);
    return g_session != nullptr ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

extern "C" void __stdcall DisableMouseHook(void) {
  try {
    std::unique_ptr<mousehook::HookSession> ending;
    {
      std::lock_guard<std::mutex> hold(g_sessionLock);
      ending = std::move(g_session);
    }
  } catch (...) {
  }
}

extern "C" DWORD __stdcall MouseHookLostEvents(void) {
  try {
    std::lock_guard<std::mutex> hold(g_sessionLock);
    return g_session != nullptr ? g_session->LostEvents() : 0;
  } catch (...) {
    return 0;
  }
}
