/*
 * Tests how Handleball picks a pass receiver and a pass direction, answers a team-mate's pass
 * request, decides whether to handle the ball at all and plays a through pass, and how a chosen
 * pass is announced in the team message. Each case builds a scene with the testsupport helpers,
 * places the agent, team-mates and opponents, and calls wm::FieldInfo.SetArounds() so the world
 * model sees them. It then fills Handleball's pass lists by hand and checks both the return value
 * and the fields the call leaves behind, such as bestplayer and extralogpass. Most tests run a
 * table of cases in one loop and restart the scene between them, because SetUp runs only once per
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "decision/handleball.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tests/support/decision_scene.h"
#include "tests/support/pass_scene.h"
#include "tests/support/team_talk.h"
#include "worldmodel/auditory_process_v8.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlaceMate;
using testsupport::PlaceOpponent;
using testsupport::Someone;

constexpr int kMe = 7;
constexpr Time kNow = 100;

using testsupport::RoleValues;
constexpr RoleValues kBack = testsupport::kBackRole;
constexpr RoleValues kMid = testsupport::kMidRole;
constexpr RoleValues kForward = testsupport::kForwardRole;
const auto mate = testsupport::Playing;

class ReceiverChoice : public ::testing::Test {
 protected:
  // The decision state is started before the pass scene and TearDown ends them in the reverse
  // order; every test begins with the agent as a midfielder at (0, 0) with the ball.
  void SetUp() override {
    testsupport::StartDecision(kMe, kNow);
    testsupport::StartPassScene();
    me({0, 0}, kMid);
  }
  void TearDown() override {
    testsupport::EndPassScene();
    testsupport::EndDecision();
  }

  // The agent with its role at pos, the ball at its feet.
  static void me(const Vector& pos, RoleValues role) {
    wm::Self.attackness = role.attack;
    wm::Self.leftness = role.left;
    testsupport::PlaceSelf(pos);
    testsupport::PlaceBall(pos + Vector(0.5f, 0));
  }

  // Replaces the passable list with the given numbers in the given order; the order matters
  // because GetBestPlayer keeps the first visited of equal scores, as BestPlacedReachableTeamMate
  // shows.
  void reachable(std::initializer_list<int> numbers) {
    hb.pass.num_passableplayer = 0;
    for (const int no : numbers) hb.pass.passableplayer[hb.pass.num_passableplayer++] = no;
  }

  // Candidates to `no` at every whole degree, speed 1.
  void fanTo(UNum no) {
    Pass& ps = hb.pass;
    ps.num_passinfo = 0;
    // a runs from -179 to 180, which gives 360 candidates, one per whole degree, so the chosen
    // PS_angle is the wanted direction rounded to a whole degree.
    for (int a = -179; a <= 180; ++a) ps.passinfo[ps.num_passinfo++] = PassInfo(no, 1.0f, static_cast<float>(a));
  }

  // Every fixture reaches the one Agent::handleball through this reference, so each test sets the
  // fields it reads rather than relying on earlier ones.
  Handleball& hb = Agent::handleball;
};

TEST_F(ReceiverChoice, BestPlacedReachableTeamMate) {
  struct Placed {
    int no;
    Vector at;
    RoleValues role;
  };
  struct Case {
    std::vector<Placed> mates;
    std::vector<Vector> opponents;
    std::vector<int> reachable;
    UNum best;
    const char* what;
  };
  // In the first case the back at y 5 and the forward at y -5 mirror each other, so only the role
  // decides. In the fourth case the opponent at (12, -7) is sqrt(8) = 2.83 from team-mate 10 at
  // (10, -5), inside 3, so 9 wins although 10 is visited first.
  const std::vector<Case> cases = {
      {{{9, {10, 5}, kBack}, {10, {10, -5}, kForward}}, {}, {9, 10}, 10, "mirrored: a midfielder prefers the forward"},
      {{{9, {10, 5}, kMid}, {10, {10, -5}, kMid}}, {}, {9, 10}, 9, "equal scores: the first visited"},
      {{{9, {10, 5}, kMid}, {10, {10, -5}, kMid}}, {}, {10, 9}, 10, "equal scores the other way round"},
      {{{9, {10, 5}, kMid}, {10, {10, -5}, kMid}},
       {{12, -7}},
       {10, 9},
       9,
       "an opponent within 3 of one costs him the free factors"},
      {{{9, {10, 5}, kMid}}, {}, {}, 0, "nobody reachable"},
      {{{9, {10, 5}, kMid}}, {}, {30}, 0, "a number that names no team-mate"},
  };
  // Each case restarts both scenes and places the agent again, because the fixture's SetUp ran
  // only once for the whole table.
  for (const Case& c : cases) {
    testsupport::ResetScene(kMe, kNow);
    testsupport::StartPassScene();
    me({0, 0}, kMid);
    for (const Placed& m : c.mates) PlaceMate(m.no, mate(m.at, m.role));
    int no = 2;
    for (const Vector& o : c.opponents) PlaceOpponent(no++, Someone(o));
    wm::FieldInfo.SetArounds();
    hb.pass.num_passableplayer = 0;
    for (const int r : c.reachable) hb.pass.passableplayer[hb.pass.num_passableplayer++] = r;
    // -5 is a value no case expects, so the second check shows the call writes its choice into
    // bestplayer as well as returning it, 0 included.
    hb.bestplayer = -5;
    EXPECT_EQ(hb.GetBestPlayer(), c.best) << c.what;
    EXPECT_EQ(hb.bestplayer, c.best) << c.what;
  }
}

TEST_F(ReceiverChoice, AScoreOfZeroOrLessIsNeverChosen) {
  // A forward at (14, 30) and a back as the only reachable team-mate, with
  // no opponent in sight: 88 m away the distance term sinks his score below
  // 0; at 15 m he is chosen.
  struct Case {
    Vector at;
    UNum best;
    const char* what;
  };
  const Case cases[] = {
      {{-50, -30}, 0, "far away: not chosen though alone"},
      {{-1, 30}, 9, "15 m away"},
  };
  // The two cases share one scene; each round moves the agent and team-mate 9 again and refreshes
  // the surroundings before the choice. From (14, 30) the first place is sqrt(64² + 60²) = 87.7
  // away.
  for (const Case& c : cases) {
    me({14, 30}, kForward);
    PlaceMate(9, mate(c.at, kBack));
    wm::FieldInfo.SetArounds();
    reachable({9});
    EXPECT_EQ(hb.GetBestPlayer(), c.best) << c.what;
  }
}

TEST_F(ReceiverChoice, AnUnidentifiedTeamMateCanBeChosen) {
  // An unidentified team-mate at (12, 3) is expected to be taken under number 25, both by
  // GetBestPlayer and as the receiver that GetBestRout writes into extralogpass.
  testsupport::PlaceUnknownMate(2, {12, 3});
  PlaceOpponent(4, Someone({20, -10}));
  wm::FieldInfo.SetArounds();
  reachable({25});
  EXPECT_EQ(hb.GetBestPlayer(), 25);
  fanTo(25);
  EXPECT_TRUE(hb.GetBestRout(25));
  EXPECT_EQ(hb.extralogpass.receiver, 25);
}

TEST_F(ReceiverChoice, WithoutAReceiverThePassOfTheSearchStays) {
  // extralogpass holds the result of an earlier search. With nobody reachable, DoPassDecision2
  // fails, sets bestplayer to 0 and leaves that pass as it was.
  hb.extralogpass = PassInfo(4, 1.7f, 33);
  wm::FieldInfo.SetArounds();
  reachable({});
  EXPECT_FALSE(hb.DoPassDecision2());
  EXPECT_EQ(hb.bestplayer, 0);
  EXPECT_EQ(hb.extralogpass.receiver, 4);
  EXPECT_FLOAT_EQ(hb.extralogpass.PS_angle, 33);

  PlaceMate(9, mate({10, 0}, kMid));
  wm::FieldInfo.SetArounds();
  reachable({9});
  // Team-mate 9 at (10, 0) lies at 0 degrees from the agent, so a lone candidate at 60 is 60 off.
  // No route is found, although bestplayer is already 9.
  hb.pass.num_passinfo = 0;
  hb.pass.passinfo[hb.pass.num_passinfo++] = PassInfo(9, 2.0f, 60);
  EXPECT_FALSE(hb.DoPassDecision2()) << "no candidate within 50 degrees of him";
  EXPECT_EQ(hb.bestplayer, 9);
  EXPECT_EQ(hb.extralogpass.receiver, 4);
  // A second candidate only 5 degrees off is within 50, so the route succeeds and replaces the old
  // pass.
  hb.pass.passinfo[hb.pass.num_passinfo++] = PassInfo(9, 2.0f, 5);
  EXPECT_TRUE(hb.DoPassDecision2());
  EXPECT_EQ(hb.extralogpass.receiver, 9);
  EXPECT_FLOAT_EQ(hb.extralogpass.PS_angle, 5);
}

TEST_F(ReceiverChoice, PassNearestTheLeadDirection) {
  struct Case {
    Vector me, him;
    RoleValues role;
    Time age;
    bool attack;
    PlayMode mode;
    float lead;
    const char* what;
  };
  // In the first case the direction from (-10, 0) to (10, 25) is atan2(25, 20) = 51.34 degrees,
  // which rounds to the candidate at 51. The attack cases for a forward in play-on lead him
  // further ahead, and the labels give how many cycles that lead counts.
  const Case cases[] = {
      {{-10, 0}, {10, 25}, kForward, 1, false, PM_Play_On, 51.34f, "no attack: where he is"},
      {{-10, 0}, {10, 25}, kForward, 1, true, PM_Play_On, 46.77f, "4 lead cycles and 1 of age ahead of him"},
      {{26.25f, 0}, {36.25f, 20}, kForward, 0, true, PM_Play_On, 58.40f, "3.5 lead cycles at x 26.25"},
      {{30, 0}, {50, 10}, kForward, 5, true, PM_Play_On, 24.44f, "beyond x 42 only his age, up to the goal line"},
      {{-10, 0}, {10, 25}, kMid, 1, true, PM_Play_On, 51.34f, "only a forward is led"},
      {{-10, 0}, {10, 25}, kForward, 1, true, PM_My_Free_Kick, 51.34f, "only in play-on"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(kMe, kNow);
    testsupport::StartPassScene();
    wm::situation.playmode = c.mode;
    wm::situation.IsAttack = c.attack;
    me(c.me, kMid);
    // PlaceMate returns the placed player, so his original_postime can be set; kNow minus age
    // makes his position that many cycles old.
    PlaceMate(9, mate(c.him, c.role)).original_postime = kNow - c.age;
    fanTo(9);
    ASSERT_TRUE(hb.GetBestRout(9)) << c.what;
    EXPECT_FLOAT_EQ(hb.extralogpass.PS_angle, std::round(c.lead)) << c.what;
  }
}

TEST_F(ReceiverChoice, FiftyDegreesOffIsTooFarAndTiesKeepTheEarlier) {
  PlaceMate(9, mate({10, 0}, kMid));
  Pass& ps = hb.pass;
  struct Case {
    std::vector<PassInfo> candidates;
    bool found;
    float speed;
    const char* what;
  };
  // Candidates at 50 and -50 are exactly 50 off team-mate 9 at 0 degrees and are refused, and the
  // one at 0 belongs to 8 and is skipped. At 10 and -10 both are equally near, and the first one,
  // with speed 1, is kept.
  const std::vector<Case> cases = {
      {{PassInfo(9, 1, 50), PassInfo(9, 2, -50), PassInfo(8, 3, 0)}, false, 0, "50 off either way, and another's"},
      {{PassInfo(9, 1, 50), PassInfo(9, 2, 49.9f)}, true, 2, "within 50"},
      {{PassInfo(9, 1, 10), PassInfo(9, 2, -10)}, true, 1, "equally near: the earlier"},
  };
  for (const Case& c : cases) {
    ps.num_passinfo = 0;
    for (const PassInfo& p : c.candidates) ps.passinfo[ps.num_passinfo++] = p;
    // Cleared before each case, so a PS_rapidness of 0 shows that no candidate was chosen.
    hb.extralogpass = PassInfo();
    EXPECT_EQ(hb.GetBestRout(9), c.found) << c.what;
    EXPECT_FLOAT_EQ(hb.extralogpass.PS_rapidness, c.speed) << c.what;
  }
  // Numbers 0 and 30 name no placed team-mate, so there is no route to either of them.
  EXPECT_FALSE(hb.GetBestRout(0));
  EXPECT_FALSE(hb.GetBestRout(30));
}

class PassRequest : public ReceiverChoice {
 protected:
  // A request heard this cycle from team-mate 9 for the ball at target.
  void heard(const Vector& target) {
    // Each field is one condition of an answer: a fresh message, the pass-request tactic,
    // requester 9 and the target point. The cases below break the conditions one at a time.
    hb.heardnewtactics = true;
    hb.usetactics = TACTICS_PASSREQUEST;
    hb.heardtacticsreceiver = 9;
    hb.pass.desirepos = target;
  }
};

TEST_F(PassRequest, AnsweredOnlyNearTheirGoalWithNothingBetter) {
  enum Tweak { kNone, kNotPlayOn, kAnsweredLast, kNotHeard, kOtherTactic, kPassBest, kSafeShot };
  struct Case {
    Vector me, target;
    float requester_x;
    Vector opponent;  // (0, 0): none
    Tweak tweak;
    bool answer;
    const char* what;
  };
  // Requester x 41 is onside of the line at 42 set by opponent 3, and 43 is beyond it. An answer
  // needs the agent or the target past x 36, and with an opponent at (35, 0.5) right ahead of the
  // agent the target must be past x 37.
  const Case cases[] = {
      {{40, 0}, {45, 5}, 41, {}, kNone, true, "answered"},
      {{35, 0}, {30, 0}, 41, {}, kNone, false, "both short of x 36"},
      {{34, 0}, {40, 5}, 41, {}, kNone, true, "the target beyond x 36 will do"},
      {{40, 0}, {40, 12}, 41, {}, kNone, false, "the target wide of the goal"},
      {{34, 0}, {36.5f, 0}, 41, {35, 0.5f}, kNone, false, "an opponent right ahead of me"},
      {{34, 0}, {37.5f, 0}, 41, {35, 0.5f}, kNone, true, "the target beyond x 37 though"},
      {{40, 0}, {45, 5}, 43, {}, kNone, false, "the asking team-mate offside"},
      {{40, 0}, {45, 5}, 41, {}, kNotPlayOn, false, "only in play-on"},
      {{40, 0}, {45, 5}, 41, {}, kAnsweredLast, false, "never twice in a row"},
      {{40, 0}, {45, 5}, 41, {}, kNotHeard, false, "nothing heard this cycle"},
      {{40, 0}, {45, 5}, 41, {}, kOtherTactic, false, "another tactic"},
      {{40, 0}, {45, 5}, 41, {}, kPassBest, false, "a pass is my best option"},
      {{40, 0}, {45, 5}, 41, {}, kSafeShot, false, "a shot with little risk"},
  };
  for (const Case& c : cases) {
    testsupport::ResetScene(kMe, kNow);
    testsupport::StartPassScene();
    // Each tweak switches off exactly one condition. These are the play mode, the last action, the
    // fresh message and the tactic. The others are a pass priority of 0.6 over the dribble's 0.5,
    // and a shootable shot whose post-failure risk is 0.3 instead of 0.5.
    wm::situation.playmode = c.tweak == kNotPlayOn ? PM_My_Free_Kick : PM_Play_On;
    Agent::mediator.lastactiontype = c.tweak == kAnsweredLast ? Action_apply_psrequest : Action_none;
    me(c.me, kMid);
    PlaceMate(9, mate({c.requester_x, 3}, kForward));
    // Their last defender makes the offside line 42.
    PlaceOpponent(3, Someone({42, -10}));
    if (c.opponent != Vector(0, 0)) PlaceOpponent(4, Someone(c.opponent));
    wm::FieldInfo.SetArounds();
    heard(c.target);
    hb.heardnewtactics = c.tweak != kNotHeard;
    if (c.tweak == kOtherTactic) hb.usetactics = TACTICS_DIRECTPASS;
    hb.dribble_priority = 0.5f;
    hb.passable = c.tweak == kPassBest;
    hb.pass_priority = c.tweak == kPassBest ? 0.6f : 0.2f;
    hb.shootable = c.tweak == kSafeShot;
    hb.logshoot.prob_postfail = c.tweak == kSafeShot ? 0.3f : 0.5f;
    // Set to 7 so that an answer visibly overwrites them with the angle from the agent to the
    // target and the speed 2.5.
    hb.tactics_pass2midangle = hb.tactics_pass2midspeed = 7;
    EXPECT_EQ(hb.CanApplyPass(), c.answer) << c.what;
    if (c.answer) {
      EXPECT_FLOAT_EQ(hb.tactics_pass2midangle, (c.target - wm::Self.pos).Angle()) << c.what;
      EXPECT_FLOAT_EQ(hb.tactics_pass2midspeed, 2.5f) << c.what;
    }
  }
}

TEST_F(PassRequest, AnAnswerExecutedLastCycleIsNotRepeated) {
  me({40, 0}, kMid);
  PlaceMate(9, mate({41, 3}, kForward));
  PlaceOpponent(3, Someone({45, -10}));
  testsupport::SetBallKickable(true);
  wm::FieldInfo.SetArounds();
  heard({45, 5});
  // RunDecider collects what Tactics queues. One apply_psrequest action with raw 50 is expected,
  // and dotactics is set.
  const testsupport::Decision first = testsupport::RunDecider([this] { hb.Tactics(); });
  ASSERT_EQ(first.queue.size(), 1u);
  EXPECT_EQ(first.queue[0].action, Action_apply_psrequest);
  EXPECT_FLOAT_EQ(first.queue[0].raw, 50);
  EXPECT_TRUE(hb.dotactics);

  // One cycle later the same request is heard again. It is refused, and GetTacticsType reports no
  // tactic with priority 1, until another action comes between; here that action is a pass.
  wm::situation.CurrentTime = kNow + 1;
  heard({45, 5});
  EXPECT_FALSE(hb.CanApplyPass());
  float priority = 0;
  EXPECT_EQ(hb.GetTacticsType(priority), TACTICS_NONE);
  EXPECT_FLOAT_EQ(priority, 1);
  Agent::mediator.lastactiontype = Action_pass;
  EXPECT_EQ(hb.GetTacticsType(priority), TACTICS_PASSREQUEST) << "after another action it is answered";
}

TEST_F(ReceiverChoice, NoHandlingRightAfterAPassOrAShot) {
  wm::FieldInfo.SetArounds();
  EXPECT_TRUE(hb.IsHandleBallNeeded());
  // A pass out one cycle ago blocks ball handling and one two cycles ago does not. A shot out one
  // cycle ago blocks it again, until its flag is false.
  Agent::mediator.PassOut.Setdata(true, kNow - 1);
  EXPECT_FALSE(hb.IsHandleBallNeeded());
  Agent::mediator.PassOut.Setdata(true, kNow - 2);
  Agent::mediator.ShootOut.Setdata(true, kNow - 1);
  EXPECT_FALSE(hb.IsHandleBallNeeded());
  Agent::mediator.ShootOut.Setdata(false, kNow - 1);
  EXPECT_TRUE(hb.IsHandleBallNeeded());
}

TEST_F(ReceiverChoice, ThroughPassBetweenTheDefendersNearestStraightAhead) {
  // Their last defenders 2 to 4 m ahead of me, a forward of ours level with
  // me; the lanes between them.
  me({20, 0}, kMid);
  testsupport::SetBallKickable(true);
  PlaceMate(9, mate({20, 6}, kForward));
  PlaceOpponent(2, Someone({24, -8}));
  PlaceOpponent(3, Someone({24, 4}));
  PlaceOpponent(4, Someone({22, 12}));
  PlaceOpponent(5, Someone({22, -2}));
  wm::FieldInfo.SetArounds();
  // The expected kick is a smartkick along the middle lane, within 1 degree of 0.
  const testsupport::Decision d = testsupport::RunDecider([this] { EXPECT_TRUE(hb.DoThroughPass()); }, false);
  ASSERT_EQ(d.queue.size(), 1u);
  EXPECT_EQ(d.queue[0].action, Action_smartkick);
  EXPECT_FLOAT_EQ(d.queue[0].raw, 4);
  // Neighbouring directions -63.4 | -45 | 45 | 80.5 give the lanes -54.2,
  // 0 and 62.7: the one straight ahead.
  EXPECT_NEAR(d.queue[0].angle, 0, 1.0f);

  // Body direction 100 turns the agent away from the +x direction, and the same scene then yields
  // no through pass.
  testsupport::SetBody(100);
  EXPECT_FALSE(hb.DoThroughPass()) << "not while turned away from their goal";
}

}  // namespace

// The team message has four bits for a receiver: a pass chosen to an
// unidentified team-mate (25, whose low bits read 9) is not announced as a
// pass to team-mate 9.
TEST(PassAnnouncement, AnUnidentifiedReceiverIsNotSaidAsAnother) {
  struct Case {
    UNum receiver;
    bool said;
  };
  // Receiver 9 must appear as a control block of pass subtype with number 9. Receiver 25 is binary
  // 11001, whose low four bits 1001 also read 9, and it must not appear that way.
  const Case cases[] = {{9, true}, {25, false}};
  for (const Case& c : cases) {
    testsupport::ResetTalk(kMe, kNow);
    ServerParam::say_msg_size = 13;
    // The agent controls the ball, which is not free, and PassOut is true this very cycle, so
    // CommunicationV8 has a pass of this cycle to put into the say buffer.
    wm::situation.BallFree = false;
    wm::situation.ballcontroller = kMe;
    testsupport::PlaceBall({10, 0});
    Agent::handleball.logpass = PassInfo(c.receiver, 2.0f, 10.0f, 5, 8, -1);
    Agent::mediator.PassOut = TimedData<bool>(true, kNow);
    AuditoryProcessV8& step = Perceptron::auditorysystem;
    step.CommunicationV8();
    TeamMsgBlock got[CBitAuditory::kMaxBlocks];
    // The agent's own say buffer is decoded back into blocks, so the check reads the message as
    // team-mates would receive it.
    const int n = step.DecodeMsg(step.saybuffer, got, CBitAuditory::kMaxBlocks);
    bool pass_to_9 = false;
    for (int i = 0; i < n; ++i) {
      pass_to_9 = pass_to_9 || (got[i].type == CBitAuditory::kTypeCtrl && got[i].sub == CBitAuditory::kSubPass &&
                                got[i].number == 9);
    }
    EXPECT_EQ(pass_to_9, c.said) << c.receiver;
    testsupport::EndTalk();
  }
}
