#include "core/remote/RemoteConnection.h"

#include "core/remote/RemoteError.h"
#include "core/wire/LoginText.h"
#include "core/wire/Scramble.h"
#include "core/wire/WireLimits.h"

namespace kv {
namespace {

// Set on the reconnect thread: its login is no exchange of the using
// thread, whose keep-alive and exchanges must not see it as theirs.
thread_local bool onReconnectThread = false;

Text TwoDigits(std::int32_t v) {
  return Text{static_cast<char16_t>(u'0' + (v / 10) % 10), static_cast<char16_t>(u'0' + v % 10)};
}

// The program's folder + "yyyymmdd" + "hhnnss" + the counter, no extension.
Text ReplyFileName(const Text& folder, const LocalDateTime& t, std::int32_t counter) {
  return folder + FromUtf8(std::to_string(t.year)) + TwoDigits(t.month) + TwoDigits(t.day) +
         TwoDigits(t.hour) + TwoDigits(t.minute) + TwoDigits(t.second) +
         FromUtf8(std::to_string(counter));
}

}  // namespace

// Marks an exchange of the using thread for its lifetime, so that a
// keep-alive tick dispatched while a reply is awaited does nothing. The
// outermost one first waits for a running reconnect, which owns the
// connection meanwhile; one that runs too long fails the exchange as timed
// out before anything is sent.
class RemoteConnection::Exchange {
 public:
  explicit Exchange(RemoteConnection& connection)
      : connection_(connection), outer_(connection.exchangeRunning_) {
    if (onReconnectThread) return;
    if (!outer_ && !connection_.AwaitReconnect()) {
      throw RemoteError(
          TransferFailureText(TransferFailure::ConnectionLost, SocketError::TimedOut, {}),
          TransferFailure::ConnectionLost, SocketError::TimedOut);
    }
    connection_.exchangeRunning_ = true;
  }
  ~Exchange() {
    if (!onReconnectThread) connection_.exchangeRunning_ = outer_;
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

 private:
  RemoteConnection& connection_;
  bool outer_;
};

RemoteConnection::RemoteConnection(SocketSystem& sockets, RemoteClientHost& host,
                                   std::string scrambleKey, std::chrono::milliseconds reconnectWait)
    : clientHost_(host),
      transport_(sockets, [&host] { host.PauseBetweenReads(); }),
      scrambleKey_(std::move(scrambleKey)),
      reconnectWait_(reconnectWait),
      self_(std::make_shared<RemoteConnection*>(this)) {
  if (const std::string failure = sockets.StartFailure(); !failure.empty()) {
    host.ShowInformation(FromUtf8("Fatal Socket Error(WSAStartup) " + failure));
  }
}

RemoteConnection::~RemoteConnection() {
  clientHost_.SetKeepAliveTimer(false);
  {
    std::lock_guard<std::mutex> hold(reconnectLock_);
    reconnectStopping_ = true;
  }
  reconnectWake_.notify_all();
  if (reconnectThread_.joinable()) reconnectThread_.join();
  transport_.Close();
}

bool RemoteConnection::Login(const std::string& host, std::int32_t port, TextView user,
                             TextView password) {
  if (port < -1 || port > 65535) return false;
  const auto address = transport_.Resolve(host);
  if (!address) return false;
  return LoginAt(*address, port == -1 ? port_ : static_cast<std::uint16_t>(port), user, password);
}

bool RemoteConnection::LoginAt(const std::string& host, std::uint16_t port, TextView user,
                               TextView password) {
  std::optional<Exchange> exchange;
  try {
    exchange.emplace(*this);
  } catch (const RemoteError&) {
    return false;  // a reconnect holds the connection and did not end in time
  }
  // Already logged in there: nothing to do (a socket that merely looks usable
  // is not enough, or a reconnect would never happen).
  if (transport_.IsUsable() && loggedIn_ && host == host_ && port == port_) return true;
  if (transport_.IsUsable()) Disconnect();
  host_ = host;
  port_ = port;
  user_ = Text(user);
  password_ = Text(password);
  closedByClient_ = false;
  if (!transport_.Connect(host, port)) return false;
  const LoginFields fields{clientHost_.ToWireText(user), clientHost_.ToWireText(password), {}, {}};
  try {
    transport_.Send(
        protocol::EncodeLoginRequest(scrambled_ ? 1 : 0, MakeLoginText(fields, scrambleKey_)));
    if (transport_.ReadInt() == protocol::kLoginAccepted) {
      loggedIn_ = true;
      closedByClient_ = false;
      clientHost_.SetKeepAliveTimer(true);
      return true;
    }
  } catch (const RemoteError&) {
    // A login cut short is a refused one.
  }
  Disconnect();
  loggedIn_ = false;
  return false;
}

void RemoteConnection::Disconnect() {
  transport_.Close();
  closedByClient_ = true;
}

void RemoteConnection::TakeOver() {
  clientHost_.AdoptCallingThread();
  clientHost_.SetKeepAliveTimer(loggedIn_);
}

bool RemoteConnection::AwaitReconnect() {
  std::unique_lock<std::mutex> hold(reconnectLock_);
  return reconnectEnded_.wait_for(hold, reconnectWait_, [this] { return !reconnecting_; });
}

std::string RemoteConnection::WireStatement(TextView statement) {
  std::string text = clientHost_.ToWireText(statement);
  return scrambled_ ? Scramble(text, scrambleKey_) : text;
}

std::int32_t RemoteConnection::ReadStatus() {
  const std::int32_t status = transport_.ReadInt();
  if (status == protocol::kStatusError) RaiseServerError();
  return status;
}

// A refused reply leaves the connection out of step: it is closed too.
void RemoteConnection::RaiseServerError() {
  const std::int32_t length = transport_.ReadInt();
  if (!wire::IsTextLength(length)) {
    transport_.Close();
    throw RemoteError(TransferFailureText(TransferFailure::ReplyTooLarge, SocketError::None, {}),
                      TransferFailure::ReplyTooLarge);
  }
  throw RemoteError(clientHost_.FromWireText(transport_.ReadText(length)));
}

bool RemoteConnection::OpenQuery(TextView statement, ClientDataSet& data) {
  Exchange exchange(*this);
  ++queryCounter_;
  transport_.Send(
      protocol::EncodeTextRequest(protocol::RequestCode::OpenQuery, WireStatement(statement)));
  const std::int32_t status = ReadStatus();
  selectTexts_[data.Identity()] = Text(statement);
  InstallWriteBack(data);
  LoadReply(status, data);
  return true;
}

// A reply that is no data packet arrived whole: the connection is in step.
void RemoteConnection::LoadReply(std::int32_t status, ClientDataSet& data) {
  const auto refuse = [] {
    throw RemoteError(TransferFailureText(TransferFailure::ReplyDamaged, SocketError::None, {}),
                      TransferFailure::ReplyDamaged);
  };
  const std::string packet = transport_.ReadBlock();
  if (status == protocol::kQueryInMemory) {
    if (!data.LoadFromPacket(packet)) refuse();
    return;
  }
  // Any other status: the packet goes through a file named from the date,
  // the time and the query counter, which is gone afterwards.
  const Text path = ReplyFileName(clientHost_.ProgramFolder(), clientHost_.Now(), queryCounter_);
  if (!clientHost_.WriteFile(path, packet)) {
    throw RemoteError(TransferFailureText(TransferFailure::FileNotWritten, SocketError::None, {}),
                      TransferFailure::FileNotWritten);
  }
  const auto stored = clientHost_.ReadFile(path, static_cast<std::size_t>(wire::kMaxUnpackedBytes));
  clientHost_.RemoveFile(path);
  if (!stored || !data.LoadFromPacket(*stored)) refuse();
}

void RemoteConnection::InstallWriteBack(ClientDataSet& data) {
  std::weak_ptr<RemoteConnection*> connection = self_;
  data.BeforePost = [connection](ClientDataSet& d) {
    const auto alive = connection.lock();
    return alive && (*alive)->WriteBackPost(d);
  };
  data.BeforeDelete = [connection](ClientDataSet& d) {
    const auto alive = connection.lock();
    return alive && (*alive)->WriteBackDelete(d);
  };
}

std::int32_t RemoteConnection::ExecSQL(TextView statement) {
  Exchange exchange(*this);
  transport_.Send(
      protocol::EncodeTextRequest(protocol::RequestCode::Execute, WireStatement(statement)));
  return ReadStatus();
}

std::int32_t RemoteConnection::NewId(TextView field, TextView table) {
  Exchange exchange(*this);
  const std::string text = clientHost_.ToWireText(Text(field) + u"|" + Text(table));
  transport_.Send(protocol::EncodeTextRequest(protocol::RequestCode::NewKeyValue, text));
  const std::int32_t status = transport_.ReadInt();
  const std::int32_t value = transport_.ReadInt();
  if (status == protocol::kStatusError) RaiseServerError();
  return value;
}

void RemoteConnection::SendBlobUpdate(TextView statement, std::string_view packed) {
  Exchange exchange(*this);
  transport_.Send(protocol::EncodeBlobUpdateRequest(clientHost_.ToWireText(statement), packed));
}

std::optional<protocol::UpdateInformation> RemoteConnection::UpdateInformation() {
  Exchange exchange(*this);
  transport_.Send(protocol::EncodeUpdateInformationRequest());
  if (transport_.ReadInt() < protocol::kUpdateFollows) return std::nullopt;
  protocol::UpdateInformation information;
  information.latestVersion = transport_.ReadInt();
  information.configNumber = transport_.ReadInt();
  for (std::string* text : {&information.prefix, &information.configText, &information.fileList}) {
    const std::int32_t length = transport_.ReadInt();
    if (length < 0 || length > wire::kMaxUpdateText) {
      transport_.Close();
      throw RemoteError(TransferFailureText(TransferFailure::ReplyTooLarge, SocketError::None, {}),
                        TransferFailure::ReplyTooLarge);
    }
    *text = transport_.ReadText(length);
  }
  return information;
}

bool RemoteConnection::FetchUpdateFile(std::string_view name,
                                       const std::function<bool(const std::string&)>& save) {
  Exchange exchange(*this);
  transport_.Send(protocol::EncodeUpdateFileRequest(name));
  if (transport_.ReadInt() != protocol::kUpdateFollows) return false;
  if (!save(transport_.ReadBlock())) {
    throw RemoteError(TransferFailureText(TransferFailure::FileNotWritten, SocketError::None, {}),
                      TransferFailure::FileNotWritten);
  }
  return true;
}

void RemoteConnection::Ping() {
  try {
    if (transport_.IsUsable()) {
      transport_.Send(protocol::EncodeKeepAliveRequest());
      return;
    }
  } catch (const RemoteError&) {
    // Not sent: the connection counts as lost below.
  }
  if (!closedByClient_) loggedIn_ = false;
}

void RemoteConnection::KeepAliveTick() {
  if (reconnecting_ || exchangeRunning_) return;
  if ((transport_.IsUsable() && loggedIn_) || closedByClient_) {
    Ping();
    return;
  }
  StartReconnect();
}

// One login with the stored texts; the timer does nothing while it runs, so
// two never overlap.
void RemoteConnection::StartReconnect() {
  reconnecting_ = true;
  {
    std::lock_guard<std::mutex> hold(reconnectLock_);
    reconnectRequested_ = true;
  }
  if (!reconnectThread_.joinable())
    reconnectThread_ = std::thread([this] { RunReconnectThread(); });
  reconnectWake_.notify_all();
}

void RemoteConnection::RunReconnectThread() {
  onReconnectThread = true;
  std::unique_lock<std::mutex> hold(reconnectLock_);
  while (true) {
    reconnectWake_.wait(hold, [this] { return reconnectRequested_ || reconnectStopping_; });
    if (reconnectStopping_) return;
    reconnectRequested_ = false;
    hold.unlock();
    try {
      const std::string host = host_;
      const Text user = user_;
      const Text password = password_;
      LoginAt(host, port_, user, password);
    } catch (...) {
      // A failed reconnect is retried by a later tick.
    }
    hold.lock();
    reconnecting_ = false;
    reconnectEnded_.notify_all();
  }
}

}  // namespace kv
