#pragma once
// One enabled hook: the shared mapping, the hook thread with its low-level
// mouse hook, and the delivery thread that writes each event into the
// mapping and sends its message to the receiving window.
#include <windows.h>

#include <future>
#include <memory>
#include <thread>

#include "EventQueue.h"

namespace mousehook {

class HookSession {
 public:
  // Nullptr when the mapping or the hook was refused (nothing is left then).
  static std::unique_ptr<HookSession> Start(HWND receiver, bool blocked, DWORD threadId);
  ~HookSession();
  HookSession(const HookSession&) = delete;
  HookSession& operator=(const HookSession&) = delete;

  // The hook procedure's decision for one event: true swallows it.
  bool OnEvent(WPARAM message, const MSLLHOOKSTRUCT& event);
  // The events refused because the receiver was too far behind.
  DWORD LostEvents() const;

 private:
  HookSession(HWND receiver, bool blocked, DWORD threadId);
  bool OpenMapping();
  bool StartHookThread();
  void RunHookThread(std::promise<DWORD> installed);
  void Deliver();
  bool SendAndWaitForAnswer(UINT code);
  void Publish(const MouseHookEvent& event);
  void StopDelivery();

  HWND receiver_;
  bool blocked_;
  DWORD threadId_;
  HANDLE mapping_ = nullptr;
  MouseHookEvent* shared_ = nullptr;
  DWORD sequence_ = 0;
  EventQueue queue_;
  std::thread hookThread_;
  DWORD hookThreadId_ = 0;
  std::thread deliveryThread_;
  HANDLE stopping_ = nullptr;  // set when the session ends
};

}  // namespace mousehook
