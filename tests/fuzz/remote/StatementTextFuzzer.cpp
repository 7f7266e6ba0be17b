// The service's reading of a client's statement text (its first keyword,
// its words outside quotes, the blob parameter's replacement): any text is
// read within its length, and what it finds is found again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "StatementText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  using namespace kv::server;
  const std::string keyword = LeadingKeyword(sql);
  kv::Require(keyword.size() <= sql.size(), "the keyword is part of the text");
  kv::Require(keyword.empty() || HasWord(sql, keyword), "the first keyword is a word of the text");
  bool found = false;
  const std::string numbered = ReplaceParameter(sql, ":Pbob", "$1::bytea", found);
  kv::Require(found || numbered == sql, "without the parameter the text stays as it was");
  bool again = false;
  ReplaceParameter(numbered, ":Pbob", "$1::bytea", again);
  kv::Require(!again, "every parameter is replaced in one pass");
  return 0;
}
