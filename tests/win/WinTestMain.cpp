// The Windows tier's entry: the program-wide set-up Korvane's own entry does.
#include <gmock/gmock.h>

#include <cwchar>

#include "ui/WindowDriverPeer.h"
#include "win/ui/CommonControls.h"

int main(int argc, char** argv) {
  kv::win::InitializeCommonControls();
  // Started by the window driver's tests as their peer process.
  if (std::wcsstr(GetCommandLineW(), kv::win::kPeerFlag) != nullptr) {
    return kv::win::RunWindowDriverPeer();
  }
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
