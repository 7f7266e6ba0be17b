/*
 * Between polls, sleeps a millisecond instead of dispatching window messages.
 */
#include <thread>

#include "Wait.h"

namespace kv::test {

void BetweenPolls() { std::this_thread::sleep_for(1ms); }

}  // namespace kv::test
