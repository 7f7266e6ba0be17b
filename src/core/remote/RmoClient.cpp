/*
 * Builds the data-service requests on TAsioClient's send and read primitives. Each request runs
 * inside an ExchangeScope, so a keep-alive tick that arrives while a reply is awaited does
 * nothing. Failures throw RemoteError; when the connection is left out of step, it is closed
 * first. KeepAliveTick either pings or wakes one long-lived thread, which logs in again with the
 * stored host and credentials. OpenQuery records each dataset's SELECT and installs write-back
 * handlers that reach the client through a weak pointer.
 */
#include "remote/RmoClient.h"

#include <optional>

#include "wire/LoginText.h"
#include "wire/NormalizeAddress.h"
#include "wire/Protocol.h"
#include "remote/RemoteError.h"
#include "wire/Scramble.h"
#include "wire/WireLimits.h"

namespace kv {
namespace {

// Marks an exchange as running for its lifetime, so that a keep-alive tick
// dispatched while a reply is awaited does nothing.
class ExchangeScope {
 public:
  // Saves the previous flag and restores it, so a nested scope (for example a request inside an
  // Exchange) leaves exchangeRunning_ true on exit.
  explicit ExchangeScope(bool& running) : running_(running), outer_(running) { running_ = true; }
  ~ExchangeScope() { running_ = outer_; }
  ExchangeScope(const ExchangeScope&) = delete;
  ExchangeScope& operator=(const ExchangeScope&) = delete;

 private:
  bool& running_;
  bool outer_;
};

// Set on the reconnect thread: its login is no exchange of the using
// thread, whose keep-alive and exchanges must not see it as theirs.
thread_local bool onReconnectThread = false;

// Keeps only the last two decimal digits: 7 gives "07", 123 gives "23".
Text TwoDigits(std::int32_t v) {
  return Text{static_cast<char16_t>(u'0' + (v / 10) % 10), static_cast<char16_t>(u'0' + v % 10)};
}

// The program's folder + "yyyymmdd" + "hhnnss" + the counter, no extension.
Text ReplyFileName(const Text& folder, const LocalDateTime& t, std::int32_t counter) {
  // The year and counter are not padded, so counter 12 appends "12" and counter 3 appends "3".
  const std::string year = std::to_string(t.year);
  const std::string count = std::to_string(counter);
  return folder + Text(year.begin(), year.end()) + TwoDigits(t.month) + TwoDigits(t.day) +
         TwoDigits(t.hour) + TwoDigits(t.minute) + TwoDigits(t.second) +
         Text(count.begin(), count.end());
}

}  // namespace

TRmoClient::TRmoClient(SocketSystem& sockets, RemoteClientHost& host,
                       std::string defaultScrambleKey)
    : TAsioClient(sockets, host),
      defaultScrambleKey_(std::move(defaultScrambleKey)),
      self_(std::make_shared<TRmoClient*>(this)) {
  Host = "127.0.0.1";
}

// The timer is stopped first so that no tick can start a new reconnect. Join waits for any login
// in progress, because the thread checks connStopping_ only between requests; the disconnect comes
// after.
TRmoClient::~TRmoClient() {
  ClientHost().SetKeepAliveTimer(false);
  {
    std::lock_guard<std::mutex> hold(connLock_);
    connStopping_ = true;
  }
  connWake_.notify_all();
  if (connThread_.joinable()) connThread_.join();
  Disconnect();
}

bool TRmoClient::Login(const std::string& host, std::uint16_t port, TextView user,
                       TextView password, TextView third, TextView fourth) {
  // Already logged in there: nothing to do (a socket that merely looks usable
  // is not enough, or a reconnect would never happen).
  if (IsUsable() && LoggedIn && host == Host && port == Port) return true;
  // Drops a previous connection; this sets ClosedByClient, which is cleared again just below.
  if (IsUsable()) DisconnectByClient();
  Host = host;
  Port = port;
  UserName = Text(user);
  Password = Text(password);
  ClosedByClient = false;
  if (!Connect(host, port)) return false;
  if (ScrambleKey.empty()) ScrambleKey = defaultScrambleKey_;
  auto& h = ClientHost();
  const LoginFields fields{h.ToWireText(user), h.ToWireText(password), h.ToWireText(third),
                           h.ToWireText(fourth)};
  std::optional<ExchangeScope> exchange;
  // The reconnect thread's login must not touch exchangeRunning_, which belongs to the using
  // thread.
  if (!onReconnectThread) exchange.emplace(exchangeRunning_);
  const std::string request =
      protocol::EncodeLoginRequest(ScrambleMode, MakeLoginText(fields, ScrambleKey));
  const bool sent = SendBuffer(request) == static_cast<std::int32_t>(request.size());
  // A short send or any status other than kLoginAccepted closes the connection and fails. The
  // keep-alive timer is switched on only after a successful login.
  if (sent && ReadInt() == protocol::kLoginAccepted) {
    LoggedIn = true;
    ClosedByClient = false;
    h.SetKeepAliveTimer(true);
    return true;
  }
  DisconnectByClient();
  LoggedIn = false;
  return false;
}

bool TRmoClient::LoginWithAddressCheck(const std::string& host, std::int32_t port, TextView user,
                                       TextView password, TextView third, TextView fourth) {
  // For example, port 70000 or a host name fails here with no traffic, and port -1 reuses the
  // current Port.
  if (!ParseDottedIpv4(host) || port < -1 || port > 65535) return false;
  const std::uint16_t chosen = port == -1 ? Port : static_cast<std::uint16_t>(port);
  return Login(host, chosen, user, password, third, fourth);
}

void TRmoClient::DisconnectByClient() {
  Disconnect();
  ClosedByClient = true;
}

void TRmoClient::TakeOver() {
  ClientHost().AdoptCallingThread();
  ClientHost().SetKeepAliveTimer(LoggedIn);
}

// Inside an outer exchange, no wait is made. Otherwise a running reconnect is awaited up to the
// bound, and Ready is false if it still runs. The flag is set either way and restored on
// destruction.
TRmoClient::Exchange::Exchange(TRmoClient& client, std::chrono::milliseconds reconnectWait)
    : client_(client),
      outer_(client.exchangeRunning_),
      ready_(outer_ || client.AwaitReconnect(reconnectWait)) {
  client_.exchangeRunning_ = true;
}

TRmoClient::Exchange::~Exchange() { client_.exchangeRunning_ = outer_; }

// wait_for with a predicate returns the predicate's last value: true once reconnecting_ is
// cleared, false if the bound passes first.
bool TRmoClient::AwaitReconnect(std::chrono::milliseconds bound) {
  std::unique_lock<std::mutex> hold(connLock_);
  return reconnectEnded_.wait_for(hold, bound, [this] { return !reconnecting_; });
}

std::string TRmoClient::WireStatement(TextView statement) {
  std::string text = ClientHost().ToWireText(statement);
  return ScrambleMode == 1 ? Scramble(text, ScrambleKey) : text;
}

void TRmoClient::Send(const std::string& request) {
  if (SendBuffer(request) != static_cast<std::int32_t>(request.size())) RaiseConnectionLost();
}

// An error status is followed by the server's text, so it is read and thrown. Any other status
// goes back to the caller.
std::int32_t TRmoClient::ReadStatus() {
  const std::int32_t status = ReadInt();
  if (status == protocol::kStatusError) RaiseServerError();
  return status;
}

// A bad length read on a still-open socket counts as too large; on a closed one, as a lost
// connection. Either way this throws.
void TRmoClient::RaiseServerError() {
  const std::int32_t length = ReadInt();
  if (!wire::IsTextLength(length)) {
    LastFailure = IsOpen() ? TransferFailure::ReplyTooLarge : TransferFailure::ConnectionLost;
    RaiseTransferFailure();
  }
  const auto text = ReadText(length);
  if (!text) RaiseConnectionLost();
  throw RemoteError(ClientHost().FromWireText(*text));
}

void TRmoClient::RaiseConnectionLost() {
  Disconnect();
  throw RemoteError(TransferFailureText(TransferFailure::ConnectionLost, LastError, {}),
                    TransferFailure::ConnectionLost);
}

// A refused reply leaves the connection out of step: it is closed too.
void TRmoClient::RaiseTransferFailure() {
  if (LastFailure == TransferFailure::ConnectionLost) RaiseConnectionLost();
  Disconnect();
  throw RemoteError(TransferFailureText(LastFailure, 0, {}), LastFailure);
}

// The SELECT text is recorded and the handlers are installed before the reply loads, so they
// remain even if loading then throws. The incremented counter makes each query's file name
// distinct.
bool TRmoClient::OpenQuery(TextView statement, ClientDataSet& data) {
  ExchangeScope exchange(exchangeRunning_);
  ++QueryCounter;
  Send(protocol::EncodeTextRequest(protocol::RequestCode::OpenQuery, WireStatement(statement)));
  const std::int32_t status = ReadStatus();
  SelectTexts[std::to_string(data.Identity())].SelectText = Text(statement);
  InstallWriteBack(data);
  LoadReply(status, data);
  return true;
}

void TRmoClient::LoadReply(std::int32_t status, ClientDataSet& data) {
  // With kQueryInMemory the block is kept in ReplyStream. Any other status means the reply goes
  // through a file named from the program folder, the time and the counter; the file is read back
  // capped at kMaxUnpackedBytes.
  if (status == protocol::kQueryInMemory) {
    auto packet = ReceiveBlock();
    if (!packet) RaiseTransferFailure();
    ReplyStream = std::move(*packet);
    if (!data.LoadFromPacket(ReplyStream)) RaiseDamagedPacket();
    return;
  }
  auto& h = ClientHost();
  const Text path = ReplyFileName(h.ProgramFolder(), h.Now(), QueryCounter);
  if (!ReceiveBlockToFile(path)) RaiseTransferFailure();
  const auto packet = h.ReadFile(path, static_cast<std::size_t>(wire::kMaxUnpackedBytes));
  // The file is removed before the result is checked, so a failed parse leaves no file behind.
  h.RemoveFile(path);
  if (!packet || !data.LoadFromPacket(*packet)) RaiseDamagedPacket();
}

// The block arrived whole, so the connection is still in step.
void TRmoClient::RaiseDamagedPacket() {
  throw RemoteError(TransferFailureText(TransferFailure::ReplyDamaged, 0, {}),
                    TransferFailure::ReplyDamaged);
}

// Once the client is destroyed, lock fails and both handlers return false, so the dataset's post
// or delete is refused.
void TRmoClient::InstallWriteBack(ClientDataSet& data) {
  std::weak_ptr<TRmoClient*> client = self_;
  data.BeforePost = [client](ClientDataSet& d) {
    const auto alive = client.lock();
    return alive && (*alive)->WriteBackPost(d);
  };
  data.BeforeDelete = [client](ClientDataSet& d) {
    const auto alive = client.lock();
    return alive && (*alive)->WriteBackDelete(d);
  };
}

std::int32_t TRmoClient::ExecSQL(TextView statement) {
  ExchangeScope exchange(exchangeRunning_);
  Send(protocol::EncodeTextRequest(protocol::RequestCode::Execute, WireStatement(statement)));
  return ReadStatus();
}

std::int32_t TRmoClient::NewId(TextView field, TextView table) {
  ExchangeScope exchange(exchangeRunning_);
  // The request text is the field and the table joined by "|". Both integers are read before the
  // status is checked; the IsOpen check catches a connection that dropped during those reads.
  const std::string text = ClientHost().ToWireText(Text(field) + u"|" + Text(table));
  Send(protocol::EncodeTextRequest(protocol::RequestCode::NewKeyValue, text));
  const std::int32_t status = ReadInt();
  const std::int32_t value = ReadInt();
  if (status == protocol::kStatusError) RaiseServerError();
  if (!IsOpen()) RaiseConnectionLost();
  return value;
}

// No reply is read for this request; only a short send raises.
void TRmoClient::SendBlobUpdate(TextView statement, std::string_view packed) {
  ExchangeScope exchange(exchangeRunning_);
  Send(protocol::EncodeBlobUpdateRequest(ClientHost().ToWireText(statement), packed));
}

// A failed ping clears LoggedIn unless the client closed the connection, so the next tick starts a
// reconnect.
void TRmoClient::Ping() {
  const std::string request = protocol::EncodeKeepAliveRequest();
  if (IsUsable() && SendBuffer(request) == static_cast<std::int32_t>(request.size())) return;
  if (!ClosedByClient) LoggedIn = false;
}

void TRmoClient::KeepAliveTick() {
  // After a client close, the tick only pings and never reconnects.
  if (reconnecting_ || exchangeRunning_) return;
  if ((IsUsable() && LoggedIn) || ClosedByClient) {
    Ping();
    return;
  }
  StartReconnect();
}

// The reconnect (TConnthread): one login with the stored texts; the timer
// does nothing while it runs, so two never overlap.
void TRmoClient::StartReconnect() {
  // reconnecting_ is set before the thread is woken, so ticks skip until the login ends. The
  // thread is created once and reused for every later request.
  reconnecting_ = true;
  {
    std::lock_guard<std::mutex> hold(connLock_);
    connRequested_ = true;
  }
  if (!connThread_.joinable()) connThread_ = std::thread([this] { RunConnThread(); });
  connWake_.notify_all();
}

// The lock is released around Login so that StartReconnect and the destructor can still take it.
// The host and credentials are copied because Login assigns those same members. Every outcome,
// including a thrown one, clears reconnecting_ and wakes any waiting Exchange.
void TRmoClient::RunConnThread() {
  onReconnectThread = true;
  std::unique_lock<std::mutex> hold(connLock_);
  while (true) {
    connWake_.wait(hold, [this] { return connRequested_ || connStopping_; });
    if (connStopping_) return;
    connRequested_ = false;
    hold.unlock();
    try {
      const std::string host = Host;
      const Text user = UserName;
      const Text password = Password;
      if (Login(host, Port, user, password, u"", u"")) LoggedIn = true;
    } catch (...) {
      // A failed reconnect is retried by a later tick.
    }
    hold.lock();
    reconnecting_ = false;
    reconnectEnded_.notify_all();
  }
}

}  // namespace kv
