/*
 * Carries blocks over the TDXSock connection as a 4-byte length followed by the packed bytes. It
 * keeps the client host for file writes and for the pause between reads.
 */
#include "remote/AsioClient.h"

#include <algorithm>

#include "wire/PackedBlock.h"
#include "remote/SocketErrorText.h"
#include "wire/WireLimits.h"

namespace kv {

TAsioClient::TAsioClient(SocketSystem& sockets, RemoteClientHost& host)
    : TDXSock(sockets, [&host] { host.PauseBetweenReads(); }), host_(host) {
  ChunkSize = 512;
  // A socket startup error is only reported; construction goes on.
  if (const std::int32_t error = sockets.StartError(); error != 0) {
    host.ShowInformation(FromUtf8("Fatal Socket Error(WSAStartup) " + SocketErrorText(error)));
  }
}

bool TAsioClient::Connect(const std::string& host, std::uint16_t port) {
  Host = host;
  Port = port;
  TNewConnect request;
  request.Host = host;
  request.Port = port;
  return TDXSock::Connect(request);
}

bool TAsioClient::SendBlock(std::string_view packed) {
  const auto size = static_cast<std::int32_t>(packed.size());
  // The whole 4-byte length must go out; an empty block sends nothing after it.
  if (SendInt(size) != 4) return false;
  return size == 0 || SendBuffer(packed) == size;
}

std::optional<std::string> TAsioClient::ReceiveBlock() {
  // Preset so that every early return below reports a lost connection unless it sets something
  // else.
  LastFailure = TransferFailure::ConnectionLost;
  const std::int32_t before = BytesReceived;
  const std::int32_t size = ReadInt();
  // The returned value cannot show a short read, so the byte counter is checked instead.
  if (BytesReceived - before != 4) return std::nullopt;
  if (!wire::IsBlockLength(size)) {
    LastFailure = TransferFailure::ReplyTooLarge;
    return std::nullopt;
  }
  // Room grows with the bytes that arrive, not with the announced size.
  std::string bytes;
  // Reads in pieces of at most 64 KiB, growing the string with each. 150000 bytes arrive as 65536,
  // 65536 and 18928, and a false length costs only the bytes that come.
  while (bytes.size() < static_cast<std::size_t>(size)) {
    const std::int32_t piece =
        std::min<std::int32_t>(size - static_cast<std::int32_t>(bytes.size()), 64 * 1024);
    const std::size_t at = bytes.size();
    bytes.resize(at + static_cast<std::size_t>(piece));
    if (ReadExact(bytes.data() + at, piece) != piece) return std::nullopt;
  }
  // The bytes are returned as the unpacked data. On failure, AnnouncesTooMuch tells an oversize
  // claim apart from damage.
  if (!UnpackBlock(bytes)) {
    LastFailure =
        AnnouncesTooMuch(bytes) ? TransferFailure::ReplyTooLarge : TransferFailure::ReplyDamaged;
    return std::nullopt;
  }
  LastFailure = TransferFailure::None;
  return bytes;
}

std::optional<std::int64_t> TAsioClient::ReceiveBlockToFile(TextView path) {
  return ReceiveBlockInto([&](const std::string& bytes) { return host_.WriteFile(path, bytes); });
}

}  // namespace kv
