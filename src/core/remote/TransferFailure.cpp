#include "remote/TransferFailure.h"

#include "remote/SocketErrorText.h"

namespace kv {
namespace {

constexpr std::int32_t kNotConnected = 10057;

}  // namespace

Text TransferFailureText(TransferFailure failure, std::int32_t socket_error,
                         const TextLookup& lookup) {
  switch (failure) {
    case TransferFailure::ReplyTooLarge:
      return Translated(lookup, kReplyTooLarge);
    case TransferFailure::ReplyDamaged:
      return Translated(lookup, kReplyDamaged);
    case TransferFailure::FileNotWritten:
      return Translated(lookup, kFileNotWritten);
    case TransferFailure::None:
    case TransferFailure::ConnectionLost:
      break;
  }
  return FromUtf8(SocketErrorText(socket_error != 0 ? socket_error : kNotConnected));
}

}  // namespace kv
