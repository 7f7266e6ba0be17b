// The fakes must behave like the system where the send layer's tests rely on
// it; otherwise a passing test proves nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/input/InputCodes.h"
#include "fakes/FakeInputBackend.h"

namespace kv::fakes {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(FakeInputPrimitivesTest, InjectedKeysUpdateTheKeyStateTableAsGetKeyStateReportsIt) {
  EventLog log;
  FakeInputPrimitives system(log);
  struct Step {
    const char* what;
    std::uint32_t flags;  // keybd_event flags for 'A'
    std::uint8_t state;   // entry 0x41 afterwards
  };
  // The flags follow keybd_event: 2 is key-up, and 3 adds the extended bit, which still counts as
  // a release.
  const Step steps[] = {
      {"press", 0, 0x81},             // down, toggled
      {"auto-repeat", 0, 0x81},       // still down, no second toggle
      {"release", 2, 0x01},           // up, toggle kept
      {"second press", 0, 0x80},      // down, toggled back
      {"extended release", 3, 0x00},  // the extended flag does not matter
  };
  for (const Step& step : steps) {
    system.KeyboardEvent(0x41, 0x1E, step.flags);
    EXPECT_EQ(system.KeyStateOf(0x41), step.state) << step.what;
  }
  InputRecord record;
  record.keyboard = {0x42, 0, 0};
  system.SendInputRecord(record);
  // Entry 0x41 was released by the last step, so only 0x42 remains held.
  EXPECT_THAT(system.HeldKeys(), ElementsAre(0x42u));
}

TEST(FakeInputPrimitivesTest, MouseEventsMoveTheCursorAndHoldButtonsLikeTheSystem) {
  EventLog log;
  FakeInputPrimitives system(log);  // 1920 x 1080
  // -5 clamps to 0, and 5000 clamps to 1079, the last row.
  system.MoveCursorTo({-5, 5000});
  EXPECT_EQ(system.Cursor(), (Point{0, 1079})) << "SetCursorPos clamps to the screen";
  InputRecord move;
  move.type = InputType::Mouse;
  // dx 65246 gives 65246*1920/65536 = 1911, and dy 6000 gives 6000*1080/65536 = 98.
  move.mouse = {1919 * 34, 100 * 60, 0, codes::kMouseMove | codes::kMouseAbsolute};
  system.SendInputRecord(move);
  // The rounded-down scale lands short of the pixel the caller meant.
  EXPECT_EQ(system.Cursor(), (Point{1911, 98}));
  system.MouseEvent(codes::kMouseLeftDown | codes::kMouseRightDown, 0, 0, 0);
  // Both down flags arrive in one call. HeldKeys lists the entries in ascending order.
  EXPECT_THAT(system.HeldKeys(), ElementsAre(0x01u, 0x02u));
  system.MouseEvent(codes::kMouseLeftUp, 0, 0, 0);
  EXPECT_THAT(system.HeldKeys(), ElementsAre(0x02u));
}

TEST(FakeInputPrimitivesTest, InjectedKeysQueueMessagesUntilADrainAndReachTheObserver) {
  EventLog log;
  FakeInputPrimitives system(log);
  std::vector<std::pair<int, bool>> seen;
  system.SetKeyObserver([&](std::uint8_t vk, bool up) { seen.emplace_back(vk, up); });
  // Flags 2 marks a release. Each event, press or release, queues one message.
  system.KeyboardEvent(0x11, 0, 0);
  system.KeyboardEvent(0x11, 0, 2);
  EXPECT_EQ(system.PendingKeyboardMessages(), 2);
  system.DrainKeyboardMessages();
  EXPECT_EQ(system.PendingKeyboardMessages(), 0);
  EXPECT_THAT(seen, ElementsAre(std::pair(0x11, false), std::pair(0x11, true)));
}

TEST(FakeInputPrimitivesTest, LogsCallsInOrderAndCountsTimeOnlyForPausesAndTimeouts) {
  EventLog log;
  FakeInputPrimitives system(log);
  system.SetSendOutcome(0x99, SendOutcome::TimedOut);
  system.Pause(50);
  system.SendWindowMessage(0x42, 0x100, 0x41, 0, 1000);
  system.SendWindowMessage(0x99, 0x102, 0x61, 0, 1000);
  // A post neither waits nor advances the clock, so the elapsed time is the 50 ms pause plus the
  // 1000 ms timeout.
  system.PostWindowMessage(0x99, 0x104, 0x73, 0x20000000);
  EXPECT_THAT(log.Entries(), ElementsAre("Sleep(50)", "SendMessage(0x42,0x100,0x41,0x0)",
                                         "SendMessage(0x99,0x102,0x61,0x0)=timeout",
                                         "PostMessage(0x99,0x104,0x73,0x20000000)"));
  EXPECT_EQ(system.ElapsedMs(), 1050u);
}

TEST(FakeInputPrimitivesTest, DeviceContextsMustBeReleasedForTheirOwnWindow) {
  EventLog log;
  FakeInputPrimitives system(log);
  system.SetPixel(0x42, {1, 2}, 0x0000FF);
  const DeviceContext dc = system.AcquireWindowDc(0x42);
  EXPECT_EQ(system.ReadPixel(dc, {1, 2}), 0x0000FFu);
  EXPECT_EQ(system.ReadPixel(dc, {3, 4}), codes::kInvalidColor);
  EXPECT_EQ(system.OpenDeviceContexts(), 1u);
  // The wrong window raises a violation and leaves the context open. That is why the next release,
  // for 0x42, still closes it.
  system.ReleaseWindowDc(0x43, dc);
  EXPECT_EQ(log.Violations().size(), 1u);
  system.ReleaseWindowDc(0x42, dc);
  EXPECT_EQ(system.OpenDeviceContexts(), 0u);
}

TEST(FakeInputPrimitivesTest, ChineseCodePageGivesDoubleBytePairsWithLeadBytes) {
  EventLog log;
  FakeInputPrimitives system(log);
  // The literal is split because a hex escape takes every following hex digit, so "\xD0A" would be
  // a single escape. The euro sign is neither ASCII nor in the table, so it becomes '?'.
  EXPECT_EQ(system.ToAnsi(u"中A€"),
            "\xD6\xD0"
            "A?");
  EXPECT_TRUE(system.IsAnsiLeadByte(0xD6));
  EXPECT_FALSE(system.IsAnsiLeadByte(0x41));
  system.SetCodePage(FakeCodePage::Western);
  EXPECT_EQ(system.ToAnsi(u"é中"), "\xE9?");
  EXPECT_FALSE(system.IsAnsiLeadByte(0xD6));
}

TEST(FakeKeyboardControllerTest, AcceptsWritesOnlyWhenTheInputBufferIsEmpty) {
  EventLog log;
  FakeKeyboardController controller(log);
  controller.SetBusyReadsAfterWrite(2);
  ASSERT_TRUE(controller.Open());
  // The command write arms two busy reads. Writing data without polling is dropped and counted as
  // one violation.
  controller.WritePortByte(0x64, 0xD2);
  controller.WritePortByte(0x60, 0x1E);  // no wait: lost
  EXPECT_EQ(log.Violations().size(), 1u);
  EXPECT_THAT(controller.KeyboardBytes(), IsEmpty());
  EXPECT_EQ(controller.ReadPortByte(0x64) & 0x02, 0x02);
  EXPECT_EQ(controller.ReadPortByte(0x64) & 0x02, 0x02);
  EXPECT_EQ(controller.ReadPortByte(0x64) & 0x02, 0x00);
  // The dropped write left the 0xD2 command pending, so this byte reaches the keyboard buffer.
  controller.WritePortByte(0x60, 0x1E);
  EXPECT_THAT(controller.KeyboardBytes(), ElementsAre(0x1E));
  EXPECT_EQ(log.Violations().size(), 1u);
}

TEST(FakeKeyboardControllerTest, RoutesDataByCommandAndTracksHeldScanKeys) {
  EventLog log;
  FakeKeyboardController controller(log);
  // With no busy reads, inject can write back to back without polling the status port.
  controller.SetBusyReadsAfterWrite(0);
  controller.Open();
  auto inject = [&](std::uint8_t command, std::uint8_t data) {
    controller.WritePortByte(0x64, command);
    controller.WritePortByte(0x60, data);
  };
  // E0 47 makes key 0xE047 and E0 C7 breaks it, so only 0x1D stays held.
  for (std::uint8_t b : {0x1D, 0xE0, 0x47, 0xE0, 0xC7}) inject(0xD2, b);
  // 0x09 & 0x07 is 0x01. The next two bytes fall inside the packet and are not read as buttons.
  for (std::uint8_t b : {0x09, 0x05, 0x03}) inject(0xD3, b);  // left down, motion 5, 3
  EXPECT_THAT(controller.HeldScanKeys(), ElementsAre(0x1D)) << "Home was released, Ctrl not";
  EXPECT_THAT(controller.MouseBytes(), ElementsAre(0x09, 0x05, 0x03));
  EXPECT_EQ(controller.HeldMouseButtons(), 0x01) << "motion bytes are no button states";
  // These bytes begin the second packet, since three bytes came before, and 0x0A & 0x07 is 0x02.
  for (std::uint8_t b : {0x0A, 0x00, 0x00}) inject(0xD3, b);  // right down, left up
  EXPECT_EQ(controller.HeldMouseButtons(), 0x02);
  EXPECT_THAT(log.Violations(), IsEmpty());
  // No command is pending, because each earlier data byte consumed its own.
  controller.WritePortByte(0x60, 0xFF);  // would reach the keyboard as a reset command
  EXPECT_EQ(log.Violations().size(), 1u);
}

TEST(FakeKeyboardControllerTest, NeverReadyControllerKeepsTheBusyBit) {
  EventLog log;
  FakeKeyboardController controller(log);
  controller.SetNeverReady(true);
  controller.Open();
  // Every status read is counted, including the ones that report busy.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(controller.ReadPortByte(0x64) & 0x02, 0x02);
  EXPECT_EQ(controller.StatusReads(), 100);
}

TEST(FakeDriverLibraryTest, TracksButtonsInTheOrderOfTheirCodes) {
  EventLog log;
  FakeDriverLibrary driver(log);
  ASSERT_TRUE(driver.Load());
  driver.FindEntry(DriverEntry::DD_btn);
  driver.DD_btn(0x001 | 0x004);  // left and right down
  EXPECT_EQ(driver.HeldButtons(), 0x005);
  // The expectations treat 0x001 as left down, 0x002 as left up, 0x004 as right down and 0x008 as
  // right up. Within one call, a down is applied before its up.
  driver.DD_btn(0x001 | 0x002);  // a whole left click: down, then up
  EXPECT_EQ(driver.HeldButtons(), 0x004);
  driver.DD_btn(0x008);
  EXPECT_EQ(driver.HeldButtons(), 0);
}

TEST(FakeDriverLibraryTest, CallingAMissingEntryIsAViolation) {
  EventLog log;
  FakeDriverLibrary driver(log);
  driver.SetEntryPresent(DriverEntry::DD_btn, false);
  ASSERT_TRUE(driver.Load());
  EXPECT_TRUE(driver.FindEntry(DriverEntry::DD_todc));
  EXPECT_FALSE(driver.FindEntry(DriverEntry::DD_btn));
  EXPECT_EQ(driver.DD_todc(0x41), 0x141);
  EXPECT_THAT(log.Violations(), IsEmpty());
  driver.DD_btn(1);
  driver.DD_mov(1, 2);  // present, but never looked up
  // The two violations are one for the entry marked absent and one for the entry that was never
  // looked up.
  EXPECT_EQ(log.Violations().size(), 2u);
}

}  // namespace
}  // namespace kv::fakes
