#pragma once
// TRmoHelper: owns one TRmoClient; adds formatted queries and a login that
// resolves a host name first.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "remote/RmoClient.h"

namespace kv {

using StatementArgument = std::variant<Text, std::int64_t>;

// printf-like: each %s takes a text, each %d an integer, %% is "%"; a
// directive without a fitting argument is kept as written.
Text FormatStatement(TextView format, const std::vector<StatementArgument>& arguments);

class TRmoHelper {
 public:
  TRmoHelper(SocketSystem& sockets, RemoteClientHost& host, std::string defaultScrambleKey,
             std::uint16_t port);

  TRmoClient& Client() { return *client_; }

  // Formats the statement, then opens it into `data` (raises as OpenQuery).
  ClientDataSet& Query(ClientDataSet& data, TextView format,
                       const std::vector<StatementArgument>& arguments);
  // A host that is not a dotted IPv4 text is resolved to its first address;
  // one that does not resolve is kept, so the address check refuses it.
  bool ConnectAndLogin(const std::string& host, std::int32_t port, TextView user, TextView password,
                       TextView third, TextView fourth);

 private:
  SocketSystem& sockets_;
  std::unique_ptr<TRmoClient> client_;
};

}  // namespace kv
