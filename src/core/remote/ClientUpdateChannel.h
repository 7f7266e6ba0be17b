#pragma once
// The update download's channel on the data client's open connection: the
// client's own integers, texts and blocks; a received file's folders are
// made first; the calling thread's messages flow between the steps. Paths
// are in the wire's code page, as the service's names arrive.
#include "platform/FileStore.h"
#include "platform/RemoteClientHost.h"
#include "remote/AsioClient.h"
#include "remote/UpdateDownload.h"

namespace kv {

class ClientUpdateChannel final : public UpdateChannel {
 public:
  ClientUpdateChannel(TAsioClient& client, RemoteClientHost& host, FileStore& files)
      : client_(client), host_(host), files_(files) {}

  void SendInt(std::int32_t value) override { client_.SendInt(value); }
  void SendText(std::string_view bytes) override { client_.SendRawText(bytes); }
  std::int32_t ReadInt() override { return client_.ReadInt(); }
  std::optional<std::string> ReadText(std::int32_t length) override {
    return client_.ReadText(length);
  }
  bool ReceiveFile(const std::string& path) override;
  void LetMessagesFlow() override { host_.PauseBetweenReads(); }

 private:
  TAsioClient& client_;
  RemoteClientHost& host_;
  FileStore& files_;
};

}  // namespace kv
