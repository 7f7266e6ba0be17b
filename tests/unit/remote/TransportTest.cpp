// The socket transport against a scripted peer: chunked sends and their
// error codes, reads of a known length over partial and split arrivals, a
// peer that closes early, connecting, and blocks on the wire.
#include <gtest/gtest.h>

#include "FakeRemoteHost.h"
#include "RemoteTestSupport.h"
#include "ScriptedSocket.h"
#include "remote/AsioClient.h"
#include "wire/PackedBlock.h"
#include "wire/WireBytes.h"

namespace kv::remote_test {
namespace {

class TransportTest : public ::testing::Test {
 protected:
  TransportTest() : peer(sockets.AddPeer()), client(sockets, host) {
    EXPECT_TRUE(client.Connect("127.0.0.1", 9180));
  }

  ScriptedSocketSystem sockets;
  std::shared_ptr<ScriptedPeer> peer;
  FakeRemoteHost host;
  TAsioClient client;
};

TEST_F(TransportTest, SendsInChunksOf512) {
  const std::string data(1300, 'x');
  EXPECT_EQ(client.SendBuffer(data), 1300);
  EXPECT_EQ(peer->sendSizes, (std::vector<std::int32_t>{512, 512, 276}));
  EXPECT_EQ(client.BytesSent, 1300);
}

TEST_F(TransportTest, TransientSendErrorsAreRetried) {
  peer->sendErrors = {10055, 10035, 10060};
  EXPECT_EQ(client.SendInt(0x01020304), 4);
  EXPECT_EQ(peer->sent, std::string("\x01\x02\x03\x04", 4));
  EXPECT_EQ(client.LastError, 0);
  EXPECT_TRUE(client.IsOpen());
}

TEST_F(TransportTest, BrokenConnectionClosesGracefullyAndOtherErrorsStop) {
  const std::string data(600, 'x');
  peer->sendErrors = {10013};
  EXPECT_EQ(client.SendBuffer(data), 0);
  EXPECT_EQ(client.LastError, 10013);
  EXPECT_TRUE(client.IsOpen());

  peer->sendErrors = {10054};
  EXPECT_EQ(client.SendBuffer(data), 0);
  EXPECT_FALSE(client.IsOpen());
  EXPECT_EQ(peer->closes, (std::vector<SocketClose>{SocketClose::Graceful}));
}

TEST_F(TransportTest, SendsWaitForReadinessAndStopWhenTheConnectionFailed) {
  peer->notWritable = 3;
  EXPECT_EQ(client.SendInt(7), 4);
  EXPECT_EQ(peer->sent, Int(7));

  ScriptedSocketSystem sockets2;
  auto broken = sockets2.AddPeer();
  TAsioClient other(sockets2, host);
  ASSERT_TRUE(other.Connect("127.0.0.1", 9180));
  broken->writeError = 10054;
  EXPECT_EQ(other.SendInt(7), 0);
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(TransportTest, ReadIntOfAPartialArrivalFailsAndDropsThePart) {
  peer->Reply(std::string("\0\0", 2));
  peer->Reply(Int(77));
  EXPECT_EQ(client.ReadInt(), -1);
  EXPECT_EQ(client.ReadInt(), 77);
}

TEST_F(TransportTest, ReadTextJoinsSplitArrivalsAndPausesBetweenThem) {
  peer->Reply("hel");
  peer->arrivals.push_back({"", 10060});  // a receive time-out is no failure
  peer->Reply("lo");
  peer->Reply("!tail");
  EXPECT_EQ(client.ReadText(6), std::optional<std::string>("hello!"));
  EXPECT_EQ(host.pauses, 3);
  EXPECT_EQ(client.BytesReceived, 6);
}

TEST_F(TransportTest, ReadTextOfZeroTouchesNothing) {
  EXPECT_EQ(client.ReadText(0), std::optional<std::string>(""));
  EXPECT_EQ(peer->receiveCalls, 0);
}

TEST_F(TransportTest, PeerClosingEarlyFailsTheReadAndClosesAbortively) {
  peer->Reply("half");
  EXPECT_EQ(client.ReadText(8), std::nullopt);
  EXPECT_FALSE(client.IsOpen());
  EXPECT_EQ(peer->closes, (std::vector<SocketClose>{SocketClose::Abortive}));
  EXPECT_EQ(client.ReadInt(), -1);
  EXPECT_EQ(client.ReadText(4), std::nullopt);
}

TEST_F(TransportTest, ResetDuringReadFailsTheRead) {
  peer->Reply("ab");
  peer->arrivals.push_back({"", 10054});
  EXPECT_EQ(client.ReadText(4), std::nullopt);
}

TEST_F(TransportTest, BlocksRoundTripAndAnEmptyBlockIsNoData) {
  std::string packed = std::string(5000, 'k') + "end";
  PackBlock(packed);
  ASSERT_TRUE(client.SendBlock(packed));
  peer->Reply(peer->sent);
  EXPECT_EQ(client.ReceiveBlock(), std::optional<std::string>(std::string(5000, 'k') + "end"));

  peer->Reply(Int(0));
  EXPECT_EQ(client.ReceiveBlock(), std::optional<std::string>(""));
}

TEST_F(TransportTest, BlockLengthsOutOfBoundsFailBeforeReading) {
  for (const std::int32_t length : {-1, -5, (32 << 20) + 1, 0x7FFFFFFF}) {
    peer->Reply(Int(length));
    peer->Reply("xxxx");
    EXPECT_EQ(client.ReceiveBlock(), std::nullopt) << length;
    peer->arrivals.clear();
  }
}

TEST_F(TransportTest, BlockToFileSavesTheUnpackedBytes) {
  std::string packed = "file content";
  PackBlock(packed);
  peer->Reply(Int(static_cast<std::int32_t>(packed.size())) + packed);
  EXPECT_EQ(client.ReceiveBlockToFile(u"C:\\x"), std::optional<std::int64_t>(12));
  EXPECT_EQ(host.files[u"C:\\x"], "file content");
}

TEST(ConnectTest, NormalizesTheAddressAndConfiguresTheSocket) {
  ScriptedSocketSystem sockets;
  FakeRemoteHost host;
  auto peer = sockets.AddPeer();
  peer->refusedReceiveBuffers = {65536};
  TAsioClient client(sockets, host);
  ASSERT_TRUE(client.Connect("010.000.000.001", 9180));
  EXPECT_EQ(peer->connectedAddress, 0x0A000001u);
  EXPECT_EQ(peer->connectedPort, 9180);
  EXPECT_EQ(client.PeerAddress, "10.0.0.1");
  EXPECT_EQ(peer->options[SocketOption::ReceiveBufferBytes], 49152);
  EXPECT_EQ(peer->options[SocketOption::SendTimeoutMs], 50000);
  EXPECT_EQ(peer->options[SocketOption::KeepAlive], 1);
  EXPECT_EQ(peer->options.count(SocketOption::NoDelay), 0u);
  EXPECT_TRUE(client.Connected);
}

TEST(ConnectTest, FailuresLeaveNoSocket) {
  ScriptedSocketSystem sockets;
  FakeRemoteHost host;
  TAsioClient client(sockets, host);
  EXPECT_FALSE(client.Connect("no.such.host", 9180));
  EXPECT_EQ(client.LastError, 10014);
  EXPECT_EQ(sockets.opened, 0);

  sockets.AddPeer()->connectError = 10061;
  EXPECT_FALSE(client.Connect("127.0.0.1", 9180));
  EXPECT_EQ(client.LastError, 10061);
  EXPECT_FALSE(client.IsOpen());

  sockets.names["service.local"] = 0x7F000002;
  auto peer = sockets.AddPeer();
  EXPECT_TRUE(client.Connect("service.local", 9180));
  EXPECT_EQ(peer->connectedAddress, 0x7F000002u);
}

TEST(ConnectTest, AFailedSocketLibraryIsReportedAtConstruction) {
  ScriptedSocketSystem sockets;
  sockets.startError = 10091;
  FakeRemoteHost host;
  TAsioClient client(sockets, host);
  ASSERT_EQ(host.information.size(), 1u);
  EXPECT_EQ(host.information[0], u"Fatal Socket Error(WSAStartup) Network sub-system is unusable");
}

}  // namespace
}  // namespace kv::remote_test
