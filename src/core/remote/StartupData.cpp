/*
 * Chooses the service address and logs in to it through the ServiceLogin interface, and shapes the
 * key rows into list items. ConnectToService tries each host through LoginThroughHost, which
 * resolves before logging in. It then falls back to the cached enciphered address.
 */
#include "core/remote/StartupData.h"

#include "core/wire/StringCipher.h"

namespace kv {
namespace {

std::optional<std::string> LoginThroughHost(std::string_view host, ServiceLogin& login) {
  // An empty host is skipped without a look-up.
  if (host.empty()) return std::nullopt;
  const auto address = login.ResolveIPv4(host);
  if (!address || !login.ConnectAndLogin(*address)) return std::nullopt;
  return address;
}

}  // namespace

ConnectOutcome ConnectToService(const ServiceHosts& hosts, bool try_first_host,
                                std::string_view cached_address, std::string_view cipher_key,
                                ServiceLogin& login) {
  for (const std::string* host : {&hosts.first, &hosts.second}) {
    if (host == &hosts.first && !try_first_host) continue;
    if (const auto address = LoginThroughHost(*host, login)) {
      return {true, EncryptHex(*address, cipher_key)};
    }
  }
  if (cached_address.empty()) return {};
  try {
    const std::string address = DecryptHex(cached_address, cipher_key);
    if (address.empty()) return {};
    // A login through the cached address returns no new address, so the stored one is kept.
    return {login.ConnectAndLogin(address), std::nullopt};
  } catch (const CipherError&) {
    return {};  // a stored address that does not decipher is none
  }
}

std::vector<Text> KeyListItems(const std::vector<Text>& rows) {
  if (rows.empty()) return {};
  // Rows {a, b} give {"", a, b}.
  std::vector<Text> items{Text()};
  items.insert(items.end(), rows.begin(), rows.end());
  return items;
}

}  // namespace kv
