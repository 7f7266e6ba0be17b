#pragma once
// The update offer on Windows: the update window over the main window, its
// start button downloading over the load's open connection, "up.cfg" and
// "up.exe" in the program folder, the system's "open" of the download
// address, and the end of the program for a forced update.
#include <windows.h>

#include <functional>

#include "core/platform/FileStore.h"
#include "core/platform/RemoteClientHost.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/UpdateDownload.h"
#include "core/remote/UpdateOffer.h"

namespace kv::win {

// Posted to the main window to end the program without its question, once
// the step that asked for it has returned.
inline constexpr UINT kEndProgramMessage = WM_APP + 2;

struct UpdateOfferParts {
  HWND owner;
  RemoteConnection& connection;  // taken over by this (the GUI) thread
  RemoteClientHost& clientHost;  // the wire's code page
  FileStore& files;
  const TextLookup& lookup;
  Text captionSuffix;  // " Ver:2012.934 - (n)", after the window's caption
  std::function<void()> disableDailyRefresh;
  std::function<void(TextView text)> showInformation;
  std::function<bool(TextView question)> askYesNo;
  // Under "/quiet": the update window and the browser stay shut, and a line
  // of the log says what they would have shown. Null: they open.
  std::function<void(TextView text)> logInstead;
};

class UpdateOfferWindows final : public UpdateOfferHost, private UpdateStartHost {
 public:
  explicit UpdateOfferWindows(UpdateOfferParts parts) : parts_(std::move(parts)) {}

  // UpdateOfferHost
  bool ShowUpdateWindow(TextView log) override;
  void DisableDailyRefresh() override { parts_.disableDailyRefresh(); }
  void ShowMessage(TextView text) override { parts_.showInformation(text); }
  bool AskYesNo(TextView question) override { return parts_.askYesNo(question); }
  void OpenWebAddress(std::string_view address) override;
  void EndProgram() override;

  // "强制升级" as the service writes it.
  std::string ForcedWord() { return parts_.clientHost.ToWireText(u"强制升级"); }

 private:
  // UpdateStartHost: paths in the wire's code page.
  bool FileExists(const std::string& path) override;
  bool WriteLines(const std::string& path, const std::vector<std::string>& lines) override;
  void RemoveFile(const std::string& path) override;
  bool SaveFile(const std::string& path, const std::string& bytes) override;
  std::int32_t StartUpdater() override;
  Text ShownName(std::string_view wireName) override {
    return parts_.clientHost.FromWireText(wireName);
  }

  UpdateOfferParts parts_;
};

}  // namespace kv::win
