#pragma once
// Salted password hashes (yescrypt through the system's libcrypt): a fresh
// random salt per hash, compared without regard to where they differ.
#include <string>
#include <string_view>

namespace kv::server {

// Empty when the system could not produce a salt.
std::string HashPassword(std::string_view password);
bool PasswordMatches(std::string_view password, const std::string& storedHash);

}  // namespace kv::server
