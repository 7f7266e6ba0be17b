#pragma once
// The thread a mouse hook watches when it is limited to one program.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/Text.h"

namespace kv {

struct ProcessEntry {
  std::uint32_t process_id = 0;
  Text exe_file;  // the executable's file name
};

struct ThreadEntry {
  std::uint32_t thread_id = 0;
  std::uint32_t owner_process_id = 0;
};

// Compares two texts of equal length without regard to case, in the user's
// default locale.
using SameIgnoringCase = std::function<bool(TextView, TextView)>;

// The first thread, in snapshot order, of the first process whose executable
// file name ends with `name` that has a thread at all; 0 when none.
std::uint32_t FindHookThread(TextView name, const std::vector<ProcessEntry>& processes,
                             const std::vector<ThreadEntry>& threads, const SameIgnoringCase& same);

}  // namespace kv
