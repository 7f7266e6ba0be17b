#include "RequestHandler.h"

#include <chrono>

#include "UpdateRecord.h"
#include "core/wire/LoginText.h"
#include "core/wire/PackedBlock.h"
#include "core/wire/Scramble.h"
#include "core/wire/WireLimits.h"

namespace kv::server {
namespace {

using protocol::RequestCode;

constexpr char kNotLoggedIn[] = "not logged in";
constexpr char kUnreadable[] = "the statement cannot be read";
constexpr char kDatabaseSilent[] = "the database did not answer within the time limit";
// A version read that took this long and failed did not fail at once (a
// lost connection, a refused login) but waited for a silent database.
constexpr std::chrono::seconds kSilentDatabase{1};

// The names as the clients will send them back: a name the wire's code page
// cannot carry unchanged would not be found again, so it is not offered.
std::string WireFileList(const std::vector<std::string>& names, WireCharset& charset) {
  std::string list;
  for (const std::string& name : names) {
    std::string wire = charset.FromUtf8(name);
    if (charset.ToUtf8(wire) != name) continue;
    if (!list.empty()) list += '|';
    list += wire;
  }
  return list;
}

bool FitsUpdateText(const std::string& text) {
  return text.size() <= static_cast<std::size_t>(wire::kMaxUpdateText);
}

}  // namespace

RequestHandler::RequestHandler(DataStore& store, const ServiceConfig& config, ReplyCache* cache)
    : store_(store), config_(config), charset_(config.wireCharset), cache_(cache) {}

RequestHandler::Answer RequestHandler::Handle(const protocol::Request& request) {
  if (!session_ && request.code != RequestCode::Login) return RefuseBeforeLogin(request.code);
  switch (request.code) {
    case RequestCode::Login:
      return Login(request);
    case RequestCode::KeepAlive:
      return {};
    case RequestCode::BlobUpdate:
      UpdateBlob(request);
      return {};
    case RequestCode::OpenQuery:
      return OpenQuery(request.text);
    case RequestCode::Execute:
      return Execute(request.text);
    case RequestCode::NewKeyValue:
      return NewKeyValue(request.text);
    case RequestCode::UpdateInformation:
      return UpdateInformation();
    case RequestCode::UpdateFile:
      return UpdateFile(request.text);
  }
  return {{}, false};
}

// What each request answers without a login; the connection ends, since
// nothing but a login is read from it (the request's body was not).
RequestHandler::Answer RequestHandler::RefuseBeforeLogin(protocol::RequestCode code) {
  switch (code) {
    case RequestCode::OpenQuery:
    case RequestCode::Execute:
      return {Error(kNotLoggedIn, false), false};
    case RequestCode::NewKeyValue:
      return {Error(kNotLoggedIn, true), false};
    case RequestCode::UpdateInformation:
    case RequestCode::UpdateFile:
      return {protocol::EncodeNoUpdateReply(), false};
    case RequestCode::Login:
    case RequestCode::KeepAlive:
    case RequestCode::BlobUpdate:
      break;
  }
  return {{}, false};
}

RequestHandler::Answer RequestHandler::Login(const protocol::Request& request) {
  session_.reset();
  scrambleMode_ = request.scrambleMode;
  const auto fields = ReadLoginText(request.text, config_.scrambleKey);
  const auto user = fields ? charset_.ToUtf8(fields->user) : std::nullopt;
  const auto password = fields ? charset_.ToUtf8(fields->password) : std::nullopt;
  if (user && password) {
    if (const auto account = store_.Authenticate(*user, *password)) {
      session_ = store_.OpenSession(*account);
      rights_ = account->rights == Rights::ReadWrite ? "readwrite" : "read";
    }
  }
  return {protocol::EncodeLoginReply(session_ != nullptr), session_ != nullptr};
}

std::optional<std::string> RequestHandler::Statement(const std::string& text, bool scrambled) {
  if (!scrambled) return charset_.ToUtf8(text);
  const auto plain = Unscramble(text, config_.scrambleKey);
  return plain ? charset_.ToUtf8(*plain) : std::nullopt;
}

std::string RequestHandler::Error(const std::string& utf8, bool withValue) {
  return protocol::EncodeErrorReply(charset_.FromUtf8(utf8), withValue);
}

RequestHandler::Answer RequestHandler::OpenQuery(const std::string& text) {
  const auto sql = Statement(text, scrambleMode_ == 1);
  if (!sql) return {Error(kUnreadable, false)};
  if (!cache_) return {QueryReply(*sql)};
  // Changes made elsewhere are committed before this read or seen by it.
  const auto asked = std::chrono::steady_clock::now();
  const std::int64_t committed = store_.CommittedVersion();
  if (committed < 0) {
    // The version is one short read: when it failed only at its time limit
    // the database is not answering, and the query would wait as long
    // again before it failed too.
    if (std::chrono::steady_clock::now() - asked >= kSilentDatabase) {
      return {Error(kDatabaseSilent, false)};
    }
    return {QueryReply(*sql)};
  }
  cache_->Observe(committed);
  const std::string key = rights_ + '\n' + *sql;
  if (const auto cached = cache_->Find(key)) return {*cached};
  const std::uint64_t version = cache_->Version();
  auto reply = std::make_shared<const std::string>(QueryReply(*sql));
  // Errors are not kept: they may depend on the moment (a busy database).
  if (reply->size() > 4 && (*reply)[0] != '\xff') cache_->Store(key, version, reply);
  return {*reply};
}

std::string RequestHandler::QueryReply(const std::string& sql) {
  StoreResult result = session_->Query(sql);
  if (!result.ok) return Error(result.error, false);
  PackBlock(result.packet);
  const std::int32_t status = result.packet.size() > config_.inMemoryReplyBytes
                                  ? protocol::kQueryThroughFile
                                  : protocol::kQueryInMemory;
  return protocol::EncodeQueryReply(status, result.packet);
}

void RequestHandler::NoteChange(const StoreResult& result) {
  if (cache_ && result.ok) cache_->DataChanged();
}

RequestHandler::Answer RequestHandler::Execute(const std::string& text) {
  const auto sql = Statement(text, scrambleMode_ == 1);
  if (!sql) return {Error(kUnreadable, false)};
  const StoreResult result = session_->Execute(*sql);
  NoteChange(result);
  // -1 is the error status: a statement's own result never takes it.
  return {result.ok ? protocol::EncodeExecuteReply(result.value) : Error(result.error, false)};
}

RequestHandler::Answer RequestHandler::NewKeyValue(const std::string& text) {
  const auto plain = charset_.ToUtf8(text);
  const std::size_t bar = plain ? plain->find('|') : std::string::npos;
  if (bar == std::string::npos) return {Error("expected field|table", true)};
  const StoreResult result = session_->NewKeyValue(plain->substr(0, bar), plain->substr(bar + 1));
  return {result.ok ? protocol::EncodeNewKeyValueReply(result.value) : Error(result.error, true)};
}

void RequestHandler::UpdateBlob(const protocol::Request& request) {
  if (const auto sql = charset_.ToUtf8(request.text)) {
    NoteChange(session_->UpdateBlob(*sql, request.blob));
  }
}

// Only for an updates folder, a record whose version deciphers and a folder
// that offers at least one file (Handle answers no one before a login).
RequestHandler::Answer RequestHandler::UpdateInformation() {
  const std::string nothing = protocol::EncodeNoUpdateReply();
  if (!config_.updates) return {nothing};
  const auto row = store_.ReadUpdateRow();
  const auto latest = row ? LatestVersion(*row, config_.cipherKey) : std::nullopt;
  std::string error;
  const auto manifest = latest ? config_.updates->Read(error) : std::nullopt;
  if (!manifest) return {nothing};
  protocol::UpdateInformation information{
      *latest, manifest->configNumber, charset_.FromUtf8(manifest->prefix),
      charset_.FromUtf8(manifest->configText), WireFileList(manifest->files, charset_)};
  if (information.fileList.empty() || !FitsUpdateText(information.prefix) ||
      !FitsUpdateText(information.configText) || !FitsUpdateText(information.fileList)) {
    return {nothing};
  }
  return {protocol::EncodeUpdateInformationReply(information)};
}

RequestHandler::Answer RequestHandler::UpdateFile(const std::string& name) {
  const std::string refused = protocol::EncodeNoUpdateReply();
  if (!config_.updates) return {refused};
  const auto utf8 = charset_.ToUtf8(name);
  const auto packed = utf8 ? config_.updates->PackedFile(*utf8) : std::nullopt;
  return {packed ? protocol::EncodeUpdateFileReply(*packed) : refused};
}

}  // namespace kv::server
