#pragma once
// The requests of the data service and their replies, as bytes. The client
// sends what the Encode*Request functions build; the server reads them with
// ReadRequest and answers with the Encode*Reply functions. Formats:
//   999 login       200, scramble mode, 1, text           -> 1001 accepted, else refused
//   2   open query  text                                  -> status; -1: text; else a block
//   1   statement   text                                  -> result; -1: then a text
//   7   new key     text "field|table"                    -> status, value; -1: then a text
//   4   keep-alive  -                                     -> nothing
//   6   blob update text, block                           -> nothing
#include <cstdint>
#include <string>
#include <string_view>

#include "remote/WireBytes.h"

namespace kv::protocol {

enum class RequestCode : std::int32_t {
  Login = 999,
  OpenQuery = 2,
  Execute = 1,
  NewKeyValue = 7,
  KeepAlive = 4,
  BlobUpdate = 6,
};

inline constexpr std::int32_t kLoginAccepted = 1001;
inline constexpr std::int32_t kLoginRefused = 0;
inline constexpr std::int32_t kStatusError = -1;
// A query reply loaded in memory, and one the client loads through a file.
inline constexpr std::int32_t kQueryInMemory = 1;
inline constexpr std::int32_t kQueryThroughFile = 2;
// Login texts are four scrambled fields: far below a statement's bound.
inline constexpr std::int32_t kMaxLoginTextBytes = 4096;

std::string EncodeLoginRequest(std::int32_t scrambleMode, std::string_view loginText);
// Requests 2, 1 and 7: the code and one text.
std::string EncodeTextRequest(RequestCode code, std::string_view text);
std::string EncodeKeepAliveRequest();
std::string EncodeBlobUpdateRequest(std::string_view statement, std::string_view packed);

std::string EncodeLoginReply(bool accepted);
std::string EncodeQueryReply(std::int32_t status, std::string_view packed);
std::string EncodeExecuteReply(std::int32_t result);
std::string EncodeNewKeyValueReply(std::int32_t value);
// -1 and the error text; `withValue` adds the value integer request 7 carries.
std::string EncodeErrorReply(std::string_view text, bool withValue);

struct Request {
  RequestCode code = RequestCode::KeepAlive;
  std::int32_t scrambleMode = 0;  // login only
  std::string text;               // login text, statement, "field|table"
  std::string blob;               // blob update only, unpacked
};

enum class ReadOutcome {
  Read,       // `request` holds the next request
  Ended,      // the source ended cleanly before a request began
  Malformed,  // a length out of bounds, a cut request, a damaged block
  Unknown,    // a code this service does not answer
};

// Reads the next request; after anything but Read the connection cannot be
// trusted to be in step and is closed.
ReadOutcome ReadRequest(wire::ByteSource& source, Request& request);

}  // namespace kv::protocol
