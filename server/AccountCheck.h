#pragma once
// What every store does with an account row it found: the password checked
// against the stored hash, at most two checks at a time in the process (a
// check takes some 16 MiB for a moment, a memory-hard hash, so many clients
// logging in at once cannot exhaust memory), and the rights read from their
// stored name.
#include <optional>
#include <string>
#include <string_view>

#include "DataStore.h"

namespace kv::server {

// The rights as stored: "read" or "readwrite".
const char* RightsText(Rights rights);

std::optional<Account> CheckPassword(std::string_view user, std::string_view password,
                                     const std::string& storedHash,
                                     const std::string& storedRights);

}  // namespace kv::server
