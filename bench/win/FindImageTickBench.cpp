// One whole find-image tick on the real screen, as a line timer runs it:
// load the picture, capture the screen, search. Prints medians of the whole
// tick and of its parts, so the search's share is seen against the capture.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "BenchMode.h"
#include "core/capture/BitmapData.h"
#include "core/capture/FindImageInWindow.h"
#include "win/capture/Win32ScreenCapture.h"

namespace {

using Clock = std::chrono::steady_clock;

struct SilentReport final : kv::ImageSearchReport {
  void ShowMessage(kv::TextView) override {}
  void ShowStatus(kv::TextView) override {}
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

template <typename Work>
double MedianMs(int runs, Work work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Median(times);
}

// A 50 x 50 picture of a colour pattern that is on no screen.
std::filesystem::path WriteAbsentPicture() {
  kv::TBDBitmapData picture;
  picture.SetSize(50, 50);
  for (int i = 0; i < picture.ImageSize(); ++i)
    picture.MutableBits()[i] = static_cast<std::uint8_t>((i * 37 + 11) & 0xFF);
  const auto path = std::filesystem::temp_directory_path() / "kv-tick-bench.bmp";
  picture.SaveToFile(path);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const kv::bench::BenchMode mode = kv::bench::ModeFromArguments(argc, argv);
  const auto picture = WriteAbsentPicture();
  kv::win::Win32ScreenCapture screen;
  SilentReport report;
  const int runs = kv::bench::ForMode(mode, 30, 2);

  const double tick = MedianMs(runs, [&] {
    kv::FindImageInWindow(screen, report, 0, picture, -1, -1, -1, -1, {});
  });
  const double load = MedianMs(runs, [&] {
    kv::TBDBitmapData small;
    small.LoadFromFile(picture, -1);
  });
  kv::TBDBitmapData capture;
  const double grab = MedianMs(runs, [&] {
    kv::Capture(screen, capture, 0, -1, -1, -1, -1, false);
  });
  kv::TBDBitmapData small;
  small.LoadFromFile(picture, -1);
  const double search = MedianMs(runs, [&] {
    std::int32_t x = 0;
    std::int32_t y = 0;
    kv::LocatePicture(capture, small, {}, false, x, y);
  });
  std::printf("screen %dx%d, 50x50 picture absent, median of %d\n", screen.ScreenWidth(),
              screen.ScreenHeight(), runs);
  std::printf("find_image_tick_ms=%.3f\nload_ms=%.3f\ncapture_ms=%.3f\nsearch_ms=%.3f\n", tick,
              load, grab, search);
  std::printf("search_share_of_tick=%.3f\n", search / tick);
  std::filesystem::remove(picture);
  return 0;
}
