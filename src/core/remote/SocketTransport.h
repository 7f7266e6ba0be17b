#pragma once
// The connection's transport: a blocking IPv4 TCP client over the platform
// socket with the wire's primitives. Sends go out in chunks of at most 512
// bytes, each after a readiness check; an integer is read in one receive;
// reads of a known length keep the calling thread's window messages flowing
// between partial receives; blocks are bounded before anything is allocated.
//
// Every failure raises RemoteError: a lost connection with the socket's
// error kind, a refused block with its kind. A receive of nothing (the peer
// closed) closes the socket at once, abortively; a send on a broken
// connection closes it gracefully.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/StreamSocket.h"
#include "core/remote/TransferFailure.h"

namespace kv {

// The dotted IPv4 text of `host`: itself when it is one (leading zeros of a
// part dropped), else the first address of its name; none when it is
// neither a valid address nor a name that resolves.
std::optional<std::string> ResolveDottedIpv4(SocketSystem& sockets, std::string_view host);

class SocketTransport {
 public:
  // `betweenReads` runs between the partial receives of a text (sleep 1 ms,
  // dispatch the thread's messages).
  SocketTransport(SocketSystem& sockets, std::function<void()> betweenReads);
  ~SocketTransport();
  SocketTransport(const SocketTransport&) = delete;
  SocketTransport& operator=(const SocketTransport&) = delete;

  // `host` is a dotted IPv4 text (leading zeros of a part are dropped) or a
  // name, resolved to its first address. False with LastError set.
  bool Connect(const std::string& host, std::uint16_t port);
  void Close();
  // The dotted IPv4 text of `host`; see ResolveDottedIpv4.
  std::optional<std::string> Resolve(std::string_view host) {
    return ResolveDottedIpv4(sockets_, host);
  }
  bool IsOpen() const { return socket_ != nullptr; }
  // Open, and the last error lets reads go on waiting, or bytes are waiting.
  bool IsUsable();

  void Send(std::string_view bytes);
  // One receive of exactly 4 bytes; a part is not kept for later.
  std::int32_t ReadInt();
  // Exactly `n` bytes (0 touches nothing).
  std::string ReadText(std::int32_t n);
  // A block's length (bounded) and its bytes, unpacked; an empty block is no
  // data.
  std::string ReadBlock();

  SocketError LastError() const { return lastError_; }
  const std::string& PeerAddress() const { return peerAddress_; }
  std::int64_t BytesSent() const { return bytesSent_; }
  std::int64_t BytesReceived() const { return bytesReceived_; }

 private:
  enum class Pauses : std::uint8_t { None, BetweenReceives };
  void Configure();
  void Fill(char* buffer, std::int32_t n, Pauses pauses);
  std::int32_t ReceiveOnce(char* buffer, std::int32_t size);
  std::int32_t SendChunks(std::string_view bytes);
  bool AbsorbSendError(SocketError error);
  void CloseAs(SocketClose how);
  [[noreturn]] void RaiseLost();
  [[noreturn]] void RaiseRefused(TransferFailure kind);

  SocketSystem& sockets_;
  std::function<void()> betweenReads_;
  std::unique_ptr<StreamSocket> socket_;
  SocketError lastError_ = SocketError::None;
  std::string peerAddress_;
  std::int64_t bytesSent_ = 0;
  std::int64_t bytesReceived_ = 0;
};

}  // namespace kv
