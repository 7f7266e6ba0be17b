// The Windows build's remote client (Winsock, the ANSI code page of the
// Chinese locale the tier runs in) against the native data server on
// 127.0.0.1: the client login and its key list, a statement refused for it,
// and a write-back round trip with Chinese text for an account with write
// rights, and the keep-alive's reconnect after the server was restarted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "Driver.h"
#include "NativeDataServer.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/wire/DeploymentSettings.h"
#include "win/base/ProgramFolder.h"
#include "win/remote/Win32RemoteClientHost.h"
#include "win/remote/WinsockSocket.h"

namespace kv::win_test {
namespace {

using namespace std::chrono_literals;
using test::NativeDataServer;

// The deployment's settings, from the copy the build puts beside the programs.
DeploymentSettings Deployment() {
  std::ifstream file(std::filesystem::path(win::ProgramFolder() + L"Service.ini"),
                     std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return ReadDeploymentSettings(FromUtf8(text.str()));
}

class RemoteServiceTest : public ::testing::Test {
 protected:
  RemoteServiceTest() : host([] {}), client(sockets, host, Deployment().DefaultScrambleKey) {
    client.ScrambleStatements();
  }

  void SetUp() override {
    ASSERT_TRUE(server.AddAccount("editor:readwrite", "editor password"));
    ASSERT_TRUE(server.Start()) << server.Problem();
  }

  bool LogIn(TextView user, TextView password) {
    return client.Login("127.0.0.1", server.Port(), user, password);
  }

  NativeDataServer server;
  win::WinsockSocketSystem sockets;
  win::Win32RemoteClientHost host;
  RemoteConnection client;
};

TEST_F(RemoteServiceTest, TheClientLoginReadsTheKeyListAndIsRefusedWrites) {
  EXPECT_FALSE(LogIn(u"client", u"wrong"));
  ASSERT_TRUE(LogIn(u"client", Deployment().ClientPassword));
  ClientDataSet keys;
  client.OpenQuery(u"select keyboardVal from Keyboard", keys);
  EXPECT_GT(keys.RecordCount(), 130u);
  EXPECT_EQ(keys.FieldText(u"keyboardVal"), u"A,65");
  try {
    client.ExecSQL(u"delete from Keyboard");
    ADD_FAILURE() << "not refused";
  } catch (const RemoteError& error) {
    EXPECT_EQ(error.Message(), u"not authorized");
  }
  client.OpenQuery(u"select count(*) from Keyboard", keys);
  EXPECT_EQ(keys.RecordCount(), 1u);
}

TEST_F(RemoteServiceTest, AnEditorWritesBackChineseText) {
  ASSERT_TRUE(LogIn(u"editor", u"editor password"));
  ClientDataSet rows;
  client.OpenQuery(u"select id, keyboardVal from Keyboard where id<0", rows);
  rows.Insert();
  rows.SetValue(1, Text(u"测试'键,7"));
  ASSERT_TRUE(rows.Post());
  const Text key = FieldText(rows.Value(0));

  ClientDataSet read;
  client.OpenQuery(u"select id, keyboardVal from Keyboard where id=" + key, read);
  ASSERT_EQ(read.RecordCount(), 1u);
  EXPECT_EQ(read.FieldText(u"keyboardVal"), u"测试'键,7");
  ASSERT_TRUE(read.Delete());
  client.OpenQuery(u"select id from Keyboard where id=" + key, read);
  EXPECT_EQ(read.RecordCount(), 0u);
}

TEST_F(RemoteServiceTest, TheKeepAliveReconnectsAfterTheServerRestarted) {
  ASSERT_TRUE(LogIn(u"client", Deployment().ClientPassword));
  ASSERT_TRUE(server.Stop()) << server.Problem();
  ASSERT_TRUE(server.Start()) << server.Problem();
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        client.KeepAliveTick();
        return !client.LoggedIn();
      },
      20s));
  ASSERT_TRUE(test::WaitUntil(
      [&] {
        client.KeepAliveTick();
        return client.LoggedIn();
      },
      20s));
  ClientDataSet keys;
  try {
    client.OpenQuery(u"select keyboardVal from Keyboard", keys);
  } catch (const RemoteError& error) {
    FAIL() << "after the reconnect: " << error.what();
  }
  EXPECT_EQ(keys.FieldText(u"keyboardVal"), u"A,65");
}

}  // namespace
}  // namespace kv::win_test
