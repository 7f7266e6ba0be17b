/*
 * Builds statement text from a printf-like format and runs it through a TRmoClient pinned to the
 * loopback host, and logs that client in after turning a host name into a dotted IPv4 address.
 * FormatStatement walks the format once and takes the arguments in order. TRmoHelper::Query feeds
 * its result to OpenQuery, and ConnectAndLogin resolves the host through the shared SocketSystem
 * before the client's address-checked login.
 */
#include "remote/RmoHelper.h"

#include "wire/NormalizeAddress.h"

namespace kv {
namespace {

// Sets fits only for a matching pair, %s with a Text or %d with an integer; the decimal digits are
// widened byte by byte to UTF-16.
Text ArgumentText(const StatementArgument& argument, char16_t directive, bool& fits) {
  if (directive == u's' && std::holds_alternative<Text>(argument)) {
    fits = true;
    return std::get<Text>(argument);
  }
  if (directive == u'd' && std::holds_alternative<std::int64_t>(argument)) {
    fits = true;
    const std::string digits = std::to_string(std::get<std::int64_t>(argument));
    return Text(digits.begin(), digits.end());
  }
  fits = false;
  return {};
}

}  // namespace

Text FormatStatement(TextView format, const std::vector<StatementArgument>& arguments) {
  Text out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != u'%' || i + 1 == format.size()) {
      out += format[i];
      continue;
    }
    const char16_t directive = format[++i];
    bool fits = false;
    Text value;
    // A mismatched argument leaves next unchanged, so it waits for a later directive: "%d %s" with
    // {u"a"} gives "%d a".
    if (directive != u'%' && next < arguments.size()) {
      value = ArgumentText(arguments[next], directive, fits);
    }
    if (fits) {
      out += value;
      ++next;
    } else {
      out += directive == u'%' ? Text(u"%") : Text{u'%', directive};
    }
  }
  return out;
}

TRmoHelper::TRmoHelper(SocketSystem& sockets, RemoteClientHost& host,
                       std::string defaultScrambleKey, std::uint16_t port)
    : sockets_(sockets),
      client_(std::make_unique<TRmoClient>(sockets, host, std::move(defaultScrambleKey))) {
  client_->Host = "127.0.0.1";
  client_->Port = port;
}

ClientDataSet& TRmoHelper::Query(ClientDataSet& data, TextView format,
                                 const std::vector<StatementArgument>& arguments) {
  client_->OpenQuery(FormatStatement(format, arguments), data);
  return data;
}

bool TRmoHelper::ConnectAndLogin(const std::string& host, std::int32_t port, TextView user,
                                 TextView password, TextView third, TextView fourth) {
  std::string address = host;
  if (!ParseDottedIpv4(host)) {
    if (const auto resolved = sockets_.ResolveIpv4(host)) address = DottedIpv4(*resolved);
  }
  return client_->LoginWithAddressCheck(address, port, user, password, third, fourth);
}

}  // namespace kv
