#pragma once
// The picture tools of the find-image page: "截图" opens the capture window,
// whose cut becomes the preview Image1; "保存图像" writes the preview as a
// 24-bit .bmp and lists it in imagList; choosing an imagList entry shows its
// picture in the preview.
#include <windows.h>

#include <functional>

#include "core/capture/BitmapData.h"
#include "core/language/TextLookup.h"
#include "core/platform/MessageBoxes.h"
#include "core/settings/ResourceListCommands.h"
#include "core/settings/SettingsAccess.h"
#include "core/settings/SettingsFiles.h"
#include "korvane/Win32Handles.h"
#include "win/ui/CaptureWindow.h"

namespace kv::win {

struct PictureToolsParts {
  HINSTANCE instance;
  HWND application;  // the main window: minimised while the screen is copied
  HWND preview;      // Image1
  HWND imageList;    // imagList
  ResourceListCommands& images;
  SettingsAccess& settings;
  const SettingsFiles& settingsFiles;
  MessageBoxes& boxes;
  const TextLookup& lookup;
};

class PictureTools {
 public:
  explicit PictureTools(PictureToolsParts parts);
  PictureTools(const PictureTools&) = delete;
  PictureTools& operator=(const PictureTools&) = delete;

  // "截图", and what the capture hot key calls.
  void Capture() { captureWindow_.Start(); }
  // "保存图像": nothing without a preview picture.
  void SavePreview();
  // imagList's selection changed.
  void ShowListedPicture();

 private:
  void ShowPreview(TBDBitmapData picture);

  PictureToolsParts parts_;
  TBDBitmapData preview_;
  Bitmap shown_;  // preview_ as the picture control shows it
  CaptureWindow captureWindow_;
};

}  // namespace kv::win
