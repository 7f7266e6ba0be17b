/*
 * Leases pooled connections. Acquire waits on freed_ until an idle connection or a free slot
 * exists. When a Lease is destroyed it hands its connection to Return, which keeps it idle or
 * closes it and wakes waiters. open_ counts every open or opening connection, leased ones
 * included, and changes only under lock_. A lease must end before its pool does.
 */
#include "PgPool.h"

namespace kv::server {

namespace {

// What a client's statement may have left on its connection, undone: the
// session's settings (back to the login's own), temporary tables, advisory
// locks, LISTENs, prepared statements and cursors.
constexpr char kResetSession[] = "DISCARD ALL";
constexpr std::chrono::seconds kResetLimit{2};

}  // namespace

PgPool::PgPool(PgParameters parameters, int size, std::chrono::milliseconds waitLimit,
               OnReturn onReturn)
    : parameters_(std::move(parameters)), size_(size), waitLimit_(waitLimit), onReturn_(onReturn) {}

// The source's pool is cleared so that only this lease returns the connection.
PgPool::Lease::Lease(Lease&& other) noexcept
    : pool_(other.pool_), connection_(std::move(other.connection_)), reusable_(other.reusable_) {
  other.pool_ = nullptr;
}

PgPool::Lease::~Lease() {
  if (pool_ && connection_) pool_->Return(std::move(connection_), reusable_);
}

// Once a statement leaves the connection unusable, reusable_ stays false until the connection is
// returned.
PgOutcome PgPool::Lease::Run(const PgStatement& statement, std::chrono::milliseconds timeLimit) {
  PgOutcome outcome = RunPg(connection_.get(), statement, timeLimit);
  if (!outcome.reusable) reusable_ = false;
  return outcome;
}

std::optional<std::string> PgPool::Lease::ReadValue(const PgStatement& statement,
                                                    std::chrono::milliseconds timeLimit,
                                                    std::string& error) {
  std::optional<std::string> value;
  PgStatement reading = statement;
  // Keeps the first non-null first-column value. Every row is still accepted, so the statement
  // runs to its end.
  reading.onRow = [&value](const PGresult& row) {
    if (!value && PQnfields(&row) > 0 && !PQgetisnull(&row, 0, 0)) {
      value =
          std::string(PQgetvalue(&row, 0, 0), static_cast<std::size_t>(PQgetlength(&row, 0, 0)));
    }
    return true;
  };
  const PgOutcome outcome = Run(reading, timeLimit);
  if (!outcome.ok) {
    error = outcome.error;
    return std::nullopt;
  }
  if (!value) error = "no value";
  return value;
}

PgPool::Lease PgPool::Acquire(std::string& error) {
  std::unique_lock<std::mutex> hold(lock_);
  if (!freed_.wait_for(hold, waitLimit_, [this] { return !idle_.empty() || open_ < size_; })) {
    error = "every database connection is busy";
    return Lease();
  }
  if (!idle_.empty()) {
    PgConnection connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(this, std::move(connection));
  }
  // The slot is claimed before unlocking, so concurrent callers cannot open more than size_ while
  // this one connects outside the lock. A failed connect gives the slot back and wakes one waiter.
  ++open_;
  hold.unlock();
  PgConnection connection = ConnectPg(parameters_, error);
  if (!connection) {
    error = "the database cannot be reached: " + error;
    hold.lock();
    --open_;
    freed_.notify_one();
    return Lease();
  }
  return Lease(this, std::move(connection));
}

void PgPool::Return(PgConnection connection, bool reusable) {
  // A lost connection usually means the database went away for all of
  // them: the idle ones are dropped too, so that an outage costs one failed
  // request, not one per pooled connection.
  const bool lost = PQstatus(connection.get()) != CONNECTION_OK;
  // A connection still inside a transaction, or inside a failed one, is not kept.
  bool keep = reusable && !lost && PQtransactionStatus(connection.get()) == PQTRANS_IDLE;
  if (keep && onReturn_ == OnReturn::Reset) {
    const PgOutcome reset = RunPg(connection.get(), PgStatement{kResetSession}, kResetLimit);
    keep = reset.ok && reset.reusable && PQtransactionStatus(connection.get()) == PQTRANS_IDLE;
  }
  std::vector<PgConnection> closing;
  // Connections to close are gathered here and closed when `closing` goes out of scope, after the
  // lock is released.
  if (!keep) closing.push_back(std::move(connection));
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (keep) {
      idle_.push_back(std::move(connection));
    } else {
      --open_;
    }
    if (lost) {
      // The dropped idle connections free their slots too, and notify_all lets every waiter see
      // them.
      open_ -= static_cast<int>(idle_.size());
      for (auto& idle : idle_) closing.push_back(std::move(idle));
      idle_.clear();
    }
  }
  freed_.notify_all();
}

}  // namespace kv::server
