#pragma once
// A blocking IPv4 TCP client socket as the system gives it, and the socket
// library that opens such sockets and resolves host names. Errors are kinds
// that mean the same on every system; each implementation maps its own error
// numbers onto them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// A connect gets an answer within this or counts as timed out.
inline constexpr std::int32_t kConnectTimeoutMs = 5000;

enum class SocketError : std::uint8_t {
  None,
  WouldBlock,    // the call would have had to wait (a socket that does not block)
  TimedOut,      // no answer within the time-out
  NoBuffers,     // the system is short of buffer space for now
  Refused,       // nothing listens at the address
  Reset,         // the peer reset or aborted the connection
  NotConnected,  // not (or no longer) connected, shut down, or no socket at all
  Unreachable,   // the network or the host is down or out of reach
  NameNotFound,  // the host name does not resolve
  LibraryDown,   // the socket library is not started
  Other,
};

// The outcome of one send or receive call: `bytes` >= 0 on success (0 from a
// receive: the peer closed), -1 on failure with `error` set.
struct SocketIo {
  std::int32_t bytes = 0;
  SocketError error = SocketError::None;
};

enum class SocketOption : std::uint8_t {
  NoDelay,             // 1: small writes are not coalesced
  KeepAlive,           // 1: the system probes an idle connection
  Blocking,            // 1: calls block; 0: they fail with WouldBlock instead
  SendTimeoutMs,       // a blocked send gives up (TimedOut) after this long
  ReceiveTimeoutMs,    // a blocked receive gives up (TimedOut) after this long
  SendBufferBytes,     // the system's send buffer
  ReceiveBufferBytes,  // the system's receive buffer
};

enum class SocketClose : std::uint8_t {
  Graceful,  // linger off, shutdown of both directions, close
  Abortive,  // linger on with time 0 (the peer sees a reset), then the same
};

// One socket. Destroying it closes it gracefully unless Close ran already.
class StreamSocket {
 public:
  virtual ~StreamSocket() = default;

  // `ipv4` in host order (127.0.0.1 is 0x7F000001). None or the error;
  // TimedOut when no answer came within `timeoutMs` (a peer that drops the
  // request would otherwise hold a blocking connect for the system's own,
  // much longer time-out).
  virtual SocketError Connect(std::uint32_t ipv4, std::uint16_t port, std::int32_t timeoutMs) = 0;
  SocketError Connect(std::uint32_t ipv4, std::uint16_t port) {
    return Connect(ipv4, port, kConnectTimeoutMs);
  }
  // False when the system refused the value.
  virtual bool SetOption(SocketOption option, std::int32_t value) = 0;
  // Whether the socket becomes writable within the wait: bytes 1 when it
  // does, 0 when not yet, -1 with the error when the connection has failed
  // (a failed socket never becomes writable on every system).
  virtual SocketIo WaitWritable(std::int32_t microseconds) = 0;
  virtual SocketIo Send(const char* bytes, std::int32_t count) = 0;
  virtual SocketIo Receive(char* buffer, std::int32_t size) = 0;
  // Bytes readable without blocking; -1 with the error code on failure.
  virtual SocketIo BytesWaiting() = 0;
  virtual void Close(SocketClose how) = 0;
};

class SocketSystem {
 public:
  virtual ~SocketSystem() = default;

  // Empty when the socket library started (once per process), else the
  // system's own words for why it did not.
  virtual std::string StartFailure() = 0;
  // A new TCP socket, or none with `error` set.
  virtual std::unique_ptr<StreamSocket> OpenTcp(SocketError& error) = 0;
  // The first IPv4 address of a host name, in host order; none when the
  // name does not resolve.
  virtual std::optional<std::uint32_t> ResolveIpv4(std::string_view name) = 0;
};

}  // namespace kv
