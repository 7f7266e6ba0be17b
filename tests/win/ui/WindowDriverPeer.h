#pragma once
// The peer process of the window driver's tests: the Windows test program
// started a second time with kPeerFlag shows a window with a list, a combo
// box, buttons and an edit, whose caption reports every click and selection
// change it is told of, until it is closed.
#include <windows.h>

#include <string>
#include <vector>

namespace kv::win {

inline constexpr wchar_t kPeerFlag[] = L"--kv-window-driver-peer";
inline constexpr wchar_t kPeerClass[] = L"KvWindowDriverPeer";

enum PeerControl : int {
  kList = 3001,
  kCombo,
  kCheck,
  kRadioFirst,
  kRadioSecond,
  kButton,
  kPanel,
  kEdit,  // inside the panel: a grandchild of the peer window
};

inline const std::vector<std::wstring> kListLines = {L"按键正常,Ctrl,A", L"延时,1000", L"",
                                                     L"左键单击,100,200"};
inline const std::vector<std::wstring> kComboItems = {L"前台", L"后台", L"硬件"};

// Shows the peer window and runs its message loop; the exit code.
int RunWindowDriverPeer();

}  // namespace kv::win
