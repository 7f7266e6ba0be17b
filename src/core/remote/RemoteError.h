#pragma once
// The error the remote client raises: the server's text, or the text of a
// lost connection. The callers show it or end their task with it.
#include <exception>
#include <string>

#include "base/Text.h"

namespace kv {

class RemoteError : public std::exception {
 public:
  explicit RemoteError(Text message) : message_(std::move(message)), utf8_(ToUtf8(message_)) {}
  const Text& Message() const { return message_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  Text message_;
  std::string utf8_;
};

}  // namespace kv
