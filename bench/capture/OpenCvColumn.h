#pragma once
// The OpenCV column of the benchmark: matchTemplate (squared differences)
// and minMaxLoc over the same buffers, on one thread. It scores every
// placement and knows neither tolerance nor transparency; it is there to
// show what a general-purpose matcher costs on the same images.
#include <optional>

#include "core/capture/BitmapData.h"

namespace kv::bench {

bool OpenCvAvailable();
void UseOneOpenCvThread();
// Milliseconds of one matchTemplate + minMaxLoc, or nothing without OpenCV.
std::optional<double> OpenCvMilliseconds(const TBDBitmapData& capture,
                                         const TBDBitmapData& picture);

}  // namespace kv::bench
