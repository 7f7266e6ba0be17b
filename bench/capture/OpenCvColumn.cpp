/*
 * Times OpenCV's template matching on the benchmark's images when the build defines
 * KV_HAVE_OPENCV, and otherwise reports it as unavailable. The timed span covers matchTemplate
 * with squared differences and minMaxLoc on one thread, with both images wrapped in place.
 */
#include "OpenCvColumn.h"

#include <chrono>

#if defined(KV_HAVE_OPENCV)
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace kv::bench {

#if defined(KV_HAVE_OPENCV)
namespace {

// Wraps the stored rows as they lie (bottom-up for both images, so the
// geometry agrees) without copying.
cv::Mat Wrap(const TBDBitmapData& image) {
  // The const_cast is needed only because cv::Mat takes a non-const pointer; matchTemplate only
  // reads its inputs here.
  return cv::Mat(image.Height(), image.Width(), CV_8UC3, const_cast<std::uint8_t*>(image.Bits()),
                 static_cast<std::size_t>(image.LineBytes()));
}

}  // namespace

bool OpenCvAvailable() { return true; }
void UseOneOpenCvThread() { cv::setNumThreads(1); }

std::optional<double> OpenCvMilliseconds(const TBDBitmapData& capture,
                                         const TBDBitmapData& picture) {
  // An empty picture gives no figure rather than being passed to matchTemplate.
  if (picture.Width() == 0 || picture.Height() == 0) return std::nullopt;
  const auto start = std::chrono::steady_clock::now();
  cv::Mat scores;
  cv::matchTemplate(Wrap(capture), Wrap(picture), scores, cv::TM_SQDIFF);
  double best = 0;
  cv::Point where;
  // The best score and its place are discarded; only the time of finding them counts.
  cv::minMaxLoc(scores, &best, nullptr, &where, nullptr);
  const auto stop = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(stop - start).count();
}
#else
// Without OpenCV the benchmark prints that the column is skipped, and every OpenCvMilliseconds
// call yields no figure.
bool OpenCvAvailable() { return false; }
void UseOneOpenCvThread() {}
std::optional<double> OpenCvMilliseconds(const TBDBitmapData&, const TBDBitmapData&) {
  return std::nullopt;
}
#endif

}  // namespace kv::bench
