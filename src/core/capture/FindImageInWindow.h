#pragma once
// The one image search entry point of a find-image tick: load the picture,
// capture the screen or the window, search centre-out, and fall back to the
// picture's top-left colour when asked to.
#include <cstdint>
#include <filesystem>
#include <optional>

#include "core/base/Text.h"
#include "core/capture/BitmapData.h"
#include "core/capture/BitmapErrors.h"
#include "core/capture/ColorRange.h"
#include "core/language/TextLookup.h"
#include "core/platform/PlatformTypes.h"
#include "core/platform/ScreenCapture.h"

namespace kv {

// The program-wide search settings.
struct ImageSearchSettings {
  ColorRange range;
  bool findByTopLeftColor = false;  // FindByTopLeftColor
  bool backgroundCapture = false;   // IsUseHouTaiFindImage
};

// Where the two failures are shown: the picture's in a message box, the
// capture's in the main window's status bar.
class ImageSearchReport {
 public:
  virtual ~ImageSearchReport() = default;
  virtual void ShowMessage(TextView text) = 0;
  virtual void ShowStatus(TextView text) = 0;
};

// The capture request of a search area: any negative value asks for the
// whole window or screen; what lies outside the screen is pulled back onto it.
CaptureArea FitCaptureArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t screenWidth, std::int32_t screenHeight);

// Captures into `into` (sized here) and returns the area actually used, or
// nullopt with the reason in into.ErrorText().
std::optional<CaptureArea> Capture(ScreenCapture& screen, TBDBitmapData& into, WindowHandle window,
                                   std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, bool background);

// What the search says when it cannot be made, by language key.
inline constexpr TranslatableText kLoadFileErrorText = {"LoadFileErr_lang", u"导入文件出错："};
inline constexpr TranslatableText kCaptureFailed = {"TGetImage.CopyFailed.Caption",
                                                    kCaptureFailedText};
inline constexpr TranslatableText kReadBackFailed = {"GetImageDataError_lang", kReadBackFailedText};

// A capture's failure reason (a ScreenCapture's error text) in the
// interface language of `lookup`; other reasons are returned as they are.
Text CaptureFailureText(TextView reason, const TextLookup& lookup);

// The top-left corner of the match in the window's (or screen's)
// coordinates; nullopt when it is not there or the search could not be made
// (the report has said why, in the interface language of `lookup`).
std::optional<Point> FindImageInWindow(ScreenCapture& screen, ImageSearchReport& report,
                                       WindowHandle window, const std::filesystem::path& file,
                                       std::int32_t areaLeft, std::int32_t areaTop,
                                       std::int32_t areaRight, std::int32_t areaBottom,
                                       const ImageSearchSettings& settings,
                                       const TextLookup& lookup = {});

}  // namespace kv
