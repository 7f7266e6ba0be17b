#pragma once
// Port access through WinIo32.dll beside the program, loaded at run time so
// that Korvane starts on machines without it (hardware lines then send
// nothing). Ports are read and written through the library's own functions.
#include <string>

#include "core/platform/PortIo.h"
#include "korvane/Win32Handles.h"

namespace kv::win {

class Win32PortIo final : public PortIo {
 public:
  // `libraryPath`: the full path of the port library.
  explicit Win32PortIo(std::wstring libraryPath);
  ~Win32PortIo() override;

  bool Open() override;
  void Close() override;
  std::uint8_t ReadPortByte(std::uint16_t port) override;
  void WritePortByte(std::uint16_t port, std::uint8_t value) override;

 private:
  using InitializeFn = BOOL(WINAPI*)();
  using ShutdownFn = void(WINAPI*)();
  using GetPortValFn = BOOL(WINAPI*)(WORD port, PDWORD value, BYTE size);
  using SetPortValFn = BOOL(WINAPI*)(WORD port, DWORD value, BYTE size);

  bool LoadLibraryOnce();

  std::wstring libraryPath_;
  Library library_;
  InitializeFn initialize_ = nullptr;
  ShutdownFn shutdown_ = nullptr;
  GetPortValFn getPortVal_ = nullptr;
  SetPortValFn setPortVal_ = nullptr;
  bool open_ = false;
};

}  // namespace kv::win
