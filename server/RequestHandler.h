#pragma once
// The service's answers to one connection's requests: the login with the
// shared scramble key, then queries, statements, key values and blob updates
// through a store session with the account's rights, and the update
// information and files from the updates folder. Holds the connection's
// state; one per connection thread.
#include <memory>
#include <string>

#include "DataStore.h"
#include "ReplyCache.h"
#include "UpdateFolder.h"
#include "WireCharset.h"
#include "core/wire/Protocol.h"

namespace kv::server {

struct ServiceConfig {
  std::string scrambleKey;
  std::string wireCharset = "GBK";
  // Larger packed replies are marked for loading through a file.
  std::size_t inMemoryReplyBytes = 1 << 20;
  // Deciphers the update record's version.
  std::string cipherKey{};
  // None: no updates are offered.
  std::shared_ptr<UpdateFolder> updates{};
};

class RequestHandler {
 public:
  // `cache` may be null: every query then runs on the store.
  RequestHandler(DataStore& store, const ServiceConfig& config, ReplyCache* cache);

  struct Answer {
    std::string reply;  // may be empty: keep-alive and blob update answer nothing
    bool keepOpen = true;
  };
  // Before a login succeeded, every request but a login is refused and ends
  // the connection.
  Answer Handle(const protocol::Request& request);
  bool LoggedIn() const { return session_ != nullptr; }

 private:
  Answer RefuseBeforeLogin(protocol::RequestCode code);
  Answer Login(const protocol::Request& request);
  Answer OpenQuery(const std::string& text);
  std::string QueryReply(const std::string& sql);
  void NoteChange(const StoreResult& result);
  Answer Execute(const std::string& text);
  Answer NewKeyValue(const std::string& text);
  void UpdateBlob(const protocol::Request& request);
  Answer UpdateInformation();
  Answer UpdateFile(const std::string& name);
  // The statement as UTF-8: unscrambled when the login asked for
  // scrambled statements, then converted from the wire's charset.
  std::optional<std::string> Statement(const std::string& text, bool scrambled);
  std::string Error(const std::string& utf8, bool withValue);

  DataStore& store_;
  const ServiceConfig& config_;
  WireCharset charset_;
  ReplyCache* cache_;
  std::int32_t scrambleMode_ = 0;
  std::string rights_;  // part of a cached reply's key
  std::unique_ptr<StoreSession> session_;
};

}  // namespace kv::server
