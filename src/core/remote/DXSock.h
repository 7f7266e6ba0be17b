#pragma once
// TDXSock: a blocking IPv4 TCP client with the program's primitives: sends in
// chunks of at most 512 bytes, each after a readiness check; big-endian
// integers; raw texts; reads of a known length that keep the calling thread's
// window messages flowing between partial receives.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/StreamSocket.h"

namespace kv {

// A connection request.
struct TNewConnect {
  std::uint16_t Port = 0;
  bool KeepCoalescing = true;  // false: the no-delay option is set
  bool Datagram = false;       // this client only ever asks for a stream
  bool Blocking = true;
  std::string Host;
};

class TDXSock {
 public:
  // `betweenReads` runs between the partial receives of ReadText (sleep
  // 1 ms, dispatch the thread's messages).
  TDXSock(SocketSystem& sockets, std::function<void()> betweenReads);
  virtual ~TDXSock();
  TDXSock(const TDXSock&) = delete;
  TDXSock& operator=(const TDXSock&) = delete;

  bool Connect(const TNewConnect& request);
  void Disconnect();
  bool IsOpen() const { return socket_ != nullptr; }

  std::int32_t SendBuffer(const char* bytes, std::int32_t count);
  std::int32_t SendBuffer(std::string_view bytes);
  std::int32_t SendInt(std::int32_t value);
  std::int32_t SendRawText(std::string_view text);

  std::int32_t ReceiveOnce(char* buffer, std::int32_t size);
  // The value, or -1 when one receive did not deliver exactly 4 bytes (a
  // part is not kept for later).
  std::int32_t ReadInt();
  // Exactly n bytes; none when the socket closed, failed or was never open
  // before all of them arrived (a failed exchange, never a part of a text).
  std::optional<std::string> ReadText(std::int32_t n);
  // Receives into `buffer` while bytes are missing and the socket is
  // usable; the number of bytes placed.
  std::int32_t ReadExact(char* buffer, std::int32_t n);

  std::int32_t BytesWaiting();
  bool IsUsable();
  // Writable within the readiness wait; a failed connection is closed (or
  // its error recorded) and gives false as well.
  bool CanWrite();

  std::int32_t LastError = 0;
  bool Connected = false;
  bool ReadFailed = false;
  std::int32_t ChunkSize = 512;
  std::string PeerAddress;
  std::uint16_t PeerPort = 0;
  std::chrono::system_clock::time_point ConnectTime{};
  std::int32_t BytesSent = 0;
  std::int32_t BytesReceived = 0;

 protected:
  SocketSystem& Sockets() { return sockets_; }

 private:
  // Records the error, or closes on a broken connection; false ends the send.
  bool AbsorbSendError(std::int32_t error);
  void ConfigureConnected();
  void Close(SocketClose how);

  SocketSystem& sockets_;
  std::function<void()> betweenReads_;
  std::unique_ptr<StreamSocket> socket_;
};

}  // namespace kv
