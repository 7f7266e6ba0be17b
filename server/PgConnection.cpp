#include "PgConnection.h"

#include <linux/tcp.h>  // the kernel's tcp_info, with its byte counters
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstddef>
#include <system_error>
#include <thread>

namespace kv::server {
namespace {

using Clock = std::chrono::steady_clock;

// The server's own statement_timeout normally ends a statement at the
// limit; this much later the service stops waiting for it.
constexpr std::chrono::milliseconds kAnswerGrace{500};
// After a cancel was sent, the answer (the cancelled statement's error) is
// awaited this long; a database that gives none is taken for gone.
constexpr std::chrono::milliseconds kCancelAnswer{1000};

std::string FirstLine(const char* message) {
  std::string text = message ? message : "";
  const std::size_t end = text.find('\n');
  if (end != std::string::npos) text.resize(end);
  return text.empty() ? "the database gave no reason" : text;
}

// Cancelled by the server's own statement_timeout (57014, query_canceled),
// or by us at the deadline.
bool TimedOut(const PGresult& result, bool cancelledHere) {
  const char* state = PQresultErrorField(&result, PG_DIAG_SQLSTATE);
  return cancelledHere || (state && std::string_view(state) == "57014");
}

// Asks the server to cancel the running statement without waiting for it:
// libpq's cancel opens a connection of its own and waits for the server to
// close it, which a frozen server never does. The request is sent from a
// thread of its own, which ends when the server answers or the process ends;
// the caller only waits for the statement's answer, with its own deadline.
void CancelInBackground(PGconn* connection) {
  PGcancel* cancel = PQgetCancel(connection);
  if (!cancel) return;
  try {
    std::thread([cancel] {
      char ignored[256];
      PQcancel(cancel, ignored, sizeof ignored);
      PQfreeCancel(cancel);
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the connection is dropped all the same.
    PQfreeCancel(cancel);
  }
}

// The bytes the connection has received so far, where the system counts
// them (TCP); none over a local socket.
std::optional<std::int64_t> ReceivedBytes(int fd) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
      size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(info.tcpi_bytes_received);
}

// One statement's results as they arrive, within its deadline and its
// share of received bytes.
class ResultReader {
 public:
  ResultReader(PGconn* connection, std::chrono::milliseconds timeLimit, std::int64_t receiveLimit)
      : connection_(connection),
        deadline_(Clock::now() + timeLimit + kAnswerGrace),
        receiveLimit_(receiveLimit),
        receivedAtStart_(ReceivedBytes(PQsocket(connection))) {}

  // Sends what libpq still holds of the statement (a large parameter does
  // not fit the socket at once); false when the database did not take it
  // in time (Lost()).
  bool Flush() {
    for (;;) {
      const int left = PQflush(connection_);
      if (left == 0) return true;
      if (left < 0 || !WaitFor(POLLOUT)) {
        lost_ = true;
        return false;
      }
      if (cancelled_) {
        // Past the deadline with the statement unsent: no answer will come.
        lost_ = true;
        return false;
      }
    }
  }

  // The next result, or null at the end of the statement's results, when
  // the connection was lost (Lost()), or when the reply grew too large
  // (Oversized()). Cancels once when the deadline passes.
  PgResult Next() {
    while (PQisBusy(connection_)) {
      if (!WaitFor(POLLIN)) return nullptr;
    }
    return PgResult(PQgetResult(connection_));
  }

  // Ends the statement without reading the rest: the connection is not
  // used again.
  void Abandon() {
    if (!cancelled_) CancelInBackground(connection_);
    cancelled_ = true;
  }

  bool Cancelled() const { return cancelled_; }
  bool Lost() const { return lost_; }
  bool Oversized() const { return oversized_; }

 private:
  // Waits until the socket is ready for `events` or the deadline passes;
  // input that arrived is consumed. False when the wait must end.
  bool WaitFor(short events) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
    if (left <= 0) {
      if (cancelled_) {
        lost_ = true;
        return false;
      }
      Abandon();
      deadline_ = Clock::now() + kCancelAnswer;
      return true;
    }
    pollfd watched{PQsocket(connection_), static_cast<short>(events | POLLIN), 0};
    const int ready = watched.fd < 0 ? -1 : ::poll(&watched, 1, static_cast<int>(left));
    const bool readable = ready > 0 && (watched.revents & (POLLIN | POLLERR | POLLHUP));
    if ((ready < 0 && errno != EINTR) || (readable && !PQconsumeInput(connection_))) {
      lost_ = true;
      return false;
    }
    if (readable && OverReceiveLimit()) {
      oversized_ = true;
      Abandon();
      return false;
    }
    return true;
  }

  // libpq gathers a whole row before it hands it over, however long it is:
  // counting the bytes as they arrive stops one huge value early.
  bool OverReceiveLimit() const {
    if (!receivedAtStart_) return false;
    const auto now = ReceivedBytes(PQsocket(connection_));
    return now && *now - *receivedAtStart_ > receiveLimit_;
  }

  PGconn* connection_;
  Clock::time_point deadline_;
  const std::int64_t receiveLimit_;
  const std::optional<std::int64_t> receivedAtStart_;
  bool cancelled_ = false;
  bool lost_ = false;
  bool oversized_ = false;
};

// Every result a statement of the service may give; anything else (a copy
// in either direction, a pipeline mark, a broken response) ends it.
bool IsHandledResult(ExecStatusType status) {
  switch (status) {
    case PGRES_SINGLE_TUPLE:
    case PGRES_TUPLES_OK:
    case PGRES_COMMAND_OK:
    case PGRES_EMPTY_QUERY:
    case PGRES_FATAL_ERROR:
      return true;
    default:
      return false;
  }
}

// Drains notifications: a connection that received one listens to
// something, which no later borrower asked for.
bool DrainedNotifications(PGconn* connection) {
  bool any = false;
  while (PGnotify* notification = PQnotifies(connection)) {
    PQfreemem(notification);
    any = true;
  }
  return any;
}

}  // namespace

PgParameters WithParameter(PgParameters parameters, const std::string& keyword,
                           const std::string& value) {
  for (auto& [name, current] : parameters) {
    if (name == keyword) {
      current = value;
      return parameters;
    }
  }
  parameters.emplace_back(keyword, value);
  return parameters;
}

PgConnection ConnectPg(const PgParameters& parameters, std::string& error) {
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (const auto& [name, value] : parameters) {
    keywords.push_back(name.c_str());
    values.push_back(value.c_str());
  }
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  PgConnection connection(PQconnectdbParams(keywords.data(), values.data(), 0));
  if (connection) {
    // The server's notices ("already exists, skipping") are no news here.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
  }
  if (!connection) {
    error = "out of memory";
  } else if (PQstatus(connection.get()) != CONNECTION_OK) {
    // libpq's messages name the server and the user, never the password.
    error = FirstLine(PQerrorMessage(connection.get()));
    connection.reset();
  }
  return connection;
}

PgOutcome RunPg(PGconn* connection, const PgStatement& statement,
                std::chrono::milliseconds timeLimit) {
  PgOutcome outcome;
  std::vector<const char*> values;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (std::size_t i = 0; i < statement.values.size(); ++i) {
    values.push_back(statement.values[i].data());
    lengths.push_back(static_cast<int>(statement.values[i].size()));
    formats.push_back(i < statement.binary.size() && statement.binary[i] ? 1 : 0);
  }
  // The extended protocol runs exactly one statement: a text holding two
  // is refused by the server itself.
  const std::string sql(statement.sql);
  // Sent without blocking, so that a database that stops reading cannot
  // hold the thread past the deadline (Flush below waits with it).
  PQsetnonblocking(connection, 1);
  if (!PQsendQueryParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr,
                         values.data(), lengths.data(), formats.data(), 0)) {
    outcome.reusable = PQstatus(connection) == CONNECTION_OK;
    outcome.error = outcome.reusable ? FirstLine(PQerrorMessage(connection))
                                     : "the connection to the database was lost";
    return outcome;
  }
  // Rows one at a time, also where they are dropped: a result gathered
  // whole would sit in memory whatever its size.
  PQsetSingleRowMode(connection);
  ResultReader reader(connection, timeLimit, statement.receiveLimit);
  if (!reader.Flush()) {
    outcome.reusable = false;
    outcome.error = "the connection to the database was lost";
    return outcome;
  }
  bool described = false;
  outcome.ok = true;
  const auto fail = [&outcome](std::string error) {
    if (!outcome.ok) return;
    outcome.ok = false;
    outcome.error = std::move(error);
  };
  for (PgResult result = reader.Next(); result; result = reader.Next()) {
    const ExecStatusType status = PQresultStatus(result.get());
    if (!IsHandledResult(status)) {
      // Asking for more would give the same copy result for ever; the
      // connection goes with the statement.
      fail(kUnexpectedResult);
      reader.Abandon();
      break;
    }
    if (!described && statement.onColumns &&
        (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK)) {
      described = true;
      statement.onColumns(*result);
    }
    if (status == PGRES_SINGLE_TUPLE) {
      if (statement.onRow && !statement.onRow(*result)) {
        // The rest is not read: the connection goes with the statement.
        fail(statement.stopText);
        reader.Abandon();
        break;
      }
    } else if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
      const char* changed = PQcmdTuples(result.get());
      outcome.changedRows = changed && *changed ? std::stoll(changed) : 0;
    } else {
      fail(TimedOut(*result, reader.Cancelled()) ? "the statement ran longer than the time limit"
                                                 : FirstLine(PQresultErrorMessage(result.get())));
    }
  }
  if (reader.Oversized()) {
    outcome.ok = false;
    outcome.error = kResultTooLarge;
  } else if (reader.Lost() || PQstatus(connection) != CONNECTION_OK) {
    outcome.ok = false;
    outcome.error = reader.Cancelled() ? "the database did not answer within the time limit"
                                       : "the connection to the database was lost";
  }
  const bool listening = DrainedNotifications(connection);
  outcome.reusable =
      !reader.Lost() && !reader.Cancelled() && !listening && PQstatus(connection) == CONNECTION_OK;
  return outcome;
}

}  // namespace kv::server
