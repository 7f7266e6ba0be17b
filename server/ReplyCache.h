#pragma once
// Packed query replies shared by all connections: the same SELECT under the
// same rights gives the same bytes until a statement of this service changes
// the data, so the key list is read and compressed once, not per request.
// Where others change the data too, the store's committed version is
// observed before each lookup: a different one drops every reply.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kv::server {

class ReplyCache {
 public:
  using Reply = std::shared_ptr<const std::string>;

  // The reply stored under `key` for the current data, or none.
  Reply Find(const std::string& key);
  // Stores a reply computed while the data was at `version`; a reply
  // computed before a change is dropped.
  void Store(const std::string& key, std::uint64_t version, Reply reply);
  std::uint64_t Version();
  // A statement changed (or may have changed) the data.
  void DataChanged();
  // The store's committed version as just read; a change drops the replies.
  void Observe(std::int64_t committedVersion);

 private:
  static constexpr std::size_t kMaxBytes = 32 << 20;

  std::mutex lock_;
  std::uint64_t version_ = 0;
  std::int64_t observed_ = 0;
  std::size_t bytes_ = 0;
  std::unordered_map<std::string, Reply> replies_;
};

}  // namespace kv::server
