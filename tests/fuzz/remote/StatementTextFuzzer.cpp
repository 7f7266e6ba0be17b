// The service's reading of a client's statement text in both dialects: any
// text is read within its length, its tokens in order and apart, the
// verdict the same when asked again, a text admitted as a query admitted
// as a change too, and the blob parameter replaced in one pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "StatementText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view sql(reinterpret_cast<const char*>(data), size);
  using namespace kv::server;
  for (const SqlDialect dialect : {SqlDialect::Postgres, SqlDialect::Sqlite}) {
    std::string error;
    const auto tokens = Tokenize(sql, dialect, error);
    kv::Require(tokens.has_value() || !error.empty(), "a refused text says why");
    std::size_t end = 0;
    for (const SqlToken& token : tokens ? *tokens : std::vector<SqlToken>{}) {
      kv::Require(token.start >= end && token.length > 0, "tokens are in order and apart");
      end = token.start + token.length;
      kv::Require(end <= sql.size(), "a token lies within the text");
    }
    const std::string asRead = AdmissionRefusal(sql, dialect, StatementUse::Read);
    kv::Require(asRead == AdmissionRefusal(sql, dialect, StatementUse::Read),
                "the verdict does not change");
    const std::string asChange = AdmissionRefusal(sql, dialect, StatementUse::Change);
    kv::Require(!asRead.empty() || asChange.empty(), "a query is a statement too");
    kv::Require(asRead.empty() || tokens.has_value() || asRead == kNotAuthorized,
                "an unreadable text is refused as not authorized");
    bool found = false;
    const std::string numbered = ReplaceParameter(sql, dialect, ":Pbob", "$1::bytea", found);
    kv::Require(found || numbered == sql, "without the parameter the text stays as it was");
    bool again = false;
    ReplaceParameter(numbered, dialect, ":Pbob", "$1::bytea", again);
    kv::Require(!again, "every parameter is replaced in one pass");
  }
  return 0;
}
