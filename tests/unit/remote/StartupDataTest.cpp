// The start-up load's decisions: which address is logged in to and what is
// remembered, the key list's items, and the day of the daily refresh.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/remote/StartupData.h"
#include "core/wire/StringCipher.h"

namespace kv {
namespace {

using ::testing::ElementsAre;

// The key that encrypts the remembered address passed in and decrypts the one handed back, so each
// test only needs EncryptHex and DecryptHex with it to agree.
constexpr std::string_view kKey = "KorvaneKey12";

// Stands in for name lookup and login: a host resolves only if it is in addresses, an address logs
// in only if it is in answering, and each attempt is appended to tried so a test can check which
// addresses were tried and in what order.
struct FakeLogin final : ServiceLogin {
  std::map<std::string, std::string> addresses;  // host -> address
  std::set<std::string> answering;               // addresses that log in
  std::vector<std::string> tried;

  // An unknown host yields nullopt, so ConnectToService sees a failed lookup rather than an
  // address.
  std::optional<std::string> ResolveIPv4(std::string_view host) override {
    const auto found = addresses.find(std::string(host));
    if (found == addresses.end()) return std::nullopt;
    return found->second;
  }
  bool ConnectAndLogin(std::string_view address) override {
    // Recorded before the answer is decided, so refused attempts appear in tried too.
    tried.emplace_back(address);
    return answering.count(std::string(address)) != 0;
  }
};

const ServiceHosts kHosts{"first.example", "second.example"};

FakeLogin TwoHosts() {
  FakeLogin login;
  login.addresses = {{"first.example", "127.0.0.2"}, {"second.example", "127.0.0.3"}};
  return login;
}

TEST(ConnectToServiceTest, TheFirstHostThatAnswersIsRemembered) {
  FakeLogin login = TwoHosts();
  login.answering = {"127.0.0.3"};
  // true lets the first host be tried (the skipping test passes false), and the empty text means
  // nothing is remembered yet.
  const ConnectOutcome outcome = ConnectToService(kHosts, true, "", kKey, login);
  EXPECT_TRUE(outcome.connected);
  EXPECT_THAT(login.tried, ElementsAre("127.0.0.2", "127.0.0.3"));
  ASSERT_TRUE(outcome.cached_address.has_value());
  // The address that answered comes back encrypted with the key; decrypting it gives 127.0.0.3.
  EXPECT_EQ(DecryptHex(*outcome.cached_address, kKey), "127.0.0.3");
}

TEST(ConnectToServiceTest, WithBothHostsDownTheRememberedAddressIsTried) {
  FakeLogin login = TwoHosts();
  login.answering = {"127.0.0.9"};
  const ConnectOutcome outcome =
      ConnectToService(kHosts, true, EncryptHex("127.0.0.9", kKey), kKey, login);
  EXPECT_TRUE(outcome.connected);
  EXPECT_FALSE(outcome.cached_address.has_value()) << "nothing new to remember";
  EXPECT_EQ(login.tried.back(), "127.0.0.9");
}

TEST(ConnectToServiceTest, NothingAnswersOrNothingUsableIsStored) {
  // Empty text, text that is not hex, and a properly encrypted address that does not answer;
  // answering stays empty, so every case fails to connect.
  for (const std::string& cached :
       {std::string(), std::string("not hex"), EncryptHex("1.2.3.4", kKey)}) {
    FakeLogin login = TwoHosts();
    const ConnectOutcome outcome = ConnectToService(kHosts, true, cached, kKey, login);
    EXPECT_FALSE(outcome.connected) << cached;
    EXPECT_FALSE(outcome.cached_address.has_value());
  }
}

TEST(ConnectToServiceTest, TheFirstHostIsSkippedWhenTheLanguageRuleSaysSo) {
  FakeLogin login = TwoHosts();
  login.answering = {"127.0.0.2", "127.0.0.3"};
  // With false only the second host is tried, even though the first would have answered.
  EXPECT_TRUE(ConnectToService(kHosts, false, "", kKey, login).connected);
  EXPECT_THAT(login.tried, ElementsAre("127.0.0.3"));
}

TEST(KeyListItemsTest, AnEmptyFirstItemOnlyWhenThereAreRows) {
  // Two rows give three items with an empty one first; no rows give no items at all, not a lone
  // blank.
  EXPECT_THAT(KeyListItems({u"A,65", u"F1,112"}), ElementsAre(u"", u"A,65", u"F1,112"));
  EXPECT_THAT(KeyListItems({}), ElementsAre());
}

TEST(DailyRefreshTest, DueOnTheTickThatCompletesADay) {
  // 86,400 is the number of seconds in a day: 0 and 86,399 are not due, and the refresh is due
  // exactly at 86,400.
  EXPECT_FALSE(DailyRefreshDue(0));
  EXPECT_FALSE(DailyRefreshDue(86'399));
  EXPECT_TRUE(DailyRefreshDue(86'400));
}

}  // namespace
}  // namespace kv
