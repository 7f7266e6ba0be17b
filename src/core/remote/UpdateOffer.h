#pragma once
// What happens after a data load when the service knows a newer version:
// the update window with the change log, and when no update was started
// there, the question (or, for a forced update, the download address and
// the end of the program).
#include <string>
#include <string_view>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"

namespace kv {

// The first row of SoftUpdate; the three marked fields arrive enciphered.
struct UpdateRecord {
  std::string soft_ver;      // enciphered
  Text update_log;           // plain
  std::string is_update;     // enciphered; "强制升级" (in the service's code page) forces
  std::string download_url;  // enciphered
};

class UpdateOfferHost {
 public:
  virtual ~UpdateOfferHost() = default;
  // The update window, modal; true when it started the updater.
  virtual bool ShowUpdateWindow(TextView log) = 0;
  virtual void DisableDailyRefresh() = 0;
  virtual void ShowMessage(TextView text) = 0;
  virtual bool AskYesNo(TextView question) = 0;
  // The system's "open" of a web address.
  virtual void OpenWebAddress(std::string_view address) = 0;
  virtual void EndProgram() = 0;
};

enum class UpdateOfferOutcome { NoUpdate, Offered, Forced };

inline constexpr TranslatableText kForcedUpdate = {
    "UpdateSoft_lang",
    u"软件已有最新版，请升级后才能正常使用，确定后将自动转到指定下载地址，请手动下载。"};
inline constexpr TranslatableText kAskUpdate = {"IsUpdateSoft_lang",
                                                u"软件已有最新版，是否需要升级？"};
// Ours: the download address is no web address and is not opened.
inline constexpr TranslatableText kBadDownloadAddress = {"BadDownloadUrl_lang",
                                                         u"下载地址不是网址，未打开：{url}"};

// `forced_word` is "强制升级" as the service writes it (its code page).
// A record whose fields do not decipher offers nothing.
UpdateOfferOutcome OfferUpdate(const UpdateRecord& record, std::string_view cipher_key,
                               std::string_view forced_word, UpdateOfferHost& host,
                               const TextLookup& lookup);

}  // namespace kv
