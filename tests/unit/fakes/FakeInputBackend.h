#pragma once
// Everything the send layer talks to, faked and sharing one EventLog: build
// an InputSender on `system`, `controller` and `driver`, act, then compare
// log.Entries() and expect log.Violations() to be empty.
#include "fakes/EventLog.h"
#include "fakes/FakeDriverLibrary.h"
#include "fakes/FakeInputPrimitives.h"
#include "fakes/FakeKeyboardController.h"

namespace kv::fakes {

struct FakeInputBackend {
  EventLog log;
  FakeInputPrimitives system{log};
  FakeKeyboardController controller{log};
  FakeDriverLibrary driver{log};
};

}  // namespace kv::fakes
