/*
 * Gives each test a freshly loaded library and a painted window, plus helpers to read, compare and
 * await the pointer position.
 */
#pragma once
// The library as Korvane loads it, and a focused window of this process for
// its input to reach.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "Dd32Library.h"
#include "InputWindow.h"
#include "Wait.h"

namespace kv::dd32::test {

using kv::test::InputWindow;
using kv::test::WaitUntil;
using kv::test::WindowMessage;

// This lives in this namespace, where argument-dependent lookup from gtest's EXPECT_EQ cannot find
// it, so the tests compare points with EXPECT_TRUE(a == b).
inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

inline POINT CursorPosition() {
  POINT point{};
  GetCursorPos(&point);
  return point;
}

inline testing::AssertionResult WaitForCursorAt(POINT expected) {
  return WaitUntil(
      [&] { return CursorPosition() == expected; }, kv::test::kWaitDeadline,
      "the pointer at " + std::to_string(expected.x) + "," + std::to_string(expected.y));
}

// Each half is cast to short so points left of or above the client area stay negative: 0xFFFF
// gives -1.
inline POINT PointOf(LPARAM lParam) {
  return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

class Dd32Test : public testing::Test {
 protected:
  // A fatal failure here skips the test body, so a missing library or entry fails once instead of
  // calling a null entry.
  void SetUp() override {
    ASSERT_TRUE(library.loaded());
    ASSERT_THAT(library.MissingEntries(), testing::IsEmpty());
    ASSERT_TRUE(window.WaitUntilPainted());
  }

  Dd32Library library;
  InputWindow window;
};

}  // namespace kv::dd32::test
