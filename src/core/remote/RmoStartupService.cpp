/*
 * Implements ServiceLogin and the start-up queries over one TRmoHelper. Connect hands
 * ConnectToService both configured hosts and passes itself as the login, so each attempt comes
 * back through ResolveIPv4 and then ConnectAndLogin. Once logged in, KeyRows and UpdateRow read
 * the Keyboard and SoftUpdate tables through named datasets taken from the pool.
 */
#include "remote/RmoStartupService.h"

#include <utility>

#include "wire/NormalizeAddress.h"

namespace kv {
namespace {

constexpr std::int32_t kAnonymousDataSets = 5;
constexpr std::int32_t kKeepPort = -1;

}  // namespace

// helper_ reads settings_ after the move, so settings_ must be declared before helper_; the port
// is cut to 16 bits.
RmoStartupService::RmoStartupService(SocketSystem& sockets, RemoteClientHost& host,
                                     StartupServiceSettings settings)
    : sockets_(sockets),
      settings_(std::move(settings)),
      pool_(kAnonymousDataSets),
      helper_(sockets, host, settings_.deployment.DefaultScrambleKey,
              static_cast<std::uint16_t>(settings_.deployment.ServicePort)) {
  helper_.Client().ScrambleMode = 1;
  helper_.Client().ScrambleKey = settings_.deployment.DefaultScrambleKey;
}

ConnectOutcome RmoStartupService::Connect() {
  const DeploymentSettings& deployment = settings_.deployment;
  return ConnectToService({deployment.FirstServiceHost, deployment.SecondServiceHost},
                          settings_.try_first_host, settings_.cached_address,
                          deployment.CipherKey, *this);
}

std::vector<Text> RmoStartupService::KeyRows() {
  ClientDataSet& keys = *pool_.GetDataSet(u"QryKey");
  helper_.Query(keys, u"select keyboardVal from Keyboard", {});
  std::vector<Text> rows;
  // Every row is read in the order received, and the dataset is closed before returning.
  for (keys.First(); !keys.Eof(); keys.Next()) rows.push_back(keys.FieldText(u"keyboardVal"));
  keys.Close();
  return rows;
}

std::optional<UpdateRecord> RmoStartupService::UpdateRow() {
  ClientDataSet& update = *pool_.GetDataSet(u"QryuUpate");
  helper_.Query(update, u"select * from SoftUpdate", {});
  update.First();
  // Only the first row counts; an empty table means no update.
  if (update.Eof()) return std::nullopt;
  return UpdateRecord{ToUtf8(update.FieldText(u"SoftVer")), update.FieldText(u"UpdateLog"),
                      ToUtf8(update.FieldText(u"IsUpdate")),
                      ToUtf8(update.FieldText(u"DownloadUrl"))};
}

std::optional<std::string> RmoStartupService::ResolveIPv4(std::string_view host) {
  // A dotted text comes back unchanged, without a look-up.
  if (ParseDottedIpv4(host)) return std::string(host);
  const auto resolved = sockets_.ResolveIpv4(host);
  if (!resolved) return std::nullopt;
  return DottedIpv4(*resolved);
}

bool RmoStartupService::ConnectAndLogin(std::string_view address) {
  return helper_.ConnectAndLogin(std::string(address), kKeepPort, u"client",
                                 settings_.deployment.ClientPassword, u"", u"");
}

}  // namespace kv
