#pragma once
// The update download's channel on the data client's open connection: the
// client's own integers, texts and blocks; a received file's block is read
// whole, then its folders are made and it is written; the calling thread's
// messages flow between the steps. Paths are in the wire's code page, as the
// service's names arrive. The first failure is kept: after it the
// connection is out of step, nothing more is sent or read, and the download
// ends. For its lifetime the channel is an exchange of the client: no
// keep-alive ping slips in between a request and its reply.
#include "platform/FileStore.h"
#include "platform/RemoteClientHost.h"
#include "remote/RmoClient.h"
#include "remote/UpdateDownload.h"

namespace kv {

class ClientUpdateChannel final : public UpdateChannel {
 public:
  ClientUpdateChannel(TRmoClient& client, RemoteClientHost& host, FileStore& files);

  void SendInt(std::int32_t value) override;
  void SendText(std::string_view bytes) override;
  std::int32_t ReadInt() override;
  std::optional<std::string> ReadText(std::int32_t length) override;
  bool ReceiveFile(const std::string& path) override;
  void LetMessagesFlow() override { host_.PauseBetweenReads(); }
  ChannelFailure Failure() override { return failure_; }

 private:
  void Fail(TransferFailure kind);
  bool MakeFolders(const Text& path);
  bool Failed() const { return failure_.kind != TransferFailure::None; }

  TRmoClient& client_;
  TRmoClient::Exchange exchange_;
  RemoteClientHost& host_;
  FileStore& files_;
  ChannelFailure failure_;
};

}  // namespace kv
