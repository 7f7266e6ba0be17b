#pragma once
// The update start button's surroundings in memory: files that exist, the
// lines written, updater starts and messages counted.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "remote/UpdateDownload.h"

namespace kv {

struct RecordingStartHost final : UpdateStartHost {
  std::set<std::string> existing;
  std::map<std::string, std::vector<std::string>> written;
  int updater_starts = 0;
  std::vector<Text> messages;

  bool FileExists(const std::string& path) override { return existing.count(path) != 0; }
  bool WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    written[path] = lines;
    return true;
  }
  void StartUpdater() override { ++updater_starts; }
  void ShowMessage(TextView text) override { messages.emplace_back(text); }
};

}  // namespace kv
