#include <gtest/gtest.h>

#include "core/runner/IndexToken.h"

namespace kv {
namespace {

TEST(IndexTokenTest, IsFourDigitsAndSeparator) {
  EXPECT_EQ(IndexToken(7), u"0007,");
  EXPECT_EQ(IndexToken(0), u"0000,");
  EXPECT_EQ(IndexToken(1000), u"1000,");
}

TEST(IndexTokenTest, RemovingATokenLeavesItsNeighbours) {
  // "0010,0100," holds the text "0,010" across the boundary; only whole
  // tokens are removed.
  Text tokens = IndexToken(10) + IndexToken(100) + IndexToken(10) + IndexToken(1);
  RemoveToken(tokens, 10);
  EXPECT_EQ(tokens, u"0100,0001,");
  RemoveToken(tokens, 5);
  EXPECT_EQ(tokens, u"0100,0001,");
}

TEST(IndexTokenTest, ListsAndTop) {
  const Text tokens = u"0002,0010,0003,";
  EXPECT_EQ(TokenIndices(tokens), (std::vector<int>{2, 10, 3}));
  EXPECT_EQ(TopTokenIndex(tokens), 3);
  EXPECT_EQ(TopTokenIndex(u""), std::nullopt);
  EXPECT_TRUE(HasTokens(tokens));
  EXPECT_FALSE(HasTokens(u""));
}

TEST(IndexTokenTest, MalformedPiecesAreSkipped) {
  EXPECT_EQ(TokenIndices(u"00a2,0003,12"), (std::vector<int>{3}));
  EXPECT_EQ(TopTokenIndex(u"0003"), std::nullopt);
}

}  // namespace
}  // namespace kv
