#pragma once
// What the Windows and end-to-end tests need to drive real programs under
// Wine: a temporary program folder, child processes, waiting on conditions
// with a deadline (never fixed sleeps), finding a process's window and
// screenshots.
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Wait.h"
#include "korvane/Win32Handles.h"

namespace kv::test {

// The folder of the test executables (the build tree's bin folder).
std::filesystem::path BinFolder();

// A fresh folder under the temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A started program; ended by force if it is still running at destruction.
class ChildProcess {
 public:
  ChildProcess(const std::filesystem::path& exe, const std::wstring& arguments,
               const std::filesystem::path& workingFolder);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return static_cast<bool>(process_); }
  DWORD id() const { return id_; }
  // The exit code once the process has ended before the deadline.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds deadline);

 private:
  win::KernelHandle process_;
  DWORD id_ = 0;
};

// The visible top-level window of the process with that class, or nullptr.
HWND FindProcessWindow(DWORD processId, const wchar_t* className);
HWND WaitForProcessWindow(DWORD processId, const wchar_t* className,
                          std::chrono::milliseconds deadline);

// The whole file; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& path);

// UTF-8 for test messages.
std::string Utf8(const std::wstring& text);

// The screen's pixels, 8-bit RGB, top row first.
struct ScreenPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// The whole screen as it is now; empty when it cannot be read.
ScreenPicture CaptureScreen();
bool SavePng(const ScreenPicture& picture, const std::filesystem::path& pngPath);

// Saves the whole screen as a PNG file.
bool SaveScreenshot(const std::filesystem::path& pngPath);

}  // namespace kv::test
