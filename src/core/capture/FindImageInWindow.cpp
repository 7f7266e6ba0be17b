/*
 * Runs one find-image request. LoadPicture reads the picture file and reports a failure in a
 * message box. Capture fits the requested area onto the screen with FitCaptureArea, sizes the
 * buffer and copies the pixels. LocatePicture then searches the capture, and its hit is shifted by
 * the captured area's origin. Capture failures reach the status bar as translated text.
 */
#include "core/capture/FindImageInWindow.h"

#include "core/capture/ImageSearch.h"

namespace kv {
namespace {

// Loads the picture; false with the message box shown. A file that cannot
// even be opened is reported like one that cannot be read, with its name,
// instead of escaping the tick as an exception.
bool LoadPicture(TBDBitmapData& picture, const std::filesystem::path& file,
                 ImageSearchReport& report, const TextLookup& lookup) {
  bool loaded = false;
  try {
    loaded = picture.LoadFromFile(file, kNoColor);
  } catch (const std::filesystem::filesystem_error&) {
    picture.SetErrorText(file.u16string());
  }
  if (!loaded) {
    report.ShowMessage(Translated(lookup, kLoadFileErrorText) + picture.ErrorText());
  }
  return loaded;
}

}  // namespace

Text CaptureFailureText(TextView reason, const TextLookup& lookup) {
  static constexpr TranslatableText kReasons[] = {kCaptureFailed, kReadBackFailed};
  return TranslatedKnownText(reason, kReasons, lookup);
}

CaptureArea FitCaptureArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t screenWidth, std::int32_t screenHeight) {
  // The last field is set when any requested value was negative, before the clamping below alters
  // them.
  CaptureArea area{x, y, width, height, x < 0 || y < 0 || width < 0 || height < 0};
  if (area.x < 0 || area.x >= screenWidth) area.x = 0;
  if (area.y < 0 || area.y >= screenHeight) area.y = 0;
  // Width and height are filled in after x and y are pulled back, so they reach the screen's edge.
  // On a 1920-wide screen, x = 2000 with width 0 becomes x = 0 with width 1920.
  if (area.width < 1) area.width = screenWidth - area.x;
  if (area.height < 1) area.height = screenHeight - area.y;
  return area;
}

std::optional<CaptureArea> Capture(ScreenCapture& screen, TBDBitmapData& into, WindowHandle window,
                                   std::int32_t x, std::int32_t y, std::int32_t width,
                                   std::int32_t height, bool background) {
  const CaptureArea area =
      FitCaptureArea(x, y, width, height, screen.ScreenWidth(), screen.ScreenHeight());
  // The buffer is sized to the fitted area before CopyArea writes into it, and either failure
  // stops the capture.
  if (!into.SetSize(area.width, area.height)) return std::nullopt;
  if (!screen.CopyArea(into, window, area, background)) return std::nullopt;
  return area;
}

std::optional<Point> FindImageInWindow(ScreenCapture& screen, ImageSearchReport& report,
                                       WindowHandle window, const std::filesystem::path& file,
                                       std::int32_t areaLeft, std::int32_t areaTop,
                                       std::int32_t areaRight, std::int32_t areaBottom,
                                       const ImageSearchSettings& settings,
                                       const TextLookup& lookup) {
  TBDBitmapData capture(u"AllScreen");
  TBDBitmapData picture(u"SmallImage");
  if (!LoadPicture(picture, file, report, lookup)) return std::nullopt;

  // The corners are used only when all four are non-negative; otherwise every value is -1 and the
  // whole window or screen is captured. Left 100 with right 300 gives width 200.
  const bool areaGiven = areaLeft >= 0 && areaTop >= 0 && areaRight >= 0 && areaBottom >= 0;
  const auto area =
      areaGiven ? Capture(screen, capture, window, areaLeft, areaTop, areaRight - areaLeft,
                          areaBottom - areaTop, settings.backgroundCapture)
                : Capture(screen, capture, window, -1, -1, -1, -1, settings.backgroundCapture);
  if (!area) {
    report.ShowStatus(CaptureFailureText(capture.ErrorText(), lookup));
    return std::nullopt;
  }
  std::int32_t x = -1;
  std::int32_t y = -1;
  // A miss returns nullopt without any report, unlike the load and capture failures.
  if (!LocatePicture(capture, picture, settings.range, settings.findByTopLeftColor, x, y))
    return std::nullopt;
  // The hit is relative to the capture, so adding the area's origin gives window or screen
  // coordinates.
  return Point{area->x + x, area->y + y};
}

}  // namespace kv
