/*
 * Drives the find-image and colour pages. FillPages sets their condition combos, their starting
 * box values and a first swatch brush. Commands go to the swatch, the corner pickers, capture,
 * save, remove and the image list. OnMessage paints the swatch with shapeBrush_, which
 * ShowShapeColour renews whenever shapeColour_ changes. While the target icon is dragged,
 * OnTargetMoved reports the process under the pointer and fills the boxes whose pickers are
 * ticked. With a send type selected, it also reads the pixel there through the run's sender to
 * recolour the swatch. imageList_ is handed to pictures_ and also used directly by
 * RemoveImageListEntry.
 */
#include "win/ui/main/PicturesAndColour.h"

#include "core/capture/PickedPoint.h"
#include "core/editing/CornerPickers.h"
#include "core/editing/EditingTexts.h"
#include "core/settings/LocaleFreeFormat.h"
#include "core/ui/WindowTexts.h"
#include "win/base/WideText.h"
#include "win/ui/DialogControls.h"
#include "win/ui/ResourceListCombo.h"
#include "win/ui/resource.h"

namespace kv::win {

// pictures_ is given imageList_, which the class declares before it, so imageList_ is already
// built when pictures_ is made.
PicturesAndColour::PicturesAndColour(PicturesAndColourParts parts)
    : services_(parts.services),
      parts_(std::move(parts)),
      imageList_(services_.ResourceLists(), kImageSection),
      pictures_(PictureToolsParts{services_.instance, services_.window,
                                  Control(IDC_PICTURE_PREVIEW), Control(IDC_IMAGE_LIST), imageList_,
                                  services_.settings, services_.settingsFiles, services_.boxes,
                                  services_.lookup}) {
  // FillPages runs last, so the first brush is made from the default black shapeColour_ before any
  // WM_CTLCOLORSTATIC reaches the swatch.
  FillPages();
}

ComponentRoutes PicturesAndColour::Routes() const {
  // Seven single command ids and no timers; the image list is routed so that its CBN_SELCHANGE
  // arrives here.
  return {{OneId(IDC_COLOR_SWATCH), OneId(IDC_SAVE_PICTURE), OneId(IDC_REMOVE_PICTURE),
           OneId(IDC_CAPTURE_BUTTON), OneId(IDC_PICK_TOP_LEFT), OneId(IDC_PICK_BOTTOM_RIGHT),
           OneId(IDC_IMAGE_LIST)},
          {}};
}

void PicturesAndColour::FillPages() {
  const ActionKeywords& words = services_.vocabulary.keywords;
  // The find-image condition uses the script vocabulary's own words and starts on the first
  // (equal), while the colour condition uses translated interface texts and starts on index 1, its
  // not-equal entry.
  FillCombo(Control(IDC_FIND_IMAGE_CONDITION), {words.equal_word, words.not_equal_word});
  SelectComboItem(Control(IDC_FIND_IMAGE_CONDITION), 0);
  FillCombo(Control(IDC_COLOR_CONDITION),
            {Translated(services_.lookup, window_texts::kColorEqual),
             Translated(services_.lookup, window_texts::kColorNotEqual)});
  SelectComboItem(Control(IDC_COLOR_CONDITION), 1);
  for (int id : {IDC_COLOR_X, IDC_COLOR_Y}) ShowControlText(Control(id), u"0");
  // The find-image rectangle boxes start at -1, the same value OnCornerPickerClicked writes back
  // when it resets a corner.
  for (int id : {IDC_FIND_BMP_LEFT, IDC_FIND_BMP_TOP, IDC_FIND_BMP_WIDTH, IDC_FIND_BMP_HEIGHT}) {
    ShowControlText(Control(id), u"-1");
  }
  // Assigning a new Brush replaces the wrapper's earlier handle, so there is one swatch brush at a
  // time.
  shapeBrush_ = Brush(CreateSolidBrush(shapeColour_));
}

void PicturesAndColour::OnCommand(int id, int code, HWND /*control*/) {
  switch (id) {
    case IDC_COLOR_SWATCH:
      // The swatch clicked: the colour of a colour line chosen by hand.
      if (code == STN_CLICKED) {
        // Pick starts from the current colour; an empty result leaves the swatch as it was.
        if (const auto colour = parts_.colours.Pick(shapeColour_)) ShowShapeColour(*colour);
      }
      return;
    case IDC_REMOVE_PICTURE:
      if (code == BN_CLICKED) RemoveImageListEntry();
      return;
    case IDC_PICK_TOP_LEFT:
    case IDC_PICK_BOTTOM_RIGHT:
      if (code == BN_CLICKED) OnCornerPickerClicked(id);
      return;
    case IDC_CAPTURE_BUTTON:
      if (code == BN_CLICKED) pictures_.Capture();
      return;
    case IDC_SAVE_PICTURE:
      if (code == BN_CLICKED) pictures_.SavePreview();
      return;
    case IDC_IMAGE_LIST:
      if (code == CBN_SELCHANGE) pictures_.ShowListedPicture();
      return;
    default:
      return;
  }
}

// The swatch paints in its colour, whatever the skin.
std::optional<INT_PTR> PicturesAndColour::OnMessage(UINT message, WPARAM, LPARAM lParam) {
  // The component answers only for the swatch's WM_CTLCOLORSTATIC, and only once a brush exists;
  // every other static is left to the rest of the window.
  if (message != WM_CTLCOLORSTATIC || !shapeBrush_) return std::nullopt;
  if (reinterpret_cast<HWND>(lParam) != Control(IDC_COLOR_SWATCH)) return std::nullopt;
  return reinterpret_cast<INT_PTR>(shapeBrush_.get());
}

void PicturesAndColour::LockForRun(bool locked) {
  // Only the target icon is locked, so no drag can rewrite the page boxes or the swatch during a
  // run.
  EnableControl(GetDlgItem(services_.window, IDC_TARGET_ICON), !locked);
}

void PicturesAndColour::ShowShapeColour(COLORREF colour) {
  shapeColour_ = colour;
  // The brush is replaced before the swatch is invalidated, so the repaint's WM_CTLCOLORSTATIC
  // already gets the new colour.
  shapeBrush_ = Brush(CreateSolidBrush(colour));
  InvalidateRect(Control(IDC_COLOR_SWATCH), nullptr, TRUE);
}

// The point under the pointer fills the coordinate boxes (relative to the
// target with the background method), and the swatch takes the colour there.
void PicturesAndColour::OnTargetMoved(const PickedTarget& target, POINT screen) {
  const TextLookup& lookup = services_.lookup;
  const Text handle =
      FormatInteger(static_cast<std::int64_t>(reinterpret_cast<UINT_PTR>(target.window)));
  const Text processName = Translated(lookup, window_texts::kProcessName);
  // Other path outcomes leave the status bar as it was; both shown cases end with the window
  // handle as a decimal integer in brackets.
  if (target.pathRead == ProcessPathRead::Read) {
    services_.showStatus(processName + FromWide(target.processPath) + u"(" + handle + u")");
  } else if (target.pathRead == ProcessPathRead::Blocked) {
    services_.showStatus(processName +
                         Translated(lookup, window_texts::kProcessHidden) + u"(" +
                         handle + u")");
  }
  // Over this program's own windows only the status changes; the boxes and the swatch keep their
  // values.
  if (target.ownProgram) return;
  const auto method = parts_.selectedSendType();
  PickTargets targets;
  // With no send type ticked, method is empty and compares unequal, so background is false.
  targets.background = method == static_cast<std::size_t>(SendMethod::Background);
  targets.floating = IsTicked(Control(IDC_MOUSE_FLOATING_POINT));
  targets.mouse_from = IsTicked(Control(IDC_MOUSE_FROM));
  targets.mouse_to = IsTicked(Control(IDC_MOUSE_TO));
  targets.top_left_corner = IsTicked(Control(IDC_PICK_TOP_LEFT));
  targets.bottom_right_corner = IsTicked(Control(IDC_PICK_BOTTOM_RIGHT));
  // fill skips any point that PointsForPick leaves empty, so the boxes of unticked pickers keep
  // their text.
  const PickedPoints points =
      PointsForPick({screen.x, screen.y}, {target.rect.left, target.rect.top}, targets);
  const auto fill = [this](const std::optional<Point>& point, int xId, int yId) {
    if (!point) return;
    ShowControlText(Control(xId), FormatInteger(point->x));
    ShowControlText(Control(yId), FormatInteger(point->y));
  };
  fill(points.mouse_from, IDC_MOUSE_X_FROM, IDC_MOUSE_Y_FROM);
  fill(points.mouse_to, IDC_MOUSE_X, IDC_MOUSE_Y);
  fill(points.top_left_corner, IDC_FIND_BMP_LEFT, IDC_FIND_BMP_TOP);
  fill(points.bottom_right_corner, IDC_FIND_BMP_WIDTH, IDC_FIND_BMP_HEIGHT);
  fill(points.point, IDC_COLOR_X, IDC_COLOR_Y);
  // The send-type index is cast straight to SendMethod. The target window is set first, so the
  // pixel is read for the window under the pointer; an empty result keeps the old colour.
  if (method) {
    InputSender& sender = parts_.sender();
    sender.SetTargetWindow(reinterpret_cast<WindowHandle>(target.window));
    const auto colour = sender.ReadScreenPixel(static_cast<SendMethod>(*method), points.point);
    if (colour) ShowShapeColour(static_cast<COLORREF>(*colour));
  }
}

// A corner picker released (a click ends with the mouse up).
void PicturesAndColour::OnCornerPickerClicked(int id) {
  const auto control = [](CornerPicker picker) {
    return picker == CornerPicker::TopLeft ? IDC_PICK_TOP_LEFT : IDC_PICK_BOTTOM_RIGHT;
  };
  const CornerPicker picker =
      id == IDC_PICK_TOP_LEFT ? CornerPicker::TopLeft : CornerPicker::BottomRight;
  // CornerPickerReleased decides from the picker and its tick state; a reset corner writes -1 to
  // its two boxes, left/top for the top-left corner and width/height for the bottom-right.
  const CornerPickerEffect effect = CornerPickerReleased(picker, IsTicked(Control(id)));
  if (effect.uncheck) {
    SendMessageW(Control(control(*effect.uncheck)), BM_SETCHECK, BST_UNCHECKED, 0);
  }
  if (!effect.resetBoxes) return;
  const bool topLeft = *effect.resetBoxes == CornerPicker::TopLeft;
  ShowControlText(Control(topLeft ? IDC_FIND_BMP_LEFT : IDC_FIND_BMP_WIDTH), u"-1");
  ShowControlText(Control(topLeft ? IDC_FIND_BMP_TOP : IDC_FIND_BMP_HEIGHT), u"-1");
}

void PicturesAndColour::RemoveImageListEntry() {
  const HWND combo = Control(IDC_IMAGE_LIST);
  // Delete changes a copy read from the combo, and the combo is rewritten only when Delete returns
  // true.
  ResourceList list = ReadResourceList(combo);
  if (imageList_.Delete(list)) ShowResourceList(combo, list);
}

}  // namespace kv::win
