// The mouse hook's messages, its shared memory and what remap-mouse lines
// hear of the events.
#include <gtest/gtest.h>

#include <vector>

#include "core/hooks/HookDispatch.h"

namespace kv {
namespace {

using E = MouseHookEvent;

struct MessageCase {
  std::uint32_t message;
  std::optional<MouseHookEvent> event;
};

// The library's low-level hook sends only client messages and no double
// clicks; non-client, activation and capture messages raise nothing.
TEST(HookDispatchTest, EveryHookMessageRaisesItsEvent) {
  const MessageCase cases[] = {
      {0x200, E::Move},        {0x201, E::LButtonDown}, {0x202, E::LButtonUp},
      {0x204, E::RButtonDown}, {0x205, E::RButtonUp},   {0x207, E::MButtonDown},
      {0x208, E::MButtonUp},   {0x20A, E::Wheel},       {0x203, std::nullopt},
      {0x206, std::nullopt},   {0x209, std::nullopt},   {0x21, std::nullopt},
      {0x84, std::nullopt},    {0xA0, std::nullopt},    {0xA1, std::nullopt},
      {0xA9, std::nullopt},    {0x215, std::nullopt},   {0x20B, std::nullopt},
      {0x9F, std::nullopt},    {0xAA, std::nullopt},    {0x0F, std::nullopt},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(MouseHookEventOf(c.message), c.event) << c.message;
}

// Writes the little-endian field at `at`.
void Put(std::vector<std::uint8_t>& memory, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) memory[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(HookDispatchTest, HandlersGetTheSharedMemoryRecordAndUnassignedOnesAreSkipped) {
  std::vector<std::uint8_t> memory(kHookSharedMemorySize, 0xEE);
  Put(memory, 8, 1279);
  Put(memory, 12, 300);
  Put(memory, 16, 0x12345);
  Put(memory, 28, 0xFF880000);  // a wheel step towards the user: delta -120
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
  EXPECT_EQ(wheels[0].x, 1279);
  EXPECT_EQ(wheels[0].y, 300);
  EXPECT_EQ(wheels[0].window, 0x12345u);
  EXPECT_EQ(wheels[0].mouse_data, 65416u) << "the delta's high word, unsigned";
}

struct PointCase {
  std::uint32_t x_field;
  std::uint32_t y_field;
  std::int32_t x;
  std::int32_t y;
};

// Monitors left of or above the primary one lie at negative coordinates;
// the whole 32-bit field is the coordinate.
TEST(HookDispatchTest, PointerCoordinatesKeepTheirSign) {
  const PointCase cases[] = {
      {0, 0, 0, 0},
      {1279, 799, 1279, 799},
      {0xFFFFFFFF, 0xFFFFFFFF, -1, -1},
      {0xFFFFF600, 100, -2560, 100},  // two monitors to the left
      {200, 0xFFFFFC18, 200, -1000},  // a monitor above
      {0x0000FFFF, 0x00010000, 65535, 65536},
      {0x80000000, 0x7FFFFFFF, -2147483647 - 1, 2147483647},
  };
  for (const PointCase& c : cases) {
    std::vector<std::uint8_t> memory(kHookSharedMemorySize, 0);
    Put(memory, 8, c.x_field);
    Put(memory, 12, c.y_field);
    const HookEventRecord record = ReadHookSharedMemory(memory);
    EXPECT_EQ(record.x, c.x) << std::hex << c.x_field;
    EXPECT_EQ(record.y, c.y) << std::hex << c.y_field;
  }
}

struct RemapCase {
  MouseHookEvent event;
  std::uint32_t mouse_data;
  std::optional<int> item;
};

// The wheel turns by the sign of its delta: a precision touchpad reports
// steps smaller than 120, a fast wheel several steps at once.
TEST(HookDispatchTest, RemapLinesHearReleasesMovesAndWheelDirections) {
  const RemapCase cases[] = {
      {E::LButtonUp, 0, 0},
      {E::RButtonUp, 0, 1},
      {E::Wheel, 120, 2},
      {E::Wheel, 40, 2},
      {E::Wheel, 1, 2},
      {E::Wheel, 240, 2},
      {E::Wheel, 32767, 2},
      {E::Wheel, 65416, 3},  // -120
      {E::Wheel, 65496, 3},  // -40
      {E::Wheel, 65535, 3},  // -1
      {E::Wheel, 32768, 3},  // -32768
      {E::Wheel, 0, std::nullopt},
      {E::MButtonUp, 0, 4},
      {E::Move, 0, 5},
      {E::LButtonDown, 0, std::nullopt},
      {E::RButtonDown, 0, std::nullopt},
  };
  for (const RemapCase& c : cases) {
    EXPECT_EQ(RemapMouseItemOf(c.event, c.mouse_data), c.item)
        << static_cast<int>(c.event) << " " << c.mouse_data;
  }
}

}  // namespace
}  // namespace kv
