#include "remote/ClientUpdateChannel.h"

namespace kv {
namespace {

constexpr std::int32_t kTimedOut = 10060;

}  // namespace

// A reconnect that would not end in time holds the connection: the
// download fails at once as timed out.
ClientUpdateChannel::ClientUpdateChannel(TRmoClient& client, RemoteClientHost& host,
                                         FileStore& files)
    : client_(client), exchange_(client), host_(host), files_(files) {
  if (!exchange_.Ready()) failure_ = {TransferFailure::ConnectionLost, kTimedOut};
}

void ClientUpdateChannel::Fail(TransferFailure kind) {
  if (failure_.kind != TransferFailure::None) return;
  failure_ = {kind, kind == TransferFailure::ConnectionLost ? client_.LastError : 0};
}

void ClientUpdateChannel::SendInt(std::int32_t value) {
  if (!Failed() && client_.SendInt(value) != 4) Fail(TransferFailure::ConnectionLost);
}

void ClientUpdateChannel::SendText(std::string_view bytes) {
  if (Failed()) return;
  if (client_.SendRawText(bytes) != static_cast<std::int32_t>(bytes.size())) {
    Fail(TransferFailure::ConnectionLost);
  }
}

// A -1 that arrived as 4 bytes is the service's answer; fewer bytes are a
// lost connection.
std::int32_t ClientUpdateChannel::ReadInt() {
  if (Failed()) return -1;
  const std::int32_t before = client_.BytesReceived;
  const std::int32_t value = client_.ReadInt();
  if (client_.BytesReceived - before != 4) Fail(TransferFailure::ConnectionLost);
  return value;
}

std::optional<std::string> ClientUpdateChannel::ReadText(std::int32_t length) {
  if (Failed()) return std::nullopt;
  auto text = client_.ReadText(length);
  if (!text) Fail(TransferFailure::ConnectionLost);
  return text;
}

// The path is the program folder followed by the name the service gave
// (already checked to stay below it). The block is taken off the wire
// before anything on disk can fail, so a folder that cannot be made leaves
// the connection in step.
bool ClientUpdateChannel::ReceiveFile(const std::string& path) {
  if (Failed()) return false;
  const Text local = host_.FromWireText(path);
  const bool received = client_
                            .ReceiveBlockInto([&](const std::string& bytes) {
                              return MakeFolders(local) && host_.WriteFile(local, bytes);
                            })
                            .has_value();
  if (!received) Fail(client_.LastFailure);
  return received;
}

bool ClientUpdateChannel::MakeFolders(const Text& path) {
  for (std::size_t at = path.find_first_of(u"\\/", 3); at != Text::npos;
       at = path.find_first_of(u"\\/", at + 1)) {
    const Text folder = path.substr(0, at);
    if (!files_.FolderExists(folder) && !files_.CreateFolder(folder)) return false;
  }
  return true;
}

}  // namespace kv
