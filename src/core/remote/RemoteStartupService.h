#pragma once
// The start-up load over the data service's connection: the login through
// the deployment's hosts or the cached address, the key list read into the
// pool's "QryKey" and the update record into "QryuUpate". The connection
// stays open after the load for the update download, until the object goes.
#include <memory>
#include <string>

#include "core/platform/RemoteClientHost.h"
#include "core/platform/StreamSocket.h"
#include "core/remote/DataSetPool.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/StartupFetch.h"
#include "core/wire/DeploymentSettings.h"

namespace kv {

struct StartupServiceSettings {
  DeploymentSettings deployment;
  std::string cached_address;  // the stored CachedServerAddress, enciphered
  // The first host is tried only on systems whose user language is Chinese
  // (PRC); the others go through the second host and the cached address.
  bool try_first_host = true;
};

class RemoteStartupService final : public StartupService, private ServiceLogin {
 public:
  RemoteStartupService(SocketSystem& sockets, RemoteClientHost& host,
                       StartupServiceSettings settings);

  ConnectOutcome Connect() override;
  std::vector<Text> KeyRows() override;
  std::optional<UpdateRecord> UpdateRow() override;

  RemoteConnection& Connection() { return connection_; }

 private:
  std::optional<std::string> ResolveIPv4(std::string_view host) override;
  bool ConnectAndLogin(std::string_view address) override;

  SocketSystem& sockets_;
  StartupServiceSettings settings_;
  DataSetPool pool_;
  RemoteConnection connection_;
};

}  // namespace kv
