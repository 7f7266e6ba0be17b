/*
 * Turns a transfer failure into user text. Refusals and unwritten files use translated texts from
 * the lookup. A lost connection, or no failure at all, falls back to the fixed English text of the
 * socket error kind.
 */
#include "core/remote/TransferFailure.h"

namespace kv {
namespace {


}  // namespace

// Each listed kind has its own wording; None and NotConnected both fall through to the closing
// "Socket is not connected".
Text SocketErrorText(SocketError error) {
  switch (error) {
    case SocketError::WouldBlock:
      return u"Operation would block";
    case SocketError::TimedOut:
      return u"Connection timed out";
    case SocketError::NoBuffers:
      return u"No buffer space available";
    case SocketError::Refused:
      return u"Connection refused";
    case SocketError::Reset:
      return u"Connection reset by peer";
    case SocketError::Unreachable:
      return u"Network is unreachable";
    case SocketError::NameNotFound:
      return u"Host not found";
    case SocketError::LibraryDown:
      return u"Network sub-system is unusable";
    case SocketError::Other:
      return u"Socket error";
    case SocketError::None:
    case SocketError::NotConnected:
      break;
  }
  return u"Socket is not connected";
}

// None and ConnectionLost share the socket path, so (None, SocketError::None) still gives "Socket
// is not connected" rather than an empty text.
Text TransferFailureText(TransferFailure failure, SocketError socket_error,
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
  return SocketErrorText(socket_error);
}

}  // namespace kv
