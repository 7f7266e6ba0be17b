/*
 * Helpers that tests use to run programs and inspect what they show. TempFolder makes a folder
 * named by process id and tick count and removes it one entry at a time; ChildProcess starts an
 * exe with its quoted path as the first word of the command line. FindProcessWindow walks the
 * top-level windows, and WaitForProcessWindow repeats it through WaitUntil until the deadline.
 * CaptureScreen copies the screen into a memory bitmap, then repacks its padded BGR rows as RGB
 * for WritePng.
 */
#include "Driver.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "Png.h"

namespace kv::test {

std::filesystem::path BinFolder() {
  wchar_t buffer[MAX_PATH];
  // With a null module this gives the running executable's path, and the returned length, not a
  // terminator, bounds the string.
  const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  return std::filesystem::path(std::wstring(buffer, length)).parent_path();
}

TempFolder::TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  path_ = std::filesystem::path(base) / (L"kv-e2e-" + std::to_wstring(GetCurrentProcessId()) +
                                         L"-" + std::to_wstring(GetTickCount64()));
  std::filesystem::create_directories(path_);
}

namespace {

// Every entry is tried once: a file that cannot go (one another process is
// still closing) is left behind rather than retried without end, which the
// library's remove_all was seen to do under Wine.
void RemoveTree(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::vector<std::filesystem::path> entries;
  // Entries are gathered before any is removed, so removal does not disturb the listing; an error
  // ends the listing early.
  for (auto entry = std::filesystem::directory_iterator(folder, ignored);
       !ignored && entry != std::filesystem::directory_iterator(); entry.increment(ignored)) {
    entries.push_back(entry->path());
  }
  for (const auto& entry : entries) {
    if (std::filesystem::is_directory(entry, ignored)) {
      RemoveTree(entry);
    } else {
      std::filesystem::remove(entry, ignored);
    }
  }
  // When an entry could not be removed, this fails without a word and the folder stays.
  std::filesystem::remove(folder, ignored);
}

}  // namespace

TempFolder::~TempFolder() { RemoveTree(path_); }

ChildProcess::ChildProcess(const std::filesystem::path& exe, const std::wstring& arguments,
                           const std::filesystem::path& workingFolder) {
  // The quotes keep a path with spaces as one word; CreateProcessW may write into the command
  // line, hence a non-const string.
  std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (CreateProcessW(exe.wstring().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     workingFolder.wstring().c_str(), &startup, &info)) {
    // Only the process handle is kept, for waiting; the thread handle goes into an object that
    // ends with this block.
    win::KernelHandle thread(info.hThread);
    process_.reset(info.hProcess);
    id_ = info.dwProcessId;
  }
}

ChildProcess::~ChildProcess() {
  // A zero wait only polls, and WAIT_TIMEOUT means the process still runs; exit code 99 marks a
  // forced end, then there are up to 5 seconds for it to go.
  if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_.get(), 99);
    WaitForSingleObject(process_.get(), 5000);
  }
}

std::optional<DWORD> ChildProcess::WaitForExit(std::chrono::milliseconds deadline) {
  if (!process_ ||
      WaitForSingleObject(process_.get(), static_cast<DWORD>(deadline.count())) != WAIT_OBJECT_0)
    return std::nullopt;
  DWORD code = 0;
  GetExitCodeProcess(process_.get(), &code);
  return code;
}

namespace {

struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND hwnd, LPARAM parameter) {
  auto& search = *reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  // Class names longer than 63 characters are cut by GetClassNameW and then never match.
  if (owner != search.processId || !IsWindowVisible(hwnd) || wcscmp(name, search.className) != 0)
    return TRUE;
  search.found = hwnd;
  // FALSE stops EnumWindows at the first match; TRUE goes on to the next window.
  return FALSE;
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const wchar_t* className) {
  WindowSearch search{processId, className, nullptr};
  EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForProcessWindow(DWORD processId, const wchar_t* className,
                          std::chrono::milliseconds deadline) {
  HWND found = nullptr;
  // Each try stores its result, so the window of the successful try is returned, and nullptr when
  // no try found one.
  WaitUntil([&] { return (found = FindProcessWindow(processId, className)) != nullptr; }, deadline);
  return found;
}

ScreenPicture CaptureScreen() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  win::WindowDc screen(nullptr);
  win::MemoryDc memory(CreateCompatibleDC(screen.get()));
  // Made compatible with the screen rather than with the memory DC, whose initial bitmap would
  // give a monochrome one.
  win::Bitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  {
    win::ScopedSelect select(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY);
  }
  // The bitmap must not be selected into a DC for GetDIBits, so the selection ends with the block
  // above.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Each DIB row is padded to a multiple of 4 bytes: a width of 1366 gives 4098 bytes, rounded up
  // to 4100.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<std::uint8_t> bgr(stride * height);
  // GetDIBits returns the number of rows copied; a short copy gives an empty picture, which
  // SavePng refuses.
  if (GetDIBits(memory.get(), bitmap.get(), 0, height, bgr.data(), &info, DIB_RGB_COLORS) != height)
    return {};

  ScreenPicture picture{width, height,
                        std::vector<std::uint8_t>(static_cast<size_t>(width) * 3 * height)};
  // Drops the row padding and swaps blue and red: RGB channel c comes from byte 2 - c of each BGR
  // pixel.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c)
        picture.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] =
            bgr[y * stride + x * 3 + (2 - c)];
  return picture;
}

bool SavePng(const ScreenPicture& picture, const std::filesystem::path& pngPath) {
  return !picture.rgb.empty() && WritePng(pngPath, picture.width, picture.height, picture.rgb);
}

bool SaveScreenshot(const std::filesystem::path& pngPath) {
  return SavePng(CaptureScreen(), pngPath);
}

std::string Utf8(const std::wstring& text) {
  // The first call, without a buffer, returns the byte count needed; an empty text gives 0 and an
  // empty string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kv::test
