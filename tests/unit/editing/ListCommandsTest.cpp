// Copy, delete, delete all and the drop of a dragged line.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "editing/EditorFixture.h"

namespace kv {
namespace {

using Lines = std::vector<ScriptLine>;

// Every test starts from the four lines a to d.
class ListCommandsTest : public EditorFixture {
 protected:
  ListCommandsTest() { state.list.lines = {u"a", u"b", u"c", u"d"}; }
  // A reference into the fixture's state, valid because the base class, and with it state, is
  // built before this member.
  ScriptList& list = state.list;
};

// Each copy goes to selected + 1 and the selection stays on 1, so both copies are of "b" and three
// b's follow "a".
TEST_F(ListCommandsTest, CopyToNextLinePutsTheCopyBelowAndKeepsTheSelection) {
  list.selected = 1;
  EXPECT_TRUE(commands.CopyToNextLine(list));
  EXPECT_TRUE(commands.CopyToNextLine(list));
  EXPECT_EQ(list.lines, (Lines{u"a", u"b", u"b", u"b", u"c", u"d"}));
  EXPECT_EQ(list.selected, 1u);
}

// The copy of the selected line is appended after the last line, and the selection stays on the
// original.
TEST_F(ListCommandsTest, CopyToEndAppends) {
  list.selected = 0;
  EXPECT_TRUE(commands.CopyToEnd(list));
  EXPECT_EQ(list.lines, (Lines{u"a", u"b", u"c", u"d", u"a"}));
  EXPECT_EQ(list.selected, 0u);
}

// Absent and one-past-the-end selections are both refused; each of the four calls shows the same
// prompt captioned 提示, hence four texts.
TEST_F(ListCommandsTest, CopyWithoutSelectionSaysSoAndCopiesNothing) {
  for (const std::optional<std::size_t> selected :
       {std::optional<std::size_t>(), std::optional<std::size_t>(4)}) {
    list.selected = selected;
    EXPECT_FALSE(commands.CopyToNextLine(list));
    EXPECT_FALSE(commands.CopyToEnd(list));
  }
  EXPECT_EQ(list.lines, (Lines{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(boxes.Texts(), std::vector<Text>(4, u"请先选择要复制的行。"));
  EXPECT_EQ(boxes.Shown()[0].caption, u"提示");
}

// Removing the last line clears the selection, and top_index 3, now past the end, becomes 2, the
// new last line.
TEST_F(ListCommandsTest, DeleteRemovesTheSelectedLineAndClearsTheSelection) {
  list.selected = 3;
  list.top_index = 3;
  ListCommands::DeleteSelectedLine(list);
  EXPECT_EQ(list.lines, (Lines{u"a", u"b", u"c"}));
  EXPECT_FALSE(list.selected);
  EXPECT_EQ(list.top_index, 2u);
}

// Neither no selection nor an index past the end changes anything, and no box is shown.
TEST_F(ListCommandsTest, DeleteWithoutSelectionDoesNothing) {
  ListCommands::DeleteSelectedLine(list);
  list.selected = 9;
  ListCommands::DeleteSelectedLine(list);
  EXPECT_EQ(list.lines, (Lines{u"a", u"b", u"c", u"d"}));
  EXPECT_TRUE(boxes.Shown().empty());
}

// DeleteAllLines resets the whole list to a default ScriptList without a confirmation box and
// returns false when the list is already empty.
TEST_F(ListCommandsTest, DeleteAllEmptiesTheListWithoutAsking) {
  list.selected = 2;
  list.top_index = 1;

  EXPECT_TRUE(commands.DeleteAllLines(list));

  EXPECT_EQ(list, ScriptList{});
  EXPECT_TRUE(boxes.Shown().empty());
  list.lines.clear();
  EXPECT_FALSE(commands.DeleteAllLines(list));  // nothing left to change
}

// A drag that starts from the selected line and drops on target, with the expected lines and
// selection afterwards.
struct DropCase {
  std::string name;
  friend void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }
  std::optional<std::size_t> selected;
  std::optional<std::size_t> target;  // the line under the pointer; none below the last
  Lines lines;
  std::optional<std::size_t> selected_after;
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

// The drop moves the line and EndLineDrag then sets the selection; both run in that order as at
// the end of a real drag.
TEST_P(DropTest, MovesTheSelectedLineToTheLineUnderThePointer) {
  ScriptList list;
  list.lines = {u"a", u"b", u"c", u"d"};
  list.selected = GetParam().selected;

  DropDraggedLine(list, GetParam().target);
  EndLineDrag(list, GetParam().target);

  EXPECT_EQ(list.lines, GetParam().lines);
  EXPECT_EQ(list.selected, GetParam().selected_after);
}

// Down removes a at 0 and inserts it at 2, giving b c a d; Up moves d from 3 to 1. No target, or a
// target past the end, moves nothing and keeps the selection, and with nothing selected nothing
// moves but the target becomes selected.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropTest,
    ::testing::Values(DropCase{"Down", 0, 2, {u"b", u"c", u"a", u"d"}, 2},
                      DropCase{"Up", 3, 1, {u"a", u"d", u"b", u"c"}, 1},
                      DropCase{"ToLast", 1, 3, {u"a", u"c", u"d", u"b"}, 3},
                      DropCase{"OntoItself", 2, 2, {u"a", u"b", u"c", u"d"}, 2},
                      DropCase{"BelowTheLastLine", 1, std::nullopt, {u"a", u"b", u"c", u"d"}, 1},
                      DropCase{"PastTheEnd", 1, 9, {u"a", u"b", u"c", u"d"}, 1},
                      DropCase{"NothingSelected", std::nullopt, 2, {u"a", u"b", u"c", u"d"}, 2}),
    [](const auto& info) { return info.param.name; });

// EndLineDrag alone moves no line but selects the line under the end point.
TEST(LineDrag, ACancelledDragMovesNothingButSelectsTheLineUnderTheEnd) {
  ScriptList list;
  list.lines = {u"a", u"b"};
  list.selected = 0;
  EndLineDrag(list, 1);
  EXPECT_EQ(list.lines, (Lines{u"a", u"b"}));
  EXPECT_EQ(list.selected, 1u);
}

}  // namespace
}  // namespace kv
