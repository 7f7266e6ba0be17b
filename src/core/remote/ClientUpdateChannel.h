#pragma once
// The update download's channel on the data client's open connection: the
// client's own integers, texts and blocks; a received file's folders are
// made first; the GUI thread's messages flow between the steps. Paths are in
// the wire's code page, as the service's names arrive.
#include "platform/FileStore.h"
#include "platform/RemoteClientHost.h"
#include "remote/AsioClient.h"
#include "remote/UpdateDownload.h"

namespace kv::win {

class Win32UpdateChannel final : public UpdateChannel {
 public:
  Win32UpdateChannel(TAsioClient& client, RemoteClientHost& host, FileStore& files)
      : client_(client), host_(host), files_(files) {}

  void SendInt(std::int32_t value) override;
  void SendText(std::string_view bytes) override;
  std::int32_t ReadInt() override;
  std::optional<std::string> ReadText(std::int32_t length) override;
  bool ReceiveFile(const std::string& path) override;
  void LetMessagesFlow() override;

 private:
  TAsioClient& client_;
  RemoteClientHost& host_;
  FileStore& files_;
};

}  // namespace kv::win
