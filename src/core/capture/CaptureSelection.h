#pragma once
// The selection on the capture window TGetImage, which shows a frozen copy of
// the screen: a cross-hair follows the pointer (Crosshair) until the first
// click anchors one corner; a rubber band from that anchor follows the pointer
// (Selecting) until the second click gives the rectangle to cut. The window
// draws every figure with an inverting pen, so drawing a figure a second time
// erases it; each step returns the figures to draw, erasures first.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/platform/PlatformTypes.h"

namespace kv {

struct ScreenRectangle {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  friend bool operator==(const ScreenRectangle&, const ScreenRectangle&) = default;
};

// The rectangle between two opposite corners clicked in either order:
// |b.x - a.x| by |b.y - a.y| pixels from the smaller coordinates.
ScreenRectangle RectangleBetween(Point a, Point b);

// A figure of the inverting pen: the cross-hair through `corner` (a vertical
// line over the full screen height and a horizontal one over the full width)
// or the rubber band between `anchor` and `corner`.
struct InvertedFigure {
  enum class Kind : std::uint8_t { CrossHair, Band };
  Kind kind = Kind::CrossHair;
  Point anchor;
  Point corner;
  friend bool operator==(const InvertedFigure&, const InvertedFigure&) = default;
};

class CaptureSelection {
 public:
  enum class Stage : std::uint8_t { Crosshair, Selecting, Finished };

  Stage CurrentStage() const { return stage_; }
  // The figure on the screen now: a repaint of the frozen copy draws it again.
  const std::optional<InvertedFigure>& Drawn() const { return drawn_; }
  std::vector<InvertedFigure> MoveTo(Point pointer);
  // Any mouse button. The second click finishes the selection.
  std::vector<InvertedFigure> Click(Point pointer);
  // After the second click: the rectangle to cut, or nothing when the two
  // clicks share a row or a column (there is no picture to cut).
  std::optional<ScreenRectangle> Cut() const;

 private:
  std::vector<InvertedFigure> Erased();

  Stage stage_ = Stage::Crosshair;
  std::optional<InvertedFigure> drawn_;  // the figure on the screen now
  Point anchor_;
  std::optional<ScreenRectangle> cut_;
};

}  // namespace kv
