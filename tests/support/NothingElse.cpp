/*
 * Checks that a test's steps caused exactly the expected log entries and nothing more. It does
 * this by waiting for a marker entry rather than for time to pass. EntriesBefore cuts one reading
 * of the log at the first marker found at or after `since`. NothingElseBefore polls it through
 * WaitUntil until the marker appears, then compares the cut with what was expected.
 */
#include "NothingElse.h"

#include <algorithm>
#include <optional>

namespace kv::test {
namespace {

// The entries from `since` up to the first one containing `marker`, or
// nullopt while the marker has not been recorded.
std::optional<std::vector<std::string>> EntriesBefore(std::string_view marker,
                                                      const std::vector<std::string>& entries,
                                                      std::size_t since) {
  // Starting at `since` ignores earlier markers; when `since` is past the end, the loop never runs
  // and the result is nullopt.
  for (std::size_t i = since; i < entries.size(); ++i) {
    if (entries[i].find(marker) != std::string::npos) {
      // The marker entry itself is left out: for entries {"a","b","M"}, since 1 and marker "M",
      // the result is {"b"}.
      return std::vector<std::string>(entries.begin() + static_cast<std::ptrdiff_t>(since),
                                      entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return std::nullopt;
}

}  // namespace

testing::AssertionResult NothingElseBefore(std::string_view marker, const Log& log,
                                           std::size_t since,
                                           const std::vector<std::string>& expected,
                                           std::chrono::milliseconds deadline) {
  // Filled inside the wait predicate, so after success it holds the slice from the reading that
  // found the marker.
  std::optional<std::vector<std::string>> before;
  const std::string what = "the marker \"" + std::string(marker) + "\"";
  if (auto arrived =
          WaitUntil([&] { return (before = EntriesBefore(marker, log(), since)).has_value(); },
                    deadline, what);
      !arrived) {
    const std::vector<std::string> entries = log();
    // The clamp keeps the range valid when the log holds fewer entries than `since`.
    const std::vector<std::string> recorded(
        entries.begin() + static_cast<std::ptrdiff_t>(std::min(since, entries.size())),
        entries.end());
    // Extends WaitUntil's own failure message, which names the marker.
    return arrived << "; recorded meanwhile: " << testing::PrintToString(recorded);
  }
  if (*before == expected) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "before the marker \"" << marker << "\" came " << testing::PrintToString(*before)
         << ", expected " << testing::PrintToString(expected);
}

}  // namespace kv::test
