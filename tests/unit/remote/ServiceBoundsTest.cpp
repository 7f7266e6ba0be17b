// The data server's bounds against strangers and runaway requests, on
// 127.0.0.1 in this process: before a login nothing but a login is read; a
// length announced with nothing behind it allocates nothing and ends at the
// idle bound; a login trickled in byte by byte is cut off at that bound too;
// a connection that does not log in ends at the shorter login bound; strangers
// holding every slot do not keep out a client, nor put out one that logged in;
// a long statement ends with an error text; stopping the server ends every
// connection and joins its thread. The reader's own growth rule is checked
// on bytes in memory.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <thread>

#include "DataServer.h"
#include "FakeRemoteHost.h"
#include "RemoteTestSupport.h"
#include "ServerOptions.h"
#include "ServiceDatabase.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/wire/LoginText.h"
#include "core/wire/WireLimits.h"
#include "posix/PosixSocket.h"

namespace kv::remote_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";
constexpr std::int32_t kHugeBlock = wire::kMaxBlockBytes;  // 32 MiB
constexpr std::int32_t kHugeText = wire::kMaxTextBytes;    // 1 MiB

std::string Text(std::string_view text) {
  std::string out;
  wire::AppendText(out, text);
  return out;
}

std::string Login(std::string_view user, std::string_view password) {
  return protocol::EncodeLoginRequest(
      0, MakeLoginText({std::string(user), std::string(password), "", ""}, kKey));
}

// A plain TCP connection to the server: raw bytes out, and what comes back
// until the server closes the connection.
class RawConnection {
 public:
  explicit RawConnection(std::uint16_t port)
      : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ =
        fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return connected_; }

  bool Send(std::string_view bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
  }

  // Everything the server sends until it closes the connection; none when
  // the connection is still open at `deadline`.
  std::optional<std::string> ReadUntilClosed(Clock::time_point deadline) {
    std::string received;
    while (ReadSome(deadline, received)) {
    }
    if (closed_) return received;
    return std::nullopt;
  }

  // Exactly `count` bytes, or none when they did not come by `deadline`.
  std::optional<std::string> Read(std::size_t count, Clock::time_point deadline) {
    std::string received;
    while (received.size() < count && ReadSome(deadline, received)) {
    }
    if (received.size() < count) return std::nullopt;
    return received;
  }

  // Logs in; false unless the server accepted.
  bool LogIn(std::string_view user, std::string_view password) {
    return Send(Login(user, password)) &&
           Read(4, Clock::now() + 20s) == protocol::EncodeLoginReply(true);
  }

 private:
  // False once the connection closed or the deadline passed.
  bool ReadSome(Clock::time_point deadline, std::string& received) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0 || closed_) return false;
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    closed_ = n == 0 || errno == ECONNRESET;
    return !closed_ && errno == EINTR;
  }

  int fd_;
  bool connected_ = false;
  bool closed_ = false;
};

// A line "Name:  value kB" of /proc/self/status, in bytes.
std::int64_t OwnMemory(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field)) * 1024;
  }
  return -1;
}

std::size_t OwnThreads() {
  const fs::directory_iterator tasks("/proc/self/task");
  return static_cast<std::size_t>(std::distance(fs::begin(tasks), fs::end(tasks)));
}

class ServiceBoundsTest : public ::testing::Test {
 protected:
  void StartServer(int idleSeconds, int loginSeconds = 5) {
    server::ServerLimits limits;
    limits.idleSeconds = idleSeconds;
    limits.loginSeconds = loginSeconds;
    service = std::make_unique<server::DataServer>(*database.store,
                                                   server::ServiceConfig{kKey, "UTF-8"}, limits);
    std::string error;
    ASSERT_TRUE(service->Listen("127.0.0.1", 0, error)) << error;
    service->Start();
  }

  ServiceDatabase database;  // outlives the server
  std::unique_ptr<server::DataServer> service;
};

TEST_F(ServiceBoundsTest, BeforeALoginNothingButALoginIsRead) {
  // The idle bound is far away: each answer and close comes at once, though
  // the announced bytes never follow.
  StartServer(300);
  const std::string notLoggedIn = protocol::EncodeErrorReply("not logged in", false);
  const struct {
    const char* what;
    std::string sent;
    std::string reply;
  } cases[] = {
      {"a query announcing 1 MiB", Int(2) + Int(kHugeText), notLoggedIn},
      {"a statement announcing 1 MiB", Int(1) + Int(kHugeText), notLoggedIn},
      {"a new key announcing 1 MiB", Int(7) + Int(kHugeText),
       protocol::EncodeErrorReply("not logged in", true)},
      {"a blob update announcing a 32 MiB block", Int(6) + Text("") + Int(kHugeBlock), ""},
      {"a blob update announcing 1 MiB", Int(6) + Int(kHugeText), ""},
      {"a keep-alive", Int(4), ""},
      {"the update information", Int(9998), protocol::EncodeNoUpdateReply()},
      {"an update file announcing its name", Int(9997) + Int(4096),
       protocol::EncodeNoUpdateReply()},
      {"a login announcing 1 MiB", Int(999) + Int(200) + Int(0) + Int(1) + Int(kHugeText), ""},
      {"an unknown request", Int(12345) + Int(kHugeText), ""},
      {"a wrong password", Login("client", "guess"), protocol::EncodeLoginReply(false)},
  };
  for (const auto& c : cases) {
    RawConnection stranger(service->Port());
    ASSERT_TRUE(stranger.Connected()) << c.what;
    ASSERT_TRUE(stranger.Send(c.sent)) << c.what;
    // The close is the marker: nothing follows the reply.
    EXPECT_EQ(stranger.ReadUntilClosed(Clock::now() + 20s), c.reply) << c.what;
  }
  // Each refusal ended its own connection only.
  RawConnection client(service->Port());
  ASSERT_TRUE(client.LogIn("client", "client password"));
}

TEST_F(ServiceBoundsTest,
       ALengthAnnouncedWithNothingBehindItAllocatesNothingAndEndsAtTheIdleBound) {
  StartServer(1);
  const struct {
    const char* what;
    std::string sent;
  } cases[] = {
      {"a 32 MiB block, nothing sent",
       Int(6) + Text("update Notes set name=:Pbob") + Int(kHugeBlock)},
      {"a 32 MiB block, a little sent",
       Int(6) + Text("update Notes set name=:Pbob") + Int(kHugeBlock) + std::string(1000, 'x')},
      {"a 32 MiB block again", Int(6) + Text("") + Int(kHugeBlock) + std::string(10, 'x')},
      {"a 32 MiB block once more", Int(6) + Text("") + Int(kHugeBlock)},
      {"a 1 MiB query", Int(2) + Int(kHugeText) + "select"},
      {"a 1 MiB statement", Int(1) + Int(kHugeText)},
  };
  std::vector<std::unique_ptr<RawConnection>> editors;
  for (const auto& c : cases) {
    editors.push_back(std::make_unique<RawConnection>(service->Port()));
    ASSERT_TRUE(editors.back()->LogIn("editor", "editor password")) << c.what;
  }
  // The logins' password hashes are behind us: from here on the peak is
  // what the announcements cost.
  const bool peakReset =
      static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
  const std::int64_t before = OwnMemory("VmRSS:");
  for (std::size_t i = 0; i < editors.size(); ++i) {
    ASSERT_TRUE(editors[i]->Send(cases[i].sent)) << cases[i].what;
  }
  for (std::size_t i = 0; i < editors.size(); ++i) {
    EXPECT_EQ(editors[i]->ReadUntilClosed(Clock::now() + 20s), "") << cases[i].what;
  }
  const std::int64_t peakGrowth = OwnMemory("VmHWM:") - before;
  // Taken from the announced lengths, this would be above 130 MiB.
  if (peakReset) {
    EXPECT_LT(peakGrowth, 16 << 20);
  } else {
    std::cout << "[ NOTE     ] this system does not let the peak memory be reset: not checked\n";
  }
}

TEST_F(ServiceBoundsTest, ALoginTrickledInIsCutOffAtTheIdleBound) {
  StartServer(1);
  RawConnection stranger(service->Port());
  ASSERT_TRUE(stranger.Connected());
  const std::string login =
      Int(999) + Int(200) + Int(0) + Int(1) + Int(4000) + std::string(4000, 'A');
  // A byte every 200 ms keeps each receive within the idle bound; the login
  // as a whole is not.
  std::optional<std::string> answer;
  for (std::size_t sent = 0; sent < 100 && !answer; ++sent) {
    stranger.Send(login.substr(sent, 1));
    answer = stranger.ReadUntilClosed(Clock::now() + 200ms);
  }
  EXPECT_EQ(answer, "");
}

TEST_F(ServiceBoundsTest, AConnectionThatDoesNotLogInIsClosedAtTheLoginBoundNotTheIdleOne) {
  StartServer(300, 1);
  RawConnection silent(service->Port());
  RawConnection halfALogin(service->Port());
  ASSERT_TRUE(halfALogin.Send(Int(999) + Int(200)));
  for (RawConnection* stranger : {&silent, &halfALogin}) {
    EXPECT_EQ(stranger->ReadUntilClosed(Clock::now() + 20s), "");
  }
  // A client that logged in is held to the idle bound only.
  RawConnection client(service->Port());
  ASSERT_TRUE(client.LogIn("client", "client password"));
  EXPECT_FALSE(client.ReadUntilClosed(Clock::now() + 2s).has_value());
}

TEST_F(ServiceBoundsTest, StrangersHoldingEverySlotDoNotKeepAClientOut) {
  // The login bound is far away: the strangers stay until they are put out.
  StartServer(300, 300);
  std::vector<std::unique_ptr<RawConnection>> strangers;
  const auto moreStrangers = [&strangers, this] {
    for (int i = 0; i < 300; ++i) {
      strangers.push_back(std::make_unique<RawConnection>(service->Port()));
      ASSERT_TRUE(strangers.back()->Connected()) << i;
    }
  };
  moreStrangers();
  // A stranger gives way once it has been silent for a moment: a client
  // may have to try again, as Korvane does at its next start-up step.
  std::unique_ptr<RawConnection> earlier;
  ASSERT_TRUE(WaitUntil(
      [&] {
        earlier = std::make_unique<RawConnection>(service->Port());
        return earlier->LogIn("client", "client password");
      },
      kOtherThreadDeadline));
  // Logged-in clients keep their slots while strangers come and go.
  moreStrangers();
  PosixSocketSystem sockets;
  FakeRemoteHost host;
  ClientDataSet keys;
  ASSERT_TRUE(WaitUntil(
      [&] {
        try {
          RemoteConnection client(sockets, host, kKey);
          return client.Login("127.0.0.1", service->Port(), u"client", u"client password") &&
                 client.OpenQuery(u"select keyboardVal from Keyboard", keys);
        } catch (const RemoteError&) {
          return false;
        }
      },
      kOtherThreadDeadline));
  EXPECT_GT(keys.RecordCount(), 100u);
  EXPECT_TRUE(earlier->Send(protocol::EncodeTextRequest(protocol::RequestCode::OpenQuery,
                                                        "select count(*) from Keyboard")));
  EXPECT_TRUE(earlier->Read(8, Clock::now() + 20s).has_value()) << "the earlier client was put out";
}

TEST_F(ServiceBoundsTest, ALongStatementEndsWithAnErrorTextAndTheConnectionGoesOn) {
  database.store->LimitStatementTime(200ms);
  StartServer(300);
  // Some 380 million rows: seconds of work if nothing stopped it.
  const std::u16string crossJoin = u"Keyboard a, Keyboard b, Keyboard c, Keyboard d";
  const struct {
    const char* what;
    const char16_t* user;
    const char16_t* password;
    bool query;
    std::u16string sql;
  } cases[] = {
      {"the client's query", u"client", u"client password", true,
       u"select count(*) from " + crossJoin},
      {"an editor's statement", u"editor", u"editor password", false,
       u"insert into Notes(name) select count(*) from " + crossJoin},
  };
  PosixSocketSystem sockets;
  FakeRemoteHost host;
  for (const auto& c : cases) {
    RemoteConnection client(sockets, host, kKey);
    ASSERT_TRUE(client.Login("127.0.0.1", service->Port(), c.user, c.password));
    ClientDataSet data;
    try {
      if (c.query) {
        client.OpenQuery(c.sql, data);
      } else {
        client.ExecSQL(c.sql);
      }
      ADD_FAILURE() << c.what << ": not stopped";
    } catch (const RemoteError& error) {
      EXPECT_EQ(ToUtf8(error.Message()), "the statement ran longer than 200 ms and was stopped")
          << c.what;
    }
    ASSERT_TRUE(client.OpenQuery(u"select count(*) from Keyboard", data)) << c.what;
    EXPECT_EQ(data.RecordCount(), 1u) << c.what;
  }
  RemoteConnection editor(sockets, host, kKey);
  ASSERT_TRUE(editor.Login("127.0.0.1", service->Port(), u"editor", u"editor password"));
  ClientDataSet notes;
  editor.OpenQuery(u"select * from Notes", notes);
  EXPECT_EQ(notes.RecordCount(), 0u) << "the stopped insert left nothing behind";
}

TEST_F(ServiceBoundsTest, StopEndsEveryConnectionAndJoinsItsThread) {
  const std::size_t threadsBefore = OwnThreads();
  database.store->LimitStatementTime(300ms);
  StartServer(300);
  RawConnection silent(service->Port());
  RawConnection halfALogin(service->Port());
  RawConnection idleClient(service->Port());
  RawConnection midBlock(service->Port());
  RawConnection longQuery(service->Port());
  ASSERT_TRUE(halfALogin.Send(Int(999) + Int(200)));
  ASSERT_TRUE(idleClient.LogIn("client", "client password"));
  ASSERT_TRUE(midBlock.LogIn("editor", "editor password"));
  ASSERT_TRUE(midBlock.Send(Int(6) + Text("") + Int(kHugeBlock) + "partial"));
  // Hours of work, stopped by the time limit wherever Stop finds it.
  ASSERT_TRUE(longQuery.LogIn("client", "client password"));
  ASSERT_TRUE(longQuery.Send(protocol::EncodeTextRequest(
      protocol::RequestCode::OpenQuery,
      "select count(*) from Keyboard a, Keyboard b, Keyboard c, Keyboard d, Keyboard e")));
  // The accepting thread and one per connection.
  ASSERT_TRUE(WaitUntil([&] { return OwnThreads() == threadsBefore + 6; }, kOtherThreadDeadline));

  std::promise<void> stopped;
  std::thread stopper([&] {
    service->Stop();
    stopped.set_value();
  });
  // Far below the idle bound: Stop does not wait for the connections to idle out.
  const bool returned = stopped.get_future().wait_for(20s) == std::future_status::ready;
  stopper.join();
  ASSERT_TRUE(returned);
  EXPECT_EQ(OwnThreads(), threadsBefore) << "a connection's thread outlived Stop";
  for (RawConnection* connection : {&silent, &halfALogin, &idleClient, &midBlock, &longQuery}) {
    EXPECT_TRUE(connection->ReadUntilClosed(Clock::now() + 20s).has_value());
  }
}

TEST(ServerBoundOptionsTest, TheIdleAndStatementBoundsAreReadWithinTheirRanges) {
  using Arguments = std::vector<std::string>;
  const struct {
    Arguments arguments;
    bool accepted;
    int idleSeconds;
    int statementSeconds;
  } cases[] = {
      {{}, true, 120, 10},
      {{"--statement-seconds", "3", "--idle-seconds", "5"}, true, 5, 3},
      {{"--statement-seconds", "3600"}, true, 120, 3600},
      {{"--statement-seconds", "0"}, false, 0, 0},
      {{"--statement-seconds", "3601"}, false, 0, 0},
      {{"--statement-seconds", "-1"}, false, 0, 0},
      {{"--statement-seconds", "2s"}, false, 0, 0},
      {{"--statement-seconds"}, false, 0, 0},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto options = server::ParseServerOptions(c.arguments, error);
    const std::string what = c.arguments.empty() ? "defaults" : c.arguments.back();
    ASSERT_EQ(options.has_value(), c.accepted) << what;
    if (!options) {
      EXPECT_NE(error.find("--statement-seconds"), std::string::npos) << what;
      continue;
    }
    EXPECT_EQ(options->idleSeconds, c.idleSeconds) << what;
    EXPECT_EQ(options->statementSeconds, c.statementSeconds) << what;
  }
}

// A length, then `arriving` bytes of the text it announced. Notes the most
// asked for at once and the most room the reader's text held when it asked.
class TrickleSource : public wire::ByteSource {
 public:
  TrickleSource(std::string header, std::size_t arriving, const std::string& text)
      : header_(std::move(header)), arriving_(arriving), text_(text) {}
  bool ReadExact(char* buffer, std::size_t count) override {
    largestAsk = std::max(largestAsk, count);
    largestRoom = std::max(largestRoom, text_.capacity());
    if (!header_.empty()) {
      if (count > header_.size()) return false;
      std::copy_n(header_.data(), count, buffer);
      header_.erase(0, count);
      return true;
    }
    if (count > arriving_) return false;
    std::fill_n(buffer, count, 'x');
    arriving_ -= count;
    return true;
  }
  std::size_t largestAsk = 0;
  std::size_t largestRoom = 0;

 private:
  std::string header_;
  std::size_t arriving_;
  const std::string& text_;
};

TEST(WireReadTest, ATextGrowsWithTheBytesThatArriveNotWithItsAnnouncedLength) {
  const struct {
    std::int32_t announced;
    std::size_t arriving;
    bool read;
  } cases[] = {
      {kHugeText, 0, false},  {kHugeText, 10, false},       {kHugeText, 200000, false},
      {kHugeBlock, 0, false}, {kHugeBlock, 1 << 20, false}, {200000, 200000, true},
      {0, 0, true},           {kHugeText, kHugeText, true},
  };
  for (const auto& c : cases) {
    std::string text = "left from before";
    TrickleSource source(Int(c.announced), c.arriving, text);
    EXPECT_EQ(wire::ReadText(source, kHugeBlock, text), c.read) << c.announced << "/" << c.arriving;
    EXPECT_LE(source.largestAsk, wire::kReadStepBytes);
    // Room for what arrived and the step being read, doubled as a string grows.
    EXPECT_LE(source.largestRoom, 2 * (c.arriving + wire::kReadStepBytes))
        << c.announced << "/" << c.arriving;
    if (c.read) {
      EXPECT_EQ(text, std::string(static_cast<std::size_t>(c.announced), 'x'));
    } else {
      EXPECT_EQ(text.capacity(), std::string().capacity()) << "what arrived is let go";
    }
  }
}

}  // namespace
}  // namespace kv::remote_test
