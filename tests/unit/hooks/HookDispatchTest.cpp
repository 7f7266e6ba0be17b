// The mouse hook's messages, its shared memory and what remap-mouse lines
// hear of the events.
#include <gtest/gtest.h>

#include <vector>

#include "hooks/HookDispatch.h"

namespace kv {
namespace {

using E = MouseHookEvent;

struct MessageCase {
  std::uint32_t message;
  std::optional<MouseHookEvent> event;
};

TEST(HookDispatchTest, EveryHookMessageRaisesItsEvent) {
  const MessageCase cases[] = {
      {0x21, E::Activate},        {0x84, E::NCHitTest},    {0xA0, E::NCMove},
      {0xA1, E::NCLButtonDown},   {0xA5, E::NCRButtonUp},  {0xA9, E::NCMButtonDBClick},
      {0x200, E::Move},           {0x201, E::LButtonDown}, {0x202, E::LButtonUp},
      {0x206, E::RButtonDBClick}, {0x208, E::MButtonUp},   {0x20A, E::Wheel},
      {0x215, E::CaptureChange},  {0x20B, std::nullopt},   {0x9F, std::nullopt},
      {0xAA, std::nullopt},       {0x0F, std::nullopt},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(MouseHookEventOf(c.message), c.event) << c.message;
}

TEST(HookDispatchTest, HandlersGetTheSharedMemoryRecordAndUnassignedOnesAreSkipped) {
  std::vector<std::uint8_t> memory(kHookSharedMemorySize, 0xEE);
  const auto put = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) memory[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  put(8, 0x0001FFFF);  // x beyond 16 bits: only the low 16 reach the event
  put(12, 300);
  put(16, 0x12345);
  put(28, 0xFF880000);  // a wheel step towards the user: delta -120
  const HookEventRecord record = ReadHookSharedMemory(memory);

  MouseHookHandlers handlers;
  std::vector<HookEventRecord> wheels;
  handlers[static_cast<std::size_t>(E::Wheel)] = [&](const HookEventRecord& r) {
    wheels.push_back(r);
  };
  EXPECT_TRUE(DispatchHookMessage(0x20A, record, handlers));
  EXPECT_TRUE(DispatchHookMessage(0x201, record, handlers));  // no handler: skipped
  EXPECT_FALSE(DispatchHookMessage(0x0F, record, handlers));
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].x, 0xFFFF);
  EXPECT_EQ(wheels[0].y, 300);
  EXPECT_EQ(wheels[0].window, 0x12345u);
  EXPECT_EQ(wheels[0].mouse_data, 65416u);
}

struct RemapCase {
  MouseHookEvent event;
  std::uint32_t mouse_data;
  std::optional<int> item;
};

TEST(HookDispatchTest, RemapLinesHearReleasesMovesAndWheelDirections) {
  const RemapCase cases[] = {
      {E::LButtonUp, 0, 0},
      {E::RButtonUp, 0, 1},
      {E::Wheel, 120, 2},
      {E::Wheel, 65416, 3},
      {E::Wheel, 240, 3},
      {E::MButtonUp, 0, 4},
      {E::Move, 0, 5},
      {E::LButtonDown, 0, std::nullopt},
      {E::NCLButtonUp, 0, std::nullopt},
  };
  for (const RemapCase& c : cases) {
    EXPECT_EQ(RemapMouseItemOf(c.event, c.mouse_data), c.item)
        << static_cast<int>(c.event) << " " << c.mouse_data;
  }
}

}  // namespace
}  // namespace kv
