#pragma once
// One enabled hook: the shared mapping, the hook thread with its low-level
// mouse hook, and the delivery thread that writes each event into the
// mapping and sends its message to the receiving window.
#include <windows.h>

#include <memory>
#include <thread>

#include "EventQueue.h"
#include "korvane/LowLevelHookThread.h"
#include "korvane/Win32Handles.h"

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
  void Deliver();
  bool SendAndWaitForAnswer(UINT code);
  void Publish(const KvMouseHookRecord& event);
  void StopDelivery();

  HWND receiver_;
  bool blocked_;
  DWORD threadId_;
  kv::win::KernelHandle mapping_;
  kv::win::MappedView view_;
  KvMouseHookRecord* shared_ = nullptr;  // the record in view_
  DWORD sequence_ = 0;
  EventQueue queue_;
  kv::win::KernelHandle stopping_;  // set when the session ends
  std::thread deliveryThread_;
  kv::win::LowLevelHookThread hookThread_;
};

}  // namespace mousehook
