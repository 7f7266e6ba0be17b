#pragma once
// Texts on the wire are in the clients' ANSI code page (GBK for the Chinese
// systems the program runs on); the database holds UTF-8. One converter per
// connection (iconv handles are not shared between threads).
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace kv::server {

class WireCharset {
 public:
  // "UTF-8" converts nothing.
  explicit WireCharset(const std::string& charset);
  ~WireCharset();
  WireCharset(const WireCharset&) = delete;
  WireCharset& operator=(const WireCharset&) = delete;

  bool Valid() const { return identity_ || (toUtf8_ != kNone && fromUtf8_ != kNone); }
  // None for bytes that are no text of the charset.
  std::optional<std::string> ToUtf8(std::string_view wire);
  // Characters the charset lacks become "?".
  std::string FromUtf8(std::string_view utf8);

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  static std::optional<std::string> Convert(iconv_t converter, std::string_view in, bool lenient);

  bool identity_ = false;
  iconv_t toUtf8_ = kNone;
  iconv_t fromUtf8_ = kNone;
};

}  // namespace kv::server
