// What the built Korvane.exe says it is, read from the file as Explorer and
// the loader read it: the version resource and the application manifest.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Driver.h"
#include "core/wire/SoftwareVersion.h"

namespace kv::win {
namespace {

std::wstring ProgramFile() { return (test::BinFolder() / "Korvane.exe").wstring(); }

// Gives an empty vector when the size query finds nothing or the read fails, so the caller's
// single emptiness check covers both cases.
std::vector<unsigned char> VersionResource() {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(ProgramFile().c_str(), &ignored);
  std::vector<unsigned char> data(size);
  if (size == 0 || !GetFileVersionInfoW(ProgramFile().c_str(), 0, size, data.data())) data.clear();
  return data;
}

// Looks only in the one string table block named in the path, so strings stored under any other
// block read as empty. The reported length counts the terminating null, hence length - 1. A zero
// length returns empty rather than underflowing.
std::wstring VersionString(const std::vector<unsigned char>& data, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
  if (!VerQueryValueW(data.data(), path.c_str(), &value, &length) || length == 0) return L"";
  return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

// Widens each character of kProgramVersionText one to one, so it matches only while that text is
// ASCII.
std::wstring ProgramVersion() {
  return std::wstring(kProgramVersionText.begin(), kProgramVersionText.end());
}

struct StringCase {
  const wchar_t* name;
  std::wstring expected;
};

TEST(ProgramFileTest, VersionResourceNamesTheProductAndItsVersion) {
  const auto data = VersionResource();
  ASSERT_FALSE(data.empty()) << "Korvane.exe carries no version resource";
  const StringCase cases[] = {
      {L"ProductName", L"Korvane"},          {L"FileDescription", L"Korvane desktop automation"},
      {L"FileVersion", ProgramVersion()},    {L"ProductVersion", ProgramVersion()},
      {L"OriginalFilename", L"Korvane.exe"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VersionString(data, c.name), c.expected) << test::Utf8(c.name);

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // For example, kProgramVersion 20350 gives major 20350 / 10000 = 2 and minor 350 / 10 = 35,
  // dropping the last digit. MAKELONG puts major in the high word and minor in the low word.
  const auto major = static_cast<DWORD>(kProgramVersion / 10000);
  const auto minor = static_cast<DWORD>(kProgramVersion % 10000 / 10);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(minor, major));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(minor, major));
  // A zero low word pair means both build and revision in the fixed file version must be 0.
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
}

struct ModuleFree {
  void operator()(HMODULE module) const { FreeLibrary(module); }
};

std::string Manifest() {
  // Loads the image as data only, so none of its code runs. The unique_ptr frees the module on
  // every return below, including both early exits.
  const std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree> module(LoadLibraryExW(
      ProgramFile().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
  if (!module) return "";
  // Resource type 24 with id 1 is where Windows looks for an executable's application manifest.
  const HRSRC found = FindResourceW(module.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  const HGLOBAL loaded = found ? LoadResource(module.get(), found) : nullptr;
  if (loaded == nullptr) return "";
  // The resource is copied byte for byte with the length from SizeofResource, since it carries no
  // terminating null.
  return std::string(static_cast<const char*>(LockResource(loaded)),
                     SizeofResource(module.get(), found));
}

TEST(ProgramFileTest, ManifestDeclaresWhatTheProgramNeeds) {
  const std::string manifest = Manifest();
  ASSERT_FALSE(manifest.empty()) << "Korvane.exe carries no application manifest";
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"runs as the invoking user", R"(level="asInvoker" uiAccess="false")"},
      {"common controls 6", R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"},
      {"system DPI aware",
       "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/"
       "WindowsSettings\">system</dpiAwareness>"},
      {"system DPI aware before Windows 10", ">true</dpiAware>"},
      {"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
      {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
      {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
      {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
  };
  // Each case is a plain substring search, so attributes must appear in exactly this order and
  // quoting.
  for (const auto& c : cases) {
    EXPECT_NE(manifest.find(c.text), std::string::npos) << c.what << ": " << c.text;
  }
  // The substring search also catches PerMonitorV2, so the manifest may name neither per-monitor
  // mode.
  EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos)
      << "the windows do not rescale on a DPI change";
}

}  // namespace
}  // namespace kv::win
