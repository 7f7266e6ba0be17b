#pragma once
// The ordered record of everything the fakes were asked to do, shared by all
// fakes of one test so that the order across them (a cursor jump between two
// port writes, a pause between two driver calls) is visible. Entries are short
// call-like strings, easy to write in expectation tables and readable in a
// failed assertion. Violations are calls that the real system would not have
// taken as made (a port write while the controller is busy, a call of a
// missing driver entry, a device context released twice); a test that makes
// none expects Violations() to be empty.
#include <cstdint>
#include <string>
#include <vector>

namespace kv::fakes {

class EventLog {
 public:
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  void Violation(std::string what) { violations_.push_back(std::move(what)); }

  const std::vector<std::string>& Entries() const { return entries_; }
  const std::vector<std::string>& Violations() const { return violations_; }
  // The entries so far; the log starts empty again.
  std::vector<std::string> Take();
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
  std::vector<std::string> violations_;
};

// "0x1e": lower-case hexadecimal with its prefix, the form of codes in entries.
std::string Hex(std::uint64_t value);

}  // namespace kv::fakes
