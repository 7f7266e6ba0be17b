#pragma once
// A program in C:\App with its default script settings folder, a window and
// the settings of both, for the export and import tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeAnsiCodePage.h"
#include "FakeFileStore.h"
#include "FakeScriptFolderWindow.h"
#include "SettingsTestSupport.h"
#include "core/settings/ScriptFolderContext.h"

namespace kv {

class ScriptFolderFixture : public ::testing::Test {
 protected:
  ScriptFolderFixture() {
    files.AddFolder(u"C:\\App\\script");
    files.AddFolder(u"D:\\");
  }

  Text Setting(TextView section, TextView key, TextView file) {
    return settings.ReadSetting(section, key, u"<none>", file);
  }

  FakeFileStore files;
  FakeAnsiCodePage936 ansi;
  FakeScriptFolderWindow window;
  SettingsAccess settings{files, ansi, u"C:\\App"};
  SettingsFiles settingsFiles{u"C:\\App"};
  ScriptFolderContext context{files, ansi, settings, settingsFiles, window, TextLookup{}, 2052};
};

}  // namespace kv
