#include "AccountCheck.h"

#include <semaphore>

#include "PasswordHash.h"

namespace kv::server {

const char* RightsText(Rights rights) { return rights == Rights::ReadWrite ? "readwrite" : "read"; }

std::optional<Account> CheckPassword(std::string_view user, std::string_view password,
                                     const std::string& storedHash,
                                     const std::string& storedRights) {
  static std::counting_semaphore<2> hashSlots{2};
  hashSlots.acquire();
  const bool matches = PasswordMatches(password, storedHash);
  hashSlots.release();
  if (!matches) return std::nullopt;
  return Account{std::string(user),
                 storedRights == "readwrite" ? Rights::ReadWrite : Rights::ReadKeyData};
}

}  // namespace kv::server
