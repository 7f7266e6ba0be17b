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
//   9998 update info -                                    -> status; above 0: latest version,
//                                                            number, prefix, text, file list
//   9997 update file text (one name of the list)          -> 1 and a block; else 0 alone
#include <cstdint>
#include <string>
#include <string_view>

#include "core/wire/WireBytes.h"

namespace kv::protocol {

enum class RequestCode : std::int32_t {
  Login = 999,
  OpenQuery = 2,
  Execute = 1,
  NewKeyValue = 7,
  KeepAlive = 4,
  BlobUpdate = 6,
  UpdateInformation = 9998,
  UpdateFile = 9997,
};

inline constexpr std::int32_t kLoginAccepted = 1001;
inline constexpr std::int32_t kLoginRefused = 0;
inline constexpr std::int32_t kStatusError = -1;
// A query reply loaded in memory, and one the client loads through a file.
inline constexpr std::int32_t kQueryInMemory = 1;
inline constexpr std::int32_t kQueryThroughFile = 2;
// Login texts are four scrambled fields: far below a statement's bound.
inline constexpr std::int32_t kMaxLoginTextBytes = 4096;
// A file name of the update list.
inline constexpr std::int32_t kMaxUpdateNameBytes = 4096;
// The update replies' status: nothing to offer, or the information / file follows.
inline constexpr std::int32_t kNoUpdate = 0;
inline constexpr std::int32_t kUpdateFollows = 1;

std::string EncodeLoginRequest(std::int32_t scrambleMode, std::string_view loginText);
// Requests 2, 1 and 7: the code and one text.
std::string EncodeTextRequest(RequestCode code, std::string_view text);
std::string EncodeKeepAliveRequest();
std::string EncodeBlobUpdateRequest(std::string_view statement, std::string_view packed);
std::string EncodeUpdateInformationRequest();
std::string EncodeUpdateFileRequest(std::string_view name);

std::string EncodeLoginReply(bool accepted);
std::string EncodeQueryReply(std::int32_t status, std::string_view packed);
std::string EncodeExecuteReply(std::int32_t result);
std::string EncodeNewKeyValueReply(std::int32_t value);
// -1 and the error text; `withValue` adds the value integer request 7 carries.
std::string EncodeErrorReply(std::string_view text, bool withValue);

// The answer to 9998 when there is an update: the latest version as the
// program sends its own (three decimals, "." removed), the number and the
// text for "up.cfg", the folder prefix and the "|"-separated file list.
struct UpdateInformation {
  std::int32_t latestVersion = 0;
  std::int32_t configNumber = 0;
  std::string prefix;
  std::string configText;
  std::string fileList;
};
std::string EncodeUpdateInformationReply(const UpdateInformation& information);
// 9998 with nothing to offer, and 9997 for a name that is not served.
std::string EncodeNoUpdateReply();
// 9997: 1, then the file's content as one packed block.
std::string EncodeUpdateFileReply(std::string_view packed);

struct Request {
  RequestCode code = RequestCode::KeepAlive;
  std::int32_t scrambleMode = 0;  // login only
  std::string text;               // login text, statement, "field|table", file name
  std::string blob;               // blob update only, unpacked
};

enum class ReadOutcome {
  Read,       // `request` holds the next request
  Ended,      // the source ended cleanly before a request began
  Malformed,  // a length out of bounds, a cut request, a damaged block
  Unknown,    // a code this service does not answer
  NotLogin,   // `request.code` names a request other than a login; its body was not read
};

// Reads the next request; after anything but Read the connection cannot be
// trusted to be in step and is closed. With `loginOnly` (a connection that
// has not logged in) only a login is read whole.
ReadOutcome ReadRequest(wire::ByteSource& source, Request& request, bool loginOnly = false);

}  // namespace kv::protocol
