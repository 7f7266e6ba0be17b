// Hardware edge cases: the scan code tables, PS/2 packets and button state,
// optional port access and the bounded status wait.
#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "input/SendTestSupport.h"

namespace kv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

std::vector<std::uint8_t> Bytes(const std::string& hex) {
  std::istringstream in(hex);
  std::vector<std::uint8_t> bytes;
  unsigned value = 0;
  while (in >> std::hex >> value) bytes.push_back(static_cast<std::uint8_t>(value));
  return bytes;
}

std::vector<std::uint8_t> MakeOf(KeyCode vk) {
  const auto id = VkToKeyId(vk);
  if (!id) return {};
  const HardwareKey* key = FindHardwareKey(*id);
  if (key == nullptr) return {};
  const auto view = key->make.View();
  return {view.begin(), view.end()};
}

TEST(HardwareKeyTableTest, VirtualKeysMapToTheirSet1MakeSequences) {
  // Rows of consecutive virtual-key codes and their make sequences, one
  // sequence per code, separated by "|".
  struct Row {
    KeyCode first;
    const char* makes;
  };
  const Row rows[] = {
      {0x41, "1E|30|2E|20|12|21|22|23|17|24|25|26|32|31|18|19|10|13|1F|14|16|2F|11|2D|15|2C"},
      {0x30, "0B|02|03|04|05|06|07|08|09|0A"},
      {0x70, "3B|3C|3D|3E|3F|40|41|42|43|44|57|58"},
      {0x60, "52|4F|50|51|4B|4C|4D|47|48|49"},
      {0x6A, "37|4E|E0 1C|4A|53|E0 35"},
      {0x21, "E0 49|E0 51|E0 4F|E0 47|E0 4B|E0 48|E0 4D|E0 50"},
      {0x2D, "E0 52|E0 53"},
      {0x5B, "E0 5B|E0 5C|E0 5D"},
      {0x90, "45|46"},
      {0xBA, "27|0D|33|0C|34|35|29"},
      {0xDB, "1A|2B|1B|28"},
      {0x08, "0E|0F"},
      {0x2A, "E0 2A E0 37"},
      {0x0D, "1C"},
      {0x14, "3A"},
      {0x1B, "01"},
      {0x20, "39"},
  };
  for (const Row& row : rows) {
    std::istringstream makes(row.makes);
    KeyCode vk = row.first;
    for (std::string make; std::getline(makes, make, '|'); ++vk) {
      EXPECT_EQ(MakeOf(vk), Bytes(make)) << std::hex << vk;
    }
  }
}

TEST(HardwareKeyTableTest, BreaksSetBit7InEachCodeAndPrintScreenReversesItsCodes) {
  struct Case {
    KeyId key;
    const char* brk;
  };
  const Case cases[] = {
      {0x29, "A9"}, {0xE047, "E0 C7"}, {0x2A, "AA"}, {0xE037, "E0 B7 E0 AA"},
      {0x1D, "9D"}, {0x38, "B8"},
  };
  for (const Case& c : cases) {
    const HardwareKey* key = FindHardwareKey(c.key);
    ASSERT_NE(key, nullptr) << std::hex << c.key;
    const auto view = key->brk.View();
    EXPECT_EQ(std::vector<std::uint8_t>(view.begin(), view.end()), Bytes(c.brk));
  }
  for (const HardwareKey& key : HardwareKeyTable()) {
    ASSERT_EQ(key.make.size, key.brk.size);
    EXPECT_EQ(key.make.bytes[0] == 0xE0, key.brk.bytes[0] == 0xE0);
  }
}

TEST(HardwareKeyTableTest, CodesOutsideTheTableHaveNoKey) {
  // 0x2C is Print Screen's usual code, 0x10 to 0x12 the generic modifiers.
  for (KeyCode vk : {0x00, 0x2C, 0x10, 0x11, 0x12, 0x5E, 0x92, 0xFF, 0x141, -1}) {
    EXPECT_FALSE(VkToKeyId(vk).has_value()) << vk;
  }
}

using HardwareTest = SendTest;

TEST_F(HardwareTest, KeyLinesPushTheirScanCodesIntoTheKeyboardBuffer) {
  struct Case {
    const char* what;
    KeyCode key;
    ModifierKey modifier;
    const char* bytes;
  };
  const Case cases[] = {
      {"Home", 0x24, ModifierKey::None, "E0 47 E0 C7"},
      {"grave accent", 0xC0, ModifierKey::None, "29 A9"},
      {"Ctrl+C", 0x43, ModifierKey::Ctrl, "1D 2E AE 9D"},
      {"Print Screen is 0x2A", 0x2A, ModifierKey::None, "E0 2A E0 37 E0 B7 E0 AA"},
      {"0x2C sends nothing", 0x2C, ModifierKey::None, ""},
      {"Shift with an unknown key: Shift alone", 0x2C, ModifierKey::Shift, "2A AA"},
  };
  for (const Case& c : cases) {
    fakes::FakeInputBackend backend;
    InputSender hw(backend.system, backend.controller, backend.driver);
    hw.SendKey(SendMethod::Hardware, c.key, c.modifier, PressType::Normal);
    EXPECT_THAT(backend.controller.KeyboardBytes(), ElementsAreArray(Bytes(c.bytes))) << c.what;
    EXPECT_THAT(backend.log.Violations(), IsEmpty()) << c.what;
  }
}

TEST_F(HardwareTest, AButtonHeldDownStaysInEveryLaterPacket) {
  sender.SendMouse(SendMethod::Hardware, MouseAction::RightDown, {1, 1});
  sender.SendMouse(SendMethod::Hardware, MouseAction::LeftClick, {1, 1});
  sender.SendMouse(SendMethod::Hardware, MouseAction::RightUp, {1, 1});
  EXPECT_THAT(fake.controller.MouseBytes(),
              ElementsAre(0x0A, 0, 0, 0x0B, 0, 0, 0x0A, 0, 0, 0x08, 0, 0));
}

TEST_F(HardwareTest, DragMovePacketCarriesTheDropPointCutTo8BitsWithItsSigns) {
  struct Case {
    Point drop;
    std::vector<std::uint8_t> movePacket;
  };
  const Case cases[] = {
      {{300, 200}, {0x09, 0x2C, 0xC8}},
      {{-5, -3}, {0x39, 0xFB, 0xFD}},
      {{0, -256}, {0x29, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    fakes::FakeInputBackend backend;
    InputSender hw(backend.system, backend.controller, backend.driver);
    hw.SendMouse(SendMethod::Hardware, MouseAction::Drag, {0, 0}, c.drop);
    const auto& bytes = backend.controller.MouseBytes();
    ASSERT_EQ(bytes.size(), 9u);
    EXPECT_THAT(std::vector<std::uint8_t>(bytes.begin() + 3, bytes.begin() + 6),
                ElementsAreArray(c.movePacket));
  }
}

TEST(HardwarePacketSizeTest, FourBytesWithAWheelOrFiveButtons) {
  struct Case {
    std::int32_t buttons;
    bool wheel;
    int size;
  };
  for (const Case& c :
       {Case{3, false, 3}, Case{3, true, 4}, Case{5, false, 4}, Case{2, false, 3}}) {
    fakes::FakeInputBackend backend;
    backend.system.SetMouseHardware(c.buttons, c.wheel);
    InputSender hw(backend.system, backend.controller, backend.driver);
    hw.SendMouse(SendMethod::Hardware, MouseAction::LeftClick, {0, 0});
    EXPECT_EQ(hw.Controller().MousePacketSize(), c.size);
    std::vector<std::uint8_t> expected = {0x09, 0, 0, 0, 0x08, 0, 0, 0};
    if (c.size == 3) expected = {0x09, 0, 0, 0x08, 0, 0};
    EXPECT_EQ(backend.controller.MouseBytes(), expected);
  }
}

TEST_F(HardwareTest, ReopeningPortAccessClearsTheButtonState) {
  sender.SendMouse(SendMethod::Hardware, MouseAction::LeftDown, {1, 1});
  sender.ClosePortAccess();
  sender.SendMouse(SendMethod::Hardware, MouseAction::RightDown, {1, 1});
  EXPECT_THAT(fake.controller.MouseBytes(), ElementsAre(0x09, 0, 0, 0x0A, 0, 0));
}

TEST(HardwarePortAccessTest, WithoutThePortLibraryLinesSendNothingAndTheNextSendTriesAgain) {
  fakes::FakeInputBackend fake;
  fake.controller.SetOpenSucceeds(false);
  InputSender sender(fake.system, fake.controller, fake.driver);
  EXPECT_FALSE(sender.OpenPortAccess());  // at program start
  sender.SendKey(SendMethod::Hardware, 0x41, ModifierKey::None, PressType::Normal);
  sender.SendMouse(SendMethod::Hardware, MouseAction::LeftClick, {3, 4});
  // The key's make and break each try to open; the click's down fails and so
  // skips its up.
  EXPECT_EQ(fake.log.Take(), Log({"InitializeWinIo", "InitializeWinIo", "InitializeWinIo",
                                  "SetCursorPos(3,4)", "InitializeWinIo"}));
  EXPECT_FALSE(sender.PortIoReady());
  EXPECT_THAT(fake.log.Violations(), IsEmpty());

  fake.controller.SetOpenSucceeds(true);  // the library became usable
  sender.SendKey(SendMethod::Hardware, 0x41, ModifierKey::None, PressType::Normal);
  EXPECT_THAT(fake.controller.KeyboardBytes(), ElementsAre(0x1E, 0x9E));
  EXPECT_EQ(fake.controller.OpenCalls(), 5);
}

TEST(HardwarePortAccessTest, IsClosedWhenTheSenderGoes) {
  fakes::FakeInputBackend fake;
  {
    InputSender sender(fake.system, fake.controller, fake.driver);
    sender.OpenPortAccess();
  }
  EXPECT_EQ(fake.log.Take(), Log({"InitializeWinIo", "ShutdownWinIo"}));
  {
    fake.controller.SetOpenSucceeds(false);
    InputSender sender(fake.system, fake.controller, fake.driver);
    sender.OpenPortAccess();
  }
  EXPECT_EQ(fake.log.Take(), Log({"InitializeWinIo"}));
}

TEST_F(HardwareTest, AControllerThatNeverTakesAByteCostsABoundedWaitAndGetsNoData) {
  fake.controller.SetNeverReady(true);
  EXPECT_FALSE(
      sender.Controller().InjectBytes(std::vector<std::uint8_t>{0x1E, 0x9E}, Ps2Device::Keyboard));
  EXPECT_EQ(fake.controller.StatusReads(), kStatusFastPolls + kStatusSlowPolls);
  const Log sent = Sent();
  // The settle pause, then 1 ms pauses between the slow polls; nothing is
  // written, not even the command, and the second byte is not tried.
  EXPECT_EQ(sent.front(), "Sleep(10)");
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "Sleep(1)"), kStatusSlowPolls);
  EXPECT_EQ(sent.size(), 1u + kStatusSlowPolls);
  EXPECT_EQ(fake.system.ElapsedMs(), 10u + kStatusSlowPolls);
}

TEST_F(HardwareTest, AKeyLineAgainstAStuckControllerEndsAndTheRunGoesOn) {
  fake.controller.SetNeverReady(true);
  sender.SendKey(SendMethod::Hardware, 0x43, ModifierKey::Ctrl, PressType::Normal);
  // Ctrl's make, C's make (its break skipped after the failed make) and
  // Ctrl's break: three bounded waits in all, no byte written.
  EXPECT_EQ(fake.controller.StatusReads(), 3 * (kStatusFastPolls + kStatusSlowPolls));
  EXPECT_THAT(fake.controller.KeyboardBytes(), IsEmpty());
}

TEST_F(HardwareTest, ASlowControllerIsWaitedForIntoTheSlowPolls) {
  fake.controller.SetBusyReadsAfterWrite(kStatusFastPolls + 2);
  sender.SendKey(SendMethod::Hardware, 0x41, ModifierKey::None, PressType::Down);
  EXPECT_THAT(fake.controller.KeyboardBytes(), ElementsAre(0x1E));
  // Only the wait after the command write outlasts the fast polls.
  EXPECT_EQ(Sent(), Log({"Sleep(10)", "out(0x64,0xd2)", "Sleep(10)", "Sleep(1)", "Sleep(1)",
                         "Sleep(1)", "out(0x60,0x1e)"}));
}

}  // namespace
}  // namespace kv::testing
