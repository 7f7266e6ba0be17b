#pragma once
// The login text: user, password and two further fields, each scrambled
// with the shared key, each followed by "|". An empty field stays empty, so
// an empty third field gives two adjacent "|".
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

struct LoginFields {
  std::string user;
  std::string password;
  std::string third;
  std::string fourth;
};

std::string MakeLoginText(const LoginFields& fields, std::string_view key);

// The fields back; none unless there are exactly four, each followed by
// "|", each a scrambled text under `key`.
std::optional<LoginFields> ReadLoginText(std::string_view text, std::string_view key);

}  // namespace kv
