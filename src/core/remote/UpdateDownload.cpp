#include "remote/UpdateDownload.h"

#include <charconv>

#include "remote/SoftwareVersion.h"
#include "remote/UpdateFiles.h"

namespace kv {
namespace {

constexpr std::int32_t kUpdateInformation = 9998;
constexpr std::int32_t kUpdateFile = 9997;

std::optional<std::string> ReadLengthAndText(UpdateChannel& channel) {
  const std::int32_t length = channel.ReadInt();
  if (length < 0 || length > kMaxUpdateText) return std::nullopt;
  return channel.ReadText(length);
}

struct UpdateInformation {
  std::int32_t latest = 0;
  std::int32_t config_number = 0;
  std::string prefix;
  std::string config_text;
  std::vector<std::string> names;
};

std::optional<UpdateInformation> ReadInformation(UpdateChannel& channel) {
  channel.SendInt(kUpdateInformation);
  if (channel.ReadInt() <= 0) return std::nullopt;
  UpdateInformation info;
  info.latest = channel.ReadInt();
  info.config_number = channel.ReadInt();
  auto prefix = ReadLengthAndText(channel);
  auto text = prefix ? ReadLengthAndText(channel) : std::nullopt;
  auto list = text ? ReadLengthAndText(channel) : std::nullopt;
  if (!list) return std::nullopt;
  info.prefix = std::move(*prefix);
  info.config_text = std::move(*text);
  info.names = SplitFileList(*list);
  return info;
}

// A name the service answers with anything but 1 is skipped. A name that
// would land outside the program folder is never asked for, so no block
// arrives that would have to be read and thrown away.
void FetchFile(UpdateChannel& channel, const std::string& name, const UpdateInformation& info,
               const std::string& program_folder, UpdateDownloadResult& result) {
  const auto local = LocalUpdatePath(program_folder, name, info.prefix);
  if (!local) {
    result.refused.push_back(name);
    return;
  }
  channel.SendInt(kUpdateFile);
  channel.LetMessagesFlow();
  channel.SendInt(static_cast<std::int32_t>(name.size()));
  channel.SendText(name);
  if (channel.ReadInt() != 1) return;
  if (channel.ReceiveFile(*local)) result.downloaded.push_back(*local);
}

bool StartUpdaterIfPresent(UpdateStartHost& host, const std::string& program_folder,
                           const TextLookup& lookup) {
  if (!host.FileExists(InProgramFolder(program_folder, "up.exe"))) {
    host.ShowMessage(TranslatedOr(lookup, kNoUpdater.key, kNoUpdater.chinese));
    return false;
  }
  host.StartUpdater();
  return true;
}

std::int64_t VersionSentNumber(std::string_view version_sent) {
  std::int64_t number = 0;
  std::from_chars(version_sent.data(), version_sent.data() + version_sent.size(), number);
  return number;
}

}  // namespace

UpdateDownloadResult DownloadUpdate(UpdateChannel& channel, UpdateStartHost& host,
                                    std::string_view version_sent,
                                    const std::string& program_folder, const TextLookup& lookup) {
  UpdateDownloadResult result;
  const auto info = ReadInformation(channel);
  if (!info || VersionSentNumber(version_sent) >= info->latest) return result;
  for (const std::string& name : info->names) {
    FetchFile(channel, name, *info, program_folder, result);
  }
  host.WriteLines(InProgramFolder(program_folder, "up.cfg"),
                  UpdateConfigLines(info->config_number, info->config_text, info->names.size(),
                                    result.downloaded));
  channel.LetMessagesFlow();
  result.updater_started = StartUpdaterIfPresent(host, program_folder, lookup);
  return result;
}

bool StartUpdate(UpdateChannel& channel, UpdateStartHost& host, const std::string& program_folder,
                 const TextLookup& lookup) {
  if (host.FileExists(InProgramFolder(program_folder, "up.cfg"))) {
    return StartUpdaterIfPresent(host, program_folder, lookup);
  }
  std::string version_sent(kProgramVersionText);
  std::erase(version_sent, '.');
  return DownloadUpdate(channel, host, version_sent, program_folder, lookup).updater_started;
}

}  // namespace kv
