// View control's state: the two sight predictions, the felt ball, the
// trusted path of the ball and the first cycles after kick-off.
#include "skills/visual_system.h"

#include "tests/skills/view_scene.h"

#include <gtest/gtest.h>

namespace {

using viewtest::kNow;

class ViewState : public viewtest::ViewScene {};

// PredicInfComing decides from the recorded width and the age of the last sight whether a sight
// arrives now, and with what cone. The cases fit this pattern: narrow predicts a 45 degree cone
// once the last sight is a cycle old, normal 90 after two cycles, wide 180 after three, none while
// the clock is stopped. The cone is always centred on the neck facing.
TEST_F(ViewState, ViewDecisionPredictsASightFromTheWidthAndTheAgeOfTheLast) {
  struct Case {
    Time last_sight;
    VIEWWIDTH width;  // recorded for this cycle
    bool stopped;
    bool coming;
    float cone;
    const char* what;
  };
  const Case cases[] = {
      {kNow, VW_Narrow, false, false, 0, "a sight arrived this cycle"},
      {kNow - 1, VW_Narrow, false, true, 45, "narrow sees every cycle"},
      {kNow - 1, VW_Normal, false, false, 0, "normal, last sight one cycle old"},
      {kNow - 2, VW_Normal, false, true, 90, "normal, last sight two cycles old"},
      {kNow - 2, VW_Wide, false, false, 0, "wide, two cycles old"},
      {kNow - 3, VW_Wide, false, true, 180, "any width once older than two"},
      {kNow - 3, VW_Narrow, true, false, 0, "the clock is stopped"},
  };
  for (const auto& c : cases) {
    vs.Reset();
    // Set beforehand so that a false result shows PredicInfComing clears the flag rather than
    // leaving it as it was.
    vs.Vinfo_coming = true;  // what the end of the model update predicted
    wm::situation.SightTime = c.last_sight;
    wm::situation.ClockStopped = c.stopped;
    wm::Self.viewwidth.Setdata(c.width, kNow);
    // The predicted cone must take this facing as its centre, as checked below.
    wm::Self.headfacing = 30;
    vs.PredicInfComing();
    EXPECT_EQ(vs.Vinfo_coming, c.coming) << c.what;
    if (c.coming) {
      EXPECT_EQ(vs.Vcominginfo_angle, 30) << c.what;
      EXPECT_EQ(vs.Vcominginfo_width, c.cone) << c.what;
    }
  }
}

// PredictNextSightInf keys on NextViewCycle and takes its width from the sensory ViewWidth (wide,
// giving 180), not from the recorded normal width.
TEST_F(ViewState, ModelUpdatePredictsTheSightOfTheNextViewCycle) {
  // This one looks only at the cycle the view-mode choice named, with the
  // width in force: the view decision's own rule would say no sight here.
  Perceptron::sensory.ViewWidth = VW_Wide;
  wm::Self.viewwidth.Setdata(VW_Normal, kNow);
  wm::Self.headfacing = -40;
  wm::situation.SightTime = kNow - 1;

  wm::Self.NextViewCycle = kNow;
  vs.PredictNextSightInf();
  EXPECT_TRUE(vs.Vinfo_coming);
  EXPECT_EQ(vs.Vcominginfo_angle, -40);
  EXPECT_EQ(vs.Vcominginfo_width, 180);
  // A 180 degree cone centred on -40 spans -130 to 50, so -120 is inside and its predicted
  // confidence is 1.
  EXPECT_EQ(vs.Predictconf(-120), 1.0f);

  // With the last sight one cycle old and a normal width, PredicInfComing predicts nothing and
  // overwrites the earlier prediction.
  vs.PredicInfComing();
  EXPECT_FALSE(vs.Vinfo_coming) << "the later prediction holds for the view decision";

  // A view cycle named for the next cycle gives no sight now.
  wm::Self.NextViewCycle = kNow + 1;
  vs.PredictNextSightInf();
  EXPECT_FALSE(vs.Vinfo_coming);
  wm::Self.NextViewCycle = kNow;
  // A stopped clock suppresses the prediction even on the named cycle.
  wm::situation.ClockStopped = true;
  vs.PredictNextSightInf();
  EXPECT_FALSE(vs.Vinfo_coming);
}

// A cone centred on 170 with width 90 spans 125 to 215, which is -145 after wrapping. Both edges
// are excluded: 125 and 215 are not seen, while 125.01 and -145.01 (that is, 214.99) are. Inside
// the cone Predictconf gives 1; outside it gives the field's 0.3.
TEST_F(ViewState, PredictedConeIsOpenAtItsEdgesAndWrapsAround) {
  SetConf(-180, 179, 0.3f);
  vs.Vinfo_coming = true;
  vs.Vcominginfo_angle = 170;
  vs.Vcominginfo_width = 90;
  struct Case { AngleDeg ang; bool seen; };
  const Case cases[] = {
      {170, true}, {125.01f, true}, {125, false}, {215, false}, {-145.01f, true}, {-100, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vs.Predictseen(c.ang), c.seen) << c.ang;
    EXPECT_FLOAT_EQ(vs.Predictconf(c.ang), c.seen ? 1.0f : 0.3f) << c.ang;
  }
  vs.Vinfo_coming = false;
  EXPECT_FLOAT_EQ(vs.Predictconf(170), 0.3f) << "no sight coming: the field's confidence";
}

// Isobjconfmax holds for a valid estimate placed one cycle ago, or for a valid one inside the
// coming cone that is not forgotten. A confidence of 0.8 counts as valid and 0 does not.
TEST_F(ViewState, ObjectNeedsNoLookWhenFreshOrAboutToBeSeen) {
  struct Case { Time observed; bool valid; bool in_cone; bool forgot; bool expected; const char* what; };
  const Case cases[] = {
      {kNow - 1, true, false, false, true, "placed a cycle ago"},
      {kNow - 2, true, false, false, false, "two cycles old, not in the coming sight"},
      {kNow - 1, false, false, false, false, "no estimate"},
      {kNow - 5, true, true, false, true, "in the coming sight"},
      {kNow - 5, true, true, true, false, "in the coming sight but forgotten"},
  };
  Player& p = wm::TheirPlayer(4);
  for (const auto& c : cases) {
    testsupport::PlacePlayer(p, Vector(10, 10), c.valid ? 0.8f : 0.0f);
    p.original_postime = c.observed;
    p.forgot = c.forgot;
    vs.Vinfo_coming = true;
    // The player at (10, 10) lies at 45 degrees: at the centre of a cone aimed at 45, and outside
    // a 45 degree cone aimed at -90.
    vs.Vcominginfo_angle = c.in_cone ? 45 : -90;
    vs.Vcominginfo_width = 45;
    EXPECT_EQ(vs.Isobjconfmax(p), c.expected) << c.what;
  }
}

// Feel distance is 3 m here. A recorded position error is added to the distance: 2.9 + 0.2 passes
// 3. The moving cases follow where the ball will be after one step of its velocity. With 3.5 - 1 =
// 2.5 the ball is felt; with 2.5 + 1 = 3.5 it is not.
TEST_F(ViewState, BallIsFeltWithinFeelDistanceLessItsErrors) {
  struct Case {
    Vector ball;
    Vector vel;
    float conf;
    bool kickable;
    Vector gap;  // position and velocity error recorded this cycle
    bool felt;
    const char* what;
  };
  const Case cases[] = {
      {Vector(2.9f, 0), Vector(0, 0), 1, false, Vector(0, 0), true, "still, inside 3 m"},
      {Vector(2.9f, 0), Vector(0, 0), 1, false, Vector(0.2f, 0), false, "its error eats the margin"},
      {Vector(1, 0), Vector(0, 0), 0.7f, false, Vector(0, 0), false, "position not valid"},
      {Vector(5.71f, 0), Vector(0, 0), 1, true, Vector(0, 0), false, "beyond feel distance plus a kick"},
      {Vector(0.8f, 0), Vector(0, 0), 1, true, Vector(5, 5), true, "kickable whatever the error"},
      {Vector(3.5f, 0), Vector(-1, 0), 1, false, Vector(0, 0), true, "coming inside next cycle"},
      {Vector(2.5f, 0), Vector(1, 0), 1, false, Vector(0, 0), false, "leaving next cycle"},
  };
  for (const auto& c : cases) {
    testsupport::PlaceBall(c.ball, c.conf);
    wm::ball.global_vel = c.vel;
    wm::ball.kick_able = c.kickable;
    // Both gaps are cleared so that a record from the previous case cannot stay in force for this
    // cycle.
    wm::ball.posgap = {};
    wm::ball.velgap = {};
    wm::ball.posgap.Setdata(c.gap, kNow);
    vs.GetActionInf();
    EXPECT_EQ(vs.Isballbyfeel(), c.felt) << c.what;
  }
}

// UpdateMinITcycles keeps the last interceptor and its cycle count. The 6.7 estimate is truncated
// to 6.
TEST_F(ViewState, InterceptionMemoryRunsDownUntilSomethingNewIsSeen) {
  Situation& s = wm::situation;
  s.BallFree = true;
  s.most_promising_controller = 15;
  s.min_IT_cycles = 6.7f;
  vs.UpdateMinITcycles();
  EXPECT_EQ(vs.lastITplayer, 15);
  EXPECT_EQ(vs.lastITcycles, 6);

  // Nothing new: the count runs down while the estimate is not shorter.
  vs.UpdateMinITcycles();
  // 6 becomes 5 and then 4: one cycle less per call while nothing new is seen.
  vs.UpdateMinITcycles();
  EXPECT_EQ(vs.lastITcycles, 4);
  // Seeing their player 4 is what counts as seeing controller 15.
  wm::TheirPlayer(4).newpos = true;
  vs.UpdateMinITcycles();
  EXPECT_EQ(vs.lastITcycles, 6) << "the player going for the ball was seen";

  struct Case { UNum player; bool ballnew; float estimate; int cycles; const char* what; };
  const Case cases[] = {
      {23, false, 6, 6, "a number outside 1 to 22 takes the estimate"},
      {15, true, 6, 6, "a new ball position takes the estimate"},
      {15, false, 3, 3, "a shorter estimate is taken"},
      {15, true, std::nanf(""), 1000, "an estimate that is not a number means unreachable"},
      {15, true, 1e12f, 1000000, "a huge estimate is held at a bound"},
  };
  for (const auto& c : cases) {
    // Cleared so that the sighting above does not force every later case to take the estimate.
    wm::TheirPlayer(4).newpos = false;
    wm::ball.newpos = c.ballnew;
    vs.lastITplayer = c.player;
    // Every case starts from 6, so a result of 6 means the estimate was taken and 5 would mean a
    // run-down.
    vs.lastITcycles = 6;
    s.min_IT_cycles = c.estimate;
    vs.UpdateMinITcycles();
    EXPECT_EQ(vs.lastITcycles, c.cycles) << c.what;
    EXPECT_EQ(vs.lastITplayer, 15) << c.what;
  }

  // Once the ball is controlled, the controller is recorded with zero cycles.
  s.BallFree = false;
  s.ballcontroller = 9;
  vs.UpdateMinITcycles();
  EXPECT_EQ(vs.lastITplayer, 9);
  EXPECT_EQ(vs.lastITcycles, 0);
}

// A still ball 10 m ahead: its path is one point, and the cone it must stay
// in widens by a metre a cycle as seen from 10 m beyond it.
class PathValidation : public viewtest::ViewScene {
 protected:
  // The scene's confidence of 1 in every direction stays in force, so only the ball's own
  // confidence or a changed sector can limit the trust.
  void SetUp() override {
    ViewScene::SetUp();
    testsupport::PlaceBall(Vector(10, 0));
  }
};

// DirValidateball returns min(maxcycles, 10) for a well-seen still ball. A count of zero or less
// comes back unchanged. A ball confidence of 0.76 gives -1. In none of these cases is ITconfirm
// set.
TEST_F(PathValidation, TrustsAtMostTenCyclesOfAWellSeenPath) {
  struct Case { int maxcycles; float conf; int result; const char* what; };
  const Case cases[] = {
      {25, 1, 10, "capped at ten cycles"},
      {4, 1, 4, "the interception cycles"},
      {0, 1, 0, "nothing to validate"},
      {-3, 1, -3, "a negative count comes back"},
      {4, 0.76f, -1, "the ball itself is unsure"},
  };
  for (const auto& c : cases) {
    vs.ITconfirm = false;
    wm::ball.pos_conf = c.conf;
    EXPECT_EQ(vs.DirValidateball(c.maxcycles), c.result) << c.what;
    EXPECT_FALSE(vs.ITconfirm) << c.what;
  }
}

TEST_F(PathValidation, StopsAtTheFirstEdgeInAPoorlySeenDirection) {
  // The left edge of cycle i lies at -asin((i + 1) / 20): -2.9, -5.7, -8.6,
  // -11.5 ... The sector from -15 to -7.5 is seen poorly.
  SetConf(-14, -8, 0.8f);
  // The third edge, -8.63, is the first to fall in the poor sector, so 3 cycles are trusted. The
  // angle to confirm is that edge turned 10 degrees further out: -18.63.
  EXPECT_EQ(vs.DirValidateball(10), 3);
  EXPECT_TRUE(vs.ITconfirm);
  EXPECT_NEAR(vs.ITconfirmagl, -8.63f - 10, 0.01f);

  // On the right, a confidence of 0.81 is good enough; 0.8 is not.
  SetConf(-180, 179, 1);
  SetConf(16, 20, 0.81f);
  vs.ITconfirm = false;
  EXPECT_EQ(vs.DirValidateball(10), 10);
  SetConf(16, 20, 0.8f);
  // The sixth right edge, asin(0.3) = 17.46, is the first at 0.8. The count is 6 and the confirm
  // angle is 27.46.
  EXPECT_EQ(vs.DirValidateball(10), 6);
  EXPECT_NEAR(vs.ITconfirmagl, 17.46f + 10, 0.01f);
}

// Updatebvalidt: a positive count is validated again, giving 4 here. Zero or less loses one per
// cycle. A new position alone sets the count to minus its age (100 - 98 gives -2). A new position
// and velocity together validate it. A stopped clock freezes it. Every case clears ITconfirm.
TEST_F(PathValidation, ValidityMovesBetweenTrustedFadingAndResynchronised) {
  Situation& s = wm::situation;
  s.BallFree = true;
  s.most_promising_controller = 15;
  s.min_IT_cycles = 4;
  struct Case {
    int before;
    bool newpos, newvel, stopped;
    Time observed;
    int after;
    const char* what;
  };
  const Case cases[] = {
      {3, false, false, false, kNow - 1, 4, "trusted: validated again over the cycles left"},
      {0, false, false, false, kNow - 1, -1, "fading by one"},
      {-4, false, false, false, kNow - 5, -5, "still fading"},
      {-4, true, false, false, kNow - 2, -2, "a position without velocity: its age"},
      {-4, true, true, false, kNow, 4, "both: validated"},
      {0, false, false, true, kNow - 1, 0, "no fading while the clock is stopped"},
  };
  for (const auto& c : cases) {
    vs.b_validt = c.before;
    vs.lastITplayer = 15;
    vs.lastITcycles = 5;
    vs.ITconfirm = true;
    wm::ball.newpos = c.newpos;
    wm::ball.newvel = c.newvel;
    wm::ball.original_postime = c.observed;
    s.ClockStopped = c.stopped;
    vs.Updatebvalidt();
    EXPECT_EQ(vs.b_validt, c.after) << c.what;
    EXPECT_FALSE(vs.ITconfirm) << c.what;
  }
}

TEST_F(PathValidation, APlayerWhoMayKickTheBallEndsTheTrust) {
  struct Case { float player_to_ball; float gap; int after; const char* what; };
  const Case cases[] = {
      {1.5f, 0, 0, "1.085 > 1.5 - 0.5"},
      {3.5f, 0, 4, "too far to kick"},
      {3.5f, 6, 0, "too far, but the ball's position error is 6 m"},
  };
  wm::situation.BallFree = true;
  wm::situation.min_IT_cycles = 4;
  // Both are set so that, with no player able to kick, the path is validated and the result is
  // positive.
  wm::ball.newpos = wm::ball.newvel = true;
  for (const auto& c : cases) {
    testsupport::PlacePlayer(wm::TheirPlayer(3), Vector(10, c.player_to_ball));
    // SetArounds must run after the player is placed; the assertion confirms the player is among
    // the visible players.
    wm::FieldInfo.SetArounds();
    ASSERT_GT(wm::FieldInfo.num_visible_players, 0);
    wm::ball.posgap.Setdata(Vector(c.gap, 0), kNow);
    vs.b_validt = 0;
    vs.Updatebvalidt();
    EXPECT_EQ(vs.b_validt, c.after) << c.what;
  }
}

TEST_F(ViewState, FirstCyclesAfterKickOffCountDownFromEachSureSight) {
  Situation& s = wm::situation;
  struct Step { PlayMode mode; float conf; int b_validt; };
  // Before kick-off the ball is made unsure; after it the validity is 2 in
  // a cycle that saw the ball surely and one less in each cycle after.
  const Step steps[] = {
      {PM_Before_Kick_Off, 1, -2}, {PM_Before_Kick_Off, 1, -2}, {PM_Play_On, 1, 2},
      {PM_Play_On, 0.95f, 1},      {PM_Play_On, 0.9f, 0},       {PM_Play_On, 1, 2},
  };
  int step = 0;
  for (const auto& st : steps) {
    s.playmode = st.mode;
    wm::ball.pos_conf = st.conf;
    // Set to 7 at each step to show that adjustMaxCycle overwrites the count: -2 before kick-off,
    // then 2 for confidence 1, falling by one for 0.95 and 0.9.
    vs.b_validt = 7;
    vs.adjustMaxCycle();
    EXPECT_EQ(vs.b_validt, st.b_validt) << "step " << step++;
    if (st.mode == PM_Before_Kick_Off) {
      EXPECT_EQ(wm::ball.pos_conf, 0);
    }
  }
  // The rule holds for the 18 cycles after the last before-kick-off cycle:
  // four were above, fourteen more follow.
  wm::ball.pos_conf = 0.5f;
  // 2 - 14 = -12: each of the fourteen calls with an unsure ball subtracts one.
  for (int i = 0; i < 14; ++i) vs.adjustMaxCycle();
  EXPECT_EQ(vs.b_validt, 2 - 14);
  vs.b_validt = 7;
  vs.adjustMaxCycle();
  EXPECT_EQ(vs.b_validt, 7) << "from the 19th cycle on the rule is off";

  // A sure ball restarts the search's sight counter.
  s.lastNewSightCounter = 4;
  // In this call 0.9 counts as sure enough to reset the counter.
  wm::ball.pos_conf = 0.9f;
  vs.adjustMaxCycle();
  EXPECT_EQ(s.lastNewSightCounter, 0);
}

// For the goalkeeper adjustMaxCycle changes neither the count, the ball confidence nor waitTime,
// even before kick-off.
TEST_F(ViewState, FirstCyclesRuleNeverAppliesToTheGoalkeeper) {
  ClientParam::goalie = true;
  wm::situation.playmode = PM_Before_Kick_Off;
  wm::ball.pos_conf = 1;
  vs.b_validt = 7;
  vs.adjustMaxCycle();
  EXPECT_EQ(vs.b_validt, 7);
  EXPECT_EQ(wm::ball.pos_conf, 1);
  EXPECT_EQ(wm::situation.waitTime, 0);
}

}  // namespace
