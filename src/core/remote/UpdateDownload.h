#pragma once
// The update window's start button: with an "up.cfg" from an earlier
// download the updater starts at once; otherwise the changed files come from
// the service (requests 9998 and 9997), are listed in "up.cfg", and the
// updater "up.exe" starts. An update that did not arrive whole is never
// started: a lost connection, a refused reply or a file that cannot be
// written ends the download with a message naming the file and the reason,
// and leaves no "up.cfg".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Text.h"
#include "core/language/TextLookup.h"
#include "core/platform/FileStore.h"
#include "core/platform/RemoteClientHost.h"
#include "core/wire/Protocol.h"

namespace kv {

// The service as the download uses it. Both requests raise RemoteError when
// the exchange fails (a lost connection, a refused reply, a file that could
// not be saved).
class UpdateSource {
 public:
  virtual ~UpdateSource() = default;
  // What the service offers; none when nothing.
  virtual std::optional<protocol::UpdateInformation> UpdateInformation() = 0;
  // One name of the offer: false when the service does not serve it; else
  // its content, read whole, goes to `save`, and a false from `save` raises
  // FileNotWritten.
  virtual bool FetchUpdateFile(std::string_view name,
                               const std::function<bool(const std::string&)>& save) = 0;
  // Lets the GUI thread's pending messages be processed.
  virtual void LetMessagesFlow() = 0;
};

class UpdateStartHost {
 public:
  virtual ~UpdateStartHost() = default;
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool WriteLines(const std::string& path, const std::vector<std::string>& lines) = 0;
  virtual void RemoveFile(const std::string& path) = 0;
  // A downloaded file: its folders made, an old file replaced.
  virtual bool SaveFile(const std::string& path, const std::string& bytes) = 0;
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

struct UpdateDownloadResult {
  bool updater_started = false;
  std::vector<std::string> downloaded;  // local paths, in order
  std::vector<std::string> refused;     // names that would land outside the program folder
  std::optional<std::string> failed;    // the name (or "up.cfg") whose failure ended it
};

// The download proper. `version_sent` is the program version in fixed
// notation with three decimals, "." removed ("2012934").
UpdateDownloadResult DownloadUpdate(UpdateSource& source, UpdateStartHost& host,
                                    std::string_view version_sent,
                                    const std::string& program_folder, const TextLookup& lookup);

// A downloaded file saved below the program folder: `path` (in the wire's
// code page, as the service's names arrive) gets its folders, then the bytes
// (an old file replaced). False when a folder or the file cannot be made.
bool SaveUpdateFile(FileStore& files, RemoteClientHost& host, const std::string& path,
                    const std::string& bytes);

// The start button: true when the updater was started (UpdateStarted).
bool StartUpdate(UpdateSource& source, UpdateStartHost& host, const std::string& program_folder,
                 const TextLookup& lookup);

}  // namespace kv
