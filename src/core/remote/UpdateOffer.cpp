/*
 * Offers a newer version found in a SoftUpdate record. The enciphered version, forcing word and
 * address are deciphered with one key. First comes the host's update window. If that window did
 * not start the updater, a forced update shows its notice, opens the address and ends the program;
 * otherwise the user is asked.
 */
#include "core/remote/UpdateOffer.h"

#include <optional>

#include "core/language/TextFill.h"
#include "core/wire/SoftwareVersion.h"
#include "core/wire/StringCipher.h"
#include "core/wire/UpdateFiles.h"

namespace kv {
namespace {

// A CipherError becomes none, so a field that does not decipher is treated as missing, not raised.
std::optional<std::string> Deciphered(std::string_view hex, std::string_view key) {
  try {
    return DecryptHex(hex, key);
  } catch (const CipherError&) {
    return std::nullopt;
  }
}

// Only a web address is handed to the system; anything else (a program, a
// file, a script) is named and left alone.
void OpenDownloadAddress(const std::string& address, UpdateOfferHost& host,
                         const TextLookup& lookup) {
  if (IsWebAddress(address)) {
    host.OpenWebAddress(address);
    return;
  }
  const Text text = Translated(lookup, kBadDownloadAddress);
  host.ShowMessage(FillIn(text, u"url", FromUtf8(address)));
}

}  // namespace

UpdateOfferOutcome OfferUpdate(const UpdateRecord& record, std::string_view cipher_key,
                               std::string_view forced_word, UpdateOfferHost& host,
                               const TextLookup& lookup) {
  const auto version = Deciphered(record.soft_ver, cipher_key);
  // Nothing is offered when the version does not decipher or is not newer; the host is left
  // untouched.
  if (!version || !IsNewerVersion(*version)) return UpdateOfferOutcome::NoUpdate;
  // The daily refresh is switched off before any window, on every path that offers.
  host.DisableDailyRefresh();
  if (host.ShowUpdateWindow(record.update_log)) return UpdateOfferOutcome::Offered;
  // An address that does not decipher becomes empty text.
  const std::string address = Deciphered(record.download_url, cipher_key).value_or("");
  // An undeciphered is_update compares as none, which never equals the word, so such a record is
  // never forced.
  if (Deciphered(record.is_update, cipher_key) == forced_word) {
    host.ShowMessage(Translated(lookup, kForcedUpdate));
    OpenDownloadAddress(address, host, lookup);
    host.EndProgram();
    return UpdateOfferOutcome::Forced;
  }
  if (host.AskYesNo(Translated(lookup, kAskUpdate))) {
    OpenDownloadAddress(address, host, lookup);
  }
  return UpdateOfferOutcome::Offered;
}

}  // namespace kv
