#pragma once
// The update window's start button: with an "up.cfg" from an earlier
// download the updater starts at once; otherwise the changed files come from
// the service (requests 9998 and 9997), are listed in "up.cfg", and the
// updater "up.exe" starts. An update that did not arrive whole is never
// started: a lost connection, a refused reply or a file that cannot be
// written ends the download with a message naming the file and the reason,
// and leaves no "up.cfg".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "remote/TransferFailure.h"
#include "wire/WireLimits.h"
#include "script/TextLookup.h"

namespace kv {

// What ended a download: its kind, and the socket error of a lost connection.
struct ChannelFailure {
  TransferFailure kind = TransferFailure::None;
  std::int32_t socket_error = 0;
};

// The service connection as the download uses it (integers and texts as on
// the wire).
class UpdateChannel {
 public:
  virtual ~UpdateChannel() = default;
  virtual void SendInt(std::int32_t value) = 0;
  virtual void SendText(std::string_view bytes) = 0;  // the bytes alone, no length
  // -1 when the exchange failed.
  virtual std::int32_t ReadInt() = 0;
  // Exactly `length` bytes, or nullopt when the exchange failed.
  virtual std::optional<std::string> ReadText(std::int32_t length) = 0;
  // One block saved as the file (folders created, an old file replaced).
  // The block is read whole even when the file cannot be written.
  virtual bool ReceiveFile(const std::string& path) = 0;
  // Lets the GUI thread's pending messages be processed.
  virtual void LetMessagesFlow() = 0;
  // The first failure since the channel was made: a send or read that did
  // not go through whole, a refused block, a file not written. A -1 that
  // arrived whole is an answer, not a failure.
  virtual ChannelFailure Failure() = 0;
};

class UpdateStartHost {
 public:
  virtual ~UpdateStartHost() = default;
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool WriteLines(const std::string& path, const std::vector<std::string>& lines) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  // Starts "up.exe" with "up.exe  " + the program's file name: 0 when it
  // started, else the system's error code.
  virtual std::int32_t StartUpdater() = 0;
  virtual void ShowMessage(TextView text) = 0;
  // A name as the service sent it (its code page), for a message.
  virtual Text ShownName(std::string_view wire_name) = 0;
};

inline constexpr TranslatableText kNoUpdater = {
    "NoUpExe_lang", u"up.exe升级文件不存在，不能完成自动升级，请重新下载最新版软件。"};
inline constexpr TranslatableText kUpdateInfoFailed = {"UpInfoFail_lang",
                                                       u"读取升级信息失败：{error}。未启动升级。"};
inline constexpr TranslatableText kUpdateFileFailed = {
    "UpFileFail_lang", u"升级文件“{file}”下载失败：{error}。未启动升级。"};
inline constexpr TranslatableText kUpdaterNotStarted = {
    "UpExeStartFail_lang", u"up.exe 无法启动（错误 {code}），未能完成自动升级。"};

// Longest text the download reads from the service.
using wire::kMaxUpdateText;

struct UpdateDownloadResult {
  bool updater_started = false;
  std::vector<std::string> downloaded;  // local paths, in order
  std::vector<std::string> refused;     // names that would land outside the program folder
  std::optional<std::string> failed;    // the name (or "up.cfg") whose failure ended it
};

// The download proper. `version_sent` is the program version in fixed
// notation with three decimals, "." removed ("2012934").
UpdateDownloadResult DownloadUpdate(UpdateChannel& channel, UpdateStartHost& host,
                                    std::string_view version_sent,
                                    const std::string& program_folder, const TextLookup& lookup);

// The start button: true when the updater was started (UpdateStarted).
bool StartUpdate(UpdateChannel& channel, UpdateStartHost& host, const std::string& program_folder,
                 const TextLookup& lookup);

}  // namespace kv
