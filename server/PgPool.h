#pragma once
// A bounded pool of connections that all log in with the same parameters.
// Connections open when first needed; one that was lost or cancelled is
// closed on return, so the next request gets a fresh one. A request waits
// for a free connection at most `waitLimit`. A pool whose connections run
// what clients send hands each one back clean: its settings, temporary
// objects, locks, listeners and prepared statements reset, or it is closed.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "PgConnection.h"

namespace kv::server {

class PgPool {
 public:
  enum class OnReturn { Keep, Reset };
  PgPool(PgParameters parameters, int size, std::chrono::milliseconds waitLimit,
         OnReturn onReturn = OnReturn::Keep);

  // A connection for the holder's use until it is destroyed.
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    PGconn* get() const { return connection_.get(); }
    explicit operator bool() const { return connection_ != nullptr; }
    // Runs one statement and keeps the connection's state in step.
    PgOutcome Run(const PgStatement& statement, std::chrono::milliseconds timeLimit);
    // The first column of the first row as text, or none (on an error,
    // `error` is set; a null value or no row leaves it empty).
    std::optional<std::string> ReadValue(const PgStatement& statement,
                                         std::chrono::milliseconds timeLimit, std::string& error);

   private:
    friend class PgPool;
    Lease(PgPool* pool, PgConnection connection)
        : pool_(pool), connection_(std::move(connection)) {}
    PgPool* pool_ = nullptr;
    PgConnection connection_;
    bool reusable_ = true;
  };

  // Empty with `error` set when no connection became free in time or none
  // could be opened.
  Lease Acquire(std::string& error);

 private:
  void Return(PgConnection connection, bool reusable);

  const PgParameters parameters_;
  const int size_;
  const std::chrono::milliseconds waitLimit_;
  const OnReturn onReturn_;
  std::mutex lock_;
  std::condition_variable freed_;
  std::vector<PgConnection> idle_;
  int open_ = 0;
};

}  // namespace kv::server
