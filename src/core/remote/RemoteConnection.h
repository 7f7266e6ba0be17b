#pragma once
// The connection to the data service: it logs in, opens queries into client
// datasets, executes statements, asks for new key values, carries edited
// records back, fetches the update information and files, and keeps the
// connection alive or re-establishes it from a reconnect thread. It is made
// of the transport (the platform socket) and the wire protocol.
//
// Every failure of an exchange raises RemoteError: the server's text, a lost
// connection with its socket error kind, or a refused reply.
//
// One thread uses it at a time: the thread that logs in, until another
// takes it over (TakeOver), from then on running its keep-alive. The only
// other thread that touches the connection is the reconnect, and only while
// the keep-alive has nothing running on it: a tick does nothing during an
// exchange or a reconnect, and an exchange waits for a running reconnect.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "core/language/TextLookup.h"
#include "core/platform/RemoteClientHost.h"
#include "core/remote/ClientDataSet.h"
#include "core/remote/SocketTransport.h"
#include "core/remote/UpdateDownload.h"
#include "core/remote/WriteBackStatements.h"
#include "core/wire/Protocol.h"

namespace kv {

class RemoteConnection final : public UpdateSource {
 public:
  // A running reconnect is awaited this long before an exchange gives up
  // (as timed out).
  static constexpr std::chrono::milliseconds kReconnectWait{kConnectTimeoutMs + 5000};

  RemoteConnection(SocketSystem& sockets, RemoteClientHost& host, std::string scrambleKey,
                   std::chrono::milliseconds reconnectWait = kReconnectWait);
  ~RemoteConnection() override;
  RemoteConnection(const RemoteConnection&) = delete;
  RemoteConnection& operator=(const RemoteConnection&) = delete;

  // Statements go scrambled with the deployment's key from now on.
  void ScrambleStatements() { scrambled_ = true; }
  // The interface language of the write-back's refusals (none: Chinese).
  void UseLanguage(TextLookup lookup) { lookup_ = std::move(lookup); }

  // Logs in at `host` (a dotted IPv4 text; a name is resolved to its first
  // address first) and `port` (-1: the current one). A host that is neither
  // gives false without any traffic. Already logged in there: true at once.
  bool Login(const std::string& host, std::int32_t port, TextView user, TextView password);
  // Closes gracefully and stops reconnecting.
  void Disconnect();
  // The calling thread takes the connection over: its keep-alive runs there
  // from now on, while logged in.
  void TakeOver();
  bool LoggedIn() const { return loggedIn_; }
  bool ClosedByClient() const { return closedByClient_; }
  const std::string& Host() const { return host_; }

  bool OpenQuery(TextView statement, ClientDataSet& data);
  std::int32_t ExecSQL(TextView statement);
  std::int32_t NewId(TextView field, TextView table);
  void SendBlobUpdate(TextView statement, std::string_view packed);
  // The update download's requests 9998 and 9997; a file's block is read
  // whole before it is saved, so the connection stays in step.
  std::optional<protocol::UpdateInformation> UpdateInformation() override;
  bool FetchUpdateFile(std::string_view name,
                       const std::function<bool(const std::string&)>& save) override;
  void LetMessagesFlow() override { clientHost_.PauseBetweenReads(); }

  // The keep-alive timer's tick.
  void KeepAliveTick();

  // The write-back handlers OpenQuery installs on its datasets.
  bool WriteBackPost(ClientDataSet& data);
  bool WriteBackDelete(ClientDataSet& data);
  // Set once an INSERT had to list the read-only key column.
  bool KeyColumnIncluded() const { return keyColumnIncluded_; }

 private:
  class Exchange;
  bool LoginAt(const std::string& host, std::uint16_t port, TextView user, TextView password);
  void Ping();
  std::string WireStatement(TextView statement);
  std::int32_t ReadStatus();
  [[noreturn]] void RaiseServerError();
  void LoadReply(std::int32_t status, ClientDataSet& data);
  void InstallWriteBack(ClientDataSet& data);
  WriteBackTable TableFor(const ClientDataSet& data) const;
  bool ShowRefusal(const Text& refusal);
  void StartReconnect();
  void RunReconnectThread();
  bool AwaitReconnect();

  RemoteClientHost& clientHost_;
  SocketTransport transport_;
  const std::string scrambleKey_;
  const std::chrono::milliseconds reconnectWait_;
  bool scrambled_ = false;
  TextLookup lookup_;
  std::string host_ = "127.0.0.1";
  std::uint16_t port_ = 0;
  Text user_;
  Text password_;
  std::int32_t queryCounter_ = 0;
  bool keyColumnIncluded_ = false;
  std::atomic<bool> closedByClient_{false};
  std::atomic<bool> loggedIn_{false};
  // The SELECT last opened into each dataset, as the caller wrote it.
  std::unordered_map<std::uint64_t, Text> selectTexts_;
  // The keep-alive timer's tag: set while a reconnect runs.
  std::atomic<bool> reconnecting_{false};
  bool exchangeRunning_ = false;
  // The reconnect: one login per request. Its thread lives as long as the
  // connection: a thread that ends takes the sockets it opened with it under
  // Wine (a send on them then fails), so the reconnecting thread never ends
  // while its connection is in use.
  std::thread reconnectThread_;
  std::mutex reconnectLock_;
  std::condition_variable reconnectWake_;
  std::condition_variable reconnectEnded_;
  bool reconnectRequested_ = false;
  bool reconnectStopping_ = false;
  // Handlers installed on datasets hold this weakly: a dataset that outlives
  // its connection abandons its write-back instead of calling a freed one.
  std::shared_ptr<RemoteConnection*> self_;
};

}  // namespace kv
