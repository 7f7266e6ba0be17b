#include "PgConnection.h"

#include <poll.h>

namespace kv::server {
namespace {

using Clock = std::chrono::steady_clock;

// A server that does not answer a cancel within this is taken for gone.
constexpr std::chrono::seconds kCancelGrace{5};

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

void Cancel(PGconn* connection) {
  if (PGcancel* cancel = PQgetCancel(connection)) {
    char ignored[256];
    PQcancel(cancel, ignored, sizeof ignored);
    PQfreeCancel(cancel);
  }
}

// The next result, waiting at most until `deadline`; cancels once when it
// passes. Null at the end of the statement's results or when the connection
// was lost (`lost` set).
PgResult NextResult(PGconn* connection, Clock::time_point& deadline, bool& cancelled, bool& lost) {
  while (PQisBusy(connection)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      if (cancelled) {
        lost = true;
        return nullptr;
      }
      Cancel(connection);
      cancelled = true;
      deadline = Clock::now() + kCancelGrace;
      continue;
    }
    pollfd watched{PQsocket(connection), POLLIN, 0};
    if (watched.fd < 0 || ::poll(&watched, 1, static_cast<int>(left)) < 0 ||
        !PQconsumeInput(connection)) {
      lost = true;
      return nullptr;
    }
  }
  return PgResult(PQgetResult(connection));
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
  if (!PQsendQueryParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr,
                         values.data(), lengths.data(), formats.data(), 0)) {
    outcome.reusable = PQstatus(connection) == CONNECTION_OK;
    outcome.error = outcome.reusable ? FirstLine(PQerrorMessage(connection))
                                     : "the connection to the database was lost";
    return outcome;
  }
  if (statement.onRow) PQsetSingleRowMode(connection);
  // The server's statement_timeout (the same limit) normally ends it first
  // and leaves the connection usable; this deadline is for a server that
  // does not answer at all.
  auto deadline = Clock::now() + timeLimit + kCancelGrace;
  bool cancelled = false;
  bool stopped = false;
  bool lost = false;
  bool described = false;
  outcome.ok = true;
  for (PgResult result = NextResult(connection, deadline, cancelled, lost); result;
       result = NextResult(connection, deadline, cancelled, lost)) {
    const ExecStatusType status = PQresultStatus(result.get());
    if (!described && statement.onColumns &&
        (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK)) {
      described = true;
      statement.onColumns(*result);
    }
    switch (status) {
      case PGRES_SINGLE_TUPLE:
        if (!stopped && !statement.onRow(*result)) {
          stopped = true;
          outcome.ok = false;
          outcome.error = statement.stopText;
          Cancel(connection);
        }
        break;
      case PGRES_TUPLES_OK:
      case PGRES_COMMAND_OK: {
        const char* changed = PQcmdTuples(result.get());
        outcome.changedRows = changed && *changed ? std::stoll(changed) : 0;
        break;
      }
      default:
        if (outcome.ok) {
          outcome.ok = false;
          outcome.error = TimedOut(*result, cancelled && !stopped)
                              ? "the statement ran longer than the time limit"
                              : FirstLine(PQresultErrorMessage(result.get()));
        }
        break;
    }
  }
  if (lost || PQstatus(connection) != CONNECTION_OK) {
    outcome.ok = false;
    outcome.error = "the connection to the database was lost";
  }
  outcome.reusable = !lost && !cancelled && !stopped && PQstatus(connection) == CONNECTION_OK;
  return outcome;
}

}  // namespace kv::server
