#include "DropDownArrow.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace kv::test {
namespace {

// A push button's edges are two pixels wide, a default button's three.
constexpr int kButtonEdge = 3;

struct Area {
  int left, top, right, bottom;  // right and bottom excluded
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

int Luma(const ScreenPicture& screen, int x, int y) {
  const std::uint8_t* pixel = &screen.rgb[(static_cast<size_t>(y) * screen.width + x) * 3];
  return (pixel[0] * 299 + pixel[1] * 587 + pixel[2] * 114) / 1000;
}

// Ink: pixels at least half as far from the button face's brightness (its
// most common one) as the farthest pixel, so the smoothed edges of a glyph
// count only where they are mostly covered.
std::vector<bool> InkOf(const ScreenPicture& screen, const Area& area) {
  std::map<int, int> counts;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) ++counts[Luma(screen, x, y)];
  const int face = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                     return a.second < b.second;
                   })->first;
  int farthest = 0;
  for (const auto& [luma, count] : counts) farthest = std::max(farthest, std::abs(luma - face));
  std::vector<bool> ink(static_cast<size_t>(area.width()) * area.height());
  if (farthest < 64) return ink;  // nothing drawn
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x)
      ink[(y - area.top) * area.width() + (x - area.left)] =
          std::abs(Luma(screen, x, y) - face) * 2 > farthest;
  return ink;
}

struct Glyph {
  Area box{};                // in the area's coordinates
  std::vector<bool> pixels;  // box.width() * box.height()
  bool at(int x, int y) const { return pixels[(y - box.top) * box.width() + (x - box.left)]; }
};

// The 8-connected piece of ink that holds (x, y); taken out of `ink`.
Glyph TakePiece(std::vector<bool>& ink, int width, int x, int y) {
  std::vector<POINT> members;
  std::vector<POINT> open{{x, y}};
  ink[y * width + x] = false;
  const int height = static_cast<int>(ink.size()) / width;
  while (!open.empty()) {
    const POINT p = open.back();
    open.pop_back();
    members.push_back(p);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = p.x + dx, ny = p.y + dy;
        if (nx < 0 || ny < 0 || nx >= width || ny >= height || !ink[ny * width + nx]) continue;
        ink[ny * width + nx] = false;
        open.push_back({nx, ny});
      }
    }
  }
  Glyph glyph;
  glyph.box = {width, height, 0, 0};
  for (const POINT p : members) {
    glyph.box.left = std::min<int>(glyph.box.left, p.x);
    glyph.box.top = std::min<int>(glyph.box.top, p.y);
    glyph.box.right = std::max<int>(glyph.box.right, p.x + 1);
    glyph.box.bottom = std::max<int>(glyph.box.bottom, p.y + 1);
  }
  glyph.pixels.resize(static_cast<size_t>(glyph.box.width()) * glyph.box.height());
  for (const POINT p : members)
    glyph.pixels[(p.y - glyph.box.top) * glyph.box.width() + (p.x - glyph.box.left)] = true;
  return glyph;
}

// The rightmost piece at least three pixels wide and two high: the drop-down
// part sits at the button's right end, right of the caption; the line that
// divides the two parts and the dots of a focus frame are narrower.
std::optional<Glyph> RightmostGlyph(std::vector<bool> ink, int width) {
  std::optional<Glyph> rightmost;
  for (size_t i = 0; i < ink.size(); ++i) {
    if (!ink[i]) continue;
    Glyph piece = TakePiece(ink, width, static_cast<int>(i % width), static_cast<int>(i / width));
    if (piece.box.width() < 3 || piece.box.height() < 2) continue;
    if (!rightmost || piece.box.left > rightmost->box.left) rightmost = std::move(piece);
  }
  return rightmost;
}

std::string Drawing(const Glyph& glyph) {
  std::string rows;
  for (int y = glyph.box.top; y < glyph.box.bottom; ++y) {
    rows += "\n  ";
    for (int x = glyph.box.left; x < glyph.box.right; ++x) rows += glyph.at(x, y) ? '#' : '.';
  }
  return rows;
}

struct Stroke {
  int left = 0, right = 0;  // right excluded
};

// The strokes of one row, left to right.
std::vector<Stroke> StrokesOf(const Glyph& glyph, int y) {
  std::vector<Stroke> strokes;
  for (int x = glyph.box.left; x < glyph.box.right; ++x) {
    if (!glyph.at(x, y)) continue;
    if (strokes.empty() || strokes.back().right != x) strokes.push_back({x, x});
    strokes.back().right = x + 1;
  }
  return strokes;
}

std::string TriangleFault(const Glyph& glyph) {
  if (glyph.box.height() < 3)
    return "it is only " + std::to_string(glyph.box.height()) + " rows high";
  std::vector<Stroke> rows;
  for (int y = glyph.box.top; y < glyph.box.bottom; ++y) {
    const auto strokes = StrokesOf(glyph, y);
    if (strokes.size() != 1) {
      return "its row " + std::to_string(y - glyph.box.top) + " has " +
             std::to_string(strokes.size()) + " strokes: a character, not the arrow";
    }
    rows.push_back(strokes.front());
  }
  const auto width = [](const Stroke& s) { return s.right - s.left; };
  if (width(rows.front()) < 5)
    return "its top row is only " + std::to_string(width(rows.front())) + " pixels wide";
  if (width(rows.back()) > 3)
    return "it ends in a row " + std::to_string(width(rows.back())) + " pixels wide, not a point";
  for (size_t i = 1; i < rows.size(); ++i) {
    if (width(rows[i]) > width(rows[i - 1])) return "it widens at row " + std::to_string(i);
    // Centres compared doubled, so half pixels stay whole.
    const int shift = (rows[i].left + rows[i].right) - (rows[0].left + rows[0].right);
    if (std::abs(shift) > 2) return "its row " + std::to_string(i) + " is off the centre";
  }
  return "";
}

}  // namespace

std::string DropDownArrowFault(const ScreenPicture& screen, const RECT& button) {
  const Area area{std::max<int>(button.left + kButtonEdge, 0),
                  std::max<int>(button.top + kButtonEdge, 0),
                  std::min<int>(button.right - kButtonEdge, screen.width),
                  std::min<int>(button.bottom - kButtonEdge, screen.height)};
  if (area.width() <= 0 || area.height() <= 0) return "the button is not on the screen";
  const auto glyph = RightmostGlyph(InkOf(screen, area), area.width());
  if (!glyph) return "nothing is drawn on the button";
  const std::string fault = TriangleFault(*glyph);
  if (fault.empty()) return "";
  return "the glyph at the button's right end is no arrow: " + fault + Drawing(*glyph);
}

std::wstring FaceGivenFor(const wchar_t* faceName) {
  LOGFONTW wanted{};
  wanted.lfHeight = -16;
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, faceName, LF_FACESIZE - 1);
  const win::Font font(CreateFontIndirectW(&wanted));
  const win::WindowDc screen(nullptr);
  const win::ScopedSelect select(screen.get(), font.get());
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen.get(), LF_FACESIZE, face);
  return face;
}

}  // namespace kv::test
