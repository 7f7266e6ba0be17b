// Image search benchmark: the engine against the plain spiral walk
// (ReferenceImageSearch.h), OpenCV's matchTemplate and one read pass over
// the capture, on 1920 x 1080 desktop-like and noise captures. Every case
// also checks that the engine and the plain walk give the same answer.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BenchMode.h"
#include "DesktopScene.h"
#include "OpenCvColumn.h"
#include "ReferenceImageSearch.h"
#include "core/capture/BitmapData.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kv::bench {
namespace {

// What a run measures: a full run times every case on a full-HD capture; a
// short one goes once through a small capture, still checking the engine's
// answers against the plain walk.
struct Plan {
  std::int32_t screenWidth = 1920;
  std::int32_t screenHeight = 1080;
  std::vector<std::pair<std::int32_t, std::int32_t>> sizes = {{16, 16}, {50, 50}, {200, 100}};
  int referenceRuns = 5;
  double referenceBudgetMs = 150;
  int minRuns = 20;
  int maxRuns = 2000;
  double budgetMs = 400;
};

Plan PlanFor(BenchMode mode) {
  if (mode == BenchMode::Full) return {};
  return {640, 480, {{16, 16}}, 1, 0, 1, 1, 0};
}

double Milliseconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Median of repeated runs: at least minRuns, then more while the time budget
// lasts, up to maxRuns.
double Median(const std::function<void()>& run, int minRuns, int maxRuns, double budgetMs) {
  std::vector<double> times;
  double spent = 0;
  while (static_cast<int>(times.size()) < maxRuns &&
         (static_cast<int>(times.size()) < minRuns || spent < budgetMs)) {
    times.push_back(Milliseconds(run));
    spent += times.back();
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

// Medians of two runs taken in turn, so both see the same load on a shared
// machine: their ratio then means something even when the machine is busy.
std::pair<double, double> InterleavedMedians(const std::function<void()>& first,
                                             const std::function<void()>& second, int minRuns,
                                             int maxRuns, double budgetMs) {
  std::vector<double> a;
  std::vector<double> b;
  double spent = 0;
  while (static_cast<int>(a.size()) < maxRuns &&
         (static_cast<int>(a.size()) < minRuns || spent < budgetMs)) {
    a.push_back(Milliseconds(first));
    b.push_back(Milliseconds(second));
    spent += a.back() + b.back();
  }
  std::nth_element(a.begin(), a.begin() + a.size() / 2, a.end());
  std::nth_element(b.begin(), b.begin() + b.size() / 2, b.end());
  return {a[a.size() / 2], b[b.size() / 2]};
}

volatile std::uint64_t g_sink = 0;

// The floor of any search that looks at every placement: reading each byte
// of the capture once. Four independent sums keep it bound by memory rather
// than by one chain of additions, whatever the compiler makes of it.
void ReadPass(const TBDBitmapData& capture) {
  const std::uint8_t* bytes = capture.Bits();
  const std::int32_t size = capture.ImageSize();
  std::uint64_t total = 0;
  std::int32_t i = 0;
#if defined(__SSE2__)
  __m128i sums[4] = {_mm_setzero_si128(), _mm_setzero_si128(), _mm_setzero_si128(),
                     _mm_setzero_si128()};
  for (; i + 64 <= size; i += 64) {
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i + 16 * k));
      sums[k] = _mm_add_epi64(sums[k], _mm_sad_epu8(v, _mm_setzero_si128()));
    }
  }
  const __m128i sum =
      _mm_add_epi64(_mm_add_epi64(sums[0], sums[1]), _mm_add_epi64(sums[2], sums[3]));
  total = static_cast<std::uint64_t>(_mm_cvtsi128_si32(sum)) +
          static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sum, 8)));
#endif
  for (; i < size; ++i) total += bytes[i];
  g_sink = g_sink + total;
}

struct Answer {
  bool found = false;
  std::int32_t x = -1;
  std::int32_t y = -1;
  bool operator==(const Answer&) const = default;
};

Answer EngineAnswer(const TBDBitmapData& capture, const TBDBitmapData& picture,
                    const ColorRange& range) {
  Answer a;
  a.found = capture.FindSubImage(picture, range, a.x, a.y);
  return a;
}

// A crop near `target` that the engine finds where it was cut (with
// tolerance 10), so "near a corner" and "near the centre" mean what they say.
TBDBitmapData PresentPicture(const TBDBitmapData& screen, std::int32_t tx, std::int32_t ty,
                             std::int32_t w, std::int32_t h) {
  for (int attempt = 0; attempt < 400; ++attempt) {
    const std::int32_t x = std::clamp(tx + 7 * (attempt % 20) - 70, 0, screen.Width() - w);
    const std::int32_t y = std::clamp(ty + 5 * (attempt / 20) - 50, 0, screen.Height() - h);
    TBDBitmapData picture = Crop(screen, x, y, w, h);
    if (EngineAnswer(screen, picture, {10, 10, 10}) == Answer{true, x, y}) return picture;
  }
  return Crop(screen, tx, ty, w, h);
}

// A crop of another screen of the same kind, absent from `screen` even with
// tolerance 10 and its commonest colour transparent. On desktops it shows a
// user-interface element as a user would capture one: a rectangle dragged
// around it, so a margin of background colour (bottom row and left column)
// and 5% to 50% content.
TBDBitmapData AbsentPicture(const TBDBitmapData& screen, const TBDBitmapData& other, std::int32_t w,
                            std::int32_t h, bool userInterface) {
  for (int attempt = 0; attempt < 2000; ++attempt) {
    const std::int32_t x =
        std::clamp(other.Width() / 2 - 400 + 41 * (attempt % 23), 0, other.Width() - w);
    const std::int32_t y =
        std::clamp(other.Height() / 2 - 300 + 29 * (attempt / 23), 0, other.Height() - h);
    TBDBitmapData picture = Crop(other, x, y, w, h);
    const std::int32_t common = CommonestColor(picture);
    std::int32_t content = 0;
    for (std::int32_t py = 0; py < h; ++py) {
      for (std::int32_t px = 0; px < w; ++px) content += picture.PixelAt(px, py) != common;
    }
    const bool uiBackground = common == 0xF0F0F0 || common == 0xFFFFFF || common == 0xE1E1E1;
    bool margin = true;
    for (std::int32_t i = 0; i < w; ++i) margin = margin && picture.PixelAt(i, h - 1) == common;
    for (std::int32_t i = 0; i < h; ++i) margin = margin && picture.PixelAt(0, i) == common;
    if (userInterface &&
        (!uiBackground || !margin || content * 20 < w * h || content * 2 > w * h)) {
      continue;
    }
    picture.SetTransparentColor(common);
    const bool found = EngineAnswer(screen, picture, {10, 10, 10}).found;
    picture.SetTransparentColor(-1);
    if (!found) return picture;
  }
  std::fprintf(stderr, "no absent picture found\n");
  return Crop(other, 0, 0, w, h);
}

struct Row {
  std::string content, size, where;
  int tolerance = 0;
  bool transparent = false;
  Answer answer;
  double engine = 0, reference = 0, memory = 0;
  std::optional<double> opencv;
};

void PrintHeader() {
  std::printf("%-8s %-8s %-7s %3s %-5s %-16s %10s %12s %10s %10s %9s %8s\n", "content", "picture",
              "where", "tol", "trans", "answer", "engine_ms", "reference_ms", "opencv_ms",
              "readpass", "speedup", "x_read");
}

void PrintRow(const Row& r) {
  char answer[32];
  if (r.answer.found) {
    std::snprintf(answer, sizeof answer, "(%d,%d)", r.answer.x, r.answer.y);
  } else {
    std::snprintf(answer, sizeof answer, "absent");
  }
  char opencv[32];
  if (r.opencv) {
    std::snprintf(opencv, sizeof opencv, "%.1f", *r.opencv);
  } else {
    std::snprintf(opencv, sizeof opencv, "-");
  }
  std::printf("%-8s %-8s %-7s %3d %-5s %-16s %10.3f %12.1f %10s %10.3f %9.0f %8.2f\n",
              r.content.c_str(), r.size.c_str(), r.where.c_str(), r.tolerance,
              r.transparent ? "yes" : "no", answer, r.engine, r.reference, opencv, r.memory,
              r.reference / r.engine, r.engine / r.memory);
  std::fflush(stdout);
}

int Run(const Plan& plan) {
  if (OpenCvAvailable()) {
    UseOneOpenCvThread();
    std::printf(
        "opencv: matchTemplate(TM_SQDIFF) + minMaxLoc, one thread; scores every placement\n");
  } else {
    std::printf("opencv: not found when this benchmark was built; its column is skipped\n");
  }
  std::printf("capture %dx%d, 24-bit; engine and readpass: medians of warm runs taken in turn\n",
              plan.screenWidth, plan.screenHeight);
  std::printf(
      "absent desktop pictures: user-interface elements of another desktop with a background\n"
      "margin; x_read = engine / readpass; speedup = reference / engine\n\n");
  PrintHeader();

  struct Content {
    const char* name;
    TBDBitmapData screen, other;
    bool userInterface;
  };
  Content contents[] = {
      {"desktop", MakeDesktop(1, plan.screenWidth, plan.screenHeight),
       MakeDesktop(2, plan.screenWidth, plan.screenHeight), true},
      {"noise", MakeNoise(1, plan.screenWidth, plan.screenHeight),
       MakeNoise(2, plan.screenWidth, plan.screenHeight), false},
  };

  double worstSpeedup = 1e300;
  double worstRatio = 0;
  int mismatches = 0;
  for (Content& content : contents) {
    const TBDBitmapData& screen = content.screen;
    for (const auto& [w, h] : plan.sizes) {
      struct Placed {
        const char* where;
        TBDBitmapData picture;
      };
      Placed pictures[] = {
          {"absent", AbsentPicture(screen, content.other, w, h, content.userInterface)},
          {"corner", PresentPicture(screen, 40, 40, w, h)},
          {"centre", PresentPicture(screen, plan.screenWidth / 2 - w / 2 + 31,
                                    plan.screenHeight / 2 - h / 2 + 19, w, h)},
      };
      for (Placed& placed : pictures) {
        const std::int32_t common = CommonestColor(placed.picture);
        for (const int tolerance : {0, 10}) {
          for (const bool transparent : {false, true}) {
            placed.picture.SetTransparentColor(transparent ? common : -1);
            const ColorRange range{tolerance, tolerance, tolerance};
            Row row;
            row.content = content.name;
            row.size = std::to_string(w) + "x" + std::to_string(h);
            row.where = placed.where;
            row.tolerance = tolerance;
            row.transparent = transparent;
            row.answer = EngineAnswer(screen, placed.picture, range);
            Answer plain;
            row.reference = Median(
                [&] {
                  plain.found =
                      reference::FindSubImage(screen, placed.picture, range, plain.x, plain.y);
                },
                1, plan.referenceRuns, plan.referenceBudgetMs);
            std::tie(row.engine, row.memory) = InterleavedMedians(
                [&] { (void)EngineAnswer(screen, placed.picture, range); },
                [&] { ReadPass(screen); }, plan.minRuns, plan.maxRuns, plan.budgetMs);
            row.opencv = OpenCvMilliseconds(screen, placed.picture);
            PrintRow(row);
            if (!(plain == row.answer)) {
              ++mismatches;
              std::printf("MISMATCH: plain walk says %s (%d,%d)\n",
                          plain.found ? "found" : "absent", plain.x, plain.y);
            }
            if (std::string(content.name) == "desktop" && std::string(placed.where) == "absent") {
              worstSpeedup = std::min(worstSpeedup, row.reference / row.engine);
              worstRatio = std::max(worstRatio, row.engine / row.memory);
            }
          }
        }
      }
    }
  }
  std::printf("\nmismatches=%d\n", mismatches);
  std::printf("speedup_vs_reference_worst=%.0f\n", worstSpeedup);
  std::printf("ratio_to_memory_pass_worst=%.2f\n", worstRatio);
  return mismatches == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kv::bench

int main(int argc, char** argv) {
  return kv::bench::Run(kv::bench::PlanFor(kv::bench::ModeFromArguments(argc, argv)));
}
