#pragma once
// TAsioClient: TDXSock with the remembered host and port, the login texts
// and the transfer of packed blocks.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/RemoteClientHost.h"
#include "remote/DXSock.h"
#include "remote/TransferFailure.h"

namespace kv {

class TAsioClient : public TDXSock {
 public:
  TAsioClient(SocketSystem& sockets, RemoteClientHost& host);

  // Remembers `host` and `port`, then connects: stream, blocking, small
  // writes coalesced.
  bool Connect(const std::string& host, std::uint16_t port);

  // The length, then the bytes; `packed` is a packed block or empty.
  bool SendBlock(std::string_view packed);
  // The unpacked data of the next block (empty for an empty block); none when
  // the length is out of bounds, the bytes do not all arrive or do not unpack
  // (LastFailure says which).
  std::optional<std::string> ReceiveBlock();
  // The unpacked size saved to `path`; none on the failures above or when
  // the file cannot be written. The whole block is read first either way,
  // so the connection stays in step.
  std::optional<std::int64_t> ReceiveBlockToFile(TextView path);
  // Reads the next block and hands its data to `save`; a false from it is a
  // file not written. The block is read whatever `save` will do.
  template <typename Save>
  std::optional<std::int64_t> ReceiveBlockInto(Save&& save) {
    auto bytes = ReceiveBlock();
    if (!bytes) return std::nullopt;
    if (!save(*bytes)) {
      LastFailure = TransferFailure::FileNotWritten;
      return std::nullopt;
    }
    return static_cast<std::int64_t>(bytes->size());
  }

  // Why the last block could not be received or saved; None after success.
  TransferFailure LastFailure = TransferFailure::None;

  std::string Host;
  std::uint16_t Port = 0;
  Text UserName;
  Text Password;

 protected:
  RemoteClientHost& ClientHost() { return host_; }

 private:
  RemoteClientHost& host_;
};

}  // namespace kv
