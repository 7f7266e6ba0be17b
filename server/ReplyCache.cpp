/*
 * Maps keys to shared replies under one mutex. version_ rises on every change, and Store drops a
 * reply computed at an older version.
 */
#include "ReplyCache.h"

namespace kv::server {

ReplyCache::Reply ReplyCache::Find(const std::string& key) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = replies_.find(key);
  return found == replies_.end() ? nullptr : found->second;
}

void ReplyCache::Store(const std::string& key, std::uint64_t version, Reply reply) {
  std::lock_guard<std::mutex> hold(lock_);
  if (version != version_) return;
  // Bounded: when full it starts again rather than tracking use.
  if (bytes_ + reply->size() > kMaxBytes) {
    replies_.clear();
    bytes_ = 0;
  }
  // An existing key keeps its first reply, and its bytes are not counted twice.
  if (replies_.emplace(key, reply).second) bytes_ += reply->size() + key.size();
}

std::uint64_t ReplyCache::Version() {
  std::lock_guard<std::mutex> hold(lock_);
  return version_;
}

void ReplyCache::DataChanged() {
  std::lock_guard<std::mutex> hold(lock_);
  ++version_;
  replies_.clear();
  bytes_ = 0;
}

void ReplyCache::Observe(std::int64_t committedVersion) {
  std::lock_guard<std::mutex> hold(lock_);
  // Only a different committed version clears the cache; the same one read again keeps it.
  if (committedVersion == observed_) return;
  observed_ = committedVersion;
  ++version_;
  replies_.clear();
  bytes_ = 0;
}

}  // namespace kv::server
