#pragma once
// dd32.dll as Korvane loads it: by full path from the program's folder, every
// entry point found with GetProcAddress by its exact name.
#include <array>
#include <string>
#include <vector>

#include "korvane/Win32Handles.h"
#include "dd32.h"

namespace kv::dd32::test {

inline constexpr std::array<const char*, 11> kEntryNames = {
    "DD_mov",
    "DD_btn",
    "DD_whl",
    "DD_key",
    "DD_str",
    "DD_chk",
    "DD_todc",
    "DD_MouseMove",
    "DD_SnapPic",
    "DD_PickColor",
    "DD_GetActiveWindow",
};

// The full path of dd32.dll beside this test program.
std::wstring LibraryPathBesideProgram();

class Dd32Library {
 public:
  Dd32Library();

  bool loaded() const { return static_cast<bool>(module_); }
  FARPROC Find(const char* name) const;
  // The names of kEntryNames that GetProcAddress does not find.
  std::vector<std::string> MissingEntries() const;

  DD_mov_fn mov = nullptr;
  DD_btn_fn btn = nullptr;
  DD_whl_fn whl = nullptr;
  DD_key_fn key = nullptr;
  DD_str_fn str = nullptr;
  DD_chk_fn chk = nullptr;
  DD_todc_fn todc = nullptr;
  DD_MouseMove_fn mouseMove = nullptr;
  DD_SnapPic_fn snapPic = nullptr;
  DD_PickColor_fn pickColor = nullptr;
  DD_GetActiveWindow_fn getActiveWindow = nullptr;

 private:
  template <typename Fn>
  Fn Entry(const char* name) const {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(Find(name)));
  }

  win::Library module_;
};

}  // namespace kv::dd32::test
