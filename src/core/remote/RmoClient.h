#pragma once
// TRmoClient: the client of the data service. It logs in, opens queries into
// client datasets, executes statements, asks for new key values, carries
// edited records back, and keeps the connection alive or re-establishes it
// from a reconnect thread.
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
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "language/TextLookup.h"
#include "remote/AsioClient.h"
#include "remote/ClientDataSet.h"
#include "remote/WriteBackStatements.h"

namespace kv {

// The SELECT last opened into a dataset, as the caller wrote it.
struct TSelectitems {
  Text SelectText;
};

class TRmoClient : public TAsioClient {
 public:
  TRmoClient(SocketSystem& sockets, RemoteClientHost& host, std::string defaultScrambleKey);
  ~TRmoClient() override;

  bool Login(const std::string& host, std::uint16_t port, TextView user, TextView password,
             TextView third, TextView fourth);
  // Only a dotted IPv4 host is tried (else false without any traffic); a
  // port of -1 keeps the current Port.
  bool LoginWithAddressCheck(const std::string& host, std::int32_t port, TextView user,
                             TextView password, TextView third, TextView fourth);
  // Closes gracefully and stops reconnecting.
  void DisconnectByClient();
  // The calling thread takes the client over: its keep-alive runs there
  // from now on, while logged in.
  void TakeOver();

  // An exchange of the using thread made of the client's own primitives (the
  // update download), for its lifetime: keep-alive ticks that come while it
  // waits for a reply do nothing. A reconnect that is running is awaited
  // first, at most `kReconnectWait`; when it still runs, the exchange is not
  // Ready and must send nothing.
  static constexpr std::chrono::milliseconds kReconnectWait{kConnectTimeoutMs + 5000};
  class Exchange {
   public:
    explicit Exchange(TRmoClient& client, std::chrono::milliseconds reconnectWait = kReconnectWait);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;
    bool Ready() const { return ready_; }

   private:
    TRmoClient& client_;
    bool outer_;
    bool ready_;
  };

  // Each raises RemoteError with the server's text, or with the text of the
  // socket error when the connection was lost during the exchange.
  bool OpenQuery(TextView statement, ClientDataSet& data);
  std::int32_t ExecSQL(TextView statement);
  std::int32_t NewId(TextView field, TextView table);
  void SendBlobUpdate(TextView statement, std::string_view packed);
  void Ping();
  // The keep-alive timer's tick.
  void KeepAliveTick();

  // The write-back handlers OpenQuery installs on its datasets.
  bool WriteBackPost(ClientDataSet& data);
  bool WriteBackDelete(ClientDataSet& data);

  std::int32_t QueryCounter = 0;
  std::atomic<bool> ClosedByClient{false};
  std::atomic<bool> LoggedIn{false};
  std::int32_t ScrambleMode = 0;
  std::string ScrambleKey;
  bool KeyColumnIncluded = false;
  std::string ReplyStream;
  // The interface language of the write-back's refusals (none: Chinese).
  TextLookup Lookup;

 private:
  std::string WireStatement(TextView statement);
  void Send(const std::string& request);
  std::int32_t ReadStatus();
  [[noreturn]] void RaiseServerError();
  [[noreturn]] void RaiseConnectionLost();
  [[noreturn]] void RaiseTransferFailure();
  [[noreturn]] void RaiseDamagedPacket();
  void LoadReply(std::int32_t status, ClientDataSet& data);
  void InstallWriteBack(ClientDataSet& data);
  WriteBackTable TableFor(const ClientDataSet& data) const;
  bool ShowRefusal(const Text& refusal);
  void StartReconnect();
  void RunConnThread();
  bool AwaitReconnect(std::chrono::milliseconds bound);

  std::string defaultScrambleKey_;
  std::unordered_map<std::string, TSelectitems> SelectTexts;
  // The keep-alive timer's tag: set while a reconnect runs.
  std::atomic<bool> reconnecting_{false};
  bool exchangeRunning_ = false;
  // TConnthread: one login per request. It lives as long as the client: a
  // thread that ends takes the sockets it opened with it under Wine (a send
  // on them then fails with 10038), so the reconnecting thread never ends
  // while its connection is in use.
  std::thread connThread_;
  std::mutex connLock_;
  std::condition_variable connWake_;
  std::condition_variable reconnectEnded_;
  bool connRequested_ = false;
  bool connStopping_ = false;
  // Handlers installed on datasets hold this weakly: a dataset that outlives
  // its client abandons its write-back instead of calling a freed client.
  std::shared_ptr<TRmoClient*> self_;
};

}  // namespace kv
