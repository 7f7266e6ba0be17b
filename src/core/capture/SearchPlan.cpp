#include "core/capture/SearchPlan.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kv::search {
namespace {

constexpr std::size_t kMaxCandidates = 128;
constexpr std::size_t kMaxProbes = 6;
constexpr std::int32_t kMaxCandidateRows = 48;
constexpr std::int32_t kSampleRows = 32;
constexpr std::int32_t kSamplesPerRow = 128;
constexpr int kBinBits = 4;  // per channel: 16 x 16 x 16 bins

struct Candidate {
  Probe probe;
  std::uint32_t estimate = 0;  // sampled capture pixels the window accepts
};

bool IsTransparent(const std::uint8_t* pixel, std::int32_t transparentColor) {
  return ColorOf(pixel) == transparentColor;
}

void FillTolerance(const PixelView& small, const ByteTolerance& tolerance, SearchPlan& plan) {
  const bool mayBeTransparent = IsPixelColor(small.transparentColor);
  plan.tolerancePerRow = false;
  plan.tolerance.assign(static_cast<std::size_t>(plan.rowBytes), 0);
  for (std::int32_t b = 0; b < plan.rowBytes; ++b) plan.tolerance[b] = tolerance.channel[b % 3];
  plan.opaquePixels = std::int64_t{plan.width} * plan.height;
  if (!mayBeTransparent) return;
  std::vector<std::uint8_t> rows;
  for (std::int32_t y = 0; y < plan.height; ++y) {
    const std::uint8_t* row = small.Row(y);
    for (std::int32_t x = 0; x < plan.width; ++x) {
      if (!IsTransparent(row + 3 * x, small.transparentColor)) continue;
      if (rows.empty()) {  // first transparent pixel: from now on one row each
        for (std::int32_t r = 0; r < plan.height; ++r) {
          rows.insert(rows.end(), plan.tolerance.begin(), plan.tolerance.begin() + plan.rowBytes);
        }
      }
      std::fill_n(rows.begin() + static_cast<std::ptrdiff_t>(y) * plan.rowBytes + 3 * x, 3, 255);
      --plan.opaquePixels;
    }
  }
  if (!rows.empty()) {
    plan.tolerance = std::move(rows);
    plan.tolerancePerRow = true;
  }
}

// Opaque pixels on a 5 x 5 grid over the picture, so that probes of equal
// rarity (as on a flat picture) are spread over it rather than bunched at
// run starts.
std::vector<Candidate> GridPoints(const PixelView& small, const ByteTolerance& tolerance) {
  constexpr std::int32_t kGrid = 5;
  std::vector<Candidate> kept;
  for (std::int32_t gy = 0; gy < kGrid; ++gy) {
    for (std::int32_t gx = 0; gx < kGrid; ++gx) {
      const std::int32_t x = (2 * gx + 1) * small.width / (2 * kGrid);
      const std::int32_t y = (2 * gy + 1) * small.height / (2 * kGrid);
      const std::int32_t color = ColorOf(small.Row(y) + 3 * x);
      if (color == small.transparentColor) continue;
      kept.push_back({Probe{x, y, WindowAround(color, tolerance)}, 0});
    }
  }
  return kept;
}

// Opaque picture pixels where a colour run starts within a row: on desktop
// pictures that keeps the edges of every shape and drops the flat insides.
// Tall pictures give evenly spread rows. When there are more than the
// candidates kept, every other one is dropped and only every second one is
// taken from then on, so the choice stays spread over the picture and the
// memory small.
std::vector<Candidate> CollectCandidates(const PixelView& small, const ByteTolerance& tolerance) {
  std::vector<Candidate> kept;
  kept.reserve(kMaxCandidates);
  std::size_t stride = 1;
  std::size_t seen = 0;
  const std::int32_t rows = std::min(small.height, kMaxCandidateRows);
  for (std::int32_t r = 0; r < rows; ++r) {
    const auto y = static_cast<std::int32_t>(std::int64_t{r} * small.height / rows);
    const std::uint8_t* row = small.Row(y);
    std::int32_t previous = kNoColor;
    for (std::int32_t x = 0; x < small.width; ++x) {
      const std::int32_t color = ColorOf(row + 3 * x);
      if (color == previous || color == small.transparentColor) continue;
      previous = color;
      if (seen++ % stride != 0) continue;
      if (kept.size() == kMaxCandidates) {
        for (std::size_t i = 0; i < kMaxCandidates / 2; ++i) kept[i] = kept[2 * i];
        kept.resize(kMaxCandidates / 2);
        stride *= 2;
        if ((seen - 1) % stride != 0) continue;
      }
      kept.push_back({Probe{x, y, WindowAround(color, tolerance)}, 0});
    }
  }
  // Grid points go first: among equally rare candidates the earlier wins.
  std::vector<Candidate> all = GridPoints(small, tolerance);
  all.insert(all.end(), kept.begin(), kept.end());
  return all;
}

// Colour counts of evenly spread capture pixels: a coarse histogram for
// windows with a tolerance, and exact counts for single colours (coarse bins
// cannot tell a border grey from the anti-aliased text shades beside it).
class CaptureSample {
 public:
  explicit CaptureSample(const PixelView& large)
      : bins_(std::size_t{1} << (3 * kBinBits), 0), keys_(kTableSize, 0), counts_(kTableSize, 0) {
    const std::int32_t rows = std::min(kSampleRows, large.height);
    const std::int32_t step = std::max(1, large.width / kSamplesPerRow);
    for (std::int32_t r = 0; r < rows; ++r) {
      const std::uint8_t* row = large.Row(static_cast<std::int32_t>(
          (2 * std::int64_t{r} + 1) * large.height / (2 * std::int64_t{rows})));
      for (std::int32_t x = 0; x < large.width; x += step) {
        ++bins_[BinOf(row + 3 * x)];
        ++counts_[Slot(ColorOf(row + 3 * x))];
      }
    }
  }

  // Sampled pixels the window accepts: exact for one colour, else those in
  // the bins that overlap the window.
  std::uint32_t Count(const ColorWindow& w) const {
    if (w.span[0] == 0 && w.span[1] == 0 && w.span[2] == 0) {
      return counts_[Slot(w.lo[0] | (w.lo[1] << 8) | (w.lo[2] << 16))];
    }
    std::array<int, 3> lo{}, hi{};
    for (int c = 0; c < 3; ++c) {
      lo[c] = w.lo[c] >> (8 - kBinBits);
      hi[c] = (w.lo[c] + w.span[c]) >> (8 - kBinBits);
    }
    std::uint32_t total = 0;
    for (int r = lo[2]; r <= hi[2]; ++r) {
      for (int g = lo[1]; g <= hi[1]; ++g) {
        const std::uint16_t* line = &bins_[Index(lo[0], g, r)];
        for (int b = 0; b <= hi[0] - lo[0]; ++b) total += line[b];
      }
    }
    return total;
  }

 private:
  // Twice the samples at most: open addressing never fills up.
  static constexpr std::size_t kTableSize = 2 * kSampleRows * kSamplesPerRow;

  static std::size_t Index(int b, int g, int r) {
    return (static_cast<std::size_t>(r) << (2 * kBinBits)) |
           (static_cast<std::size_t>(g) << kBinBits) | static_cast<std::size_t>(b);
  }
  static std::size_t BinOf(const std::uint8_t* p) {
    constexpr int shift = 8 - kBinBits;
    return Index(p[0] >> shift, p[1] >> shift, p[2] >> shift);
  }
  // The table slot of a colour: its own, or the empty one where it would go.
  std::size_t Slot(std::int32_t color) const {
    const std::uint32_t key = static_cast<std::uint32_t>(color) + 1;  // 0 marks an empty slot
    std::size_t slot = (key * 2654435761u) % kTableSize;
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) % kTableSize;
    return slot;
  }
  std::size_t Slot(std::int32_t color) {
    const std::size_t slot = static_cast<const CaptureSample&>(*this).Slot(color);
    keys_[slot] = static_cast<std::uint32_t>(color) + 1;
    return slot;
  }

  std::vector<std::uint16_t> bins_;  // at most 32 x 128 samples: no overflow
  std::vector<std::uint32_t> keys_;
  std::vector<std::uint16_t> counts_;
};

bool FarFromAll(const Probe& probe, const std::vector<Probe>& anchors) {
  for (const Probe& a : anchors) {
    if (std::max(std::abs(probe.dx - a.dx), std::abs(probe.dy - a.dy)) < 2) return false;
  }
  return true;
}

// The rarest candidate after the first whose colours differ from the first
// anchor's and which lies at least two pixels from it (neighbouring pixels,
// as in text strokes, pass and fail together); failing that, the first of a
// different colour; failing that, the farthest one. candidates.size() when
// there is only one candidate.
std::size_t SecondAnchor(const std::vector<Candidate>& candidates) {
  const Probe& first = candidates.front().probe;
  std::size_t different = candidates.size();
  std::size_t farthest = candidates.size();
  std::int32_t farthestDistance = -1;
  for (std::size_t i = 1; i < candidates.size(); ++i) {
    const Probe& p = candidates[i].probe;
    const std::int32_t distance = std::max(std::abs(p.dx - first.dx), std::abs(p.dy - first.dy));
    if (Disjoint(p.window, first.window)) {
      if (distance >= 2) return i;
      if (different == candidates.size()) different = i;
    }
    if (distance > farthestDistance) farthest = i, farthestDistance = distance;
  }
  return different != candidates.size() ? different : farthest;
}

void ChooseProbes(const PixelView& large, const PixelView& small, const ByteTolerance& tolerance,
                  SearchPlan& plan) {
  std::vector<Candidate> candidates = CollectCandidates(small, tolerance);
  if (candidates.empty()) return;
  const CaptureSample sample(large);
  for (Candidate& c : candidates) c.estimate = sample.Count(c.probe.window);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.estimate < b.estimate; });

  std::vector<bool> taken(candidates.size(), false);
  plan.anchors.push_back(candidates.front().probe);
  taken[0] = true;
  const std::size_t second = SecondAnchor(candidates);
  if (second < candidates.size()) {
    plan.anchors.push_back(candidates[second].probe);
    taken[second] = true;
  }
  // Further anchors confirm the first two where those pass: the rarest of the
  // rest, each at least two pixels from every anchor chosen so far.
  for (std::size_t i = 1; i < candidates.size() && plan.anchors.size() < kMaxAnchors; ++i) {
    if (taken[i] || !FarFromAll(candidates[i].probe, plan.anchors)) continue;
    plan.anchors.push_back(candidates[i].probe);
    taken[i] = true;
  }
  for (std::size_t i = 1; i < candidates.size() && plan.probes.size() < kMaxProbes; ++i) {
    if (!taken[i]) plan.probes.push_back(candidates[i].probe);
  }
}

// Rows at multiples of ever smaller powers of two: 0, 8, 4, 12, 2, ... for
// 16 rows.
std::vector<std::int32_t> SpreadRowOrder(std::int32_t height) {
  std::vector<std::int32_t> order;
  order.reserve(static_cast<std::size_t>(height));
  std::int32_t step = 1;
  while (step * 2 < height) step *= 2;
  for (std::int32_t y = 0; y < height; y += step) order.push_back(y);
  for (; step > 1; step /= 2) {
    for (std::int32_t y = step / 2; y < height; y += step) order.push_back(y);
  }
  return order;
}

}  // namespace

SearchPlan MakePlan(const PixelView& large, const PixelView& small,
                    const ByteTolerance& tolerance) {
  SearchPlan plan;
  plan.width = small.width;
  plan.height = small.height;
  plan.rowBytes = 3 * small.width;
  FillTolerance(small, tolerance, plan);
  plan.rowOrder = SpreadRowOrder(plan.height);
  if (plan.opaquePixels > 0) ChooseProbes(large, small, tolerance, plan);
  return plan;
}

}  // namespace kv::search
