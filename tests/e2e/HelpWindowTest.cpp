// The usage help through the real program: the label "使用方法" (shown on a
// Chinese system, as this tier's Wine is) opens THelpForm modally with the
// steps in the interface language, and the window closes again. The language
// is the one the program started in, whatever the settings say later.
#include <gtest/gtest.h>

#include <string>

#include "KorvaneProgram.h"
#include "win/ui/HelpResource.h"
#include "win/ui/resource.h"

namespace kv::test {
namespace {

struct HelpCase {
  const char* language;
  const wchar_t* id;    // DefaultLang/val
  const wchar_t* file;  // in "Lang", or none
  const wchar_t* caption;
  const wchar_t* firstStep;
  const wchar_t* idOnceRunning;  // DefaultLang/val written after the start, or none
};

const HelpCase kCases[] = {
    {"chinese", L"2052", nullptr, L"信息窗口", L"    1.首先选择发送方式", nullptr},
    {"english", L"1033", L"English.TXT", L"Information", L"    1. First choose the send method.",
     nullptr},
    {"english, the settings naming Chinese once it runs", L"1033", L"English.TXT", L"Information",
     L"    1. First choose the send method.", L"2052"},
};

TEST(HelpWindowTest, TheLabelOpensTheStepsInTheInterfaceLanguage) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.language);
    TempFolder folder;
    KorvaneProgram korvane(ProgramFolderWithLanguage(folder, c.id, {c.file}));
    ASSERT_TRUE(korvane.ready());
    if (c.idOnceRunning != nullptr) {
      ASSERT_TRUE(WritePrivateProfileStringW(L"DefaultLang", L"val", c.idOnceRunning,
                                             (folder.path() / "HotKey.ini").c_str()));
    }

    const HWND label = korvane.Control(IDC_LBL_HELP);
    ASSERT_TRUE(IsWindowVisible(label)) << "the label is hidden on a Chinese system";
    PostMessageW(korvane.window(), WM_COMMAND, MAKEWPARAM(IDC_LBL_HELP, STN_CLICKED),
                 reinterpret_cast<LPARAM>(label));
    const HWND help = WaitForProcessWindow(korvane.processId(), L"THelpForm", 5s);
    ASSERT_NE(help, nullptr) << "no help window";
    EXPECT_EQ(GetText(help), c.caption);
    const std::wstring steps = GetText(FindControl(help, IDC_HELP_MEMO));
    EXPECT_EQ(steps.rfind(c.firstStep, 0), 0u) << Utf8(steps.substr(0, 60));
    EXPECT_NE(steps.find(L"PS"), std::wstring::npos) << "the closing tip is missing";
    PostMessageW(help, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitGone(help, 5s));
  }
}

}  // namespace
}  // namespace kv::test
