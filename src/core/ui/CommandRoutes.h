#pragma once
// Which part of a window owns each command (or timer) identifier. Every part
// declares the identifiers it handles; a message then goes to exactly that
// part. Two parts claiming one identifier is a wiring fault, reported when
// the table is built rather than left to the order in which parts are asked.
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace kv {

// Identifiers first..last, both included.
struct IdRange {
  int first;
  int last;
};

constexpr IdRange OneId(int id) { return {id, id}; }

template <typename Owner>
class CommandRoutes {
 public:
  // Gives the range to `owner`. Throws std::logic_error naming the
  // identifiers when the range is reversed or meets one already given; the
  // table then stays as it was.
  void Claim(Owner& owner, IdRange range) {
    if (range.last < range.first) {
      throw std::logic_error("command range " + Describe(range) + " is reversed");
    }
    auto after = byFirst_.upper_bound(range.last);
    if (after != byFirst_.begin()) {
      const auto& [first, route] = *std::prev(after);
      if (route.first >= range.first) {
        throw std::logic_error("command range " + Describe(range) + " meets " +
                               Describe({first, route.first}) + ", which has an owner already");
      }
    }
    byFirst_.emplace(range.first, std::make_pair(range.last, &owner));
  }

  // The owner of `id`, or nullptr when no part declared it.
  Owner* OwnerOf(int id) const {
    auto after = byFirst_.upper_bound(id);
    if (after == byFirst_.begin()) return nullptr;
    const auto& route = std::prev(after)->second;
    return id <= route.first ? route.second : nullptr;
  }

 private:
  static std::string Describe(IdRange range) {
    if (range.first == range.last) return std::to_string(range.first);
    return std::to_string(range.first) + ".." + std::to_string(range.last);
  }

  std::map<int, std::pair<int, Owner*>> byFirst_;  // first -> (last, owner)
};

}  // namespace kv
