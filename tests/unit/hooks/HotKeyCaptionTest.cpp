// Hot key values as the system and the user see them: split for
// RegisterHotKey, rebuilt from WM_HOTKEY, and named through a keyboard layout.
#include <gtest/gtest.h>

#include <map>

#include "core/hooks/HotKeyCaption.h"

namespace kv {
namespace {

// An English layout: scan codes of the keys named here, and names by lParam.
// Page Up's scan code is keypad 9's; only the extended bit tells them apart.
class EnglishLayout final : public KeyNameSource {
 public:
  std::uint32_t ScanCodeOf(std::uint32_t vk) override {
    const auto found = scans_.find(vk);
    return found == scans_.end() ? 0 : found->second;
  }
  Text KeyNameText(std::uint32_t lparam) override {
    const auto found = names_.find(lparam);
    return found == names_.end() ? Text() : found->second;
  }

 private:
  std::map<std::uint32_t, std::uint32_t> scans_ = {{0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38},
                                                   {0x41, 0x1E}, {0x79, 0x44}, {0x21, 0x49},
                                                   {0xAD, 0x20}};
  std::map<std::uint32_t, Text> names_ = {
      {0x2A0000, u"Shift"}, {0x1D0000, u"Ctrl"},  {0x380000, u"Alt"},     {0x1E0000, u"A"},
      {0x440000, u"F10"},   {0x490000, u"Num 9"}, {0x1490000, u"Page Up"}};
};

struct CaptionCase {
  HotKeyValue value;
  const char16_t* text;
};

TEST(HotKeyCaptionTest, NamesValuesThroughTheLayout) {
  EnglishLayout layout;
  const HotKeyNameState names = LayoutHotKeyNames(layout);
  EXPECT_EQ(names.win, u"Win");
  const CaptionCase cases[] = {
      {0x4079, u"Ctrl+F10"},  {0x6041, u"Ctrl+Shift+A"},          {0x21, u"Page Up"},
      {0xAD, u"Volume Mute"}, {0x1E041, u"Ctrl+Shift+Alt+Win+A"}, {0, u""},
  };
  for (const CaptionCase& c : cases) {
    EXPECT_EQ(HotKeyCaption(c.value, names, layout), c.text) << std::hex << c.value;
  }
}

TEST(HotKeyCaptionTest, WinIsCapitalisedLikeAnAllCapitalsAlt) {
  class CapitalLayout final : public KeyNameSource {
    std::uint32_t ScanCodeOf(std::uint32_t vk) override { return vk; }
    Text KeyNameText(std::uint32_t lparam) override { return lparam == 0x120000 ? u"ALT" : u"x"; }
  } layout;
  EXPECT_EQ(LayoutHotKeyNames(layout).win, u"WIN");
}

struct SplitCase {
  HotKeyValue value;
  HotKeyParts parts;
};

TEST(HotKeyValueTest, SplitsForTheSystemAndRebuildsFromAPress) {
  const SplitCase cases[] = {
      {0x4079, {0x79, kModControl}},
      {0x6041, {0x41, kModControl | kModShift}},
      {0x8009, {0x09, kModAlt}},
      {0x1E071, {0x71, kModAlt | kModControl | kModShift | kModWin}},
      {0x71, {0x71, 0}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitHotKeyValue(c.value), c.parts) << std::hex << c.value;
    EXPECT_EQ(HotKeyValueOfPress(c.parts.modifiers, c.parts.virtual_key), c.value);
  }
}

}  // namespace
}  // namespace kv
