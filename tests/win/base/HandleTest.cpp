// The owning handle: kernel handles have two empty values, and neither may
// reach CloseHandle; a real handle is closed exactly once, also after a move.
#include <gtest/gtest.h>

#include "korvane/Win32Handles.h"

namespace kv::win {
namespace {

bool IsOpen(HANDLE handle) {
  DWORD flags = 0;
  return GetHandleInformation(handle, &flags) != FALSE;
}

TEST(HandleTest, AFailedCreateFileIsNoHandle) {
  KernelHandle file(CreateFileW(L"Z:\\\\no such folder\\\\none.txt", GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_EQ(file.get(), INVALID_HANDLE_VALUE);
  EXPECT_FALSE(file);
  EXPECT_FALSE(KernelHandle(nullptr));
}

TEST(HandleTest, ARealHandleIsClosedOnceByItsLastOwner) {
  const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  {
    KernelHandle first(event);
    EXPECT_TRUE(first);
    KernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(IsOpen(event));
  }
  EXPECT_FALSE(IsOpen(event));
}

}  // namespace
}  // namespace kv::win
