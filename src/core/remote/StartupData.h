#pragma once
// The decisions of the start-up data load: which service address to log in
// to (the first host, the second, then the address that worked last time,
// kept enciphered in the settings), how the key rows become the key list,
// and when the daily refresh is due.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Text.h"

namespace kv {

class ServiceLogin {
 public:
  virtual ~ServiceLogin() = default;
  // The dotted IPv4 address of a host: itself when it is one, else the
  // first address a look-up gives; nullopt when it does not resolve.
  virtual std::optional<std::string> ResolveIPv4(std::string_view host) = 0;
  // Connects to the address and logs in as the client; true on success.
  virtual bool ConnectAndLogin(std::string_view address) = 0;
};

struct ServiceHosts {
  std::string first;
  std::string second;
};

struct ConnectOutcome {
  bool connected = false;
  // The CachedServerAddress to store: the enciphered address of the host
  // that answered, when it was one of the two hosts.
  std::optional<std::string> cached_address;
};

// Tries the first host (only when `try_first_host`: the program's own
// language rule), the second, then the cached address when it deciphers.
ConnectOutcome ConnectToService(const ServiceHosts& hosts, bool try_first_host,
                                std::string_view cached_address, std::string_view cipher_key,
                                ServiceLogin& login);

// The KeyList items from the Keyboard rows in the order received: an empty
// first item, then one per row; no rows, no items at all.
std::vector<Text> KeyListItems(const std::vector<Text>& rows);

// The daily refresh counts 1000 ms ticks from 0; it is due on the tick that
// completes 24 hours (the 86,401st).
inline constexpr std::int64_t kDayMs = 86'400'000;
inline bool DailyRefreshDue(std::int64_t ticks_before) {
  return kDayMs < ticks_before * 1000 + 1000;
}

}  // namespace kv
