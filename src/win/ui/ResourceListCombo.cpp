/*
 * Converts between a combo box and the core's ResourceList: all item texts plus the optional
 * selection.
 */
#include "win/ui/ResourceListCombo.h"

#include "win/ui/DialogControls.h"

namespace kv::win {

ResourceList ReadResourceList(HWND combo) {
  ResourceList list;
  list.entries = ComboItems(combo);
  if (const auto selected = ComboSelection(combo)) {
    list.selected = static_cast<std::size_t>(*selected);
  }
  return list;
}

void ShowResourceList(HWND combo, const ResourceList& list) {
  FillCombo(combo, list.entries);
  // A list with no selection clears the combo's selection.
  SelectComboItem(
      combo, list.selected ? std::optional<int>(static_cast<int>(*list.selected)) : std::nullopt);
}

}  // namespace kv::win
