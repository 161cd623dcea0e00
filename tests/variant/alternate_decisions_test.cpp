// The decisions in which the alternate program differs from the main one,
// each run under both variant records: the stamina check of a forward
// waiting in attack, the offside filter of the pass receivers and the
// waiting points at the opponents' goal kick. (The shot rule and the fast
// dribble kept as such are tested with the ball-handling road.)
#include <gtest/gtest.h>

#include <algorithm>

#include "decision/handleball.h"
#include "decision/variant.h"
#include "runtime/agent.h"
#include "tactics/positioning.h"
#include "tests/support/decision_scene.h"
#include "tests/tactics/positioning_scene.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::Someone;

struct Program {
  const Variant& variant;
  const char* name;
};
const Program kPrograms[] = {{kMainVariant, "main"}, {kAlternateVariant, "alternate"}};

class AlternateDecisions : public postest::PositioningFrame {
 protected:
  void start(int number, PlayMode mode) {
    postest::StartPositioning(number, mode);
    for (int k = 1; k <= 11; ++k) {
      wm::MyTeam[k - 1].set_side(Side_My);
      wm::TheirTeam[k - 1].set_side(Side_Opp);
    }
  }
};

TEST_F(AlternateDecisions, TiredForwardWaitingInAttack) {
  // Forward 9, tired and waiting, the ball 20 ahead short of their area,
  // positioning has enrolled an attacking move. The main program goes on to
  // the stamina rule that sends a waiting forward to the offside line; the
  // alternate one ends the check there.
  for (const Program& p : kPrograms) {
    const ScopedVariant use(p.variant);
    start(9, PM_Play_On);
    postest::SetRole(postest::kForward);
    testsupport::PlaceSelf({0, 5});
    testsupport::PlaceBall({20, 0});
    testsupport::PlaceMate(8, Someone({20.5f, 0}));
    wm::situation.ballcontroller = 8;
    wm::situation.BallFree = false;
    wm::FieldInfo.SetArounds();
    testsupport::SetStamina(2800, wm::situation.CurrentTime);
    wm::Self.stamina = 2000;
    Agent::handleball.wiatflag = true;
    int result = -1;
    const testsupport::Decision d = testsupport::RunDecider(
        [&] {
          Command seed;
          seed.dash(30);
          Agent::mediator.enroll(seed, Action_positioning_offense, 1.0f);
          result = Agent::handleball.CheckStamina();
        },
        false);
    const bool main = &p.variant == &kMainVariant;
    EXPECT_EQ(result, main ? 1 : 0) << p.name;
    ASSERT_EQ(d.queue.size(), main ? 2u : 1u) << p.name;
    if (main) {
      const auto toLine = std::find_if(d.queue.begin(), d.queue.end(),
                                       [](const testsupport::QueuedCommand& q) { return q.action == Action_goto; });
      ASSERT_NE(toLine, d.queue.end()) << p.name;
      EXPECT_FLOAT_EQ(toLine->raw, 4.0f) << p.name;
    }
  }
}

TEST_F(AlternateDecisions, PassReceiversBeyondTheOffsideLine) {
  // Their last defender at x 20 sets the line; team-mate 9 stands 1.5
  // beyond it, 10 stands 2.5 beyond it, 7 on it.
  struct Mate {
    int number;
    Vector at;
    bool main, alternate;
  };
  const Mate mates[] = {
      {9, {21.5f, 5}, false, true},
      {10, {22.5f, -5}, false, false},
      {7, {20, 10}, true, true},
  };
  for (const Program& p : kPrograms) {
    const ScopedVariant use(p.variant);
    start(6, PM_Play_On);
    postest::SetRole(postest::kMid);
    testsupport::PlaceSelf({0, 0});
    testsupport::PlaceBall({0.5f, 0});
    testsupport::PlaceOpponent(5, Someone({20, 0}));
    for (const Mate& m : mates) testsupport::PlaceMate(m.number, Someone(m.at).Role(0.9f, 0.5f));
    wm::FieldInfo.SetArounds();
    ASSERT_FLOAT_EQ(wm::FieldInfo.GetOffsideLine(), 20);
    Pass& pass = Agent::handleball.pass;
    pass.SetConsideredPlayers();
    const UNum* begin = pass.Players_considered;
    const UNum* end = begin + pass.num_players_considered;
    for (const Mate& m : mates) {
      const bool considered = std::find(begin, end, m.number) != end;
      EXPECT_EQ(considered, &p.variant == &kMainVariant ? m.main : m.alternate) << p.name << ", mate " << m.number;
    }
  }
}

TEST_F(AlternateDecisions, GoalKickWaitingPoints) {
  constexpr postest::RoleValues kLeftForward{0.9f, 0.8f}, kRightForward{0.9f, 0.2f}, kLeftMid{0.6f, 0.8f},
      kRightMid{0.6f, 0.2f};
  struct Case {
    postest::RoleValues role;
    float ball_y;
    Vector main, alternate;
    const char* what;
  };
  const Case cases[] = {
      {kLeftForward, -10, {43.5f, -21}, {40.5f, -21}, "left forward, ball left"},
      {postest::kForward, -10, {36, -14}, {36, -14}, "central forward, ball left"},
      {kRightForward, -10, {36, -5}, {36, -5}, "right forward, ball left"},
      {kRightMid, -10, {35, 17}, {35, 2.5f}, "right midfielder, ball left"},
      {kLeftForward, 10, {36, 5}, {36, 5}, "left forward, ball right"},
      {postest::kForward, 10, {36, 14}, {36, 14}, "central forward, ball right"},
      {kRightForward, 10, {43.5f, 21}, {40.5f, 21}, "right forward, ball right"},
      {kLeftMid, 10, {35, -17}, {35, -2.5f}, "left midfielder, ball right"},
  };
  for (const Program& p : kPrograms) {
    const ScopedVariant use(p.variant);
    for (const Case& c : cases) {
      start(9, PM_Their_Goal_Kick);
      postest::SetRole(c.role);
      testsupport::PlaceSelf({10, 0});
      testsupport::SetBody(180);  // every waiting point wants a turn first
      testsupport::PlaceBall({47, c.ball_y});
      wm::FieldInfo.SetArounds();
      const testsupport::Decision d =
          testsupport::RunDecider([] { EXPECT_TRUE(Agent::positioning.Adjustheirgoalkick()); }, false);
      ASSERT_EQ(d.queue.size(), 1u) << p.name << ": " << c.what;
      postest::ExpectHeadsFor(d.queue[0], &p.variant == &kMainVariant ? c.main : c.alternate, c.what);
    }
  }
}

}  // namespace
