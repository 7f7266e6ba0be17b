/*
 * Keeps client datasets for reuse under one mutex. Named ones are found by their prefixed name and
 * carry the lease "-1"; anonymous ones carry seconds as text that the check thread counts down
 * until the lease is empty, which lets AcquireDataSet hand the entry out again. Entries are never
 * removed, and each dataset's Tag is its index at insertion.
 */
#include "core/remote/DataSetPool.h"

#include <charconv>
#include <chrono>

#include "core/language/TextFill.h"
#include "core/remote/RemoteError.h"
#include "core/remote/RemoteTexts.h"

namespace kv {
namespace {

// Steps a lease down by one: "3" gives "2", "1" gives "0", and "0" or a text that is not wholly a
// number gives "", so a lease of 3 frees the entry after four count-downs.
std::string NextLease(const std::string& lease) {
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(lease.data(), lease.data() + lease.size(), seconds);
  if (error != std::errc() || end != lease.data() + lease.size() || seconds == 0) return {};
  return std::to_string(seconds - 1);
}

}  // namespace

DataSetPool::DataSetPool(std::int32_t n, std::chrono::milliseconds countDownEvery) {
  for (std::int32_t i = 0; i < n; ++i) {
    std::lock_guard<std::mutex> hold(lock_);
    ++nameCounter_;
    Add(u"MyPool" + DecimalText(nameCounter_), "1");
  }
  checkThread_ = std::thread([this, countDownEvery] { RunCheckThread(countDownEvery); });
}

DataSetPool::~DataSetPool() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  stop_.notify_all();
  checkThread_.join();
}

void DataSetPool::CheckLimit() const {
  // The check runs before an addition, so the pool can reach PoolLimit + 1 entries, and the next
  // request then throws.
  if (entries_.size() > static_cast<std::size_t>(PoolLimit)) {
    throw RemoteError(Text(remote_texts::kPoolFull.chinese));
  }
}

ClientDataSet* DataSetPool::FindNamed(const Text& componentName) {
  for (auto& entry : entries_) {
    if (entry.data->Name == componentName) return entry.data.get();
  }
  return nullptr;
}

ClientDataSet* DataSetPool::Add(Text componentName, std::string lease) {
  auto data = std::make_unique<ClientDataSet>();
  data->Name = std::move(componentName);
  data->Tag = static_cast<std::int32_t>(entries_.size());
  entries_.push_back({std::move(lease), std::move(data)});
  return entries_.back().data.get();
}

ClientDataSet* DataSetPool::GetDataSet(TextView name) {
  std::lock_guard<std::mutex> hold(lock_);
  CheckLimit();
  if (name.empty()) return nullptr;
  const Text componentName = u"MyPool" + Text(name);
  if (auto* found = FindNamed(componentName)) return found;
  // An unknown name is added with "-1", which CountDown skips, so it stays taken.
  return Add(componentName, "-1");
}

ClientDataSet* DataSetPool::AcquireDataSet(std::int32_t seconds, TextView name) {
  // Zero seconds gives the empty lease, so the dataset handed out still counts as free to the next
  // anonymous request.
  const std::string lease = seconds == 0 ? std::string() : std::to_string(seconds);
  std::lock_guard<std::mutex> hold(lock_);
  CheckLimit();
  if (!name.empty()) {
    const Text componentName = u"MyPool" + Text(name);
    for (auto& entry : entries_) {
      if (entry.data->Name != componentName) continue;
      // An existing named dataset takes the new lease, so from here the count-down can free it
      // like an anonymous one.
      entry.lease = lease;
      return entry.data.get();
    }
    return Add(componentName, "-1");
  }
  // The first free entry in insertion order is reused; only when none is free does the pool grow.
  for (auto& entry : entries_) {
    if (!entry.lease.empty()) continue;
    entry.lease = lease;
    return entry.data.get();
  }
  ++nameCounter_;
  return Add(u"MyPool" + DecimalText(nameCounter_), lease);
}

void DataSetPool::CountDown() {
  std::lock_guard<std::mutex> hold(lock_);
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
    if (entry->lease.empty() || entry->lease == "-1") continue;
    entry->lease = NextLease(entry->lease);
  }
}

std::size_t DataSetPool::Count() {
  std::lock_guard<std::mutex> hold(lock_);
  return entries_.size();
}

std::string DataSetPool::LeaseText(const ClientDataSet* data) {
  std::lock_guard<std::mutex> hold(lock_);
  for (const auto& entry : entries_) {
    if (entry.data.get() == data) return entry.lease;
  }
  return {};
}

// The check thread: a count-down once a second, looking every 100 ms; the
// destructor wakes it at once.
void DataSetPool::RunCheckThread(std::chrono::milliseconds countDownEvery) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  std::unique_lock<std::mutex> hold(lock_);
  while (!stopping_) {
    if (Clock::now() - last < countDownEvery) {
      stop_.wait_for(hold, std::chrono::milliseconds(100));
      continue;
    }
    last = Clock::now();
    // The lock is released around CountDown, which takes the same non-recursive mutex itself;
    // holding it here would deadlock.
    hold.unlock();
    CountDown();
    hold.lock();
  }
}

}  // namespace kv
