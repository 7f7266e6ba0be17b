// One program folder, one name, however the folder is written; another
// folder, another name.
#include <gtest/gtest.h>

#include "core/unattended/ProgramInstance.h"

namespace kv {
namespace {

TEST(ProgramInstanceTest, OneFolderHowEverWrittenHasOneName) {
  const Text name = ProgramInstanceName(u"C:\\Programs\\Korvane\\");
  EXPECT_EQ(name.rfind(u"Local\\Korvane-", 0), 0u);
  // The 14 counts the units of "Local\Korvane-", so exactly 16 units follow the prefix, whatever
  // the folder's length.
  EXPECT_EQ(name.size(), 14u + 16u);
  // The search starts at index 6, just past "Local\", so any backslash carried over from the
  // folder path would be found here.
  EXPECT_EQ(name.find(u'\\', 6), Text::npos);  // only the namespace's own
  for (const char16_t* same : {u"C:\\Programs\\Korvane", u"c:\\programs\\KORVANE\\",
                               u"C:/Programs/Korvane/", u"\\\\?\\C:\\Programs\\Korvane",
                               u"\\\\?\\c:\\Programs\\Korvane\\", u"//?/C:/Programs/Korvane"}) {
    EXPECT_EQ(ProgramInstanceName(same), name) << ToUtf8(same);
  }
  // A sibling folder, another drive, a subfolder and a non-ASCII folder must each get a name of
  // their own.
  for (const char16_t* other : {u"C:\\Programs\\Korvane2", u"D:\\Programs\\Korvane",
                                u"C:\\Programs\\Korvane\\sub", u"C:\\程序\\Korvane"}) {
    EXPECT_NE(ProgramInstanceName(other), name) << ToUtf8(other);
  }
  const Text share = ProgramInstanceName(u"\\\\server\\share\\Korvane");
  EXPECT_EQ(ProgramInstanceName(u"\\\\?\\UNC\\server\\share\\Korvane\\"), share);
  EXPECT_NE(ProgramInstanceName(u"\\\\?\\UNC\\server\\share\\Other"), share);
}

}  // namespace
}  // namespace kv
