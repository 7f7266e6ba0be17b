// The server's request reader and its answers: any bytes a client may send,
// read request by request and answered against a store that accepts every
// login, until the reader or the handler ends the connection.
#include <cstddef>
#include <cstdint>

#include "RequestHandler.h"
#include "core/wire/Protocol.h"

namespace {

using namespace kv::server;

class AnyStore : public DataStore, public StoreSession {
 public:
  std::optional<Account> Authenticate(std::string_view user, std::string_view) override {
    return Account{std::string(user), Rights::ReadWrite};
  }
  std::unique_ptr<StoreSession> OpenSession(const Account&) override {
    return std::make_unique<AnyStore>();
  }
  bool SetAccount(const Account&, std::string_view) override { return true; }
  std::optional<UpdateRow> ReadUpdateRow() override { return UpdateRow{}; }
  bool WriteUpdateRow(const UpdateRow&) override { return true; }
  StoreResult Query(std::string_view sql) override { return Result(sql); }
  StoreResult Execute(std::string_view sql) override { return Result(sql); }
  StoreResult NewKeyValue(std::string_view field, std::string_view) override {
    return Result(field);
  }
  StoreResult UpdateBlob(std::string_view sql, std::string_view) override { return Result(sql); }

 private:
  static StoreResult Result(std::string_view text) {
    StoreResult result;
    result.ok = !text.empty() && text[0] != 'x';
    result.packet = std::string(text);
    result.error = "refused: " + std::string(text);
    return result;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AnyStore store;
  const ServiceConfig config{"kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g", "GBK", 64};
  ReplyCache cache;
  RequestHandler handler(store, config, &cache);
  kv::wire::MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  kv::protocol::Request request;
  for (;;) {
    // As the server reads: nothing but a login before one succeeded.
    const auto outcome = kv::protocol::ReadRequest(source, request, !handler.LoggedIn());
    if (outcome != kv::protocol::ReadOutcome::Read &&
        outcome != kv::protocol::ReadOutcome::NotLogin) {
      break;
    }
    if (!handler.Handle(request).keepOpen) break;
  }
  return 0;
}
