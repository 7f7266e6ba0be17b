// Edited records carried back: the table found in the SELECT that filled
// the dataset, the statements built for a post and a delete (quotes inside
// texts doubled), and the refusals.
#include <gtest/gtest.h>

#include <optional>

#include "FakeRemoteHost.h"
#include "RemoteTestSupport.h"
#include "ScriptedSocket.h"
#include "core/remote/DataSetPool.h"
#include "core/remote/RemoteConnection.h"
#include "core/remote/RemoteError.h"
#include "core/remote/RemoteTexts.h"
#include "core/wire/PackedBlock.h"
#include "core/wire/Protocol.h"

namespace kv::remote_test {
namespace {

TEST(FindWriteBackTableTest, TakesTheWordAfterFromInLowerCase) {
  // The word after FROM is taken in lower case, however many spaces come before it. A missing word
  // gives the SQL error text, and a statement with no FROM gives the "select first" text, which is
  // also what no statement at all gives.
  const std::pair<const char*, WriteBackTable> cases[] = {
      {"select a from T", {u"t", u""}},
      {"SELECT A FROM Notes WHERE id>0", {u"notes", u""}},
      {"select a,b from  notes", {u"notes", u""}},
      {"select a from", {u"", u"SQL语句错误！"}},
      {"select from t", {u"", u"SQL语句错误！"}},
      {"select a from   ", {u"", u"SQL语句错误！"}},
      {"update t set a=1", {u"", u"无法自动提交，请先执行select"}},
  };
  for (const auto& [select, expected] : cases) {
    const auto found = FindWriteBackTable(FromUtf8(select));
    EXPECT_EQ(found.table, expected.table) << select;
    EXPECT_EQ(found.refusal, expected.refusal) << select;
  }
  EXPECT_EQ(FindWriteBackTable(std::nullopt).refusal, u"无法自动提交，请先执行select");
}

class WriteBackTest : public ::testing::Test {
 protected:
  WriteBackTest() : peer(sockets.AddPeer()), client(sockets, host, "key") {
    // Each Reply queues the answer the next client call will read, so replies are scripted before
    // the call that consumes them.
    peer->Reply(Int(protocol::kLoginAccepted));
    EXPECT_TRUE(client.Login("127.0.0.1", 9180, u"editor", u"pw"));
    DataTable table;
    table.fields = {{u"id", FieldType::Integer, false},
                    {u"name", FieldType::Text, false},
                    {u"weight", FieldType::Float, false},
                    {u"picture", FieldType::Blob, false}};
    table.rows = {{std::int64_t{5}, Text(u"old"), 1.5, BlobBytes{}}};
    std::string packet = EncodeDataPacket(table);
    PackBlock(packet);
    // The query reply carries one packed data packet holding a single record with id 5.
    peer->Reply(protocol::EncodeQueryReply(1, packet));
    // This SELECT is where the write-back takes its table (notes) and the key value used in the
    // where clauses below.
    client.OpenQuery(u"SELECT id, name, weight, picture FROM Notes WHERE id>0", data);
    // The login and query requests are cleared, so each test sees only its own requests.
    peer->sent.clear();
  }

  // One record that no SELECT of the client filled, deleted through the
  // client's write-back.
  void LoadWithoutSelect(ClientDataSet& other) {
    DataTable table;
    table.fields = {{u"id", FieldType::Integer, false}};
    table.rows = {{std::int64_t{1}}};
    other.Load(table);
    // other was filled with Load and never by a client query, so the client has no SELECT to take
    // a table from.
    other.BeforeDelete = [this](ClientDataSet& d) { return client.WriteBackDelete(d); };
  }

  ScriptedSocketSystem sockets;
  std::shared_ptr<ScriptedPeer> peer;
  FakeRemoteHost host;
  RemoteConnection client;
  ClientDataSet data;
};

TEST_F(WriteBackTest, PostOfAnEditedRecordUpdatesWithQuotesDoubled) {
  data.Edit();
  data.SetValue(1, Text(u"O'Brien'); drop table Notes; --"));
  data.SetValue(3, BlobBytes{"picture bytes"});
  peer->Reply(protocol::EncodeExecuteReply(1));
  ASSERT_TRUE(data.Post());
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 2u);
  // Both quotes in the text are doubled. The key is used only in the where clause, and the blob is
  // left out of the update statement.
  EXPECT_EQ(requests[0].text,
            "Update notes Set name='O''Brien''); drop table Notes; --',weight=1.5 where id=5");
  // The blob goes in a second request of its own, with its bytes bound to :Pbob.
  EXPECT_EQ(requests[1].code, protocol::RequestCode::BlobUpdate);
  EXPECT_EQ(requests[1].text, "update notes set picture=:Pbob where id=5");
  EXPECT_EQ(requests[1].blob, "picture bytes");
  // The dataset keeps the text exactly as entered; quotes are doubled only in the statement.
  EXPECT_EQ(data.FieldText(u"name"), u"O'Brien'); drop table Notes; --");
}

TEST_F(WriteBackTest, PostOfANewRecordTakesANewKeyAndListsOnlyFilledFields) {
  data.SetFieldReadOnly(0, true);
  data.Insert();
  data.SetValue(1, Text(u"it's"));
  // A text of only spaces counts as unfilled, so weight is left out of the insert.
  data.SetValue(2, Text(u"   "));
  peer->Reply(protocol::EncodeNewKeyValueReply(9));
  peer->Reply(protocol::EncodeExecuteReply(1));
  ASSERT_TRUE(data.Post());
  EXPECT_TRUE(client.KeyColumnIncluded());
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 2u);
  // The read-only key is requested from the server first, as key column|table. Its answer, 9,
  // becomes the id in the insert.
  EXPECT_EQ(requests[0].text, "id|notes");
  EXPECT_EQ(requests[1].text, "insert into notes(id,name) values (9,'it''s')");
  EXPECT_EQ(data.RecordCount(), 2u);
}

TEST_F(WriteBackTest, DeleteNamesTheKeyAndAServerErrorKeepsTheRecord) {
  // The error reply makes Delete throw RemoteError. The record stays in place, and a second Delete
  // can try again.
  peer->Reply(protocol::EncodeErrorReply("not authorized", false));
  EXPECT_THROW(data.Delete(), RemoteError);
  EXPECT_EQ(data.RecordCount(), 1u);
  peer->Reply(protocol::EncodeExecuteReply(1));
  EXPECT_TRUE(data.Delete());
  EXPECT_EQ(data.RecordCount(), 0u);
  const auto requests = Requests(peer->sent);
  ASSERT_EQ(requests.size(), 2u);
  // The first request was the failed delete, so the second one checked here is the delete that
  // succeeded.
  EXPECT_EQ(requests[1].text, "delete from notes where id=5");
}

TEST_F(WriteBackTest, ADatasetWithoutASelectIsRefusedWithAMessage) {
  ClientDataSet other;
  LoadWithoutSelect(other);
  EXPECT_FALSE(other.Delete());
  EXPECT_EQ(other.RecordCount(), 1u);
  EXPECT_EQ(host.information, (std::vector<Text>{u"无法自动提交，请先执行select"}));
  // The refusal is shown as information, and nothing is sent to the server.
  EXPECT_EQ(peer->sent, "");
}

// The refusal box speaks the client's interface language; a language file
// without the text leaves it Chinese. One box each, and nothing is sent.
TEST_F(WriteBackTest, RefusalsSpeakTheInterfaceLanguage) {
  struct Case {
    const char* name;
    std::optional<Text> translation;  // of WriteBackNoSelect_lang
    Text shown;
  };
  const Case cases[] = {
      {"English", u"Cannot save automatically: run a select first.",
       u"Cannot save automatically: run a select first."},
      {"file without the text", std::nullopt, u"无法自动提交，请先执行select"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.information.clear();
    // The lookup answers only WriteBackNoSelect_lang. Where it has no text, the Chinese original
    // is shown.
    client.UseLanguage([&](std::string_view key) -> std::optional<Text> {
      return key == "WriteBackNoSelect_lang" ? c.translation : std::nullopt;
    });
    ClientDataSet other;
    LoadWithoutSelect(other);
    EXPECT_FALSE(other.Delete());
    EXPECT_EQ(host.information, (std::vector<Text>{c.shown}));
    EXPECT_EQ(peer->sent, "");
  }
}

// The pool's and the write-back's texts travel in Chinese and are put in the
// interface language where they are shown; any other reason stays as it is.
TEST(RemoteFailureTextTest, KnownTextsAreTranslatedOthersKept) {
  const TextLookup english = [](std::string_view key) -> std::optional<Text> {
    if (key == "PoolFull_lang") return u"The dataset pool is full.";
    if (key == "WriteBackSqlErr_lang") return u"The SQL statement is wrong!";
    return std::nullopt;
  };
  struct Case {
    TextView reason;
    TextView shown;
  };
  const Case cases[] = {
      {remote_texts::kPoolFull.chinese, u"The dataset pool is full."},
      {u"SQL语句错误！", u"The SQL statement is wrong!"},
      {u"无法自动提交，请先执行select", u"无法自动提交，请先执行select"},  // not in this file
      {u"connection reset", u"connection reset"},
  };
  for (const Case& c : cases) {
    // A reason that matches a known text is looked up by its key. Any other reason, including a
    // known text that the lookup lacks, is passed through unchanged. An empty lookup leaves every
    // reason unchanged.
    EXPECT_EQ(remote_texts::RemoteFailureText(c.reason, english), c.shown);
    EXPECT_EQ(remote_texts::RemoteFailureText(c.reason, {}), c.reason);
  }
}

TEST(DBMrgTest, NamedDatasetsStayAndBorrowedOnesComeBack) {
  // The test counts down by itself: the thread's first count-down is hours away.
  DataSetPool pool(5, std::chrono::hours(5));
  EXPECT_EQ(pool.Count(), 5u);
  ClientDataSet* keys = pool.GetDataSet(u"QryKey");
  // Asking for the same name again returns the same dataset. Its Name carries the "MyPool" prefix,
  // and an empty name gives nullptr.
  EXPECT_EQ(pool.GetDataSet(u"QryKey"), keys);
  EXPECT_EQ(keys->Name, u"MyPoolQryKey");
  EXPECT_EQ(keys->Tag, 5);
  EXPECT_EQ(pool.GetDataSet(u""), nullptr);

  ClientDataSet* borrowed = pool.AcquireDataSet(2, u"");
  EXPECT_NE(borrowed, keys);
  EXPECT_EQ(pool.LeaseText(borrowed), "2");
  // A lease of 2 counts down to 1, then 0, then blank. The named dataset shows "-1" throughout,
  // because it is never counted down.
  for (const char* expected : {"1", "0", ""}) {
    pool.CountDown();
    EXPECT_EQ(pool.LeaseText(borrowed), expected);
    EXPECT_EQ(pool.LeaseText(keys), "-1");
  }
}

TEST(DBMrgTest, ThePoolStopsAt501Datasets) {
  DataSetPool pool(0, std::chrono::hours(5));
  // The loop runs PoolLimit + 1 times. With 501 datasets afterwards, the limit check makes no
  // further addition possible.
  for (int i = 0; i <= DataSetPool::PoolLimit; ++i) pool.AcquireDataSet(60, u"");
  EXPECT_EQ(pool.Count(), 501u);
  try {
    // A new named dataset is refused with RemoteError once the pool is full, and a new borrowed
    // one is refused too.
    pool.GetDataSet(u"QryKey");
    ADD_FAILURE() << "no error";
  } catch (const RemoteError& error) {
    EXPECT_EQ(error.Message(),
              u"AdoQuery已经达到最大限制数量！缓冲池不允许再添加新对象\r请检查是否由于忘记回归ADOQU"
              u"ERY所导致");
  }
  EXPECT_THROW(pool.AcquireDataSet(1, u""), RemoteError);
}

}  // namespace
}  // namespace kv::remote_test
