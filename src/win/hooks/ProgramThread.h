#pragma once
// The thread a mouse hook limited to one program watches, looked up in
// snapshots of the running processes and threads.
#include <cstdint>

#include "core/base/Text.h"

namespace kv::win {

// FindHookThread over Toolhelp snapshots, comparing names without regard to
// case in the user's default locale; 0 when no such program runs.
std::uint32_t FindProgramHookThread(TextView exeName);

}  // namespace kv::win
