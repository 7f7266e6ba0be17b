// The dataset client against a scripted service: the login, each request
// with every reply status, a reply cut short, the keep-alive and the
// reconnect.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FakeRemoteHost.h"
#include "RemoteTestSupport.h"
#include "ScriptedSocket.h"
#include "remote/LoginText.h"
#include "remote/PackedBlock.h"
#include "remote/Protocol.h"
#include "remote/RemoteError.h"
#include "remote/RmoClient.h"
#include "remote/Scramble.h"
#include "remote/WireLimits.h"

namespace kv::remote_test {
namespace {

// The same key is handed to the client and to ReadLoginText and Unscramble below, so a test can
// read back what the client scrambled.
constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";

// A reply block with one text field and two rows, encoded and then packed the way the tests feed
// it to the client as a query reply.
std::string KeyListPacket() {
  DataTable table;
  table.fields = {{u"keyboardVal", FieldType::Text, false}};
  table.rows = {{Text(u"A,65")}, {Text(u"B,66")}};
  std::string packet = EncodeDataPacket(table);
  PackBlock(packet);
  return packet;
}

class RmoClientTest : public ::testing::Test {
 protected:
  // The fixture's first socket goes to `peer`, and a login acceptance is queued on it, so the
  // first Login in each test succeeds unless a test clears the arrivals first.
  RmoClientTest() : peer(sockets.AddPeer()), client(sockets, host, kKey) {
    peer->Reply(Int(protocol::kLoginAccepted));
  }

  // Clearing `sent` after the login leaves only the requests made by the test itself.
  void LogIn() {
    ASSERT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"pw", u"", u""));
    peer->sent.clear();
  }

  ScriptedSocketSystem sockets;
  std::shared_ptr<ScriptedPeer> peer;
  FakeRemoteHost host;
  TRmoClient client;
};

// With ScrambleMode set to 1, the login fields are expected to read back only through the shared
// key.
TEST_F(RmoClientTest, LoginSendsTheHeaderAndTheScrambledFields) {
  client.ScrambleMode = 1;
  ASSERT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"口令", u"", u""));
  EXPECT_TRUE(client.LoggedIn);
  EXPECT_TRUE(host.keepAliveTimer);
  EXPECT_EQ(client.ScrambleKey, kKey);
  // The first 16 bytes are four wire ints that make up the login header.
  EXPECT_EQ(peer->sent.substr(0, 16), Int(999) + Int(200) + Int(1) + Int(1));
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 1u);
  const auto fields = ReadLoginText(requests[0].text, kKey);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->user, "client");
  EXPECT_EQ(fields->password, "口令");
  // The two empty trailing fields still leave separators at the end of the login text.
  EXPECT_EQ(requests[0].text.substr(requests[0].text.size() - 3), "|||");

  // A second Login while already logged in sends nothing and opens no new socket.
  peer->sent.clear();
  EXPECT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"口令", u"", u""));
  EXPECT_EQ(peer->sent, "");
  EXPECT_EQ(sockets.opened, 1);
  EXPECT_EQ(peer->connectTimeoutMs, kConnectTimeoutMs) << "a connect waits a bounded time";
}

// The thread that takes the client over runs its keep-alive from then on,
// while logged in.
TEST_F(RmoClientTest, TakingTheClientOverMovesItsKeepAlive) {
  // Taking over counts as an adoption even before a login, but a keep-alive timer is only set once
  // the client is logged in.
  client.TakeOver();
  EXPECT_EQ(host.adoptions, 1);
  EXPECT_FALSE(host.keepAliveTimer) << "not logged in";
  LogIn();
  client.TakeOver();
  EXPECT_EQ(host.adoptions, 2);
  EXPECT_TRUE(host.keepAliveTimer);
}

// A tick that arrives while an exchange made of the client's primitives
// waits for its reply (the update download) sends nothing into it; the
// ping after the exchange is the first thing sent.
TEST_F(RmoClientTest, AKeepAliveTickDuringAnExchangeSendsNothing) {
  // The outer Exchange sends 9998 and holds the connection, and the nested Exchange holds it too,
  // so none of the three ticks inside sends anything. Only the tick after the outer one closes
  // sends the ping, Int(4).
  LogIn();
  {
    TRmoClient::Exchange download(client);
    ASSERT_TRUE(download.Ready());
    client.SendInt(9998);
    client.KeepAliveTick();
    {
      TRmoClient::Exchange inner(client);
      client.KeepAliveTick();
    }
    client.KeepAliveTick();
  }
  client.KeepAliveTick();
  EXPECT_EQ(peer->sent, Int(9998) + Int(4));
}

// Clearing the arrivals drops the fixture's acceptance, so the only reply the client reads is the
// refusal, Int(0).
TEST_F(RmoClientTest, ARefusedLoginClosesAndStopsReconnecting) {
  peer->arrivals.clear();
  peer->Reply(Int(0));
  EXPECT_FALSE(client.Login("127.0.0.1", 9180, u"client", u"wrong", u"", u""));
  EXPECT_FALSE(client.LoggedIn);
  EXPECT_TRUE(client.ClosedByClient);
  EXPECT_TRUE(peer->Closed());
  // After a refused login the tick must not reconnect, so `opened` stays at the single socket of
  // the first login.
  client.KeepAliveTick();
  EXPECT_EQ(sockets.opened, 1);
}

// Neither a host name nor a malformed address with a negative port gets as far as opening a
// socket.
TEST_F(RmoClientTest, TheAddressCheckRefusesNamesWithoutTraffic) {
  EXPECT_FALSE(client.LoginWithAddressCheck("service.local", 9180, u"c", u"p", u"", u""));
  EXPECT_FALSE(client.LoginWithAddressCheck("1.2.3", -1, u"c", u"p", u"", u""));
  EXPECT_EQ(sockets.opened, 0);
}

// The field lookup ignores case, since both "KEYBOARDVAL" and "keyboardVal" find the same field.
TEST_F(RmoClientTest, QueryInMemoryLoadsTheDataset) {
  LogIn();
  peer->Reply(protocol::EncodeQueryReply(protocol::kQueryInMemory, KeyListPacket()));
  ClientDataSet data;
  EXPECT_TRUE(client.OpenQuery(u"select keyboardVal from Keyboard", data));
  ASSERT_EQ(data.RecordCount(), 2u);
  EXPECT_EQ(data.FieldText(u"KEYBOARDVAL"), u"A,65");
  data.Next();
  EXPECT_EQ(data.FieldText(u"keyboardVal"), u"B,66");
  data.Next();
  EXPECT_TRUE(data.Eof());
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].code, protocol::RequestCode::OpenQuery);
  EXPECT_EQ(requests[0].text, "select keyboardVal from Keyboard");
}

// Fixing QueryCounter makes the temporary file's name known in advance. `filesWritten` records
// that name, and an empty `files` shows the file was deleted after loading.
TEST_F(RmoClientTest, OtherQueryStatusesGoThroughATemporaryFileThatIsDeleted) {
  LogIn();
  client.QueryCounter = 41;
  peer->Reply(protocol::EncodeQueryReply(0, KeyListPacket()));
  ClientDataSet data;
  EXPECT_TRUE(client.OpenQuery(u"select keyboardVal from Keyboard", data));
  EXPECT_EQ(data.RecordCount(), 2u);
  EXPECT_EQ(host.filesWritten, (std::vector<Text>{u"C:\\Korvane\\2026030405060742"}));
  EXPECT_TRUE(host.files.empty());
}

// With scrambling on, a statement's text is unreadable on the wire until Unscramble is applied
// with the key.
TEST_F(RmoClientTest, ScrambledStatementsReadBackWithTheKey) {
  client.ScrambleMode = 1;
  LogIn();
  peer->Reply(Int(3));
  EXPECT_EQ(client.ExecSQL(u"update t set a=1"), 3);
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Unscramble(requests[0].text, kKey), "update t set a=1");
}

// `failure` stays None for the cases where the service sends a well-formed error reply.
struct ErrorCase {
  const char* name;
  std::string reply;
  std::function<void(TRmoClient&)> call;
  Text message;
  TransferFailure failure = TransferFailure::None;
};

// A packed block that announces `length` bytes and carries a few.
std::string Announcing(std::int64_t length) {
  // The eight-byte header holds `length` low byte first, and four bytes follow it, so every such
  // block is 12 bytes long. That is why the cases below announce Int(12).
  std::string block(8, '\0');
  for (int i = 0; i < 8; ++i) block[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return block + std::string("\x78\x9c\x03\x00", 4);
}

// Refused replies are named for what is wrong with them, never as a socket
// that is not connected.
TEST_F(RmoClientTest, ErrorStatusesAndCutRepliesRaiseWithTheirText) {
  const auto query = [](TRmoClient& c) {
    ClientDataSet data;
    c.OpenQuery(u"select x from t", data);
  };
  const auto exec = [](TRmoClient& c) { c.ExecSQL(u"delete from t"); };
  const auto newId = [](TRmoClient& c) { c.NewId(u"id", u"t"); };
  // The "Cut" cases stop before a length or status is complete. For example, ErrorTextCut
  // announces 20 bytes of error text and sends only 5, and StatusCut sends 2 of a status's 4
  // bytes. All of these report a lost connection, while oversize and damaged replies each carry
  // their own text and failure.
  const ErrorCase cases[] = {
      {"QueryError", protocol::EncodeErrorReply("not authorized", false), query, u"not authorized"},
      {"ExecError", protocol::EncodeErrorReply("no such table: t", false), exec,
       u"no such table: t"},
      {"NewIdError", protocol::EncodeErrorReply("denied", true), newId, u"denied"},
      {"ErrorTextCut", Int(-1) + Int(20) + "short", exec, u"Socket is not connected",
       TransferFailure::ConnectionLost},
      {"StatusCut", std::string("\0\0", 2), exec, u"Socket is not connected",
       TransferFailure::ConnectionLost},
      {"BlockCut", Int(1) + Int(100) + "xx", query, u"Socket is not connected",
       TransferFailure::ConnectionLost},
      {"BlockLengthCut", Int(1) + "\0\0", query, u"Socket is not connected",
       TransferFailure::ConnectionLost},
      {"ErrorTextTooLong", Int(-1) + Int(wire::kMaxTextBytes + 1), exec,
       u"服务器的回复超出大小限制，已拒收", TransferFailure::ReplyTooLarge},
      {"BlockTooLong", Int(1) + Int(wire::kMaxBlockBytes + 1), query,
       u"服务器的回复超出大小限制，已拒收", TransferFailure::ReplyTooLarge},
      {"BlockAnnouncesTooMuch", Int(1) + Int(12) + Announcing(wire::kMaxUnpackedBytes + 1), query,
       u"服务器的回复超出大小限制，已拒收", TransferFailure::ReplyTooLarge},
      {"BlockDoesNotUnpack", Int(1) + Int(12) + Announcing(100), query,
       u"服务器的回复格式不对，已拒收", TransferFailure::ReplyDamaged},
      {"BlockThroughAFileDoesNotUnpack", Int(0) + Int(12) + Announcing(100), query,
       u"服务器的回复格式不对，已拒收", TransferFailure::ReplyDamaged},
      {"DamagedPacket",
       protocol::EncodeQueryReply(1,
                                  [] {
                                    std::string bad = "not a packet";
                                    PackBlock(bad);
                                    return bad;
                                  }()),
       query, u"服务器的回复格式不对，已拒收", TransferFailure::ReplyDamaged},
  };
  // Each case gets its own socket system, host and client, so a connection closed by one cut reply
  // cannot affect the next case.
  for (const auto& c : cases) {
    ScriptedSocketSystem sockets;
    FakeRemoteHost host;
    auto peer = sockets.AddPeer();
    peer->Reply(Int(protocol::kLoginAccepted));
    TRmoClient client(sockets, host, kKey);
    ASSERT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"pw", u"", u""));
    peer->Reply(c.reply);
    try {
      c.call(client);
      // Reached only when the call returned normally, which counts as a failure for that case.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const RemoteError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.name;
      EXPECT_EQ(error.Failure(), c.failure) << c.name;
    }
  }
}

TEST_F(RmoClientTest, NewIdAndExecuteReturnTheirValues) {
  LogIn();
  peer->Reply(protocol::EncodeNewKeyValueReply(17));
  EXPECT_EQ(client.NewId(u"id", u"Notes"), 17);
  peer->Reply(protocol::EncodeExecuteReply(0));
  EXPECT_EQ(client.ExecSQL(u"delete from Notes where id=0"), 0);
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 2u);
  // The new-key request joins the field and the table with '|'.
  EXPECT_EQ(requests[0].text, "id|Notes");
}

// The reconnect owns the connection while it runs: an exchange waits for
// it, and one that could not wait long enough is not Ready.
TEST_F(RmoClientTest, AnExchangeWaitsForARunningReconnect) {
  LogIn();
  auto next = sockets.AddPeer();
  next->Reply(Int(protocol::kLoginAccepted));
  next->holdReceives = true;  // the new service is slow to accept the login
  peer->arrivals.clear();
  // With no arrivals left, the read finds the peer closed and returns -1. The tick after that
  // starts the reconnect on the client's own thread.
  EXPECT_EQ(client.ReadInt(), -1);
  client.KeepAliveTick();
  // Wait until the reconnect is stuck in its login receive on the new socket, so it is known to
  // still hold the connection.
  ASSERT_TRUE(WaitUntil([&] { return next->held.load(); }, kOtherThreadDeadline));
  {
    // A zero wait cannot outlast the running reconnect, so this exchange is not Ready.
    TRmoClient::Exchange early(client, std::chrono::milliseconds(0));
    EXPECT_FALSE(early.Ready());
  }
  next->holdReceives = false;
  // Once receives are released, an exchange with the default wait gets the connection only after
  // the reconnect's login has finished.
  TRmoClient::Exchange exchange(client);
  EXPECT_TRUE(exchange.Ready());
  EXPECT_TRUE(client.LoggedIn) << "the exchange began after the login";
}

TEST_F(RmoClientTest, KeepAlivePingsWhileLoggedInAndReconnectsWhenLost) {
  LogIn();
  client.KeepAliveTick();
  EXPECT_EQ(peer->sent, Int(4));

  auto next = sockets.AddPeer();
  next->Reply(Int(protocol::kLoginAccepted));
  peer->arrivals.clear();
  // The script has run out, so the read sees the service gone, and the next tick reconnects
  // through the second peer.
  EXPECT_EQ(client.ReadInt(), -1);  // the service went away
  client.KeepAliveTick();
  ASSERT_TRUE(
      WaitUntil([&] { return sockets.opened == 2 && client.LoggedIn; }, kOtherThreadDeadline));
  // The reconnect runs on another thread, so its login request may reach `next` after LoggedIn is
  // already seen.
  ASSERT_TRUE(WaitUntil([&] { return !next->sent.empty(); }, kOtherThreadDeadline));
  const auto requests = Requests(next->sent);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].code, protocol::RequestCode::Login);
}

}  // namespace
}  // namespace kv::remote_test
