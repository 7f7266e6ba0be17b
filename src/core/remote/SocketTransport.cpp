/*
 * Implements the transport over a StreamSocket held in socket_, which failing paths close and
 * reset so that IsOpen turns false. Connect resolves the host and opens the socket, then Configure
 * sets the transfer options. Send feeds SendChunks, while ReadInt, ReadText and ReadBlock receive
 * through ReceiveOnce, with Fill looping until the count is met. lastError_ carries the latest
 * socket error between calls: Fill and IsUsable read it to decide whether to keep waiting, and
 * RaiseLost reports it.
 */
#include "core/remote/SocketTransport.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/remote/RemoteError.h"
#include "core/wire/NormalizeAddress.h"
#include "core/wire/PackedBlock.h"
#include "core/wire/WireBytes.h"
#include "core/wire/WireLimits.h"

namespace kv {
namespace {

constexpr std::int32_t kChunkBytes = 512;
constexpr std::int32_t kReadinessWaitMicroseconds = 500;
constexpr std::int32_t kTransferTimeoutMs = 50000;
constexpr std::int32_t kBlockStepBytes = 64 * 1024;

bool IsTransientSendError(SocketError error) {
  return error == SocketError::WouldBlock || error == SocketError::NoBuffers ||
         error == SocketError::TimedOut;
}

// Errors after which a read goes on waiting.
bool IsWaitingError(SocketError error) {
  return error == SocketError::None || error == SocketError::WouldBlock ||
         error == SocketError::TimedOut;
}

std::optional<std::uint32_t> AddressOf(SocketSystem& sockets, const std::string& host) {
  // Text of only digits and dots is never handed to the resolver: if it does not parse, there is
  // no address.
  if (IsDigitsAndDots(host)) return ParseDottedIpv4(host);
  return sockets.ResolveIpv4(host);
}

}  // namespace

SocketTransport::SocketTransport(SocketSystem& sockets, std::function<void()> betweenReads)
    : sockets_(sockets), betweenReads_(std::move(betweenReads)) {}

SocketTransport::~SocketTransport() { Close(); }

bool SocketTransport::Connect(const std::string& host, std::uint16_t port) {
  bytesSent_ = 0;
  bytesReceived_ = 0;
  Close();
  const auto address = AddressOf(sockets_, NormalizeAddress(host));
  if (!address) {
    lastError_ = SocketError::NameNotFound;
    return false;
  }
  auto socket = sockets_.OpenTcp(lastError_);
  if (!socket) return false;
  // Small writes stay coalesced: the no-delay option is never set.
  socket->SetOption(SocketOption::SendTimeoutMs, 500);
  lastError_ = socket->Connect(*address, port, kConnectTimeoutMs);
  if (lastError_ != SocketError::None) {
    // Only the new socket is closed; socket_ stays empty, so the transport reads as closed.
    socket->Close(SocketClose::Graceful);
    return false;
  }
  socket_ = std::move(socket);
  peerAddress_ = DottedIpv4(*address);
  Configure();
  return true;
}

void SocketTransport::Configure() {
  socket_->SetOption(SocketOption::Blocking, 1);
  socket_->SetOption(SocketOption::KeepAlive, 1);
  socket_->SetOption(SocketOption::SendTimeoutMs, kTransferTimeoutMs);
  socket_->SetOption(SocketOption::ReceiveTimeoutMs, kTransferTimeoutMs);
  socket_->SetOption(SocketOption::SendBufferBytes, 16384);
  socket_->SetOption(SocketOption::ReceiveBufferBytes, 16384);
  // Asks for the largest receive buffer the system accepts, trying 65536 down to 16384 and keeping
  // the first that succeeds; the 16384 set above stays if none does.
  for (const std::int32_t size : {65536, 49152, 32768, 16384}) {
    if (socket_->SetOption(SocketOption::ReceiveBufferBytes, size)) break;
  }
}

void SocketTransport::Close() { CloseAs(SocketClose::Graceful); }

void SocketTransport::CloseAs(SocketClose how) {
  if (!socket_) return;
  socket_->Close(how);
  socket_.reset();
}

// After a lost connection or a refused block the connection is out of step:
// it is closed before the error is raised.
void SocketTransport::RaiseLost() {
  CloseAs(SocketClose::Graceful);
  throw RemoteError(TransferFailureText(TransferFailure::ConnectionLost, lastError_, {}),
                    TransferFailure::ConnectionLost, lastError_);
}

void SocketTransport::RaiseRefused(TransferFailure kind) {
  CloseAs(SocketClose::Graceful);
  throw RemoteError(TransferFailureText(kind, SocketError::None, {}), kind);
}

std::optional<std::string> ResolveDottedIpv4(SocketSystem& sockets, std::string_view host) {
  const auto address = AddressOf(sockets, NormalizeAddress(std::string(host)));
  if (!address) return std::nullopt;
  return DottedIpv4(*address);
}

void SocketTransport::Send(std::string_view bytes) {
  if (SendChunks(bytes) != static_cast<std::int32_t>(bytes.size())) RaiseLost();
}

// Each chunk waits for the socket to become writable, for at most the send
// time-out in all: a peer that stops reading ends the send as timed out.
std::int32_t SocketTransport::SendChunks(std::string_view bytes) {
  // Without a socket, an empty send counts as complete and any other returns -1, which Send turns
  // into a lost connection.
  if (!socket_) return bytes.empty() ? 0 : -1;
  const auto count = static_cast<std::int32_t>(bytes.size());
  lastError_ = SocketError::None;
  std::int32_t sent = 0;
  auto waitEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTransferTimeoutMs);
  while (sent < count && lastError_ == SocketError::None && socket_) {
    const SocketIo ready = socket_->WaitWritable(kReadinessWaitMicroseconds);
    if (ready.bytes < 0) {
      // The connection is gone, whatever the system calls it.
      lastError_ = ready.error;
      CloseAs(SocketClose::Graceful);
      break;
    }
    if (ready.bytes == 0) {
      // Setting TimedOut ends the loop through its condition; until then the 500 µs wait repeats.
      if (std::chrono::steady_clock::now() > waitEnds) lastError_ = SocketError::TimedOut;
      continue;
    }
    // At most kChunkBytes per call: 1300 bytes go out as 512, 512 and 276.
    const SocketIo io = socket_->Send(bytes.data() + sent, std::min(count - sent, kChunkBytes));
    if (io.bytes < 0) {
      if (!AbsorbSendError(io.error)) break;
    } else if (io.bytes == 0) {
      // With socket_ reset the loop ends, and the short count makes Send raise.
      CloseAs(SocketClose::Graceful);
    } else {
      sent += io.bytes;
      // The deadline restarts after each chunk, so only a stall of kTransferTimeoutMs without
      // progress times the send out.
      waitEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTransferTimeoutMs);
    }
  }
  bytesSent_ += sent;
  return sent;
}

bool SocketTransport::AbsorbSendError(SocketError error) {
  // A transient error retries the same chunk on the next pass. Other errors stop the send; only
  // Reset and NotConnected close the socket here, and Send's RaiseLost closes it in the other
  // cases.
  if (IsTransientSendError(error)) return true;
  lastError_ = error;
  if (error == SocketError::Reset || error == SocketError::NotConnected) {
    CloseAs(SocketClose::Graceful);
  }
  return false;
}

std::int32_t SocketTransport::ReceiveOnce(char* buffer, std::int32_t size) {
  if (!socket_ || size < 1) return 0;
  const SocketIo io = socket_->Receive(buffer, size);
  lastError_ = io.bytes < 0 ? io.error : SocketError::None;
  // Zero bytes means the peer closed: NotConnected is recorded so that IsUsable and Fill treat it
  // as a lost connection.
  if (io.bytes == 0) {
    lastError_ = SocketError::NotConnected;
    CloseAs(SocketClose::Abortive);
  }
  if (io.bytes > 0) bytesReceived_ += io.bytes;
  return io.bytes;
}

std::int32_t SocketTransport::ReadInt() {
  std::array<char, 4> bytes{};
  // A short first receive is not retried, so the 4 bytes must arrive together. The value is
  // big-endian: bytes 00 00 01 00 read as 256.
  if (ReceiveOnce(bytes.data(), 4) != 4) RaiseLost();
  return wire::ReadBigEndian32(bytes.data());
}

std::string SocketTransport::ReadText(std::int32_t n) {
  if (!socket_) RaiseLost();
  if (n <= 0) return {};
  std::string text(static_cast<std::size_t>(n), '\0');
  Fill(text.data(), n, Pauses::BetweenReceives);
  return text;
}

// Receives while bytes are missing and the socket is usable; all of them, or
// the connection counts as lost.
void SocketTransport::Fill(char* buffer, std::int32_t n, Pauses pauses) {
  lastError_ = SocketError::None;
  std::int32_t position = 0;
  while (position < n && IsUsable()) {
    const std::int32_t got = ReceiveOnce(buffer + position, n - position);
    // A failed receive adds nothing; IsUsable then decides from lastError_ whether to try again.
    if (got > 0) position += got;
    if (position < n && pauses == Pauses::BetweenReceives && betweenReads_) betweenReads_();
  }
  if (position < n || !IsWaitingError(lastError_)) RaiseLost();
}

// Room grows with the bytes that arrive, not with the announced size.
std::string SocketTransport::ReadBlock() {
  const std::int32_t size = ReadInt();
  if (!wire::IsBlockLength(size)) RaiseRefused(TransferFailure::ReplyTooLarge);
  std::string bytes;
  while (bytes.size() < static_cast<std::size_t>(size)) {
    // Steps of at most 64 KiB: an announced 150000 bytes are filled as 65536, 65536 and 18928, so
    // a peer that announces much and sends little costs at most one step of unused room.
    const std::int32_t piece =
        std::min<std::int32_t>(size - static_cast<std::int32_t>(bytes.size()), kBlockStepBytes);
    const std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(piece));
    Fill(bytes.data() + at, piece, Pauses::None);
  }
  // Unpacking works in place. A refusal is classed as too large when the packed data announces too
  // much, and as damaged otherwise.
  if (!UnpackBlock(bytes)) {
    RaiseRefused(AnnouncesTooMuch(bytes) ? TransferFailure::ReplyTooLarge
                                         : TransferFailure::ReplyDamaged);
  }
  return bytes;
}

bool SocketTransport::IsUsable() {
  if (!socket_) return false;
  if (IsWaitingError(lastError_)) return true;
  // Only after a non-waiting error is the socket asked for pending bytes, so data already received
  // can still be drained.
  const SocketIo waiting = socket_->BytesWaiting();
  return waiting.bytes > 0;
}

}  // namespace kv
