// The routing table of a window's parts: every identifier reaches exactly the
// part that declared it, undeclared ones reach none, and a second claim on an
// identifier is refused with both ranges named, leaving the table as it was.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>

#include "core/ui/CommandRoutes.h"

namespace kv {
namespace {

struct Part {
  const char* name;
};

// Three parts as a window declares them: single commands, a run of
// neighbouring controls and menu items far above the controls.
class CommandRoutesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    routes_.Claim(editing_, OneId(1000));
    routes_.Claim(editing_, {1011, 1015});
    routes_.Claim(options_, OneId(1016));
    routes_.Claim(options_, {40101, 40105});
    routes_.Claim(run_, OneId(1010));
  }

  struct OwnerCase {
    int id;
    const char* owner;
  };
  void ExpectOwners(std::initializer_list<OwnerCase> cases) const {
    for (const auto& c : cases) EXPECT_EQ(OwnerName(c.id), c.owner) << "identifier " << c.id;
  }

  std::string OwnerName(int id) const {
    const Part* owner = routes_.OwnerOf(id);
    return owner == nullptr ? "none" : owner->name;
  }

  Part editing_{"editing"};
  Part options_{"options"};
  Part run_{"run"};
  CommandRoutes<Part> routes_;
};

TEST_F(CommandRoutesTest, EachIdentifierReachesExactlyItsOwner) {
  ExpectOwners({
      {1000, "editing"},
      {999, "none"},
      {1001, "none"},
      {1010, "run"},
      {1011, "editing"},
      {1013, "editing"},
      {1015, "editing"},
      {1016, "options"},
      {1017, "none"},
      {40100, "none"},
      {40101, "options"},
      {40105, "options"},
      {40106, "none"},
      {0, "none"},
      {-1, "none"},
  });
}

TEST_F(CommandRoutesTest, ASecondClaimIsRefusedNamingBothRangesAndChangesNothing) {
  const struct {
    IdRange claim;
    const char* message;
  } cases[] = {
      {OneId(1000), "command range 1000 meets 1000, which has an owner already"},
      {{990, 1000}, "command range 990..1000 meets 1000, which has an owner already"},
      {{1015, 1020}, "command range 1015..1020 meets 1016, which has an owner already"},
      {{1012, 1012}, "command range 1012 meets 1011..1015, which has an owner already"},
      {{1001, 50000}, "command range 1001..50000 meets 40101..40105, which has an owner already"},
      {{1020, 1019}, "command range 1020..1019 is reversed"},
  };
  Part intruder{"intruder"};
  for (const auto& c : cases) {
    try {
      routes_.Claim(intruder, c.claim);
      ADD_FAILURE() << "claim " << c.claim.first << ".." << c.claim.last << " was taken";
    } catch (const std::logic_error& refused) {
      EXPECT_EQ(std::string(refused.what()), c.message);
    }
  }
  for (int id : {990, 1000, 1001, 1012, 1015, 1016, 1019, 1020, 40101, 50000}) {
    EXPECT_NE(OwnerName(id), "intruder") << "identifier " << id;
  }
  EXPECT_EQ(OwnerName(1012), "editing");
  EXPECT_EQ(OwnerName(1016), "options");
}

TEST_F(CommandRoutesTest, NeighbouringRangesStayApart) {
  Part before{"before"};
  Part after{"after"};
  routes_.Claim(before, {1001, 1009});
  routes_.Claim(after, {1017, 40100});
  ExpectOwners({{1000, "editing"},
                {1001, "before"},
                {1009, "before"},
                {1010, "run"},
                {1016, "options"},
                {1017, "after"},
                {40100, "after"},
                {40101, "options"}});
}

}  // namespace
}  // namespace kv
