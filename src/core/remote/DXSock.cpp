/*
 * A blocking TCP client that connects by IPv4 address or resolved name, sends in chunks gated by a
 * short writability wait, and reads exact lengths. Every send and read records the last system
 * error in LastError, which IsUsable consults to decide whether a read may go on. A peer that
 * closes (a zero-byte receive or send) or breaks the connection makes the socket close, after
 * which sends return 0 and reads give nothing.
 */
#include "remote/DXSock.h"

#include <algorithm>
#include <array>

#include "wire/NormalizeAddress.h"
#include "wire/WireBytes.h"

namespace kv {
namespace {

constexpr std::int32_t kWouldBlock = 10035;
constexpr std::int32_t kNotSocket = 10038;
constexpr std::int32_t kBadAddress = 10014;
constexpr std::int32_t kConnectionAborted = 10053;
constexpr std::int32_t kConnectionReset = 10054;
constexpr std::int32_t kNoBufferSpace = 10055;
constexpr std::int32_t kNotConnected = 10057;
constexpr std::int32_t kShutDown = 10058;
constexpr std::int32_t kTimedOut = 10060;
// The writability wait per loop turn is half a millisecond; the transfer time-out serves as the
// socket's send and receive time-out and as the send loop's no-progress deadline.
constexpr std::int32_t kReadinessWaitMicroseconds = 500;
constexpr std::int32_t kTransferTimeoutMs = 50000;

bool IsTransientSendError(std::int32_t error) {
  return error == kWouldBlock || error == kNoBufferSpace || error == kTimedOut;
}

// Errors after which a read goes on waiting.
bool IsWaitingError(std::int32_t error) {
  return error == 0 || error == kWouldBlock || error == kTimedOut;
}

std::optional<std::uint32_t> AddressOf(SocketSystem& sockets, const std::string& host) {
  // A text of digits and dots is parsed as a literal address without asking the resolver; anything
  // else is looked up, and no result ends Connect with 10014.
  if (IsDigitsAndDots(host)) return ParseDottedIpv4(host);
  return sockets.ResolveIpv4(host);
}

}  // namespace

TDXSock::TDXSock(SocketSystem& sockets, std::function<void()> betweenReads)
    : sockets_(sockets), betweenReads_(std::move(betweenReads)) {}

TDXSock::~TDXSock() { Disconnect(); }

bool TDXSock::Connect(const TNewConnect& request) {
  // The counters start over for each connection, and a socket still open from an earlier Connect
  // is closed first.
  BytesSent = 0;
  BytesReceived = 0;
  Close(SocketClose::Graceful);
  const std::string host = NormalizeAddress(request.Host);
  const auto address = AddressOf(sockets_, host);
  if (!address) {
    LastError = kBadAddress;
    return false;
  }
  auto socket = sockets_.OpenTcp(LastError);
  if (!socket) return false;
  if (!request.KeepCoalescing) socket->SetOption(SocketOption::NoDelay, 1);
  // The 500 ms send time-out holds only while connecting; ConfigureConnected raises it to the
  // transfer time-out.
  socket->SetOption(SocketOption::SendTimeoutMs, 500);
  LastError = socket->Connect(*address, request.Port, kConnectTimeoutMs);
  if (LastError != 0) {
    socket->Close(SocketClose::Graceful);
    return false;
  }
  socket_ = std::move(socket);
  PeerPort = request.Port;
  PeerAddress = DottedIpv4(*address);
  ConfigureConnected();
  return true;
}

void TDXSock::ConfigureConnected() {
  socket_->SetOption(SocketOption::Blocking, 1);
  socket_->SetOption(SocketOption::KeepAlive, 1);
  socket_->SetOption(SocketOption::SendTimeoutMs, kTransferTimeoutMs);
  socket_->SetOption(SocketOption::ReceiveTimeoutMs, kTransferTimeoutMs);
  socket_->SetOption(SocketOption::SendBufferBytes, 16384);
  socket_->SetOption(SocketOption::ReceiveBufferBytes, 16384);
  // The receive buffer is asked for as 64 KiB first, then smaller; the first size the system
  // accepts stays, and if none does the 16 KiB set above remains.
  for (const std::int32_t size : {65536, 49152, 32768, 16384}) {
    if (socket_->SetOption(SocketOption::ReceiveBufferBytes, size)) break;
  }
  Connected = true;
  ConnectTime = std::chrono::system_clock::now();
}

void TDXSock::Disconnect() { Close(SocketClose::Graceful); }

void TDXSock::Close(SocketClose how) {
  if (!socket_) return;
  socket_->Close(how);
  socket_.reset();
}

std::int32_t TDXSock::SendBuffer(std::string_view bytes) {
  return SendBuffer(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

// Each chunk waits for the socket to become writable, for at most the send
// time-out in all: a peer that stops reading ends the send with 10060.
std::int32_t TDXSock::SendBuffer(const char* bytes, std::int32_t count) {
  if (!socket_ || count < 1) return 0;
  LastError = 0;
  std::int32_t sent = 0;
  auto waitEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTransferTimeoutMs);
  while (sent < count && LastError == 0 && socket_) {
    const SocketIo ready = socket_->WaitWritable(kReadinessWaitMicroseconds);
    if (ready.bytes < 0) {
      // The connection is gone, whatever code the system gives for it.
      LastError = ready.error;
      Close(SocketClose::Graceful);
      break;
    }
    if (ready.bytes == 0) {
      if (std::chrono::steady_clock::now() > waitEnds) LastError = kTimedOut;
      continue;
    }
    // Each send is capped at ChunkSize: 1300 bytes with the default 512 go as 512, 512 and 276.
    const SocketIo io = socket_->Send(bytes + sent, std::min(count - sent, ChunkSize));
    if (io.bytes < 0) {
      if (!AbsorbSendError(io.error)) break;
    } else if (io.bytes == 0) {
      Close(SocketClose::Graceful);
    } else {
      sent += io.bytes;
      // Progress renews the deadline, so the time-out counts from the last chunk that moved bytes,
      // not from the start of the send.
      waitEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTransferTimeoutMs);
    }
  }
  BytesSent += sent;
  return sent;
}

bool TDXSock::AbsorbSendError(std::int32_t error) {
  if (IsTransientSendError(error)) return true;
  // A dead handle or connection (not a socket, not connected, shut down)
  // counts as broken too: Wine reports a send on a connection the peer has
  // reset as 10038.
  if (error == kConnectionAborted || error == kConnectionReset || error == kNotSocket ||
      error == kNotConnected || error == kShutDown) {
    // A broken connection ends the send with the socket closed but LastError left as it was.
    Close(SocketClose::Graceful);
    return false;
  }
  LastError = error;
  return false;
}

std::int32_t TDXSock::SendInt(std::int32_t value) {
  std::string bytes;
  wire::AppendInt(bytes, value);
  return SendBuffer(bytes);
}

std::int32_t TDXSock::SendRawText(std::string_view text) { return SendBuffer(text); }

std::int32_t TDXSock::ReceiveOnce(char* buffer, std::int32_t size) {
  ReadFailed = false;
  if (!socket_ || size < 1) return 0;
  const SocketIo io = socket_->Receive(buffer, size);
  LastError = io.bytes < 0 ? io.error : 0;
  ReadFailed = io.bytes <= 0;
  // Zero bytes means the peer has closed, and the abortive close ends any read loop through
  // IsUsable; an error return keeps the socket open.
  if (io.bytes == 0) Close(SocketClose::Abortive);
  if (io.bytes > 0) BytesReceived += io.bytes;
  return io.bytes;
}

std::int32_t TDXSock::ReadInt() {
  std::array<char, 4> bytes{};
  if (ReceiveOnce(bytes.data(), 4) != 4) return -1;
  return wire::ReadBigEndian32(bytes.data());
}

std::optional<std::string> TDXSock::ReadText(std::int32_t n) {
  ReadFailed = false;
  if (!socket_) return std::nullopt;
  if (n <= 0) return std::string();
  std::string text(static_cast<std::size_t>(n), '\0');
  LastError = 0;
  std::int32_t position = 0;
  // A receive that only timed out keeps this loop going, since IsUsable still holds; it leaves
  // short when the peer closed or an error left no bytes waiting.
  while (position < n && IsUsable()) {
    const std::int32_t got = ReceiveOnce(text.data() + position, n - position);
    if (got > 0) position += got;
    if (position < n && betweenReads_) betweenReads_();
  }
  if (position < n || !IsWaitingError(LastError)) return std::nullopt;
  return text;
}

std::int32_t TDXSock::ReadExact(char* buffer, std::int32_t n) {
  std::int32_t position = 0;
  // Unlike ReadText it runs no betweenReads callback and keeps no failure apart: a short count is
  // the only sign.
  while (position < n && IsUsable()) {
    const std::int32_t got = ReceiveOnce(buffer + position, n - position);
    if (got > 0) position += got;
  }
  return position;
}

std::int32_t TDXSock::BytesWaiting() {
  if (!socket_) return 0;
  const SocketIo io = socket_->BytesWaiting();
  return io.bytes < 0 ? 0 : io.bytes;
}

bool TDXSock::IsUsable() {
  if (!socket_) return false;
  // With a waiting-type last error, or 10038, the socket counts as usable without a check; after
  // any other error only bytes already waiting keep it usable.
  if (IsWaitingError(LastError) || LastError == kNotSocket) return true;
  return BytesWaiting() > 0;
}

bool TDXSock::CanWrite() {
  if (!socket_) return false;
  const SocketIo ready = socket_->WaitWritable(kReadinessWaitMicroseconds);
  if (ready.bytes < 0) {
    LastError = ready.error;
    Close(SocketClose::Graceful);
  }
  return ready.bytes > 0;
}

}  // namespace kv
