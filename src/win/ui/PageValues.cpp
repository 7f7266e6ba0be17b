/*
 * Reads each action page's controls into the editor's page values, one function per page, through
 * the ActionPages control lookup. Combo indexes become enums by position. Number fields fall back
 * to a default when ControlInteger gives no value. The colour page takes its red, green and blue
 * from the colour passed in, not from controls.
 */
#include "win/ui/PageValues.h"

#include "win/ui/DialogControls.h"
#include "win/ui/HotKeyText.h"
#include "win/ui/resource.h"

namespace kv::win {
namespace {

ConditionForm ConditionOf(HWND combo) {
  // Index 1 gives NotEqual; index 0, any other index or no selection at all gives Equal.
  return ComboSelection(combo) == 1 ? ConditionForm::NotEqual : ConditionForm::Equal;
}

int WholeNumber(const ActionPages& pages, int id, int otherwise) {
  // When ControlInteger gives no value, `otherwise` is used instead.
  return ControlInteger(pages.Control(id)).value_or(otherwise);
}

}  // namespace

KeyPage ReadKeyPage(const ActionPages& pages) {
  KeyPage page;
  page.modifier = ComboSelectedText(pages.Control(IDC_FUNC_KEY_LIST));
  // With no selection, the press type is item 0.
  page.press = static_cast<PressType>(ComboSelection(pages.Control(IDC_PRESS_TYPE)).value_or(0));
  page.key_entry = ComboSelectedText(pages.Control(IDC_KEY_LIST));
  return page;
}

MousePage ReadMousePage(const ActionPages& pages) {
  MousePage page;
  // Without a selection, the action keeps MousePage's default.
  if (const auto item = ComboSelection(pages.Control(IDC_MOUSE_TYPE))) {
    page.action = static_cast<MouseTypeItem>(*item);
  }
  page.floating = IsTicked(pages.Control(IDC_MOUSE_FLOATING_POINT));
  page.x = WholeNumber(pages, IDC_MOUSE_X, 0);
  page.y = WholeNumber(pages, IDC_MOUSE_Y, 0);
  page.from_x = WholeNumber(pages, IDC_MOUSE_X_FROM, 0);
  page.from_y = WholeNumber(pages, IDC_MOUSE_Y_FROM, 0);
  return page;
}

TextPage ReadTextPage(const ActionPages& pages) {
  return TextPage{ControlText(pages.Control(IDC_TEXT_TO_SEND))};
}

ColorPage ReadColorPage(const ActionPages& pages, COLORREF shape) {
  ColorPage page;
  page.condition = ConditionOf(pages.Control(IDC_COLOR_CONDITION));
  page.red = GetRValue(shape);
  page.green = GetGValue(shape);
  page.blue = GetBValue(shape);
  page.x = WholeNumber(pages, IDC_COLOR_X, 0);
  page.y = WholeNumber(pages, IDC_COLOR_Y, 0);
  return page;
}

FindImagePage ReadFindImagePage(const ActionPages& pages) {
  FindImagePage page;
  page.condition = ConditionOf(pages.Control(IDC_FIND_IMAGE_CONDITION));
  page.image_name = ComboSelectedText(pages.Control(IDC_IMAGE_LIST));
  // Here each missing number becomes -1, where the other pages use 0.
  page.area = {WholeNumber(pages, IDC_FIND_BMP_LEFT, -1), WholeNumber(pages, IDC_FIND_BMP_TOP, -1),
               WholeNumber(pages, IDC_FIND_BMP_WIDTH, -1),
               WholeNumber(pages, IDC_FIND_BMP_HEIGHT, -1)};
  return page;
}

SoundPage ReadSoundPage(const ActionPages& pages) {
  return SoundPage{ComboSelectedText(pages.Control(IDC_SOUND_FILE))};
}

RemapKeyPage ReadRemapKeyPage(const ActionPages& pages) {
  const std::uint32_t value = HotKeyValueOfControl(pages.Control(IDC_REMAP_KEY));
  // The same hot key value gives both the display text and the stored number, which is cast to
  // int.
  return RemapKeyPage{HotKeyDisplayText(value), static_cast<int>(value)};
}

RemapMousePage ReadRemapMousePage(const ActionPages& pages) {
  RemapMousePage page;
  if (const auto item = ComboSelection(pages.Control(IDC_REMAP_MOUSE_KEY))) {
    page.event = static_cast<ChangMouseKeyItem>(*item);
  }
  return page;
}

}  // namespace kv::win
