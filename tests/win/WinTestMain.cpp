// The Windows tier's entry: the program-wide set-up Korvane's own entry does.
#include <gmock/gmock.h>

#include "ui/CommonControls.h"

int main(int argc, char** argv) {
  kv::win::InitializeCommonControls();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
