/*
 * Runs the update button. Without an earlier "up.cfg" it asks the source for the offer and
 * compares its latest version with the sent one. It then fetches each listed file in turn, saving
 * it through the host, and writes the config. Only then does it start the updater. Every failure
 * shows one filled-in message and returns early, so later steps never run.
 */
#include "core/remote/UpdateDownload.h"

#include <charconv>

#include "core/language/TextFill.h"
#include "core/remote/RemoteError.h"
#include "core/wire/SoftwareVersion.h"
#include "core/wire/UpdateFiles.h"

namespace kv {
namespace {

// Its presence in the program folder lets StartUpdate skip the download entirely.
constexpr char kConfigName[] = "up.cfg";

// Fills {file} first, then {error}, in the translated pattern; the info failure passes an empty
// file name.
void ReportFailure(UpdateStartHost& host, const TranslatableText& pattern, Text file,
                   const Text& reason, const TextLookup& lookup) {
  host.ShowMessage(FillIn(FillIn(Translated(lookup, pattern), u"file", file), u"error", reason));
}

// Checks for "up.exe" before starting it; a nonzero start result is shown as its decimal code in
// the message.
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

// from_chars leaves `number` at 0 when no leading digits parse, so an empty or non-numeric text
// makes any positive latestVersion count as newer.
std::int64_t VersionSentNumber(std::string_view version_sent) {
  std::int64_t number = 0;
  std::from_chars(version_sent.data(), version_sent.data() + version_sent.size(), number);
  return number;
}

// A name the service does not serve is skipped. A name that would land
// outside the program folder is never asked for, so no block arrives that
// would have to be read and thrown away. Raises when the exchange failed.
void FetchFile(UpdateSource& source, UpdateStartHost& host, const std::string& name,
               const protocol::UpdateInformation& info, const std::string& program_folder,
               UpdateDownloadResult& result) {
  // A name that maps outside the program folder is recorded as refused, and the loop carries on
  // with the next name.
  const auto local = LocalUpdatePath(program_folder, name, info.prefix);
  if (!local) {
    result.refused.push_back(name);
    return;
  }
  // Runs before each request, so the GUI thread's messages are processed between files.
  source.LetMessagesFlow();
  // The lambda refers to `local` by reference; it is only called inside FetchUpdateFile, while
  // `local` still exists. A false from SaveFile makes the source raise FileNotWritten.
  const auto save = [&](const std::string& bytes) { return host.SaveFile(*local, bytes); };
  // A name the service does not serve returns false, is left out of `downloaded`, and does not
  // stop the loop.
  if (source.FetchUpdateFile(name, save)) result.downloaded.push_back(*local);
}

// "up.cfg" lists what arrived; one that could not be written whole is
// removed, so that no later start button finds it.
bool WriteConfig(UpdateStartHost& host, const std::string& path,
                 const protocol::UpdateInformation& info, std::size_t offered,
                 const UpdateDownloadResult& result) {
  // `offered` counts every listed name, including refused and unserved ones, while only saved
  // paths go in as downloaded.
  if (host.WriteLines(path, UpdateConfigLines(info.configNumber, info.configText, offered,
                                              result.downloaded))) {
    return true;
  }
  host.RemoveFile(path);
  return false;
}

}  // namespace

UpdateDownloadResult DownloadUpdate(UpdateSource& source, UpdateStartHost& host,
                                    std::string_view version_sent,
                                    const std::string& program_folder, const TextLookup& lookup) {
  UpdateDownloadResult result;
  std::optional<protocol::UpdateInformation> info;
  try {
    info = source.UpdateInformation();
  } catch (const RemoteError& error) {
    ReportFailure(host, kUpdateInfoFailed, u"", error.Shown(lookup), lookup);
    return result;
  }
  // No offer, or a sent version at least as high, returns an empty result without a message. For
  // example, "2012934" against a latestVersion of 2012934 does nothing.
  if (!info || VersionSentNumber(version_sent) >= info->latestVersion) return result;
  const std::vector<std::string> names = SplitFileList(info->fileList);
  for (const std::string& name : names) {
    try {
      FetchFile(source, host, name, *info, program_folder, result);
    } catch (const RemoteError& error) {
      // The first failing file ends the run. Files saved before it stay on disk and in
      // `downloaded`, but no "up.cfg" is written.
      result.failed = name;
      ReportFailure(host, kUpdateFileFailed, host.ShownName(name), error.Shown(lookup), lookup);
      return result;
    }
  }
  if (!WriteConfig(host, InProgramFolder(program_folder, kConfigName), *info, names.size(),
                   result)) {
    result.failed = kConfigName;
    ReportFailure(host, kUpdateFileFailed, FromUtf8(kConfigName),
                  TransferFailureText(TransferFailure::FileNotWritten, SocketError::None, lookup),
                  lookup);
    return result;
  }
  source.LetMessagesFlow();
  result.updater_started = StartUpdaterIfPresent(host, program_folder, lookup);
  return result;
}

// The path is the program folder followed by the name the service gave
// (already checked to stay below it).
bool SaveUpdateFile(FileStore& files, RemoteClientHost& host, const std::string& path,
                    const std::string& bytes) {
  // Each separator from index 3 on marks a folder to make, outermost first. For C:\a\b\f.dll it
  // checks C:\a, then C:\a\b, so the separator at index 2 is never taken as a folder end.
  const Text local = host.FromWireText(path);
  for (std::size_t at = local.find_first_of(u"\\/", 3); at != Text::npos;
       at = local.find_first_of(u"\\/", at + 1)) {
    const Text folder = local.substr(0, at);
    if (!files.FolderExists(folder) && !files.CreateFolder(folder)) return false;
  }
  return host.WriteFile(local, bytes);
}

bool StartUpdate(UpdateSource& source, UpdateStartHost& host, const std::string& program_folder,
                 const TextLookup& lookup) {
  // An existing "up.cfg" starts the updater without contacting the service.
  if (host.FileExists(InProgramFolder(program_folder, kConfigName))) {
    return StartUpdaterIfPresent(host, program_folder, lookup);
  }
  // Removing the dots turns a text such as "2012.934" into "2012934", the numeric form
  // DownloadUpdate compares.
  std::string version_sent(kProgramVersionText);
  std::erase(version_sent, '.');
  return DownloadUpdate(source, host, version_sent, program_folder, lookup).updater_started;
}

}  // namespace kv
