/*
 * Runs the start-up load over one scrambled connection and a pool of five datasets. Connect hands
 * the deployment's two hosts and the cached address to ConnectToService, with this object as the
 * ServiceLogin; ConnectToService calls back ResolveIPv4 and ConnectAndLogin. Once logged in,
 * KeyRows and UpdateRow read the Keyboard and SoftUpdate tables into named pooled datasets, so
 * they need a successful Connect first.
 */
#include "core/remote/RemoteStartupService.h"

#include <utility>

namespace kv {
namespace {

// The pool's capacity: the two named datasets used here fit well within it.
constexpr std::int32_t kAnonymousDataSets = 5;

}  // namespace

RemoteStartupService::RemoteStartupService(SocketSystem& sockets, RemoteClientHost& host,
                                           StartupServiceSettings settings)
    : sockets_(sockets),
      settings_(std::move(settings)),
      pool_(kAnonymousDataSets),
      connection_(sockets, host, settings_.deployment.DefaultScrambleKey) {
  // Set before any query runs, so every statement this service sends, including the two SELECTs
  // below, goes scrambled.
  connection_.ScrambleStatements();
}

ConnectOutcome RemoteStartupService::Connect() {
  const DeploymentSettings& deployment = settings_.deployment;
  return ConnectToService({deployment.FirstServiceHost, deployment.SecondServiceHost},
                          settings_.try_first_host, settings_.cached_address, deployment.CipherKey,
                          *this);
}

std::vector<Text> RemoteStartupService::KeyRows() {
  ClientDataSet& keys = *pool_.GetDataSet(u"QryKey");
  // OpenQuery raises RemoteError on a server error or lost connection; it propagates to the caller
  // with no rows returned.
  connection_.OpenQuery(u"select keyboardVal from Keyboard", keys);
  std::vector<Text> rows;
  for (keys.First(); !keys.Eof(); keys.Next()) rows.push_back(keys.FieldText(u"keyboardVal"));
  keys.Close();
  return rows;
}

std::optional<UpdateRecord> RemoteStartupService::UpdateRow() {
  ClientDataSet& update = *pool_.GetDataSet(u"QryuUpate");
  connection_.OpenQuery(u"select * from SoftUpdate", update);
  update.First();
  // An empty SoftUpdate table yields no record, not an error.
  if (update.Eof()) return std::nullopt;
  return UpdateRecord{ToUtf8(update.FieldText(u"SoftVer")), update.FieldText(u"UpdateLog"),
                      ToUtf8(update.FieldText(u"IsUpdate")),
                      ToUtf8(update.FieldText(u"DownloadUrl"))};
}

std::optional<std::string> RemoteStartupService::ResolveIPv4(std::string_view host) {
  return ResolveDottedIpv4(sockets_, host);
}

bool RemoteStartupService::ConnectAndLogin(std::string_view address) {
  // Every attempt logs in with the fixed user "client" and the deployment's own port and password;
  // only the address varies between attempts.
  return connection_.Login(std::string(address), settings_.deployment.ServicePort, u"client",
                           settings_.deployment.ClientPassword);
}

}  // namespace kv
