/*
 * Logs in through the service and, only when connected, reads the key list and then the update
 * row, all into one StartupFetch. A failed read ends the fetch with its message.
 */
#include "core/remote/StartupFetch.h"

#include <exception>

#include "core/base/Text.h"
#include "core/remote/RemoteError.h"

namespace kv {

StartupFetch FetchStartupData(StartupService& service) {
  StartupFetch fetch;
  const ConnectOutcome login = service.Connect();
  fetch.connected = login.connected;
  fetch.cached_address = login.cached_address;
  // A failed login brings back only the connected flag and any cached address.
  if (!login.connected) return fetch;
  try {
    // A raise here skips UpdateRow, so `update` stays empty after a failed key read.
    fetch.key_items = KeyListItems(service.KeyRows());
    fetch.update = service.UpdateRow();
  } catch (const RemoteError& error) {
    fetch.failure = error.Message();
    const TransferFailure kind = error.Failure();
    // Only size and form refusals set `refusal`; a lost connection keeps it None and leaves only
    // the message.
    if (kind == TransferFailure::ReplyTooLarge || kind == TransferFailure::ReplyDamaged) {
      fetch.refusal = kind;
    }
  } catch (const std::exception& error) {
    fetch.failure = FromUtf8(error.what());
  }
  return fetch;
}

}  // namespace kv
