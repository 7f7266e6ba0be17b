// The connection against a scripted service: the login, each request with
// every reply status, a reply cut short, the update requests, the
// keep-alive and the reconnect.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FakeRemoteHost.h"
#include "RemoteTestSupport.h"
#include "ScriptedSocket.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/wire/LoginText.h"
#include "core/wire/PackedBlock.h"
#include "core/wire/Protocol.h"
#include "core/wire/Scramble.h"
#include "core/wire/WireLimits.h"

namespace kv::remote_test {
namespace {

// The key every connection in these tests is built with; the tests pass it back to ReadLoginText
// and Unscramble to read what the client sent.
constexpr char kKey[] = "kV7rQ2mX9pL4tB8wN3zH6cJ5dF1g";

// Builds the block a query reply carries: a one-field table with two text rows, encoded as a data
// packet and then packed, so the client must unpack and decode it.
std::string KeyListPacket() {
  DataTable table;
  table.fields = {{u"keyboardVal", FieldType::Text, false}};
  table.rows = {{Text(u"A,65")}, {Text(u"B,66")}};
  std::string packet = EncodeDataPacket(table);
  PackBlock(packet);
  return packet;
}

// The connection loses its service: a request meets a closed socket.
void LoseTheService(RemoteConnection& client, ScriptedPeer& peer) {
  // With nothing left for the peer to answer, the request fails and throws; the keep-alive tests
  // then rely on the next tick to reconnect.
  peer.arrivals.clear();
  EXPECT_THROW(client.ExecSQL(u"select 1"), RemoteError);
}

// The members are declared in the order the constructor needs: sockets before peer, and host
// before client.
class RemoteConnectionTest : public ::testing::Test {
 protected:
  RemoteConnectionTest() : peer(sockets.AddPeer()), client(sockets, host, kKey) {
    // Every fixture test starts with an accepted login queued on the first peer, which LogIn or
    // the test itself uses up.
    peer->Reply(Int(protocol::kLoginAccepted));
  }

  void LogIn() {
    ASSERT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"pw"));
    // Clears the login's bytes so each test sees only the requests it makes itself.
    peer->sent.clear();
  }

  ScriptedSocketSystem sockets;
  std::shared_ptr<ScriptedPeer> peer;
  FakeRemoteHost host;
  RemoteConnection client;
};

TEST_F(RemoteConnectionTest, LoginSendsTheHeaderAndTheScrambledFields) {
  // Scrambling statements is switched on here, yet the login text is still read back with
  // ReadLoginText, so the login fields are encoded on their own path.
  client.ScrambleStatements();
  ASSERT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"口令"));
  EXPECT_TRUE(client.LoggedIn());
  EXPECT_TRUE(host.keepAliveTimer);
  // Int writes four bytes, so these are the first four integers sent, checked as exact values.
  EXPECT_EQ(peer->sent.substr(0, 16), Int(999) + Int(200) + Int(1) + Int(1));
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 1u);
  const auto fields = ReadLoginText(requests[0].text, kKey);
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->user, "client");
  EXPECT_EQ(fields->password, "口令");
  EXPECT_EQ(requests[0].text.substr(requests[0].text.size() - 3), "|||");

  peer->sent.clear();
  // A second Login while logged in sends nothing and opens no second socket.
  EXPECT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"口令"));
  EXPECT_EQ(peer->sent, "");
  EXPECT_EQ(sockets.opened, 1);
}

// The thread that takes the client over runs its keep-alive from then on,
// while logged in.
TEST_F(RemoteConnectionTest, TakingTheClientOverMovesItsKeepAlive) {
  // The fake's AdoptCallingThread switches the timer off, so a timer that is on after the second
  // TakeOver was switched on again by the client because it was logged in.
  client.TakeOver();
  EXPECT_EQ(host.adoptions, 1);
  EXPECT_FALSE(host.keepAliveTimer) << "not logged in";
  LogIn();
  client.TakeOver();
  EXPECT_EQ(host.adoptions, 2);
  EXPECT_TRUE(host.keepAliveTimer);
}

// A tick that arrives while an exchange waits for its reply (here the
// update information, whose texts arrive in parts) sends nothing into it;
// the ping after the exchange is the first thing sent after the request.
TEST_F(RemoteConnectionTest, AKeepAliveTickDuringAnExchangeSendsNothing) {
  LogIn();
  protocol::UpdateInformation offer{2012935, 3, "upd\\", "Korvane", "a.dll|b.dll"};
  const std::string reply = protocol::EncodeUpdateInformationReply(offer);
  // Holding back the last four bytes makes the client wait for more, so it pauses at least once
  // and the tick set as duringPause runs inside the exchange.
  const std::size_t split = reply.size() - 4;
  peer->Reply(reply.substr(0, split));
  peer->Reply(reply.substr(split));
  host.duringPause = [&] { client.KeepAliveTick(); };
  const auto information = client.UpdateInformation();
  host.duringPause = nullptr;
  ASSERT_TRUE(information);
  EXPECT_EQ(information->fileList, "a.dll|b.dll");
  EXPECT_GE(host.pauses, 1);
  EXPECT_EQ(peer->sent, protocol::EncodeUpdateInformationRequest());
  client.KeepAliveTick();
  // Int(4) is the same value a plain tick sends while logged in in the keep-alive test.
  EXPECT_EQ(peer->sent, protocol::EncodeUpdateInformationRequest() + Int(4));
}

TEST_F(RemoteConnectionTest, ARefusedLoginClosesAndStopsReconnecting) {
  // Drops the acceptance the fixture queued, so Int(0) is the login's only answer.
  peer->arrivals.clear();
  peer->Reply(Int(0));
  EXPECT_FALSE(client.Login("127.0.0.1", 9180, u"client", u"wrong"));
  EXPECT_FALSE(client.LoggedIn());
  EXPECT_TRUE(client.ClosedByClient());
  EXPECT_TRUE(peer->Closed());
  // After a refused login a tick opens no socket: the count stays at one.
  client.KeepAliveTick();
  EXPECT_EQ(sockets.opened, 1);
}

// A name is resolved before the login; one that does not resolve, or an
// address that is no IPv4 address, gives false without any traffic.
TEST_F(RemoteConnectionTest, HostsThatAreNoAddressFailWithoutTraffic) {
  // Unknown name, three parts, and a part above 255; none of them opens a socket.
  for (const char* host : {"service.local", "1.2.3", "1.2.3.256"}) {
    EXPECT_FALSE(client.Login(host, 9180, u"c", u"p")) << host;
  }
  EXPECT_EQ(sockets.opened, 0);
  // 0x7F000001 resolves to the address the client then reports as 127.0.0.1.
  sockets.names["service.local"] = 0x7F000001;
  EXPECT_TRUE(client.Login("service.local", -1, u"c", u"p"));
  EXPECT_EQ(client.Host(), "127.0.0.1");
}

TEST_F(RemoteConnectionTest, QueryInMemoryLoadsTheDataset) {
  LogIn();
  peer->Reply(protocol::EncodeQueryReply(protocol::kQueryInMemory, KeyListPacket()));
  ClientDataSet data;
  EXPECT_TRUE(client.OpenQuery(u"select keyboardVal from Keyboard", data));
  ASSERT_EQ(data.RecordCount(), 2u);
  // Field names are matched regardless of case: KEYBOARDVAL and keyboardVal read the same field.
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

TEST_F(RemoteConnectionTest, OtherQueryStatusesGoThroughATemporaryFileThatIsDeleted) {
  LogIn();
  ClientDataSet data;
  // Forty-one queries answered in memory come first, so the file-backed reply is the forty-second
  // query.
  for (int i = 0; i < 41; ++i) {
    peer->Reply(protocol::EncodeQueryReply(protocol::kQueryInMemory, KeyListPacket()));
    client.OpenQuery(u"select keyboardVal from Keyboard", data);
  }
  peer->Reply(protocol::EncodeQueryReply(0, KeyListPacket()));
  EXPECT_TRUE(client.OpenQuery(u"select keyboardVal from Keyboard", data));
  EXPECT_EQ(data.RecordCount(), 2u);
  // The expected name is the fixed clock's time, 20260304050607, followed by 42; only one file is
  // written, and it is gone afterwards.
  EXPECT_EQ(host.filesWritten, (std::vector<Text>{u"C:\\Korvane\\2026030405060742"}));
  EXPECT_TRUE(host.files.empty());
}

TEST_F(RemoteConnectionTest, ScrambledStatementsReadBackWithTheKey) {
  client.ScrambleStatements();
  LogIn();
  // The reply is the count ExecSQL returns.
  peer->Reply(Int(3));
  EXPECT_EQ(client.ExecSQL(u"update t set a=1"), 3);
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(Unscramble(requests[0].text, kKey), "update t set a=1");
}

// failure stays None for replies that carry the service's own error text.
struct ErrorCase {
  const char* name;
  std::string reply;
  std::function<void(RemoteConnection&)> call;
  Text message;
  TransferFailure failure = TransferFailure::None;
};

// A packed block that announces `length` bytes and carries a few.
std::string Announcing(std::int64_t length) {
  std::string block(8, '\0');
  for (int i = 0; i < 8; ++i) block[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return block + std::string("\x78\x9c\x03\x00", 4);
}

// Refused replies are named for what is wrong with them, never as a socket
// that is not connected.
TEST_F(RemoteConnectionTest, ErrorStatusesAndCutRepliesRaiseWithTheirText) {
  // Each call discards its result; only whether and what it throws is checked.
  const auto query = [](RemoteConnection& c) {
    ClientDataSet data;
    c.OpenQuery(u"select x from t", data);
  };
  const auto exec = [](RemoteConnection& c) { c.ExecSQL(u"delete from t"); };
  const auto newId = [](RemoteConnection& c) { c.NewId(u"id", u"t"); };
  const auto update = [](RemoteConnection& c) { c.UpdateInformation(); };
  const auto file = [](RemoteConnection& c) {
    c.FetchUpdateFile("a.dll", [](const std::string&) { return true; });
  };
  const auto unsaved = [](RemoteConnection& c) {
    c.FetchUpdateFile("a.dll", [](const std::string&) { return false; });
  };
  const std::string packedFile = [] {
    std::string bytes = "file";
    PackBlock(bytes);
    return bytes;
  }();
  // Error replies pass on the service's text; replies cut short report a lost connection; lengths
  // above the wire limits are refused as too large; blocks that do not unpack, or that hold no
  // packet, are refused as damaged, whether the reply goes through memory or a file.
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
                                    // It packs and unpacks without trouble; only its content is
                                    // not a data packet.
                                    std::string bad = "not a packet";
                                    PackBlock(bad);
                                    return bad;
                                  }()),
       query, u"服务器的回复格式不对，已拒收", TransferFailure::ReplyDamaged},
      {"UpdateInformationCut", Int(1) + Int(2012935) + Int(7) + Int(4), update,
       u"Socket is not connected", TransferFailure::ConnectionLost},
      {"UpdateTextTooLong", Int(1) + Int(2012935) + Int(7) + Int(wire::kMaxUpdateText + 1), update,
       u"服务器的回复超出大小限制，已拒收", TransferFailure::ReplyTooLarge},
      {"UpdateFileCut", Int(1) + Int(100) + "xx", file, u"Socket is not connected",
       TransferFailure::ConnectionLost},
      {"UpdateFileNotSaved", protocol::EncodeUpdateFileReply(packedFile), unsaved, u"文件无法写入",
       TransferFailure::FileNotWritten},
  };
  // A fresh socket system, host and client per case, so no case sees another's leftover replies or
  // state.
  for (const auto& c : cases) {
    ScriptedSocketSystem sockets;
    FakeRemoteHost host;
    auto peer = sockets.AddPeer();
    peer->Reply(Int(protocol::kLoginAccepted));
    RemoteConnection client(sockets, host, kKey);
    ASSERT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"pw"));
    peer->Reply(c.reply);
    try {
      c.call(client);
      // Reached only when the call returned without throwing.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const RemoteError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.name;
      EXPECT_EQ(error.Failure(), c.failure) << c.name;
    }
  }
}

TEST_F(RemoteConnectionTest, NewIdAndExecuteReturnTheirValues) {
  LogIn();
  peer->Reply(protocol::EncodeNewKeyValueReply(17));
  EXPECT_EQ(client.NewId(u"id", u"Notes"), 17);
  peer->Reply(protocol::EncodeExecuteReply(0));
  EXPECT_EQ(client.ExecSQL(u"delete from Notes where id=0"), 0);
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 2u);
  // NewId sends the field and table joined by a bar.
  EXPECT_EQ(requests[0].text, "id|Notes");
}

// The reconnect owns the connection while it runs: an exchange waits for
// it, and one that could not wait long enough fails as timed out, sending
// nothing.
TEST_F(RemoteConnectionTest, AnExchangeWaitsForARunningReconnect) {
  LogIn();
  auto next = sockets.AddPeer();
  next->Reply(Int(protocol::kLoginAccepted));
  next->holdReceives = true;  // the new service is slow to accept the login
  // The statement fails, and the next tick starts the reconnect to the second peer.
  LoseTheService(client, *peer);
  client.KeepAliveTick();
  // Waits until the reconnect's login is held at its receive, so the reconnect is surely running
  // when the exchange begins.
  ASSERT_TRUE(WaitUntil([&] { return next->held.load(); }, kOtherThreadDeadline));
  // Queued after the acceptance, this is the statement's answer, not the login's.
  next->Reply(Int(5));  // the login takes only its own answer
  next->holdReceives = false;
  // ExecSQL waits for the held login to finish before it sends, so it gets 5.
  EXPECT_EQ(client.ExecSQL(u"update t set a=1"), 5);
  EXPECT_TRUE(client.LoggedIn()) << "the exchange began after the login";
  const auto requests = Requests(next->sent);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].code, protocol::RequestCode::Login);
  EXPECT_EQ(requests[1].code, protocol::RequestCode::Execute);
}

TEST(RemoteConnectionReconnectTest, AnExchangeThatCannotWaitForTheReconnectSendsNothing) {
  ScriptedSocketSystem sockets;
  FakeRemoteHost host;
  auto peer = sockets.AddPeer();
  peer->Reply(Int(protocol::kLoginAccepted));
  // A wait of zero: an exchange cannot wait for a running reconnect at all.
  RemoteConnection client(sockets, host, kKey, std::chrono::milliseconds(0));
  ASSERT_TRUE(client.Login("127.0.0.1", 9180, u"client", u"pw"));
  auto next = sockets.AddPeer();
  next->Reply(Int(protocol::kLoginAccepted));
  next->holdReceives = true;
  LoseTheService(client, *peer);
  client.KeepAliveTick();
  ASSERT_TRUE(WaitUntil([&] { return next->held.load(); }, kOtherThreadDeadline));
  try {
    client.ExecSQL(u"update t set a=1");
    ADD_FAILURE() << "no error";
  } catch (const RemoteError& error) {
    EXPECT_EQ(error.Socket(), SocketError::TimedOut);
  }
  // Captured while the login is still held, before anything else could be sent.
  const std::string loginOnly = next->sent;
  next->holdReceives = false;
  // Releasing the hold lets the reconnect finish, while the failed statement stays unsent.
  ASSERT_TRUE(WaitUntil([&] { return client.LoggedIn(); }, kOtherThreadDeadline));
  EXPECT_EQ(Requests(loginOnly).size(), 1u);
  EXPECT_EQ(Requests(next->sent).size(), 1u) << "the statement was never sent";
}

TEST_F(RemoteConnectionTest, KeepAlivePingsWhileLoggedInAndReconnectsWhenLost) {
  LogIn();
  // A tick while logged in sends only a ping.
  client.KeepAliveTick();
  EXPECT_EQ(peer->sent, Int(4));

  auto next = sockets.AddPeer();
  next->Reply(Int(protocol::kLoginAccepted));
  LoseTheService(client, *peer);
  client.KeepAliveTick();
  // The tick returns before the reconnect ends, so the test waits for the second socket and the
  // login on another thread.
  ASSERT_TRUE(
      WaitUntil([&] { return sockets.opened == 2 && client.LoggedIn(); }, kOtherThreadDeadline));
  ASSERT_TRUE(WaitUntil([&] { return !next->sent.empty(); }, kOtherThreadDeadline));
  const auto requests = Requests(next->sent);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].code, protocol::RequestCode::Login);
}

}  // namespace
}  // namespace kv::remote_test
