// The connection's reply reader: a logged-in client makes one request (chosen by
// the first byte) and reads whatever the service answers, cut into arrivals
// of the sizes the second byte gives. Replies it cannot use must end as an
// error, never as a crash, a hang or an unbounded allocation.
#include <cstddef>
#include <cstdint>

#include "FakeRemoteHost.h"
#include "ScriptedSocket.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/wire/Protocol.h"

using namespace kv;
using namespace kv::remote_test;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  ScriptedSocketSystem sockets;
  FakeRemoteHost host;
  auto peer = sockets.AddPeer();
  std::string accepted;
  wire::AppendInt(accepted, protocol::kLoginAccepted);
  peer->Reply(accepted);
  const std::size_t piece = 1 + data[1] % 64;
  for (std::size_t at = 2; at < size; at += piece) {
    peer->Reply(std::string(reinterpret_cast<const char*>(data) + at, std::min(piece, size - at)));
  }
  RemoteConnection client(sockets, host, "key");
  if (!client.Login("127.0.0.1", 9180, u"client", u"pw")) return 0;
  try {
    ClientDataSet dataset;
    switch (data[0] % 5) {
      case 0:
        client.OpenQuery(u"select keyboardVal from Keyboard", dataset);
        for (dataset.First(); !dataset.Eof(); dataset.Next()) dataset.FieldText(u"keyboardVal");
        break;
      case 1:
        client.ExecSQL(u"delete from t");
        break;
      case 2:
        client.UpdateInformation();
        break;
      case 3:
        client.FetchUpdateFile("a.dll", [](const std::string&) { return true; });
        break;
      default:
        client.NewId(u"id", u"t");
        break;
    }
  } catch (const RemoteError&) {
    // The expected end of a reply the client cannot use.
  }
  return 0;
}
