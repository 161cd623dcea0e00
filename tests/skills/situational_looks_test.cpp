// The situational looks: before and while passing, while the ball comes,
// at the ball, along the offside line, in defence and for the goalkeeper,
// and how much a player is worth a look.
#include "skills/visual_system.h"

#include "tests/skills/view_decision_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using testsupport::QueuedLook;
using viewtest::ExpectLooks;
using viewtest::kNow;
using viewtest::Look;

// Degrees per radian, used to turn std::atan2 results into the AngleDeg values that the looks are
// compared against.
constexpr float kDeg = 57.2958f;

// Two calls raise the same looks, each from the same step of the
// left-middle-right scan.
class SituationalLooks : public viewtest::ViewDecisionScene {
 protected:
  // Runs `got` and `want` from the same step of the left-middle-right scan and requires both to
  // raise the same looks, compared by angle and raw weight only. The reference has to raise at
  // least one look, so an empty result is never accepted as a match.
  template <class F, class G>
  void ExpectSameAs(F&& got, G&& want, const char* what) {
    // vs.k is saved before `got` runs and put back before `want` runs, because the step scan moves
    // it on each call. Without this, a DoSeekLMRBaseFace reference would take the next step
    // instead of the same one.
    const int k = vs.k;
    const std::vector<QueuedLook> a = LooksOf(got);
    vs.k = k;
    const std::vector<QueuedLook> b = LooksOf(want);
    // Without this check, two empty lists would compare equal, and a case that raises nothing
    // would pass without testing anything.
    ASSERT_FALSE(b.empty()) << what << ": the reference raises something";
    std::vector<Look> expected;
    // Any other fields of QueuedLook are dropped here, so only the direction and the raw weight
    // take part in the comparison.
    for (const auto& l : b) expected.push_back({l.angle, l.raw});
    ExpectLooks(a, expected, what);
  }
  // A player seen `age` cycles ago.
  static Player& Seen(Player& p, const Vector& at, float conf, Time age = 2) {
    // Both timestamps are set back by `age` cycles from kNow. The goalie test passes age 0 and
    // then clears original_postime by hand to mark a player that was never observed. The reference
    // is returned so that callers can chain field settings such as `.attackness`.
    testsupport::PlacePlayer(p, at, conf);
    p.original_postime = kNow - age;
    p.update_seen_time = kNow - age;
    return p;
  }
  // The ball at the agent's feet.
  static void BallAtFeet(const Vector& at) {
    // The agent stands 0.5 m short of the ball along x. kick_able is set directly rather than left
    // to follow from that distance.
    testsupport::PlaceSelf(at - Vector(0.5f, 0));
    testsupport::PlaceBall(at);
    wm::ball.kick_able = true;
  }
};

TEST_F(SituationalLooks, PlayersAreWorthALookByDistanceAndConfidence) {
  // Per row: the distance, the weight expected from both the team-mate and the opponent priority,
  // and the defence priority. All are taken at a fixed confidence of 0.5.
  struct Case { float d, mate, def; };
  // At confidence 0.5; beyond 40 m nothing.
  const Case cases[] = {
      {40.01f, 0, 0}, {40, 0.7f, 0.7f}, {30, 0.7f, 0.7f}, {29.99f, 0.8f, 0.8f}, {20, 0.8f, 0.8f},
      {19.99f, 0.9f, 1.0f}, {10, 0.9f, 1.0f}, {9.99f, 1.0f, 1.1f}, {0, 1.0f, 1.1f}, {-1, 0.5f, 0.5f},
  };
  // One Player is reused for every row. Only the distance changes between rows, so each band edge
  // is tested at the same confidence of 0.5.
  Player p;
  p.pos_conf = 0.5f;
  for (const auto& c : cases) {
    p.distance = c.d;
    EXPECT_NEAR(vs.LookTeammatePriority(p), c.mate, 1e-5f) << c.d;
    // The opponent priority is checked against the team-mate column, so the two must agree at
    // every distance. The defence priority differs only below 20 m, where it is 0.1 higher.
    EXPECT_NEAR(vs.LookOppPriority(p), c.mate, 1e-5f) << c.d;
    EXPECT_NEAR(vs.DefLookOppPry(p), c.def, 1e-5f) << c.d;
  }
}

TEST_F(SituationalLooks, PassLookWithTheBallAtTheFeetScansByZone) {
  testsupport::SetAllDirConf(0.5f);
  struct Case {
    Vector ball;
    AngleDeg facing;
    UNum number;
    int configured;
    // Pointer to the reference scan. It shares the (priority, angle) signature and is always
    // called as (1, 0).
    void (VisualSystem::*scan)(float, AngleDeg);
    const char* what;
  };
  const Case cases[] = {
      {{10, 30}, 0, 7, 7, &VisualSystem::DoSeekaheadLeft2, "beyond 29 on the right"},
      {{10, -30}, 0, 7, 7, &VisualSystem::DoSeekaheadRight2, "beyond 29 on the left"},
      {{30, 25}, 80, 7, 9, &VisualSystem::DoSeekaheadLeft, "right wing facing the line, configured 9"},
      {{45, 25}, 80, 7, 9, &VisualSystem::DoSeekaRightBack, "right wing facing the line near the goal line"},
      {{30, 25}, -80, 7, 11, &VisualSystem::DoSeekaheadLeft, "right wing facing away, configured 11"},
      {{47, 25}, 0, 9, 7, &VisualSystem::DoSeekaLeftBack, "right corner facing the goal, own number 9"},
      {{47, 25}, 0, 7, 9, &VisualSystem::DoSeekaRightBack, "right corner facing the goal, configured 9 only"},
      {{47, 25}, 150, 7, 7, &VisualSystem::DoSeekaLeftBack, "right corner facing back"},
      {{30, 25}, 0, 7, 7, &VisualSystem::DoSeekaheadLeft, "right wing otherwise"},
      {{47, -25}, 0, 11, 7, &VisualSystem::DoSeekaLeftBack, "left corner facing the goal, own number 11"},
      {{47, -25}, 0, 7, 11, &VisualSystem::DoSeekaRightBack, "left corner facing the goal, configured 11 only"},
      {{45, -25}, -100, 7, 7, &VisualSystem::DoSeekaLeftBack, "left wing facing the line near the goal line"},
      {{30, -25}, 0, 7, 7, &VisualSystem::DoSeekaheadRight, "left wing otherwise"},
      {{46, 4}, 10, 7, 7, &VisualSystem::DoSeekaRightBack, "goal line, facing right"},
      {{46, -4}, 0, 7, 7, &VisualSystem::DoSeekaLeftBack, "goal line, facing straight"},
      {{10, 12}, 0, 7, 9, &VisualSystem::DoSeekaheadLeft, "configured 9 right of the middle"},
      {{10, 12}, 0, 9, 7, &VisualSystem::DoSeekahead, "own number 9 only: the middle scan"},
      {{10, -12}, 0, 7, 11, &VisualSystem::DoSeekaheadRight, "configured 11 left of the middle"},
  };
  for (const auto& c : cases) {
    // MyNumber is the agent's own number and ClientParam::Number the configured one. The
    // right-corner rows differ only in which of the two is 9: own 9 expects DoSeekaLeftBack,
    // configured 9 expects DoSeekaRightBack. So the two numbers are tested apart.
    Agent::MyNumber = c.number;
    ClientParam::Number = c.configured;
    testsupport::SetBody(c.facing);
    BallAtFeet(c.ball);
    ExpectSameAs([&] { vs.DoPassLook(1); }, [&] { (vs.*c.scan)(1, 0); }, c.what);
  }
  // Facing the touch line inside 45 on either wing: the step scan.
  for (const Vector ball : {Vector(30, 25), Vector(30, -25)}) {
    // The configured number goes back to 7 so that the last table row, configured 11, does not
    // pick the scan. MyNumber is already 7 from that row.
    ClientParam::Number = 7;
    // Body 100 on the right wing (y > 0) and -100 on the left: facing the near touch line in both
    // cases, with the ball at x = 30, inside 45.
    testsupport::SetBody(ball.y > 0 ? 100 : -100);
    BallAtFeet(ball);
    ExpectSameAs([&] { vs.DoPassLook(1); }, [&] { vs.DoSeekLMRBaseFace(1); }, "facing the touch line");
  }
}

TEST_F(SituationalLooks, PassLookAimsAtTheGoalMouthFromTheBall) {
  // Only the direction from the ball at (40, 10) to (51, 0) is poorly
  // seen; the zone scan finds everything else seen and falls back to 0.
  testsupport::SetAllDirConf(1.0f);
  // The direction from the ball at (40, 10) to (51, 0), about -42.3 degrees. Only a band of 2
  // degrees either side of it is poorly seen.
  const AngleDeg from_ball = std::atan2(-10.0f, 11.0f) * kDeg;
  SetConf(from_ball - 2, from_ball + 2, 0.5f);
  BallAtFeet(Vector(40, 10));
  ExpectLooks(LooksOf([&] { vs.DoPassLook(2); }), {{from_ball, 0.95f * 2}, {0, 0.9f}},
              "the point (51, 0) seen from the ball, not from the agent");

  // Near the goal line the bands end at |y| 3.8; a poorly seen direction
  // straight ahead is looked at too.
  testsupport::SetAllDirConf(0.5f);
  struct Case { float y; bool goal_mouth; };
  // 3.9 and 3.7 lie either side of the 3.8 band edge. Only the inner one adds the 8 goal-mouth
  // looks on top of what the reference scan raises.
  for (const Case c : {Case{3.9f, false}, Case{3.7f, true}}) {
    BallAtFeet(Vector(48, c.y));
    const auto looks = LooksOf([&] { vs.DoPassLook(1); });
    // The reference scan is collected separately; its look count is the baseline for DoPassLook.
    const auto scan = LooksOf([&] { vs.DoSeekaLeftBack(1, 0); });
    EXPECT_EQ(looks.size(), scan.size() + (c.goal_mouth ? 8 : 0)) << c.y;
  }
}

TEST_F(SituationalLooks, PassLookAtTheOwnCornerKickScansTheCorner) {
  testsupport::SetAllDirConf(0.5f);
  // During the own corner kick, the ball at y = 33 expects the right-corner scan and at y = -33
  // the left-corner scan.
  wm::situation.playmode = PM_My_Corner_Kick;
  BallAtFeet(Vector(52, 33));
  ExpectSameAs([&] { vs.DoPassLook(1); }, [&] { vs.DoSeekRightCorner(1, 0); }, "the right corner");
  BallAtFeet(Vector(52, -33));
  ExpectSameAs([&] { vs.DoPassLook(1); }, [&] { vs.DoSeekLeftCorner(1, 0); }, "the left corner");
}

TEST_F(SituationalLooks, PassLookWithoutTheBallWatchesThePlayersSeen) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::PlaceBall(Vector(30, 0));
  // Confidence 0.6 gives the team-mate the expected weight 0.8 × priority. The opponent at
  // confidence 0.9 expects 0.4 × 0.8 × priority.
  Player& mate = Seen(wm::MyPlayer(8), Vector(15, 0), 0.6f);
  Player& near_opponent = Seen(wm::TheirPlayer(3), Vector(0, 25), 0.9f);
  Seen(wm::TheirPlayer(4), Vector(-45, 0), 0.2f);  // beyond 40: no weight
  // Placed but not passed through Seen, so its observation time is left unset and it expects no
  // look.
  testsupport::PlacePlayer(wm::TheirPlayer(5), Vector(5, 5), 0.8f);  // never observed
  // The agent's own entry is stamped as observed now, yet it still raises no look of its own.
  wm::Self.original_postime = kNow;
  ExpectSameAs([&] { vs.DoPassLook(2); },
               [&] {
                 vs.Raiseplayer(mate, 2 * 0.8f);
                 vs.Raiseplayer(near_opponent, 2 * 0.4f * 0.8f);
               },
               "the team-mate and the opponent within 40 m, neither the agent nor one never observed");
  // With priority 0, not even the seen players are looked at.
  EXPECT_TRUE(LooksOf([&] { vs.DoPassLook(0); }).empty()) << "no priority, no look";
}

TEST_F(SituationalLooks, PassLookWatchesTheGoalieWhenAShotIsMade) {
  testsupport::SetAllDirConf(0.5f);
  wm::situation.playmode = PM_My_Free_Kick;
  BallAtFeet(Vector(40, 0));
  // Placed but never observed, so only the shot watches it.
  Player& g = wm::TheirPlayer(1);
  // Only placed and never observed, so the normal player looks skip the goalie. The single
  // expected look at 0.95 + priority comes from the shot.
  testsupport::PlacePlayer(g, Vector(50, 0), 0.8f);
  wm::FieldInfo.theirgoalie = 1;
  vs.bestaction.actiontype = Action_shoot;
  ExpectSameAs([&] { vs.DoPassLook(1); }, [&] { vs.Raiseplayer(g, 0.95f + 1); }, "shooting from the shoot field");
  // The agent moves to (30, 0) while the ball stays at (40, 0), and kick_able is set again. The
  // shot look then disappears, so it depends on where the agent stands.
  testsupport::PlaceSelf(Vector(30, 0));
  wm::ball.kick_able = true;
  EXPECT_TRUE(LooksOf([&] { vs.DoPassLook(1); }).empty()) << "outside the shoot field";
}

TEST_F(SituationalLooks, PassLookWhileHoldingForAPassWatchesTheReceiverAndTheWay) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::PlaceBall(Vector(30, 0));
  Player& receiver = testsupport::PlaceMate(9, testsupport::Someone(Vector(-20, 30), 0.8f));
  Handleball& handleball = Agent::handleball;
  handleball.handleable = true;
  // Stamping handleable_cycle with the current time marks the ball as at the feet in this very
  // cycle.
  handleball.handleable_cycle = wm::situation.CurrentTime;  // the ball at my feet this cycle
  handleball.lastaction = Action_holdball;
  handleball.logpass.receiver = 9;
  // PS_angle is the pass direction that the expected route look uses: -40 at 0.3 × priority 2 =
  // 0.6. The receiver, number 9, expects 2 × 2 = 4.
  handleball.logpass.PS_angle = -40;
  ExpectSameAs([&] { vs.DoPassLook(2); },
               [&] {
                 vs.Raiseplayer(receiver, 4);
                 vs.Raise(VO_route, -40, 0.6f);
               },
               "the receiver at twice the priority, the pass direction at 0.3 of it");
  EXPECT_TRUE(LooksOf([&] { vs.DoPassLook(0); }).empty()) << "no priority: not even the receiver";
  // With the same pass log but a dribble as the last action, nothing is raised at all.
  handleball.lastaction = Action_dribble;
  EXPECT_TRUE(LooksOf([&] { vs.DoPassLook(2); }).empty()) << "not holding the ball";
}

TEST_F(SituationalLooks, InterceptionNearTheGoalWatchesTheGoalieWhenItsPointOffersAShot) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::PlaceSelf(Vector(36, 0));
  testsupport::PlaceBall(Vector(44, 8));
  // The goalie is placed at (51, 0) as opponent 1, marked as observed now, and registered as their
  // goalie. SetArounds then refreshes the field lists that the looks read.
  Player& g = testsupport::PlaceOpponent(1, testsupport::Someone(Vector(51, 0), 0.8f).Goalie());
  g.set_side(Side_Opp);
  g.original_postime = kNow;
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
  vs.bestaction.actiontype = Action_interception;
  InterceptionInfo& it = wm::Self.IT_inf;
  it.IT_point = Vector(40, 4);
  it.IT_cycles = 3.7f;
  // A precondition of the scene rather than of DoPassLook: without a positive GuessShoot from the
  // point, the second expected look would have no cause.
  ASSERT_GT(Agent::handleball.shoot.GuessShoot(it.IT_point, 3), 0) << "the scene offers a shot from the point";
  // Not at the feet, so no zone scan: the goalie as an opponent 15 m off,
  // then for the shot at (0.3 x 0.5 + 0.8) + 1.
  ExpectSameAs([&] { vs.DoPassLook(1); },
               [&] {
                 // The goalie first as an ordinary opponent, at 0.6 × its confidence 0.8.
                 vs.Raiseplayer(g, 0.6f * 0.8f);
                 vs.Raiseplayer(g, 1.95f);
               },
               "a shot from the interception point");
  // Moving only the interception point to (10, 0) drops the shot look and leaves the ordinary
  // opponent look.
  it.IT_point = Vector(10, 0);
  ExpectSameAs([&] { vs.DoPassLook(1); }, [&] { vs.Raiseplayer(g, 0.6f * 0.8f); },
               "no shot from a point outside the shootable area, wherever the ball is");
  // A NaN cycle count is given; the call only has to return, and its looks are not checked.
  it.IT_cycles = std::nanf("");
  LooksOf([&] { vs.DoPassLook(1); });  // a plan without a count is no count
}

TEST_F(SituationalLooks, ExtensionLookConfirmsAnUnsureBallFirst) {
  testsupport::SetAllDirConf(0.5f);
  // The confirmation direction. With priority 2, the expected weight 0.5 is a quarter of the
  // priority.
  vs.ITconfirmagl = 20;
  struct Case { Vector ball; float conf; const char* what; };
  const Case cases[] = {
      {{35, 10}, 0.9f, "unsure in front of the opponents' goal"},
      {{-35, -19}, 0.94f, "unsure in front of the own goal"},
      {{2, 2}, 0.97f, "unsure within 3 m"},
  };
  for (const auto& c : cases) {
    // In each case the only expected look is the confirmation; no scan is added while the ball is
    // this unsure.
    testsupport::PlaceBall(c.ball, c.conf);
    ExpectLooks(LooksOf([&] { vs.DoExtendITLook(2); }), {{20, 0.5f}}, c.what);
  }
}

TEST_F(SituationalLooks, ExtensionLookScansNearTheBallAndGoesOn) {
  testsupport::SetAllDirConf(0.5f);
  // The confirmation at 100 is expected at 0.25 × priority 1 after every scan in the table below.
  vs.ITconfirmagl = 100;
  testsupport::SetBody(40);
  struct Case {
    Vector me;
    int configured;
    bool goalie;
    void (VisualSystem::*scan)(float, AngleDeg);  // null: the step scan
    const char* what;
  };
  const Case cases[] = {
      {{0, -21}, 7, false, &VisualSystem::DoSeekaheadRight, "near the left touch line"},
      {{0, 21}, 7, false, &VisualSystem::DoSeekaheadLeft, "near the right touch line"},
      {{3, 0}, 9, false, nullptr, "ahead of the ball"},
      {{0, 0}, 9, false, &VisualSystem::DoSeekaheadLeftBaseFace, "behind it, configured 9"},
      {{0, 0}, 11, false, &VisualSystem::DoSeekaheadRightBaseFace, "behind it, configured 11"},
      {{0, 0}, 7, false, nullptr, "behind it otherwise"},
  };
  for (const auto& c : cases) {
    ClientParam::Number = c.configured;
    testsupport::PlaceSelf(c.me);
    // Worked example: me (3, 0) puts the ball at (-1, 0), so the agent is ahead of it. Me (0, 0)
    // or (0, ±21) puts the ball 4 m ahead in x, so the agent is behind it.
    testsupport::PlaceBall(c.me + Vector(c.me.x > 0 ? -4 : 4, 0));
    ExpectSameAs([&] { vs.DoExtendITLook(1); },
                 [&] {
                   // A null scan selects the left-middle-right step as the reference.
                   c.scan ? (vs.*c.scan)(1, 0) : vs.DoSeekLMRBaseFace(1);
                   vs.Raise(VO_route, 100, 0.25f);
                 },
                 c.what);
  }
  // From here on the agent is the goalkeeper: only the confirmation look remains, with no scan.
  ClientParam::goalie = true;
  ExpectLooks(LooksOf([&] { vs.DoExtendITLook(1); }), {{100, 0.25f}}, "the goalkeeper does not scan");
}

TEST_F(SituationalLooks, ExtensionLookNearTheGoalUnlessThePathNeedsConfirming) {
  testsupport::SetAllDirConf(0.5f);
  vs.ITconfirmagl = 100;
  // Behind x = 30 with the ball beyond 36: the three goal points.
  testsupport::PlaceSelf(Vector(20, 0));
  testsupport::PlaceBall(Vector(45, 5));
  // From the agent at (20, 0), a point 32 m ahead and 5.5 m to the side, that is (52, ±5.5).
  // Together with straight ahead these are the three goal points, each at 0.45 × priority 1.
  const AngleDeg post = std::atan2(5.5f, 32.0f) * kDeg;
  ExpectLooks(LooksOf([&] { vs.DoExtendITLook(1); }), {{-post, 0.45f}, {0, 0.45f}, {post, 0.45f}, {100, 0.25f}},
              "the goal points, then the confirmation");

  // Beyond x = 30 with the ball short of 40: the scan for a ball coming
  // across and the normal view, unless a path edge the coming sight will
  // not show needs confirming.
  testsupport::PlaceSelf(Vector(32, 0));
  testsupport::PlaceBall(Vector(38, 0));
  struct Case { bool confirm; AngleDeg coming; bool scans; const char* what; };
  const Case cases[] = {
      {false, 0, true, "nothing to confirm"},
      {true, 100, true, "the edge lies in the coming sight"},
      {true, -100, false, "the edge lies outside it"},
  };
  for (const auto& c : cases) {
    vs.ITconfirm = c.confirm;
    vs.Vinfo_coming = true;
    vs.Vcominginfo_angle = c.coming;
    // The coming sight covers 90 degrees around Vcominginfo_angle. The edge at 100 falls inside it
    // when the sight is centred on 100 and outside it when centred on -100.
    vs.Vcominginfo_width = 90;
    const auto looks = LooksOf([&] { vs.DoExtendITLook(1); });
    // Designated() returns the view width that was asked for, and -1 when none was asked.
    EXPECT_EQ(Designated(), c.scans ? VW_Normal : -1) << c.what;
    if (c.scans) {
      EXPECT_GT(looks.size(), 1u) << c.what;
    } else {
      ExpectLooks(looks, {{100, 0.25f}}, c.what);
    }
  }
}

TEST_F(SituationalLooks, BallLookScansCloseAndElseLooksAtTheBallOrItsPath) {
  testsupport::SetAllDirConf(0.5f);
  // The path direction. With priority 2, the expected path look weight 0.5 is a quarter of the
  // priority, and the ball look is 10 × 2 = 20.
  vs.ITconfirmagl = -60;
  testsupport::SetBody(40);
  struct Case {
    Vector ball;
    ActionType best;
    bool goalie;
    PlayMode mode;
    Vector me;
    int configured;
    int kind;  // 0 the step scan, 1 the ball at 10x, 2 the path at 0.25x, 3 left base-face scan
    const char* what;
  };
  const Case cases[] = {
      {{3, 0}, Action_goto, false, PM_Play_On, {0, 0}, 7, 0, "close: a scan"},
      {{3, 0}, Action_goto, false, PM_Play_On, {0, 0}, 9, 3, "close, configured 9"},
      {{3, 21}, Action_goto, false, PM_Play_On, {0, 21}, 7, 3, "close on the right wing"},
      {{3, 0}, Action_positioning_block, false, PM_Play_On, {0, 0}, 7, 1, "blocking: the ball itself"},
      {{3, 0}, Action_goto, true, PM_Play_On, {0, 0}, 7, 1, "the goalkeeper: the ball itself"},
      {{3, 0}, Action_positioning_block, false, PM_My_Kick_In, {0, 0}, 7, 2, "blocking outside play"},
      {{5, 0}, Action_goto, false, PM_Play_On, {0, 0}, 7, 2, "5 m is not close"},
  };
  for (const auto& c : cases) {
    vs.bestaction.actiontype = c.best;
    ClientParam::goalie = c.goalie;
    ClientParam::Number = c.configured;
    wm::situation.playmode = c.mode;
    testsupport::PlaceSelf(c.me);
    testsupport::PlaceBall(c.ball);
    ExpectSameAs([&] { vs.DoLookBall(2); },
                 [&] {
                   switch (c.kind) {
                     case 0: vs.DoSeekLMRBaseFace(1); break;
                     // The ball at (3, 0) seen from (0, 0) lies at angle 0.
                     case 1: vs.Raise(VO_route, 0, 20); break;
                     case 2: vs.Raise(VO_route, -60, 0.5f); break;
                     default: vs.DoSeekaheadLeftBaseFace(1, 0); break;
                   }
                 },
                 c.what);
  }
}

TEST_F(SituationalLooks, OffsideLookWatchesTheLineOrTheSuspect) {
  testsupport::SetAllDirConf(1.0f);
  // Only the band from 85 to 95 degrees is poorly seen; every other direction is at full
  // confidence.
  SetConf(85, 95, 0.5f);  // the right wing poorly seen, the left well
  vs.ITconfirmagl = 10;
  Player& suspect = Seen(wm::TheirPlayer(3), Vector(28, 10), 0.6f);
  struct Case {
    Time cycle;
    UNum number;
    float attackness;
    float x;        // the agent's
    float ball_x;
    float line;
    float maxpriority;
    std::vector<Look> looks;
    bool suspect;  // the looks are those at the suspect, opponent 3
    int width;
    const char* what;
  };
  const Case cases[] = {
      {99, 10, 0.8f, 30, 20, 20, 1, {{0, 1}, {90, 1}}, false, VW_Wide, "number 10 beyond 28, third cycle"},
      {100, 10, 0.8f, 30, 20, 20, 1, {{0, 1}, {90, 1}}, false, -1, "number 10, other cycle"},
      {100, 10, 0.8f, 28, 20, 20, 1, {}, true, -1, "number 10 at 28"},
      {100, 7, 0.7f, 30, 20, 20, 2, {}, true, -1, "another player: the suspect"},
      {100, 7, 0.7f, 30, 20, 40, 2, {{10, 0.125f}}, false, -1, "onside: the ball's path at a quarter"},
      {100, 7, 0.69f, 30, 20, 20, 1, {}, false, -1, "attackness 0.69: nothing"},
      {100, 7, 0.8f, 30, 31, 20, 1, {}, false, -1, "the ball ahead: nothing"},
      {100, 7, 0.8f, 30, 20, 20, 0, {}, false, -1, "no priority: nothing"},
  };
  for (const auto& c : cases) {
    SetCycle(c.cycle);
    Agent::MyNumber = c.number;
    wm::Self.attackness = c.attackness;
    testsupport::PlaceSelf(Vector(c.x, 0));
    testsupport::PlaceBall(Vector(c.ball_x, 0));
    // The line is stamped with the case's cycle so that it counts as current for that cycle.
    wm::FieldInfo.offsideline.Setdata(c.line, c.cycle);
    // Without a suspect the agent is still onside by the guess.
    wm::FieldInfo.Susoffsideopp.Setdata(c.line < c.x + 1 ? 14 : -1, c.cycle);
    // The suspect counts as observed in the case's own cycle.
    suspect.original_postime = c.cycle;
    if (c.suspect) {
      // The suspect is expected at half the priority.
      ExpectSameAs([&] { vs.DoOffsideLook(c.maxpriority); }, [&] { vs.Raiseplayer(suspect, 0.5f * c.maxpriority); },
                   c.what);
    } else {
      ExpectLooks(LooksOf([&] { vs.DoOffsideLook(c.maxpriority); }), c.looks, c.what);
    }
    EXPECT_EQ(Designated(), c.width) << c.what;
  }
  // No suspect recorded this cycle: no look.
  SetCycle(100);
  Agent::MyNumber = 7;
  wm::FieldInfo.offsideline.Setdata(20, 100);
  // Clearing the record leaves no suspect for this cycle, and then nothing is raised even with a
  // current line.
  wm::FieldInfo.Susoffsideopp = {};
  EXPECT_TRUE(LooksOf([&] { vs.DoOffsideLook(1); }).empty());
}

TEST_F(SituationalLooks, SideLookTurnsAwayFromTheBallEveryThirdCycle) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::SetBody(20);
  // Attackness 0.3 is set before calling DoSeekLR.
  wm::Self.attackness = 0.3f;  // the offside look has nothing for a back
  struct Case { Time cycle; float ball_y; std::vector<Look> looks; };
  const Case cases[] = {
      {99, 5, {{-25, 3}}},
      {99, 0, {{65, 3}}},
      {100, {}, {}},
  };
  for (const auto& c : cases) {
    SetCycle(c.cycle);
    testsupport::PlaceBall(Vector(-10, c.ball_y));
    // Worked example with body 20: ball y 5 expects 20 - 45 = -25, and ball y 0 expects 20 + 45 =
    // 65. Both are at 2 + 1 = 3.
    ExpectLooks(LooksOf([&] { vs.DoSeekLR(2); }), c.looks, "body -/+ 45 at maxpriority + 1");
  }
}

TEST_F(SituationalLooks, DefenceLookWatchesTheMarkedOpponentOrUnsureBacksAndNearOpponents) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::PlaceBall(Vector(-10, 0));
  wm::Self.attackness = 0.3f;
  Player& back = Seen(wm::MyPlayer(4), Vector(-10, 10), 0.5f);
  back.attackness = 0.3f;
  Player& keeper = Seen(wm::MyPlayer(1), Vector(-20, 0), 0.5f);
  // The keeper, at attackness 0.1, and player 9, at 0.9, are seen as unsure as the back, yet
  // neither expects a look.
  keeper.attackness = 0.1f;
  Seen(wm::MyPlayer(9), Vector(10, 10), 0.5f).attackness = 0.9f;
  Player& at_edge = Seen(wm::TheirPlayer(5), Vector(0, -15), 0.8f);
  // Placed at y = 15.01, just beyond the opponent at -15; it raises nothing.
  Seen(wm::TheirPlayer(6), Vector(0, 15.01f), 0.8f);
  for (float maxpriority : {0.3f, 1.0f}) {
    ExpectSameAs([&] { vs.DoDefendLook(maxpriority); },
                 [&] {
                   vs.Raiseplayer(back, 10);
                   // The back's 10 = 20 × (1 - 0.5) does not scale with the priority. The opponent
                   // expects priority × (0.2 + 0.5) / 2, e.g. 0.35 at priority 1.
                   vs.Raiseplayer(at_edge, maxpriority * (0.2f + 0.5f) / 2);
                 },
                 "the back at 20 x (1 - 0.5) whatever the priority, the opponent 15 m off");
  }
  EXPECT_TRUE(LooksOf([&] { vs.DoDefendLook(0); }).empty()) << "no priority: not even the back";

  wm::Self.attackness = 0.6f;
  ExpectSameAs([&] { vs.DoDefendLook(1); }, [&] { vs.Raiseplayer(at_edge, 0.35f); },
               "a midfielder watches no backs");

  // Marking: the marked opponent alone while it is unsure.
  Player& marked = Seen(wm::TheirPlayer(3), Vector(-5, -5), 0.9f);
  // Defendee 14 names opponent 3, the marked player placed above.
  Agent::positioning.arrangement.defendee = 14;
  vs.bestaction.actiontype = Action_positioning_mark;
  // At confidence 0.9 the marked opponent is the only look, at 2 × priority.
  ExpectSameAs([&] { vs.DoDefendLook(1); }, [&] { vs.Raiseplayer(marked, 2); }, "the marked opponent");
  marked.pos_conf = 0.95f;
  ExpectSameAs([&] { vs.DoDefendLook(1); },
               [&] {
                 // The reference switches the action to positioning_defense to get the usual
                 // looks, then restores mark.
                 vs.bestaction.actiontype = Action_positioning_defense;
                 vs.DoDefendLook(1);
                 vs.bestaction.actiontype = Action_positioning_mark;
               },
               "a sure marked opponent: the usual looks");
  // Clears the marking so that nothing later picks it up.
  Agent::positioning.arrangement.defendee = -1;
}

TEST_F(SituationalLooks, DefenceLookBehindForAPairCloseTogetherNearTheOwnGoal) {
  testsupport::SetAllDirConf(0.5f);
  testsupport::SetBody(30);
  testsupport::PlaceSelf(Vector(-40, 0));
  Seen(wm::TheirPlayer(9), Vector(-45, 2), 0.8f);
  // The mate is 2.9 m from opponent 9 in y, and both are near the own goal.
  Seen(wm::MyPlayer(3), Vector(-45, 4.9f), 0.9f);
  wm::FieldInfo.SetArounds();
  struct Case { float ball_x; float mate_y; bool behind; const char* what; };
  const Case cases[] = {
      {-31, 4.9f, true, "2.9 m apart, the ball beyond -30"},
      {-30, 4.9f, false, "the ball at -30"},
      {-31, 5, false, "3 m apart"},
  };
  for (const auto& c : cases) {
    testsupport::PlaceBall(Vector(c.ball_x, 0));
    testsupport::PlacePlayer(wm::MyPlayer(3), Vector(-45, c.mate_y), 0.9f);
    // The pairs are read from the field lists, so they are refreshed after every move.
    wm::FieldInfo.SetArounds();
    if (c.behind) {
      // With a close pair and the ball beyond -30, a single look at -30 at the full priority is
      // expected.
      ExpectLooks(LooksOf([&] { vs.DoDefendLook1(2); }), {{-30, 2}}, c.what);
    } else {
      ExpectSameAs([&] { vs.DoDefendLook1(2); }, [&] { vs.DoDefendLook(2); }, c.what);
    }
  }
  // With nobody seen there is no pair, whatever the lists last held.
  testsupport::PlaceBall(Vector(-31, 0));
  // Zeroing the visible counts is enough to remove the pair, even though the lists still hold the
  // old players.
  wm::FieldInfo.num_my_visible_players = wm::FieldInfo.num_their_visible_players = 0;
  ExpectSameAs([&] { vs.DoDefendLook1(2); }, [&] { vs.DoDefendLook(2); }, "no players seen");
}

TEST_F(SituationalLooks, GoalieWatchesOpponentsInDangerousPlaces) {
  testsupport::SetAllDirConf(0.5f);
  struct Who { int number; Vector at; float conf; Time age; float sensitivity; };
  const Who who[] = {
      {2, {10, 0}, 1.0f, 1, 0.8f},    // seen a cycle ago: 0.1 x 0.64
      {3, {0, 10}, 0.6f, 3, 0.8f},    // unsure: 0.64 x sqrt(min(0.4 / 0.5, 1))
      {4, {-10, 0}, 0.6f, 3, 0.59f},  // not dangerous enough
      {5, {0, -10}, 0.6f, 0, 0.9f},   // never observed
  };
  for (const auto& w : who) {
    Player& p = Seen(wm::TheirPlayer(w.number), w.at, w.conf, w.age);
    // Age 0 still stamps both times at kNow, so original_postime is cleared by hand to mark this
    // player as never observed.
    if (w.age == 0) p.original_postime = 0;
    p.defsensitivity.Setdata(w.sensitivity, kNow);
  }
  // Players 2 and 3 lie at angles 0 and 90. Player 3's factor sqrt(0.8) comes from 0.4 / 0.5,
  // which is below 1, so the minimum keeps it.
  ExpectLooks(LooksOf([&] { vs.DoGoalieLook(2); }), {{0, 2 * 0.064f}, {90, 2 * 0.64f * std::sqrt(0.8f)}},
              "the two in dangerous places that were observed");
}

}  // namespace
