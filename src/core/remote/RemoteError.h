#pragma once
// The error the remote client raises: the server's text, the text of a lost
// connection, or a reply refused for its size or form (which the caller
// names in the interface language). The callers show it or end their task
// with it.
#include <exception>
#include <string>

#include "core/base/Text.h"
#include "core/platform/StreamSocket.h"
#include "core/remote/TransferFailure.h"

namespace kv {

class RemoteError : public std::exception {
 public:
  explicit RemoteError(Text message, TransferFailure failure = TransferFailure::None,
                       SocketError socket = SocketError::None)
      : message_(std::move(message)), utf8_(ToUtf8(message_)), failure_(failure), socket_(socket) {}
  const Text& Message() const { return message_; }
  // ReplyTooLarge or ReplyDamaged for a refused reply; None for the server's
  // own text; ConnectionLost when the socket error text is the message.
  TransferFailure Failure() const { return failure_; }
  // How the connection was lost (ConnectionLost only).
  SocketError Socket() const { return socket_; }
  // The message in the interface language: a refusal or a lost connection
  // named anew, the server's own text as it came.
  Text Shown(const TextLookup& lookup) const {
    return failure_ == TransferFailure::None ? message_
                                             : TransferFailureText(failure_, socket_, lookup);
  }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  Text message_;
  std::string utf8_;
  TransferFailure failure_;
  SocketError socket_;
};

}  // namespace kv
