// The desktop shortcut on the real shell: saved in the folder the registry
// names as the desktop, over a file of the same name, and read back through
// the shell's own link object.
#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "DesktopValueOverride.h"
#include "Driver.h"
#include "win/base/ComObjects.h"
#include "win/settings/DesktopShortcut.h"

namespace kv::win {
namespace {

using test::DesktopValueOverride;
using test::RegistryText;

struct LinkContents {
  std::wstring target;
  std::wstring workingFolder;
  std::wstring arguments;
};

std::optional<LinkContents> ReadLink(const std::filesystem::path& file) {
  const ComApartment com;
  const auto link = CreateComObject<IShellLinkW>(CLSID_ShellLink);
  if (!link) return std::nullopt;
  const auto persist = QueryComInterface<IPersistFile>(link.get());
  if (!persist || FAILED(persist.get()->Load(file.wstring().c_str(), STGM_READ))) {
    return std::nullopt;
  }
  wchar_t target[MAX_PATH] = {};
  wchar_t folder[MAX_PATH] = {};
  wchar_t arguments[MAX_PATH] = {};
  if (FAILED(link.get()->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
      FAILED(link.get()->GetWorkingDirectory(folder, MAX_PATH)) ||
      FAILED(link.get()->GetArguments(arguments, MAX_PATH))) {
    return std::nullopt;
  }
  return LinkContents{target, folder, arguments};
}

std::filesystem::path ThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

std::size_t FilesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    count += entry.is_regular_file() ? 1 : 0;
  }
  return count;
}

class DesktopShortcutTest : public testing::Test {
 protected:
  void ExpectLinkToThisProgram(const std::filesystem::path& file) {
    const auto link = ReadLink(file);
    ASSERT_TRUE(link) << file;
    EXPECT_TRUE(std::filesystem::equivalent(link->target, ThisProgram())) << link->target;
    EXPECT_TRUE(std::filesystem::equivalent(link->workingFolder, ThisProgram().parent_path()))
        << link->workingFolder;
    EXPECT_EQ(link->arguments, L"");
  }

  test::TempFolder temp;
};

TEST_F(DesktopShortcutTest, IsSavedOnTheRegisteredDesktopReplacingAFileOfTheSameName) {
  const DesktopValueOverride desktop(RegistryText{REG_SZ, temp.path().wstring()});
  const std::filesystem::path file = temp.path() / L"Korvane 脚本工具.lnk";
  std::ofstream(file) << "not a shortcut";

  ASSERT_TRUE(CreateDesktopShortcut(L"Korvane 脚本工具"));
  ExpectLinkToThisProgram(file);
  ASSERT_TRUE(CreateDesktopShortcut(L"Korvane 脚本工具"));
  ExpectLinkToThisProgram(file);
  EXPECT_EQ(FilesIn(temp.path()), 1u);
}

TEST_F(DesktopShortcutTest, EnvironmentStringsInTheDesktopValueAreExpanded) {
  ASSERT_TRUE(SetEnvironmentVariableW(L"KV_TEST_DESKTOP", temp.path().wstring().c_str()));
  const DesktopValueOverride desktop(RegistryText{REG_EXPAND_SZ, L"%KV_TEST_DESKTOP%\\"});
  ASSERT_TRUE(CreateDesktopShortcut(L"Korvane"));
  ExpectLinkToThisProgram(temp.path() / L"Korvane.lnk");
  SetEnvironmentVariableW(L"KV_TEST_DESKTOP", nullptr);
}

TEST_F(DesktopShortcutTest, FailsWithoutADesktopFolder) {
  const std::optional<RegistryText> values[] = {
      std::nullopt,
      RegistryText{REG_SZ, L""},
      RegistryText{REG_SZ, (temp.path() / L"missing").wstring()},
  };
  for (const auto& value : values) {
    const DesktopValueOverride desktop(value);
    EXPECT_FALSE(CreateDesktopShortcut(L"Korvane")) << (value ? value->text : L"no value");
  }
  EXPECT_EQ(FilesIn(temp.path()), 0u);
}

}  // namespace
}  // namespace kv::win
