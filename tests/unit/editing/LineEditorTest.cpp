// The inline line editor: when it opens, what Enter and Esc store.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/editing/LineEditor.h"

namespace kv {
namespace {

ScriptList TwoLines(std::optional<std::size_t> selected) {
  ScriptList list;
  list.lines = {u"按键正常,,A,65,1,后台,【脚本说明】,0.01", u"b"};
  list.selected = selected;
  return list;
}

struct OpenCase {
  std::string name;
  // Prints the case name, so a failing case is reported by name rather than as raw bytes.
  friend void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }
  std::optional<std::size_t> selected;
  bool running;
  bool already_open;
  bool opens;
};

class LineEditorOpenTest : public ::testing::TestWithParam<OpenCase> {};

// An editor that was already open stays open whether or not Open succeeds, hence the ||; the text
// is loaded from the selected line only when it opens.
TEST_P(LineEditorOpenTest, OpensOnlyOnASelectedLineWhileNothingRuns) {
  const ScriptList list = TwoLines(GetParam().selected);
  LineEditor editor;
  if (GetParam().already_open) {
    editor.open = true;
    editor.text = u"typing";
  }

  EXPECT_EQ(editor.Open(list, GetParam().running), GetParam().opens);

  EXPECT_EQ(editor.open, GetParam().opens || GetParam().already_open);
  if (GetParam().opens) EXPECT_EQ(editor.text, list.lines[*GetParam().selected]);
}

INSTANTIATE_TEST_SUITE_P(Conditions, LineEditorOpenTest,
                         ::testing::Values(OpenCase{"Selected", 0, false, false, true},
                                           OpenCase{"Running", 0, true, false, false},
                                           OpenCase{"AlreadyOpen", 1, false, true, false}),
                         [](const auto& info) { return info.param.name; });

// Both no selection and index 2, one past the last line, leave the editor closed.
TEST(LineEditor, StaysClosedWithoutASelectedLine) {
  for (const std::optional<std::size_t> selected :
       {std::optional<std::size_t>(), std::optional<std::size_t>(2)}) {
    LineEditor editor;
    EXPECT_FALSE(editor.Open(TwoLines(selected), false));
    EXPECT_FALSE(editor.open);
  }
}

// Opening again does not reload the line, so text that is being typed is not overwritten.
TEST(LineEditor, AlreadyOpenKeepsWhatIsBeingTyped) {
  LineEditor editor;
  editor.open = true;
  editor.text = u"typing";
  editor.Open(TwoLines(0), false);
  EXPECT_EQ(editor.text, u"typing");
}

struct CommitCase {
  std::string name;
  friend void PrintTo(const CommitCase& c, std::ostream* out) { *out << c.name; }
  const char16_t* typed;
};

class LineEditorCommitTest : public ::testing::TestWithParam<CommitCase> {};

// Commit stores the typed text unchanged, whether empty, not a valid line, or carrying a comma in
// the note, then closes and keeps the selection.
TEST_P(LineEditorCommitTest, EnterStoresTheTextExactlyAsTyped) {
  ScriptList list = TwoLines(0);
  LineEditor editor;
  ASSERT_TRUE(editor.Open(list, false));

  editor.Commit(list, GetParam().typed);

  EXPECT_EQ(list.lines, (std::vector<ScriptLine>{GetParam().typed, u"b"}));
  EXPECT_FALSE(editor.open);
  EXPECT_EQ(list.selected, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineEditorCommitTest,
    ::testing::Values(CommitCase{"NewDelay", u"按键正常,,A,65,3,后台,回城,0.25"},
                      CommitCase{"Empty", u""}, CommitCase{"NotALine", u"  ,,, anything "},
                      CommitCase{"CommaInNote", u"按键正常,,A,65,1,后台,a,b,0.01"}),
    [](const auto& info) { return info.param.name; });

// Cancel takes no list, so the list stays equal to the copy made before opening.
TEST(LineEditor, EscLeavesTheLineAsItWas) {
  ScriptList list = TwoLines(0);
  const ScriptList before = list;
  LineEditor editor;
  ASSERT_TRUE(editor.Open(list, false));
  editor.text = u"changed";

  editor.Cancel();

  EXPECT_EQ(list, before);
  EXPECT_FALSE(editor.open);
}

TEST(LineEditor, CommitAfterTheLineWentAwayOnlyCloses) {
  ScriptList list = TwoLines(1);
  LineEditor editor;
  ASSERT_TRUE(editor.Open(list, false));
  list.lines.pop_back();

  editor.Commit(list, u"x");

  EXPECT_EQ(list.lines, std::vector<ScriptLine>{u"按键正常,,A,65,1,后台,【脚本说明】,0.01"});
  EXPECT_FALSE(editor.open);
}

// Commit without a successful Open changes nothing.
TEST(LineEditor, CommitWhenClosedStoresNothing) {
  ScriptList list = TwoLines(0);
  const ScriptList before = list;
  LineEditor editor;
  editor.Commit(list, u"x");
  EXPECT_EQ(list, before);
}

}  // namespace
}  // namespace kv
