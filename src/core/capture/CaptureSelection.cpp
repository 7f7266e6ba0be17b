/*
 * Runs the two-click selection: MoveTo and Click first return the figure now on the screen so the
 * inverting pen erases it. MoveTo then returns the new cross-hair or band to draw. The first Click
 * stores the anchor, and the second computes the cut and moves to Finished, after which both calls
 * return nothing.
 */
#include "core/capture/CaptureSelection.h"

#include <algorithm>
#include <cstdlib>

namespace kv {

ScreenRectangle RectangleBetween(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

std::vector<InvertedFigure> CaptureSelection::Erased() {
  std::vector<InvertedFigure> figures;
  if (drawn_) figures.push_back(*drawn_);
  drawn_.reset();
  return figures;
}

std::vector<InvertedFigure> CaptureSelection::MoveTo(Point pointer) {
  if (stage_ == Stage::Finished) return {};
  std::vector<InvertedFigure> figures = Erased();
  drawn_ = stage_ == Stage::Crosshair
               ? InvertedFigure{InvertedFigure::Kind::CrossHair, pointer, pointer}
               : InvertedFigure{InvertedFigure::Kind::Band, anchor_, pointer};
  figures.push_back(*drawn_);
  return figures;
}

std::vector<InvertedFigure> CaptureSelection::Click(Point pointer) {
  if (stage_ == Stage::Finished) return {};
  std::vector<InvertedFigure> figures = Erased();
  if (stage_ == Stage::Crosshair) {
    anchor_ = pointer;
    stage_ = Stage::Selecting;
    return figures;
  }
  const ScreenRectangle area = RectangleBetween(anchor_, pointer);
  // Clicks that share a row or column, such as (5,5) and (5,9), give a zero width, so cut_ stays
  // empty, yet the selection still finishes.
  if (area.width > 0 && area.height > 0) cut_ = area;
  stage_ = Stage::Finished;
  return figures;
}

std::optional<ScreenRectangle> CaptureSelection::Cut() const { return cut_; }

}  // namespace kv
