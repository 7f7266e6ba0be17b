/*
 * Builds and parses the data service's requests and replies. Every request opens with a 4-byte
 * code read by wire::ReadBigEndian32, then a body whose shape depends on the code. ReadRequest
 * reads that code, rejects unknown codes, resets the Request, optionally refuses anything but
 * Login, and hands the rest to ReadBody. Replies carry no code: each starts with a status or
 * result integer, and the Encode functions fix the order of the fields on the wire.
 */
#include "core/wire/Protocol.h"

#include "core/wire/WireLimits.h"

namespace kv::protocol {
namespace {

std::string WithCode(RequestCode code) {
  std::string out;
  wire::AppendInt(out, static_cast<std::int32_t>(code));
  return out;
}

// The version and last integers are read only to consume them; their values are discarded. Only
// the scramble mode and the login text, bounded by kMaxLoginTextBytes, are kept.
ReadOutcome ReadLogin(wire::ByteSource& source, Request& request) {
  std::int32_t version = 0;
  std::int32_t last = 0;
  // The reads stop at the first failure, so a short or oversized body yields Malformed.
  const bool whole = wire::ReadInt(source, version) &&
                     wire::ReadInt(source, request.scrambleMode) && wire::ReadInt(source, last) &&
                     wire::ReadText(source, kMaxLoginTextBytes, request.text);
  return whole ? ReadOutcome::Read : ReadOutcome::Malformed;
}

// Each case reads exactly the body its code carries: a text, a text plus a packed block, or
// nothing.
ReadOutcome ReadBody(wire::ByteSource& source, Request& request) {
  switch (request.code) {
    case RequestCode::Login:
      return ReadLogin(source, request);
    case RequestCode::OpenQuery:
    case RequestCode::Execute:
    case RequestCode::NewKeyValue:
      return wire::ReadText(source, wire::kMaxTextBytes, request.text) ? ReadOutcome::Read
                                                                       : ReadOutcome::Malformed;
    // Update file names have their own smaller bound rather than the general text bound.
    case RequestCode::UpdateFile:
      return wire::ReadText(source, kMaxUpdateNameBytes, request.text) ? ReadOutcome::Read
                                                                       : ReadOutcome::Malformed;
    case RequestCode::KeepAlive:
    case RequestCode::UpdateInformation:
      return ReadOutcome::Read;
    case RequestCode::BlobUpdate:
      return wire::ReadText(source, wire::kMaxTextBytes, request.text) &&
                     wire::ReadBlock(source, request.blob)
                 ? ReadOutcome::Read
                 : ReadOutcome::Malformed;
  }
  // This is reached only for a code outside the switch; ReadRequest filters such codes out before
  // calling here.
  return ReadOutcome::Unknown;
}

bool IsKnownCode(std::int32_t code) {
  // Any integer is cast to the enum; values matching no case fall through to false.
  switch (static_cast<RequestCode>(code)) {
    case RequestCode::Login:
    case RequestCode::OpenQuery:
    case RequestCode::Execute:
    case RequestCode::NewKeyValue:
    case RequestCode::KeepAlive:
    case RequestCode::BlobUpdate:
    case RequestCode::UpdateInformation:
    case RequestCode::UpdateFile:
      return true;
  }
  return false;
}

}  // namespace

std::string EncodeLoginRequest(std::int32_t scrambleMode, std::string_view loginText) {
  std::string out = WithCode(RequestCode::Login);
  // The fixed 200 and 1 fill the two integers that ReadLogin reads and discards.
  wire::AppendInt(out, 200);
  wire::AppendInt(out, scrambleMode);
  wire::AppendInt(out, 1);
  wire::AppendText(out, loginText);
  return out;
}

std::string EncodeTextRequest(RequestCode code, std::string_view text) {
  std::string out = WithCode(code);
  wire::AppendText(out, text);
  return out;
}

std::string EncodeKeepAliveRequest() { return WithCode(RequestCode::KeepAlive); }

std::string EncodeBlobUpdateRequest(std::string_view statement, std::string_view packed) {
  std::string out = EncodeTextRequest(RequestCode::BlobUpdate, statement);
  wire::AppendBlock(out, packed);
  return out;
}

std::string EncodeUpdateInformationRequest() { return WithCode(RequestCode::UpdateInformation); }

std::string EncodeUpdateFileRequest(std::string_view name) {
  return EncodeTextRequest(RequestCode::UpdateFile, name);
}

std::string EncodeLoginReply(bool accepted) {
  std::string out;
  wire::AppendInt(out, accepted ? kLoginAccepted : kLoginRefused);
  return out;
}

std::string EncodeQueryReply(std::int32_t status, std::string_view packed) {
  std::string out;
  wire::AppendInt(out, status);
  wire::AppendBlock(out, packed);
  return out;
}

std::string EncodeExecuteReply(std::int32_t result) {
  std::string out;
  wire::AppendInt(out, result);
  return out;
}

// A successful reply has a leading 0 status before the value. EncodeErrorReply with withValue
// writes kStatusError and then 0, so both replies open with the same two integers.
std::string EncodeNewKeyValueReply(std::int32_t value) {
  std::string out;
  wire::AppendInt(out, 0);
  wire::AppendInt(out, value);
  return out;
}

// withValue adds a 0 after the status, so error replies to requests whose success reply carries a
// value keep that shape.
std::string EncodeErrorReply(std::string_view text, bool withValue) {
  std::string out;
  wire::AppendInt(out, kStatusError);
  if (withValue) wire::AppendInt(out, 0);
  wire::AppendText(out, text);
  return out;
}

// The order here is the order on the wire: status, latest version, config number, then the prefix,
// config text and file list as counted texts.
std::string EncodeUpdateInformationReply(const UpdateInformation& information) {
  std::string out;
  wire::AppendInt(out, kUpdateFollows);
  wire::AppendInt(out, information.latestVersion);
  wire::AppendInt(out, information.configNumber);
  wire::AppendText(out, information.prefix);
  wire::AppendText(out, information.configText);
  wire::AppendText(out, information.fileList);
  return out;
}

std::string EncodeNoUpdateReply() {
  std::string out;
  wire::AppendInt(out, kNoUpdate);
  return out;
}

std::string EncodeUpdateFileReply(std::string_view packed) {
  std::string out;
  wire::AppendInt(out, kUpdateFollows);
  wire::AppendBlock(out, packed);
  return out;
}

ReadOutcome ReadRequest(wire::ByteSource& source, Request& request, bool loginOnly) {
  char first[4];
  // Fewer than 4 bytes means the peer stopped sending between requests, which is reported as Ended
  // rather than Malformed.
  if (!source.ReadExact(first, sizeof first)) return ReadOutcome::Ended;
  const std::int32_t code = wire::ReadBigEndian32(first);
  // An unknown code returns before the reset below, so `request` still holds its earlier contents.
  if (!IsKnownCode(code)) return ReadOutcome::Unknown;
  request = Request{};
  request.code = static_cast<RequestCode>(code);
  // The code is checked as known before this test, so an unknown code reports Unknown even when
  // only Login is allowed. For NotLogin, the body is left unread in the source.
  if (loginOnly && request.code != RequestCode::Login) return ReadOutcome::NotLogin;
  return ReadBody(source, request);
}

}  // namespace kv::protocol
