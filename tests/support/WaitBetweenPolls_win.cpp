#include <windows.h>

#include "Wait.h"

namespace kv::test {

void BetweenPolls() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Wakes early for any new message; the short timeout covers conditions
  // that change without one (another process's state, the screen, a file).
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
}

}  // namespace kv::test
