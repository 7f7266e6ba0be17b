#pragma once
// The update start button's surroundings in memory: files that exist, the
// lines written, every effect in the order it happened (the last one shows
// that nothing followed it), updater starts and messages.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/remote/UpdateDownload.h"

namespace kv {

struct RecordingStartHost final : UpdateStartHost {
  std::set<std::string> existing;
  std::map<std::string, std::vector<std::string>> written;
  bool writable = true;
  std::int32_t start_error = 0;  // what starting the updater gives
  int updater_starts = 0;
  std::vector<Text> messages;
  std::vector<std::string> events;  // "write up.cfg", "remove up.cfg", "start", "message ..."
  // Downloaded files as saved, unless a test saves them its own way.
  std::vector<std::string> saved;
  std::set<std::string> unsaveable;
  std::function<bool(const std::string&, const std::string&)> save;

  bool FileExists(const std::string& path) override { return existing.count(path) != 0; }
  bool WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    events.push_back("write " + path);
    if (writable) written[path] = lines;
    return writable;
  }
  void RemoveFile(const std::string& path) override {
    events.push_back("remove " + path);
    written.erase(path);
  }
  bool SaveFile(const std::string& path, const std::string& bytes) override {
    if (save) return save(path, bytes);
    if (unsaveable.count(path) != 0) return false;
    saved.push_back(path);
    return true;
  }
  std::int32_t StartUpdater() override {
    events.push_back("start");
    if (start_error == 0) ++updater_starts;
    return start_error;
  }
  void ShowMessage(TextView text) override {
    events.push_back("message " + ToUtf8(text));
    messages.emplace_back(text);
  }
  Text ShownName(std::string_view wire_name) override { return FromUtf8(wire_name); }
};

}  // namespace kv
