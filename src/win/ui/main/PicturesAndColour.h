#pragma once
// The find-image and colour pages' tools: the colour of a colour line (the
// swatch, chosen by hand or taken under the target icon), the corner pickers,
// "截图", "保存图像" and the image list; and the target icon, whose drag fills
// the pages' point boxes from the window under the pointer.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>

#include "core/input/InputSender.h"
#include "core/settings/ResourceListCommands.h"
#include "core/settings/ScriptFolderContext.h"
#include "korvane/Win32Handles.h"
#include "win/ui/PictureTools.h"
#include "win/ui/main/ColourDialog.h"
#include "win/ui/main/MainWindowComponent.h"

namespace kv::win {

struct PicturesAndColourParts {
  MainWindowServices& services;
  ColourDialog& colours;
  std::function<std::optional<std::size_t>()> selectedSendType;
  std::function<InputSender&()> sender;
};

class PicturesAndColour final : public MainWindowComponent {
 public:
  explicit PicturesAndColour(PicturesAndColourParts parts);
  PicturesAndColour(const PicturesAndColour&) = delete;
  PicturesAndColour& operator=(const PicturesAndColour&) = delete;

  // "截图", and what the capture hot key calls.
  void Capture() { pictures_.Capture(); }
  COLORREF ShapeColour() const { return shapeColour_; }
  // The target icon dragged over a window.
  void OnTargetMoved(const PickedTarget& target, POINT screen);

  ComponentRoutes Routes() const override;
  void OnCommand(int id, int code, HWND control) override;
  std::optional<INT_PTR> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void LockForRun(bool locked) override;

 private:
  HWND Control(int id) const { return services_.Control(id); }
  void FillPages();
  void ShowShapeColour(COLORREF colour);
  void OnCornerPickerClicked(int id);
  void RemoveImageListEntry();

  MainWindowServices& services_;
  PicturesAndColourParts parts_;
  ResourceListCommands imageList_;
  PictureTools pictures_;  // after imageList_, which it uses
  COLORREF shapeColour_ = RGB(0, 0, 0);
  Brush shapeBrush_;
};

}  // namespace kv::win
