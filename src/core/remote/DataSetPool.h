#pragma once
// DataSetPool: a pool of client datasets. A named dataset is the same object on
// every request and is never freed by the count-down; an anonymous one is
// borrowed for a number of seconds and free again after that many count-downs
// plus one. The entries are shared with the check thread under one lock.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/remote/ClientDataSet.h"

namespace kv {

class DataSetPool {
 public:
  static constexpr std::int32_t PoolLimit = 500;

  // `n` anonymous datasets, each borrowed for 1 second; the check thread
  // starts at once and counts down once per `countDownEvery`.
  explicit DataSetPool(std::int32_t n,
                       std::chrono::milliseconds countDownEvery = std::chrono::milliseconds(1000));
  ~DataSetPool();
  DataSetPool(const DataSetPool&) = delete;
  DataSetPool& operator=(const DataSetPool&) = delete;

  // Both raise RemoteError once the pool holds more than PoolLimit datasets.
  ClientDataSet* GetDataSet(TextView name);
  ClientDataSet* AcquireDataSet(std::int32_t seconds, TextView name);

  // One count-down step of the check thread: each lease in seconds drops by
  // one; "0" (or a text that is no number) becomes free.
  void CountDown();

  std::size_t Count();
  // The lease text of the dataset: "-1" named, seconds left, "" free.
  std::string LeaseText(const ClientDataSet* data);

 private:
  struct Entry {
    std::string lease;
    std::unique_ptr<ClientDataSet> data;
  };

  void CheckLimit() const;
  ClientDataSet* FindNamed(const Text& componentName);
  ClientDataSet* Add(Text componentName, std::string lease);
  void RunCheckThread(std::chrono::milliseconds countDownEvery);

  std::mutex lock_;
  std::vector<Entry> entries_;
  std::int32_t nameCounter_ = 0;
  bool stopping_ = false;
  std::condition_variable stop_;
  std::thread checkThread_;
};

}  // namespace kv
