// The socket transport against a scripted peer: chunked sends and their
// errors, reads of a known length over partial and split arrivals, a peer
// that closes early, connecting, and blocks on the wire.
#include <gtest/gtest.h>

#include "RemoteTestSupport.h"
#include "ScriptedSocket.h"
#include "core/remote/RemoteError.h"
#include "core/remote/SocketTransport.h"
#include "core/wire/PackedBlock.h"
#include "core/wire/WireBytes.h"

namespace kv::remote_test {
namespace {

// The failure a call raised; None when it raised nothing.
template <typename Call>
TransferFailure FailureOf(Call call) {
  // Maps a RemoteError to its failure kind; any other exception passes through, and a call that
  // throws nothing gives None, so a test compares a single enum.
  try {
    call();
  } catch (const RemoteError& error) {
    return error.Failure();
  }
  return TransferFailure::None;
}

class TransportTest : public ::testing::Test {
 protected:
  // The peer is added before the transport's Connect, so the connect reaches it; the callback
  // counts each pause the transport makes between receives.
  TransportTest() : peer(sockets.AddPeer()), transport(sockets, [this] { ++pauses; }) {
    EXPECT_TRUE(transport.Connect("127.0.0.1", 9180));
  }

  ScriptedSocketSystem sockets;
  std::shared_ptr<ScriptedPeer> peer;
  int pauses = 0;
  // Members are built in declaration order, so the transport must come after sockets, peer and
  // pauses; declared earlier, it would be built from a socket system that does not yet exist.
  SocketTransport transport;
};

TEST_F(TransportTest, SendsInChunksOf512) {
  // 1300 bytes = 512 + 512 + 276: full chunks first, then the remainder.
  transport.Send(std::string(1300, 'x'));
  EXPECT_EQ(peer->sendSizes, (std::vector<std::int32_t>{512, 512, 276}));
  EXPECT_EQ(transport.BytesSent(), 1300);
}

// No buffer space, would block and timed out are waited out.
TEST_F(TransportTest, TransientSendErrorsAreRetried) {
  // Each scripted error fails one send attempt; once they run out the four bytes arrive whole and
  // LastError is back to None.
  peer->sendErrors = {SocketError::NoBuffers, SocketError::WouldBlock, SocketError::TimedOut};
  transport.Send(Int(0x01020304));
  EXPECT_EQ(peer->sent, std::string("\x01\x02\x03\x04", 4));
  EXPECT_EQ(transport.LastError(), SocketError::None);
  EXPECT_TRUE(transport.IsOpen());
}

// Any send error that is not waited out loses the connection; a broken one
// is closed gracefully at once.
TEST_F(TransportTest, SendErrorsEndTheSendAndABrokenConnectionCloses) {
  // The 600 bytes span two chunks; the error on the first chunk ends the send, so nothing reaches
  // the peer.
  const std::string data(600, 'x');
  peer->sendErrors = {SocketError::Other};
  try {
    transport.Send(data);
    ADD_FAILURE() << "no error";
  } catch (const RemoteError& error) {
    EXPECT_EQ(error.Failure(), TransferFailure::ConnectionLost);
    EXPECT_EQ(error.Socket(), SocketError::Other);
    EXPECT_EQ(error.Message(), u"Socket error");
  }
  EXPECT_EQ(peer->sent, "");

  // A separate socket system gives a peer whose close list starts empty.
  ScriptedSocketSystem sockets2;
  auto reset = sockets2.AddPeer();
  // This transport gets an empty pause callback.
  SocketTransport other(sockets2, {});
  ASSERT_TRUE(other.Connect("127.0.0.1", 9180));
  reset->sendErrors = {SocketError::Reset};
  EXPECT_EQ(FailureOf([&] { other.Send(data); }), TransferFailure::ConnectionLost);
  EXPECT_FALSE(other.IsOpen());
  // The reset connection is closed exactly once, and gracefully.
  EXPECT_EQ(reset->closes, (std::vector<SocketClose>{SocketClose::Graceful}));
}

TEST_F(TransportTest, SendsWaitForReadinessAndStopWhenTheConnectionFailed) {
  // The peer reports itself not writable three times; the send waits through this and still
  // delivers the integer.
  peer->notWritable = 3;
  transport.Send(Int(7));
  EXPECT_EQ(peer->sent, Int(7));

  ScriptedSocketSystem sockets2;
  auto broken = sockets2.AddPeer();
  SocketTransport other(sockets2, {});
  ASSERT_TRUE(other.Connect("127.0.0.1", 9180));
  // Here the readiness check itself reports a reset, which fails the send and closes the
  // connection.
  broken->writeError = SocketError::Reset;
  EXPECT_EQ(FailureOf([&] { other.Send(Int(7)); }), TransferFailure::ConnectionLost);
  EXPECT_FALSE(other.IsOpen());
}

// An integer is one receive of 4 bytes: a part is never joined with what
// follows, and the connection, out of step, is closed.
TEST_F(TransportTest, ReadIntOfAPartialArrivalFailsAndClosesTheConnection) {
  // Only two of the four bytes arrive in the first receive; ReadInt fails on them, and the Int(77)
  // after them is never received.
  peer->Reply(std::string("\0\0", 2));
  peer->Reply(Int(77));
  EXPECT_EQ(FailureOf([&] { transport.ReadInt(); }), TransferFailure::ConnectionLost);
  EXPECT_FALSE(transport.IsOpen());
  EXPECT_EQ(peer->closes, (std::vector<SocketClose>{SocketClose::Graceful}));
  EXPECT_EQ(peer->receiveCalls, 1);
}

TEST_F(TransportTest, ReadTextJoinsSplitArrivalsAndPausesBetweenThem) {
  peer->Reply("hel");
  peer->arrivals.push_back({"", SocketError::TimedOut});  // a receive time-out is no failure
  peer->Reply("lo");
  peer->Reply("!tail");
  // Receives bring 3, then 0 (time-out), then 2, then 1 of "!tail" to make 6 bytes; the three
  // pauses fall between the four receives, and only the 6 bytes taken are counted.
  EXPECT_EQ(transport.ReadText(6), "hello!");
  EXPECT_EQ(pauses, 3);
  EXPECT_EQ(transport.BytesReceived(), 6);
}

TEST_F(TransportTest, ReadTextOfZeroTouchesNothing) {
  // A length of zero returns at once without a single receive.
  EXPECT_EQ(transport.ReadText(0), "");
  EXPECT_EQ(peer->receiveCalls, 0);
}

TEST_F(TransportTest, PeerClosingEarlyFailsTheReadAndClosesAbortively) {
  // Only 4 of the 8 bytes arrive before the script ends, which reads as the peer closing.
  peer->Reply("half");
  EXPECT_EQ(FailureOf([&] { transport.ReadText(8); }), TransferFailure::ConnectionLost);
  EXPECT_FALSE(transport.IsOpen());
  // Unlike the graceful close after a reset on send, an early close by the peer ends in an
  // abortive close.
  EXPECT_EQ(peer->closes, (std::vector<SocketClose>{SocketClose::Abortive}));
  // Once closed, every later read fails the same way without touching a socket.
  EXPECT_EQ(FailureOf([&] { transport.ReadInt(); }), TransferFailure::ConnectionLost);
  EXPECT_EQ(FailureOf([&] { transport.ReadText(4); }), TransferFailure::ConnectionLost);
}

TEST_F(TransportTest, ResetDuringReadFailsTheRead) {
  peer->Reply("ab");
  peer->arrivals.push_back({"", SocketError::Reset});
  try {
    transport.ReadText(4);
    ADD_FAILURE() << "no error";
  } catch (const RemoteError& error) {
    EXPECT_EQ(error.Socket(), SocketError::Reset);
    // The socket error and its text are carried into the RemoteError.
    EXPECT_EQ(error.Message(), u"Connection reset by peer");
  }
}

TEST_F(TransportTest, BlocksRoundTripAndAnEmptyBlockIsNoData) {
  // 5003 bytes are packed in place, then framed for the wire; ReadBlock must undo both and return
  // the original text.
  std::string packed = std::string(5000, 'k') + "end";
  PackBlock(packed);
  std::string block;
  wire::AppendBlock(block, packed);
  peer->Reply(block);
  EXPECT_EQ(transport.ReadBlock(), std::string(5000, 'k') + "end");

  // A block length of zero reads as an empty block, with no failure and the connection left open.
  peer->Reply(Int(0));
  EXPECT_EQ(transport.ReadBlock(), "");
  EXPECT_TRUE(transport.IsOpen());
}

// Out of bounds is refused before anything is read or allocated, and the
// connection, now out of step, is closed.
TEST(TransportBoundsTest, BlockLengthsOutOfBoundsFailBeforeReading) {
  // The limit is 32 << 20 = 33554432 bytes: negative lengths, 33554433 and the largest int32 are
  // refused.
  for (const std::int32_t length : {-1, -5, (32 << 20) + 1, 0x7FFFFFFF}) {
    ScriptedSocketSystem sockets;
    auto peer = sockets.AddPeer();
    SocketTransport transport(sockets, {});
    ASSERT_TRUE(transport.Connect("127.0.0.1", 9180));
    peer->Reply(Int(length));
    peer->Reply("xxxx");
    // receiveCalls of 1 shows that only the length was read and the "xxxx" after it was left
    // alone.
    EXPECT_EQ(FailureOf([&] { transport.ReadBlock(); }), TransferFailure::ReplyTooLarge) << length;
    EXPECT_EQ(peer->receiveCalls, 1) << length;
    EXPECT_FALSE(transport.IsOpen()) << length;
  }
}

TEST(ConnectTest, NormalizesTheAddressAndConfiguresTheSocket) {
  ScriptedSocketSystem sockets;
  auto peer = sockets.AddPeer();
  // The peer refuses a 65536-byte receive buffer, so the transport must settle for 49152, as
  // checked below.
  peer->refusedReceiveBuffers = {65536};
  SocketTransport transport(sockets, {});
  ASSERT_TRUE(transport.Connect("010.000.000.001", 9180));
  EXPECT_EQ(peer->connectedAddress, 0x0A000001u);
  EXPECT_EQ(peer->connectedPort, 9180);
  EXPECT_EQ(transport.PeerAddress(), "10.0.0.1");
  EXPECT_EQ(peer->options[SocketOption::ReceiveBufferBytes], 49152);
  EXPECT_EQ(peer->options[SocketOption::SendTimeoutMs], 50000);
  EXPECT_EQ(peer->options[SocketOption::KeepAlive], 1);
  // NoDelay is never set on the socket.
  EXPECT_EQ(peer->options.count(SocketOption::NoDelay), 0u);
  EXPECT_EQ(peer->connectTimeoutMs, kConnectTimeoutMs) << "a connect waits a bounded time";
  EXPECT_TRUE(transport.IsOpen());
}

TEST(ConnectTest, FailuresLeaveNoSocket) {
  ScriptedSocketSystem sockets;
  SocketTransport transport(sockets, {});
  // A name that cannot be resolved fails before any socket is opened.
  EXPECT_FALSE(transport.Connect("no.such.host", 9180));
  EXPECT_EQ(transport.LastError(), SocketError::NameNotFound);
  EXPECT_EQ(sockets.opened, 0);

  // A refused connect leaves the transport closed, and the same transport may still connect again
  // later.
  sockets.AddPeer()->connectError = SocketError::Refused;
  EXPECT_FALSE(transport.Connect("127.0.0.1", 9180));
  EXPECT_EQ(transport.LastError(), SocketError::Refused);
  EXPECT_FALSE(transport.IsOpen());

  // Names are resolved through the socket system's table, so "service.local" connects to
  // 0x7F000002.
  sockets.names["service.local"] = 0x7F000002;
  auto peer = sockets.AddPeer();
  EXPECT_TRUE(transport.Connect("service.local", 9180));
  EXPECT_EQ(peer->connectedAddress, 0x7F000002u);
}

// Each kind of socket error is shown in the socket libraries' own words;
// a connection lost without an error is "not connected".
TEST(SocketErrorKindTest, EveryKindHasItsText) {
  // None and NotConnected share one text, so a loss without a socket error still reads as "not
  // connected".
  const std::pair<SocketError, Text> cases[] = {
      {SocketError::None, u"Socket is not connected"},
      {SocketError::NotConnected, u"Socket is not connected"},
      {SocketError::TimedOut, u"Connection timed out"},
      {SocketError::Refused, u"Connection refused"},
      {SocketError::Reset, u"Connection reset by peer"},
      {SocketError::NoBuffers, u"No buffer space available"},
      {SocketError::Unreachable, u"Network is unreachable"},
      {SocketError::NameNotFound, u"Host not found"},
      {SocketError::LibraryDown, u"Network sub-system is unusable"},
  };
  for (const auto& [kind, text] : cases) {
    // The empty third argument gives each text with nothing added.
    EXPECT_EQ(TransferFailureText(TransferFailure::ConnectionLost, kind, {}), text);
  }
}

}  // namespace
}  // namespace kv::remote_test
