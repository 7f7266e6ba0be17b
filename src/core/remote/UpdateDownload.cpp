#include "remote/UpdateDownload.h"

#include <charconv>

#include "wire/SoftwareVersion.h"
#include "wire/UpdateFiles.h"
#include "base/TextFill.h"

namespace kv {
namespace {

constexpr std::int32_t kUpdateInformation = 9998;
constexpr std::int32_t kUpdateFile = 9997;
constexpr char kConfigName[] = "up.cfg";

Text Translated(const TextLookup& lookup, const TranslatableText& text) {
  return TranslatedOr(lookup, text.key, text.chinese);
}

// The channel's own failure, else the one the download found in a reply.
ChannelFailure FailureOf(UpdateChannel& channel, TransferFailure found) {
  const ChannelFailure failure = channel.Failure();
  return failure.kind != TransferFailure::None ? failure : ChannelFailure{found, 0};
}

bool Failed(UpdateChannel& channel) { return channel.Failure().kind != TransferFailure::None; }

std::optional<std::string> ReadLengthAndText(UpdateChannel& channel, TransferFailure& found) {
  const std::int32_t length = channel.ReadInt();
  if (Failed(channel)) return std::nullopt;
  if (length < 0 || length > kMaxUpdateText) {
    found = TransferFailure::ReplyTooLarge;
    return std::nullopt;
  }
  return channel.ReadText(length);
}

struct UpdateInformation {
  std::int32_t latest = 0;
  std::int32_t config_number = 0;
  std::string prefix;
  std::string config_text;
  std::vector<std::string> names;
};

// None when nothing is offered (a status not above 0) or the reply failed
// (`found` or the channel says which).
std::optional<UpdateInformation> ReadInformation(UpdateChannel& channel, TransferFailure& found) {
  channel.SendInt(kUpdateInformation);
  const std::int32_t status = channel.ReadInt();
  if (Failed(channel) || status <= 0) return std::nullopt;
  UpdateInformation info;
  info.latest = channel.ReadInt();
  info.config_number = channel.ReadInt();
  auto prefix = ReadLengthAndText(channel, found);
  auto text = prefix ? ReadLengthAndText(channel, found) : std::nullopt;
  auto list = text ? ReadLengthAndText(channel, found) : std::nullopt;
  if (!list || Failed(channel)) return std::nullopt;
  info.prefix = std::move(*prefix);
  info.config_text = std::move(*text);
  info.names = SplitFileList(*list);
  return info;
}

// A name the service answers with anything but 1 is skipped. A name that
// would land outside the program folder is never asked for, so no block
// arrives that would have to be read and thrown away. False when the
// connection failed or the file could not be written.
bool FetchFile(UpdateChannel& channel, const std::string& name, const UpdateInformation& info,
               const std::string& program_folder, UpdateDownloadResult& result) {
  const auto local = LocalUpdatePath(program_folder, name, info.prefix);
  if (!local) {
    result.refused.push_back(name);
    return true;
  }
  channel.SendInt(kUpdateFile);
  channel.LetMessagesFlow();
  channel.SendInt(static_cast<std::int32_t>(name.size()));
  channel.SendText(name);
  const std::int32_t answer = channel.ReadInt();
  if (Failed(channel)) return false;
  if (answer != 1) return true;
  if (!channel.ReceiveFile(*local)) return false;
  result.downloaded.push_back(*local);
  return true;
}

void ReportFailure(UpdateStartHost& host, const TranslatableText& pattern, Text file,
                   const ChannelFailure& failure, const TextLookup& lookup) {
  const Text reason = TransferFailureText(failure.kind, failure.socket_error, lookup);
  host.ShowMessage(FillIn(FillIn(Translated(lookup, pattern), u"file", file), u"error", reason));
}

bool StartUpdaterIfPresent(UpdateStartHost& host, const std::string& program_folder,
                           const TextLookup& lookup) {
  if (!host.FileExists(InProgramFolder(program_folder, "up.exe"))) {
    host.ShowMessage(Translated(lookup, kNoUpdater));
    return false;
  }
  const std::int32_t error = host.StartUpdater();
  if (error == 0) return true;
  const std::string code = std::to_string(error);
  host.ShowMessage(FillIn(Translated(lookup, kUpdaterNotStarted), u"code", FromUtf8(code)));
  return false;
}

std::int64_t VersionSentNumber(std::string_view version_sent) {
  std::int64_t number = 0;
  std::from_chars(version_sent.data(), version_sent.data() + version_sent.size(), number);
  return number;
}

// "up.cfg" lists what arrived; one that could not be written whole is
// removed, so that no later start button finds it.
bool WriteConfig(UpdateStartHost& host, const std::string& path, const UpdateInformation& info,
                 const UpdateDownloadResult& result) {
  if (host.WriteLines(path, UpdateConfigLines(info.config_number, info.config_text,
                                              info.names.size(), result.downloaded))) {
    return true;
  }
  host.RemoveFile(path);
  return false;
}

}  // namespace

UpdateDownloadResult DownloadUpdate(UpdateChannel& channel, UpdateStartHost& host,
                                    std::string_view version_sent,
                                    const std::string& program_folder, const TextLookup& lookup) {
  UpdateDownloadResult result;
  TransferFailure found = TransferFailure::None;
  const auto info = ReadInformation(channel, found);
  if (!info) {
    const ChannelFailure failure = FailureOf(channel, found);
    if (failure.kind != TransferFailure::None) {
      ReportFailure(host, kUpdateInfoFailed, u"", failure, lookup);
    }
    return result;
  }
  if (VersionSentNumber(version_sent) >= info->latest) return result;
  for (const std::string& name : info->names) {
    if (!FetchFile(channel, name, *info, program_folder, result)) {
      result.failed = name;
      ReportFailure(host, kUpdateFileFailed, host.ShownName(name), channel.Failure(), lookup);
      return result;
    }
  }
  if (!WriteConfig(host, InProgramFolder(program_folder, kConfigName), *info, result)) {
    result.failed = kConfigName;
    ReportFailure(host, kUpdateFileFailed, FromUtf8(kConfigName),
                  {TransferFailure::FileNotWritten, 0}, lookup);
    return result;
  }
  channel.LetMessagesFlow();
  result.updater_started = StartUpdaterIfPresent(host, program_folder, lookup);
  return result;
}

bool StartUpdate(UpdateChannel& channel, UpdateStartHost& host, const std::string& program_folder,
                 const TextLookup& lookup) {
  if (host.FileExists(InProgramFolder(program_folder, kConfigName))) {
    return StartUpdaterIfPresent(host, program_folder, lookup);
  }
  std::string version_sent(kProgramVersionText);
  std::erase(version_sent, '.');
  return DownloadUpdate(channel, host, version_sent, program_folder, lookup).updater_started;
}

}  // namespace kv
