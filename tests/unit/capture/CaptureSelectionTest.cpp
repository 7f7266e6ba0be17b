// The capture window's selection: the figures its inverting pen draws, and
// the rectangle the second click cuts.
#include <gtest/gtest.h>

#include "core/capture/CaptureSelection.h"

namespace kv {
namespace {

using Kind = InvertedFigure::Kind;
using Figures = std::vector<InvertedFigure>;

// A crosshair figure carries its one point as both corners, while a band carries the anchor and
// the moving corner.
InvertedFigure Cross(Point at) { return {Kind::CrossHair, at, at}; }
InvertedFigure Band(Point anchor, Point corner) { return {Kind::Band, anchor, corner}; }

TEST(CaptureSelectionTest, EveryFigureDrawnIsInvertedAgainBeforeTheNextOne) {
  CaptureSelection selection;
  EXPECT_EQ(selection.MoveTo({5, 6}), (Figures{Cross({5, 6})}));
  // Each move first returns the previous figure, which inverts it again to erase it, and then the
  // new one; so this second move erases the cross at (5, 6) before drawing at (7, 8).
  EXPECT_EQ(selection.MoveTo({7, 8}), (Figures{Cross({5, 6}), Cross({7, 8})}));
  // The first click only erases the last cross, and the clicked point becomes the band's anchor
  // for the moves that follow.
  EXPECT_EQ(selection.Click({7, 8}), (Figures{Cross({7, 8})}));
  EXPECT_EQ(selection.CurrentStage(), CaptureSelection::Stage::Selecting);
  EXPECT_EQ(selection.MoveTo({20, 30}), (Figures{Band({7, 8}, {20, 30})}));
  EXPECT_EQ(selection.MoveTo({21, 31}), (Figures{Band({7, 8}, {20, 30}), Band({7, 8}, {21, 31})}));
  EXPECT_EQ(selection.Click({21, 31}), (Figures{Band({7, 8}, {21, 31})}));
  EXPECT_EQ(selection.CurrentStage(), CaptureSelection::Stage::Finished);
  // Once finished, moves and clicks draw nothing and erase nothing.
  EXPECT_EQ(selection.MoveTo({1, 1}), Figures{});
  EXPECT_EQ(selection.Click({1, 1}), Figures{});
}

TEST(CaptureSelectionTest, ClicksWithoutMovesEraseNothing) {
  CaptureSelection selection;
  // With no move before them nothing is on screen, so neither click has a figure to erase.
  EXPECT_EQ(selection.Click({3, 4}), Figures{});
  EXPECT_EQ(selection.Click({9, 9}), Figures{});
  // From (3, 4) and (9, 9) the cut keeps the top-left corner and spans 9 - 3 = 6 across and 9 - 4
  // = 5 down.
  EXPECT_EQ(selection.Cut(), (ScreenRectangle{3, 4, 6, 5}));
}

TEST(CaptureSelectionTest, TheCutIsTheSameWhicheverCornerIsClickedFirst) {
  struct Case {
    Point first;
    Point second;
  };
  const ScreenRectangle expected{10, 20, 40, 30};
  for (const Case& c : {Case{{10, 20}, {50, 50}}, Case{{50, 50}, {10, 20}},
                        Case{{50, 20}, {10, 50}}, Case{{10, 50}, {50, 20}}}) {
    CaptureSelection selection;
    selection.Click(c.first);
    selection.MoveTo(c.second);
    selection.Click(c.second);
    EXPECT_EQ(selection.Cut(), expected) << c.first.x << "," << c.first.y;
  }
}

TEST(CaptureSelectionTest, ClicksOnOneRowOrColumnCutNothing) {
  // A second click in the same column, in the same row or on the same point gives zero width or
  // height: the selection still finishes, but it has no cut.
  for (const Point second : {Point{10, 40}, Point{40, 20}, Point{10, 20}}) {
    CaptureSelection selection;
    selection.Click({10, 20});
    selection.Click(second);
    EXPECT_EQ(selection.CurrentStage(), CaptureSelection::Stage::Finished);
    EXPECT_FALSE(selection.Cut().has_value()) << second.x << "," << second.y;
  }
}

}  // namespace
}  // namespace kv
