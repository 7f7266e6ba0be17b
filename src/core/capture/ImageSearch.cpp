#include "core/capture/ImageSearch.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/capture/PixelCompare.h"
#include "core/capture/SearchPlan.h"
#include "core/capture/Spiral.h"

// How the search finds the spiral walk's answer without walking it.
//
// The walk's answer is the matching placement of lowest spiral rank, so the
// search may test placements in any order as long as it keeps the lowest-
// ranked match. It goes over the rows of placements in bands from the centre
// outward and, in each row, lets SSE2 test one or two "anchor" pixels of the
// picture for 16 placements at once: the picture's pixels estimated rarest on
// this capture. Only placements whose anchors match are compared in full
// (first a few more probe pixels, then whole rows with a per-byte tolerance,
// 255 where the picture is transparent). Once a match is known, rows and
// columns too far from the centre to beat its rank are skipped, so a picture
// near the centre costs a few rows, and an absent one about one read of the
// capture.

namespace kv {
namespace {

using search::ByteTolerance;
using search::SearchPlan;
using search::WindowLanes;

// Beyond any image: the reach before anything was found.
constexpr std::int64_t kUnbounded = std::int64_t{1} << 40;

// The lowest-ranked accepted placement seen so far, and the placements that
// can still beat it.
class Placements {
 public:
  Placements(const PixelView& large, std::int32_t lastX, std::int32_t lastY)
      : cx_(spiral::Centre(large.width)),
        cy_(spiral::Centre(large.height)),
        lastX_(lastX),
        lastY_(lastY) {}

  std::int64_t Rank(std::int32_t x, std::int32_t y) const {
    return spiral::Rank(std::int64_t{x} - cx_, std::int64_t{y} - cy_);
  }
  struct Lowest {
    std::int32_t x;
    std::int64_t rank;
  };
  Lowest LowestInRow(std::int32_t y, std::int32_t firstX, std::int32_t lastX) const {
    const spiral::RowBest row = spiral::LowestInRow(
        std::int64_t{y} - cy_, std::int64_t{firstX} - cx_, std::int64_t{lastX} - cx_);
    return {static_cast<std::int32_t>(row.dx + cx_), row.rank};
  }
  bool CouldWin(std::int64_t rank) const { return rank < best_; }
  bool AnyFound() const { return hit_.found; }
  void Accept(std::int32_t x, std::int32_t y, std::int64_t rank) {
    best_ = rank;
    hit_ = {true, x, y};
    reach_ = spiral::ReachBelow(rank);
  }
  SearchHit Result() const { return hit_; }

  // Calls scanRow(y, firstX, lastX) for every row of placements that could
  // still hold a better match. Rows go in bands of kBandRows, the centre
  // band first and then outward, so a match near the centre soon rules out
  // the rest; within a band rows go bottom to top, which is ascending memory
  // for the bottom-up buffer, so the reads stream as in a plain pass.
  template <class ScanRow>
  void ForEachRow(ScanRow&& scanRow) {
    constexpr std::int64_t kBandRows = 32;
    const std::int64_t centreTop = cy_ - kBandRows / 2;
    for (std::int64_t band = 0;; ++band) {
      const std::int64_t aboveTop = centreTop - band * kBandRows;  // band rows above the centre
      const std::int64_t belowTop = centreTop + band * kBandRows;  // and below it
      const bool aboveRemains =
          aboveTop + kBandRows - 1 >= 0 && cy_ - (aboveTop + kBandRows - 1) <= reach_;
      const bool belowRemains = belowTop <= lastY_ && belowTop - cy_ <= reach_;
      if (!aboveRemains && !belowRemains) break;
      if (aboveRemains) ScanBand(aboveTop, kBandRows, scanRow);
      if (band != 0 && belowRemains) ScanBand(belowTop, kBandRows, scanRow);
    }
  }

 private:
  template <class ScanRow>
  void ScanBand(std::int64_t top, std::int64_t rows, ScanRow& scanRow) {
    for (std::int64_t y = top + rows - 1; y >= top; --y) {
      const std::int64_t dy = y < cy_ ? cy_ - y : y - cy_;
      if (dy <= reach_) ScanIfUseful(y, scanRow);
    }
  }

  template <class ScanRow>
  void ScanIfUseful(std::int64_t y, ScanRow& scanRow) {
    if (y < 0 || y > lastY_) return;
    const std::int64_t firstX = std::max<std::int64_t>(0, cx_ - reach_);
    const std::int64_t lastX = std::min<std::int64_t>(lastX_, cx_ + reach_);
    if (firstX > lastX) return;
    // Until something matched, no row can be ruled out; the row's lowest
    // rank costs more than nothing, so it is only asked for after a match.
    if (hit_.found && !CouldWin(spiral::LowestInRow(y - cy_, firstX - cx_, lastX - cx_).rank)) {
      return;
    }
    scanRow(static_cast<std::int32_t>(y), static_cast<std::int32_t>(firstX),
            static_cast<std::int32_t>(lastX));
  }

  std::int32_t cx_;
  std::int32_t cy_;
  std::int32_t lastX_;
  std::int32_t lastY_;
  std::int64_t best_ = std::numeric_limits<std::int64_t>::max();
  std::int64_t reach_ = kUnbounded;
  SearchHit hit_;
};

bool GenericMatchAt(const PixelView& large, const PixelView& small, const ColorRange& range,
                    std::int32_t x, std::int32_t y) {
  for (std::int32_t row = 0; row < small.height; ++row) {
    const std::uint8_t* l = large.Row(y + row) + 3 * static_cast<std::ptrdiff_t>(x);
    const std::uint8_t* s = small.Row(row);
    for (std::int32_t i = 0; i < 3 * small.width; i += 3) {
      if (ColorOf(l + i) == large.transparentColor || ColorOf(s + i) == small.transparentColor) {
        continue;
      }
      if (search::AbsDiff(l[i], s[i]) > range.B || search::AbsDiff(l[i + 1], s[i + 1]) > range.G ||
          search::AbsDiff(l[i + 2], s[i + 2]) > range.R) {
        return false;
      }
    }
  }
  return true;
}

// Every placement that fits matches (no opaque picture pixel): the answer is
// the lowest rank of the fitting area, found row by row without testing.
SearchHit LowestFittingPlacement(Placements& placements) {
  placements.ForEachRow([&](std::int32_t y, std::int32_t firstX, std::int32_t lastX) {
    const Placements::Lowest lowest = placements.LowestInRow(y, firstX, lastX);
    if (placements.CouldWin(lowest.rank)) placements.Accept(lowest.x, y, lowest.rank);
  });
  return placements.Result();
}

// Every placement goes to the full test; for tolerances outside 0..255,
// which the prefilter's byte windows cannot express.
SearchHit TestEveryPlacement(Placements& placements, const PixelView& large, const PixelView& small,
                             const ColorRange& range) {
  placements.ForEachRow([&](std::int32_t y, std::int32_t firstX, std::int32_t lastX) {
    for (std::int32_t x = firstX; x <= lastX; ++x) {
      const std::int64_t rank = placements.Rank(x, y);
      if (placements.CouldWin(rank) && GenericMatchAt(large, small, range, x, y)) {
        placements.Accept(x, y, rank);
      }
    }
  });
  return placements.Result();
}

template <bool kLargeTransparent>
bool PlanMatchesAt(const PixelView& large, const PixelView& small, const SearchPlan& plan,
                   std::int32_t x, std::int32_t y) {
  for (const search::Probe& probe : plan.probes) {
    const std::uint8_t* p = large.Row(y + probe.dy) + 3 * static_cast<std::ptrdiff_t>(x + probe.dx);
    if (!search::InWindow(p, probe.window) &&
        !(kLargeTransparent && ColorOf(p) == large.transparentColor)) {
      return false;
    }
  }
  for (const std::int32_t row : plan.rowOrder) {
    const std::uint8_t* l = large.Row(y + row) + 3 * static_cast<std::ptrdiff_t>(x);
    const std::uint8_t* s = small.Row(row);
    const std::uint8_t* t = plan.ToleranceRow(row);
    if (search::BytesWithin(l, s, t, plan.rowBytes)) continue;
    if (!kLargeTransparent || !search::PixelsWithin(l, s, t, plan.width, large.transparentColor)) {
      return false;
    }
  }
  return true;
}

// The prefilter: for each row of placements, the first anchor is tested for
// 16 placements at a time; only where it passes are the further anchors
// tested, also 16 at a time, and `accept` runs where all of them pass.

// An anchor after the second, tested only where the first two pass.
struct FurtherAnchor {
  WindowLanes lanes;
  std::int32_t dx;
  std::int32_t dy;
};

template <bool kLargeTransparent, bool kTwoAnchors, bool kExact, class Accept>
SearchHit ScanWithAnchors(Placements& placements, const PixelView& large,
                          const std::vector<search::Probe>& anchors, Accept&& accept) {
  // The first two anchors are locals of their own and the loop keeps this
  // shape: variants that kept them in a container made the compiler reload
  // their patterns for every block (measured: the scan took 35% to 75%
  // longer). Further anchors are only needed where the first two pass.
  const WindowLanes first(anchors[0].window, large.transparentColor);
  const WindowLanes second(anchors[kTwoAnchors ? 1 : 0].window, large.transparentColor);
  std::vector<FurtherAnchor> further;
  for (std::size_t k = 2; k < std::min(anchors.size(), search::kMaxAnchors); ++k) {
    further.push_back(
        {WindowLanes(anchors[k].window, large.transparentColor), anchors[k].dx, anchors[k].dy});
  }
  placements.ForEachRow([&](std::int32_t y, std::int32_t firstX, std::int32_t lastX) {
    // Pointers such that placement x reads its anchor at [3 * x].
    const std::uint8_t* a = large.Row(y + anchors[0].dy) + 3 * anchors[0].dx;
    const std::uint8_t* b = kTwoAnchors ? large.Row(y + anchors[1].dy) + 3 * anchors[1].dx : a;
    auto consider = [&](std::int32_t x) {
      // Before the first match every placement could win, and the rank is
      // needed only for one that matches.
      if (!placements.AnyFound()) {
        if (accept(x, y)) placements.Accept(x, y, placements.Rank(x, y));
        return;
      }
      const std::int64_t rank = placements.Rank(x, y);
      if (placements.CouldWin(rank) && accept(x, y)) placements.Accept(x, y, rank);
    };
    // Hits of the first anchor in the block at x0, confirmed by the others.
    auto confirmHits = [&](std::int32_t x0, std::uint64_t hits) {
      if constexpr (kTwoAnchors) hits &= second.Hits<kLargeTransparent, kExact>(b + 3 * x0);
      for (std::size_t k = 0; k < further.size() && hits != 0; ++k) {
        const std::uint8_t* c = large.Row(y + further[k].dy) + 3 * (further[k].dx + x0);
        hits &= further[k].lanes.Hits<kLargeTransparent, kExact>(c);
      }
      while (hits != 0) {
        consider(x0 + __builtin_ctzll(hits) / 3);
        hits &= hits - 1;
      }
    };
    auto considerHits = [&](std::int32_t x0, std::uint64_t keep) {
      const std::uint64_t hits = first.Hits<kLargeTransparent, kExact>(a + 3 * x0) & keep;
      if (hits != 0) confirmHits(x0, hits);
    };
    if (lastX - firstX + 1 < 16) {
      for (std::int32_t x = firstX; x <= lastX; ++x) {
        bool all = first.Accepts<kLargeTransparent>(a + 3 * x) &&
                   (!kTwoAnchors || second.Accepts<kLargeTransparent>(b + 3 * x));
        for (std::size_t k = 0; k < further.size() && all; ++k) {
          all = further[k].lanes.Accepts<kLargeTransparent>(large.Row(y + further[k].dy) +
                                                            3 * (further[k].dx + x));
        }
        if (all) consider(x);
      }
      return;
    }
    std::int32_t x0 = firstX;
    if constexpr (!kExact) {
      // Windows with a tolerance test every block in full (see Hits); two
      // blocks per branch let their independent tests overlap in the
      // processor (measured: about a fifth faster). Exact windows settle most
      // blocks with a test of their own and gain nothing from it.
      for (; x0 + 31 <= lastX; x0 += 32) {
        const std::uint64_t left = first.Hits<kLargeTransparent, kExact>(a + 3 * x0);
        const std::uint64_t right = first.Hits<kLargeTransparent, kExact>(a + 3 * (x0 + 16));
        if ((left | right) == 0) continue;
        if (left != 0) confirmHits(x0, left);
        if (right != 0) confirmHits(x0 + 16, right);
      }
    }
    for (; x0 + 15 <= lastX; x0 += 16) considerHits(x0, ~std::uint64_t{0});
    // The row's last block ends at lastX (never beyond the row) and skips the
    // placements the previous block covered.
    if (x0 <= lastX) considerHits(lastX - 15, ~std::uint64_t{0} << (3 * (x0 - (lastX - 15))));
  });
  return placements.Result();
}

template <bool kLargeTransparent, bool kExact>
SearchHit ScanPicture(Placements& placements, const PixelView& large, const PixelView& small,
                      const SearchPlan& plan) {
  auto accept = [&](std::int32_t x, std::int32_t y) {
    return PlanMatchesAt<kLargeTransparent>(large, small, plan, x, y);
  };
  if (plan.anchors.size() >= 2) {
    return ScanWithAnchors<kLargeTransparent, true, kExact>(placements, large, plan.anchors,
                                                            accept);
  }
  return ScanWithAnchors<kLargeTransparent, false, kExact>(placements, large, plan.anchors, accept);
}

template <bool kLargeTransparent>
SearchHit ScanPicture(Placements& placements, const PixelView& large, const PixelView& small,
                      const SearchPlan& plan, const ByteTolerance& tolerance) {
  const bool exact =
      tolerance.channel[0] == 0 && tolerance.channel[1] == 0 && tolerance.channel[2] == 0;
  return exact ? ScanPicture<kLargeTransparent, true>(placements, large, small, plan)
               : ScanPicture<kLargeTransparent, false>(placements, large, small, plan);
}

std::int32_t ClampToByte(std::int32_t v) { return std::min(v, 255); }

}  // namespace

bool MatchPictureAt(const PixelView& large, const PixelView& small, const ColorRange& range,
                    std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0) return false;
  if (std::int64_t{x} + small.width > large.width ||
      std::int64_t{y} + small.height > large.height) {
    return false;
  }
  return GenericMatchAt(large, small, range, x, y);
}

SearchHit FindPicture(const PixelView& large, const PixelView& small, const ColorRange& range) {
  if (large.width <= 0 || large.height <= 0) return {};
  if (small.width > large.width || small.height > large.height) return {};
  // Placements are positions of the capture, so an empty picture's range
  // still ends at the capture's last column and row.
  Placements placements(large, std::min(large.width - small.width, large.width - 1),
                        std::min(large.height - small.height, large.height - 1));
  if (range.R < 0 || range.G < 0 || range.B < 0) {
    return TestEveryPlacement(placements, large, small, range);
  }
  const ByteTolerance tolerance{{static_cast<std::uint8_t>(ClampToByte(range.B)),
                                 static_cast<std::uint8_t>(ClampToByte(range.G)),
                                 static_cast<std::uint8_t>(ClampToByte(range.R))}};
  const SearchPlan plan = search::MakePlan(large, small, tolerance);
  if (plan.anchors.empty()) return LowestFittingPlacement(placements);
  if (IsPixelColor(large.transparentColor)) {
    return ScanPicture<true>(placements, large, small, plan, tolerance);
  }
  return ScanPicture<false>(placements, large, small, plan, tolerance);
}

SearchHit FindExactColor(const PixelView& large, std::int32_t color) {
  if (large.width <= 0 || large.height <= 0 || !IsPixelColor(color)) return {};
  Placements placements(large, large.width - 1, large.height - 1);
  const std::vector<search::Probe> exact{
      {0, 0, search::WindowAround(color, ByteTolerance{{0, 0, 0}})}};
  return ScanWithAnchors<false, false, true>(placements, large, exact,
                                             [](std::int32_t, std::int32_t) { return true; });
}

}  // namespace kv
