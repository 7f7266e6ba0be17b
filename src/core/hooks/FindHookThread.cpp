/*
 * Picks the thread for a hook limited to one program by scanning the process list in order for an
 * executable name that ends with `name`, then taking the first listed thread that process owns.
 */
#include "core/hooks/FindHookThread.h"

namespace kv {
namespace {

bool EndsWith(TextView text, TextView suffix, const SameIgnoringCase& same) {
  return text.size() >= suffix.size() && same(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

std::uint32_t FindHookThread(TextView name, const std::vector<ProcessEntry>& processes,
                             const std::vector<ThreadEntry>& threads,
                             const SameIgnoringCase& same) {
  // An empty name would end every file name, so it is refused before the scan.
  if (name.empty()) return 0;
  for (const ProcessEntry& process : processes) {
    if (!EndsWith(process.exe_file, name, same)) continue;
    for (const ThreadEntry& thread : threads) {
      // A matching process with no thread in the list falls through to the next matching process.
      if (thread.owner_process_id == process.process_id) return thread.thread_id;
    }
  }
  return 0;
}

}  // namespace kv
