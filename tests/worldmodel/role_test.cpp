/*
 * Tests the role predicates at their boundary values, the rules for when a role counts as known or
 * matched, and how unknown formation types are clamped. They also test Init_AllRole, which writes
 * a formation's tables into FieldParam and then copies each row into the matching team-mate's role
 * and the agent's own role. The FormationSwitch fixture resets FieldParam and ClientParam and sets
 * the agent's number to 7 before each test. Afterwards it restores the ball position and sets
 * every role back to -1, because Init_AllRole changes global world-model state that later tests
 * would otherwise see.
 */
#include "worldmodel/role.h"

#include <gtest/gtest.h>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "worldmodel/wm.h"

namespace {

// Each case pins one boundary. Leftness 0.29 is back-left, 0.31 is back-mid-left, 0.7 as a float
// is back-mid-right and 0.71 is back-right. Attack 0.8 is forward and 0.79 is midfield. Mid holds
// for 0.4, 0.5 and 0.6 but not for 0.3 or 0.7.
TEST(Role, PredicatesAtTheirBounds) {
  struct Case {
    float attack, left;
    bool forward, back, mid, left_side, right_side, back_left, back_mid_left, back_mid_right, back_right;
    const char* what;
  };
  const Case cases[] = {
      {0.5f, 0.3f, false, true, false, false, true, false, false, false, false, "leftness 0.3: neither left back nor mid-left"},
      {0.5f, 0.5f, false, true, true, false, false, false, false, false, false, "leftness 0.5: neither mid-left nor mid-right"},
      {0.5f, 0.7f, false, true, false, true, false, false, false, true, false, "float 0.7 lies below the double bound: mid-right"},
      {0.3f, 0.71f, false, true, false, true, false, false, false, false, true, "right back"},
      {0.3f, 0.29f, false, true, false, false, true, true, false, false, false, "left back"},
      {0.3f, 0.31f, false, true, false, false, true, false, true, false, false, "mid-left back"},
      {0.8f, 0.4f, true, false, true, false, false, false, false, false, false, "forward at 0.8, mid at 0.4"},
      {0.79f, 0.6f, false, false, true, false, false, false, false, false, false, "midfielder, mid at 0.6"},
  };
  for (const auto& c : cases) {
    // Aggressiveness and creativeness are fixed at 0.5, so only attackness and leftness vary from
    // case to case.
    Role r(c.attack, c.left, 0.5f, 0.5f);
    EXPECT_EQ(r.IsForward(), c.forward) << c.what;
    EXPECT_EQ(r.IsBack(), c.back) << c.what;
    // The expected midfielder, side-forward and mid-forward flags are derived from the other
    // columns rather than listed. An attack value that is neither forward nor back must therefore
    // count as midfield.
    EXPECT_EQ(r.IsMidFielder(), !c.forward && !c.back) << c.what;
    EXPECT_EQ(r.IsMid(), c.mid) << c.what;
    EXPECT_EQ(r.IsLeft(), c.left_side) << c.what;
    EXPECT_EQ(r.IsRight(), c.right_side) << c.what;
    EXPECT_EQ(r.IsSideForward(), c.forward && !c.mid) << c.what;
    EXPECT_EQ(r.IsMidForward(), c.forward && c.mid) << c.what;
    EXPECT_EQ(r.IsBackLeft(), c.back_left) << c.what;
    EXPECT_EQ(r.IsBackMidLeft(), c.back_mid_left) << c.what;
    EXPECT_EQ(r.IsBackMidRight(), c.back_mid_right) << c.what;
    EXPECT_EQ(r.IsBackRight(), c.back_right) << c.what;
  }
}

TEST(Role, KnownOnlyWithEveryValueAndUnknownFormationsBecomeTheDefault) {
  // A default Player has no role values set, so its role must read as unknown.
  EXPECT_FALSE(Player().IsRoleKnown());
  EXPECT_TRUE(Role(0, 0, 0, 0).IsRoleKnown());
  // A single -1 among the four values is enough to make the role unknown.
  EXPECT_FALSE(Role(0.5f, 0.5f, 0.5f, -1).IsRoleKnown());
  // RoleMatched compares only attackness and leftness. Different third and fourth values still
  // match, while leftness 0.5 against 0.4 does not.
  EXPECT_TRUE(Role(0.5f, 0.5f, 0, 0).RoleMatched(Role(0.5f, 0.5f, 1, 1)));
  EXPECT_FALSE(Role(0.5f, 0.5f, 0, 0).RoleMatched(Role(0.5f, 0.4f, 0, 0)));

  Role r;
  // Types 0, 4 and 8 are kept as given.
  for (int type : {0, 4, 8}) {
    r.ChangeRoleType(static_cast<FormationType>(type));
    EXPECT_EQ(r.formationtype, type);
  }
  // Types 9, 10 and 15 are out of range and are all replaced by FM_DEFAULT.
  for (int type : {9, 10, 15}) {
    r.ChangeRoleType(static_cast<FormationType>(type));
    EXPECT_EQ(r.formationtype, FM_DEFAULT) << type;
  }
}

// The formation switch, for an agent with number 7 whose role values come
// from the tables of the formation in force.
class FormationSwitch : public ::testing::Test {
 protected:
  // With number 7 the agent's role comes from row index 6. The ball position is saved because the
  // tests move the ball to choose between table variants.
  void SetUp() override {
    FieldParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    Agent::MyNumber = 7;
    saved_ball_ = wm::ball.pos;
  }
  void TearDown() override {
    FieldParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    Agent::MyNumber = -1;
    wm::ball.pos = saved_ball_;
    // Every role is set back to -1 so that later tests start from unknown roles.
    for (Player& p : wm::MyTeam) p.SetRole(-1, -1, -1, -1);
    wm::Self.SetRole(-1, -1, -1, -1);
  }

  // Every team-mate and the agent carry the four values of their row.
  static void expectRolesFollowTables() {
    // Team-mate i must carry row i of all four tables, since a row is the uniform number minus
    // one.
    for (int i = 0; i < 11; ++i) {
      const Player& p = wm::MyTeam[i];
      EXPECT_EQ(p.attackness, FieldParam::FP_attackness[i]) << i;
      EXPECT_EQ(p.leftness, FieldParam::FP_leftness[i]) << i;
      EXPECT_EQ(p.aggressiveness, FieldParam::FP_aggressiveness[i]) << i;
      EXPECT_EQ(p.creativeness, FieldParam::FP_creativeness[i]) << i;
    }
    // The agent, number 7, must carry row 6 in both ClientParam and wm::Self.
    EXPECT_EQ(ClientParam::attackness, FieldParam::FP_attackness[6]);
    EXPECT_EQ(ClientParam::leftness, FieldParam::FP_leftness[6]);
    EXPECT_EQ(wm::Self.attackness, FieldParam::FP_attackness[6]);
    EXPECT_EQ(wm::Self.creativeness, FieldParam::FP_creativeness[6]);
  }

  Vector saved_ball_;
};

// The role tables as the formations define them, row = uniform number - 1.
struct FormationTables {
  FormationType type;
  // This is the ball's x coordinate set before the switch. FM424 is listed at 37.9 and at 38.0
  // because its leftness rows 9 and 11 change between those two values, from 0.3 and 0.7 to 0.4
  // and 0.6.
  float ball_x;
  float attack[11];
  float left[11];
};

const FormationTables kTables[] = {
    {FM433, 0,
     {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.55f, 0.55f, 0.55f, 0.9f, 0.8f, 0.9f},
     {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.5f, 0.3f, 0.7f, 0.2f, 0.5f, 0.8f}},
    {FM424, 37.9f,
     {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.8f, 0.55f, 0.55f, 0.9f, 0.8f, 0.9f},
     {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.45f, 0.4f, 0.6f, 0.3f, 0.5f, 0.7f}},
    {FM424, 38.0f,
     {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.8f, 0.55f, 0.55f, 0.9f, 0.8f, 0.9f},
     {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.45f, 0.4f, 0.6f, 0.4f, 0.5f, 0.6f}},
    {FM523, 0,
     {0.05f, 0.3f, 0.1f, 0.3f, 0.1f, 0.45f, 0.55f, 0.55f, 0.8f, 0.8f, 0.8f},
     {0.5f, 0.1f, 0.65f, 0.9f, 0.35f, 0.5f, 0.4f, 0.6f, 0.2f, 0.5f, 0.8f}},
    {FM703, 0,
     {0.05f, 0.2f, 0.1f, 0.2f, 0.1f, 0.3f, 0.3f, 0.3f, 0.8f, 0.8f, 0.8f},
     {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.5f, 0.4f, 0.6f, 0.2f, 0.5f, 0.8f}},
    {FM721, 0,
     {0.05f, 0.2f, 0.1f, 0.2f, 0.1f, 0.3f, 0.3f, 0.3f, 0.55f, 0.7f, 0.55f},
     {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.5f, 0.4f, 0.6f, 0.3f, 0.5f, 0.7f}},
    {FM1000, 0,
     {0.05f, 0.2f, 0.1f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.2f, 0.1f, 0.2f},
     {0.5f, 0.1f, 0.6f, 0.9f, 0.4f, 0.53f, 0.35f, 0.65f, 0.3f, 0.47f, 0.7f}},
};

TEST_F(FormationSwitch, CopiesTheFormationsTablesIntoEveryRole) {
  const float aggressive433[11] = {0.1f, 0.6f, 0.4f, 0.6f, 0.4f, 0.5f, 0.7f, 0.7f, 0.8f, 0.9f, 0.8f};
  const float creative433[11] = {0.1f, 0.7f, 0.5f, 0.7f, 0.5f, 0.7f, 0.7f, 0.8f, 0.9f, 0.8f, 0.9f};
  for (const auto& f : kTables) {
    SCOPED_TRACE(testing::Message() << "formation " << f.type << " ball x " << f.ball_x);
    // The other values of the tables in force stay as they were.
    for (int i = 0; i < 11; ++i) {
      // Seeding known values shows whether the switch writes these two tables. Only FM433 is
      // expected to replace them; every other formation must leave 0.25 and 0.75 in place.
      FieldParam::FP_aggressiveness[i] = 0.25f;
      FieldParam::FP_creativeness[i] = 0.75f;
    }
    // The ball is placed before Init_AllRole so that the FM424 variant is chosen by this x value.
    wm::ball.pos = Vector(f.ball_x, 0);
    wm::Self.Init_AllRole(f.type);
    EXPECT_EQ(wm::Self.formationtype, f.type);
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(FieldParam::FP_attackness[i], f.attack[i]) << i;
      EXPECT_EQ(FieldParam::FP_leftness[i], f.left[i]) << i;
      EXPECT_EQ(FieldParam::FP_aggressiveness[i], f.type == FM433 ? aggressive433[i] : 0.25f) << i;
      EXPECT_EQ(FieldParam::FP_creativeness[i], f.type == FM433 ? creative433[i] : 0.75f) << i;
    }
    expectRolesFollowTables();
  }
}

TEST_F(FormationSwitch, FormationsWithoutTablesStillReassignEveryRole) {
  // The seeded attackness depends on the type, so any write by a formation without tables would
  // show at row 3. Even so, every role must still be copied from the tables in force.
  for (FormationType type : {FM1010, FM613, FM622, static_cast<FormationType>(15)}) {
    for (int i = 0; i < 11; ++i) FieldParam::FP_attackness[i] = 0.01f * (i + 1) + 0.1f * static_cast<int>(type);
    const float before = FieldParam::FP_attackness[3];
    wm::Self.Init_AllRole(type);
    EXPECT_EQ(FieldParam::FP_attackness[3], before) << type;
    expectRolesFollowTables();
  }
  // This is checked after the loop, so it reflects type 15, the last one applied.
  EXPECT_EQ(wm::Self.formationtype, FM_DEFAULT);
}

TEST_F(FormationSwitch, WithoutANumberFromTheServerTheAgentsRoleStays) {
  // Numbers -1, 0 and 12 fall outside 1 to 11. The agent's own role and ClientParam keep 0.42, but
  // team-mate 11 still takes its FM433 attackness of 0.9.
  for (int number : {-1, 0, 12}) {
    Agent::MyNumber = number;
    ClientParam::attackness = 0.42f;
    wm::Self.SetRole(0.42f, 0.42f, 0.42f, 0.42f);
    wm::Self.Init_AllRole(FM433);
    EXPECT_EQ(ClientParam::attackness, 0.42f) << number;
    EXPECT_EQ(wm::Self.attackness, 0.42f) << number;
    EXPECT_EQ(wm::MyTeam[10].attackness, 0.9f) << number;
  }
}

}  // namespace
