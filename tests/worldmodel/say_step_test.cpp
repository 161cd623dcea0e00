// The say step at the end of each decision: which blocks the agent says,
// its pass requests, whom it attends to, and what reaches the server.
#include "worldmodel/auditory_process_v8.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/field_scene.h"
#include "tests/support/peer_link.h"
#include "tests/support/team_talk.h"
#include "worldmodel/tactics_type.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// This is the cycle the talk state is reset to. Request times and sent commands are compared
// against it.
constexpr Time kNow = 100;

// The whole buffer is zeroed and at most size minus one characters are copied, so the name always
// ends in a zero byte even when it is too long.
void setName(char* dst, const char* name) {
  std::memset(dst, 0, Perceptron::kTeamNameSize);
  std::strncpy(dst, name, Perceptron::kTeamNameSize - 1);
}

// Fills the list from the start and sets the count to the number of entries given. The caller must
// make sure the list can hold them all.
void SetList(UNum* list, int& count, std::initializer_list<UNum> numbers) {
  count = 0;
  for (UNum n : numbers) list[count++] = n;
}

// The blocks of the message the step holds.
std::vector<TeamMsgBlock> Blocks(CBitAuditory& a) {
  // Decodes the text the step currently holds. Only the first n decoded entries are valid, so the
  // vector is built from exactly those.
  const std::string text = testsupport::SaidText(a);
  TeamMsgBlock got[CBitAuditory::kMaxBlocks];
  const int n = a.DecodeMsg(text.c_str(), got, CBitAuditory::kMaxBlocks);
  return std::vector<TeamMsgBlock>(got, got + n);
}

class SayStep : public ::testing::Test {
 protected:
  // Each test starts as agent 7 at kNow with no queued actions, so command counts start from zero.
  // The team name set here is the one the attention command sends.
  void SetUp() override {
    testsupport::ResetTalk(7, kNow);
    Skill::action = Actions();
    setName(Perceptron::MyTeamName, "TeamA");
  }
  void TearDown() override { testsupport::EndTalk(); }

  // This refers to the global auditory system, so its state carries over between cases unless
  // ResetTalk runs first.
  AuditoryProcessV8& step = Perceptron::auditorysystem;
};

TEST_F(SayStep, Conditions) {
  struct Case {
    std::function<bool(AuditoryProcessV8&)> cond;
    std::function<void()> scene;
    bool expected;
    const char* what;
  };
  // Builds a heard pass with new information. A ball distance of 12 is accepted and 12.1 refused,
  // and receiver 7 is the agent itself.
  auto heard_pass = [](float balldist, int receiver) {
    return [=] {
      wm::Self.balldist = balldist;
      Perceptron::auditorysystem.heardpass = true;
      Perceptron::auditorysystem.heardnewinfo = true;
      Perceptron::auditorysystem.heard_receiver = receiver;
    };
  };
  auto relay = [](AuditoryProcessV8& a) { return a.CanSayHeardPassInfo(); };
  auto ball = [](AuditoryProcessV8& a) { return a.CanSayBall(); };
  auto goalie = [](AuditoryProcessV8& a) { return a.CanSayGoalie(); };
  auto around = [](AuditoryProcessV8& a) { return a.CanSayAround(); };
  auto tired = [](AuditoryProcessV8& a) { return a.CanSayLackofStamina(); };
  auto self_ctrl = [](AuditoryProcessV8& a) { return a.SelfCtrl(); };
  // Sets their goalie number and gives opponent 1 full confidence at the given distance. The cases
  // show 19 accepted and 20 refused, and a ball at x 45 counts as in the area while x 30 does not.
  auto goalie_scene = [](int goalie, float dist, Vector ballpos) {
    return [=] {
      wm::FieldInfo.theirgoalie = goalie;
      wm::ball.pos = ballpos;
      wm::TheirPlayer(1).pos_conf = 1;
      wm::TheirPlayer(1).distance = dist;
    };
  };
  // Confidence 1 means the ball was seen this cycle; 0.95 is refused. A free ball must be nearer
  // than 15, while a ball held by 15, an opponent, is accepted at 19.9.
  auto ball_scene = [](float conf, bool free, UNum ctrl, float balldist) {
    return [=] {
      wm::ball.pos_conf = conf;
      wm::situation.BallFree = free;
      wm::situation.ballcontroller = ctrl;
      wm::Self.balldist = balldist;
    };
  };
  // Stamina 2999 is low enough and 3000 is not, and the condition holds only outside play on.
  auto stamina = [](PlayMode mode, float s) {
    return [=] {
      wm::situation.playmode = mode;
      wm::Self.stamina = s;
    };
  };
  const Case cases[] = {
      {relay, heard_pass(12, 9), true, "relay a heard pass near the ball"},
      {relay, heard_pass(12.1f, 9), false, "too far from the ball to relay"},
      {relay, heard_pass(5, 7), false, "the agent is the receiver"},
      {relay, [&] { heard_pass(5, 9)(); wm::situation.BallFree = false; }, false, "ball held"},
      {ball, ball_scene(1, true, 0, 14.9f), true, "free ball seen near"},
      {ball, ball_scene(1, true, 0, 15), false, "free ball at 15"},
      {ball, ball_scene(0.95f, true, 0, 5), false, "ball not seen this cycle"},
      {ball, ball_scene(1, false, 15, 19.9f), true, "opponent holds it near"},
      {ball, ball_scene(1, false, 3, 5), false, "a team-mate holds it"},
      {goalie, goalie_scene(1, 19, Vector(45, 0)), true, "goalie seen, ball in the area"},
      {goalie, goalie_scene(1, 20, Vector(45, 0)), false, "goalie 20 away"},
      {goalie, goalie_scene(1, 10, Vector(30, 0)), false, "ball outside the area"},
      {goalie, goalie_scene(-1, 10, Vector(45, 0)), false, "goalie unknown"},
      {around, [] { Perceptron::auditorysystem.sayed = true; }, true, "something was said"},
      {around, ball_scene(1, false, 3, 5), true, "a team-mate holds the ball"},
      {around, ball_scene(1, true, 0, 5), false, "free ball, nothing said"},
      {tired, stamina(PM_My_Kick_In, 2999), true, "tired outside play on"},
      {tired, stamina(PM_My_Kick_In, 3000), false, "stamina 3000"},
      {tired, stamina(PM_Play_On, 2999), false, "tired in play on"},
      {self_ctrl, ball_scene(1, false, 7, 0), true, "the agent holds the ball"},
      {self_ctrl, ball_scene(1, true, 7, 0), false, "free ball"},
  };
  // Each case starts from a fresh reset, so one scene cannot leak into the next, and only the
  // single condition under test is evaluated.
  for (const auto& c : cases) {
    testsupport::ResetTalk(7, kNow);
    c.scene();
    EXPECT_EQ(c.cond(step), c.expected) << c.what;
  }
  // A relay is refused once the ball is held, and the heard pass forgotten.
  testsupport::ResetTalk(7, kNow);
  // With the ball held, calling the check also clears heardpass, so the pass cannot be relayed
  // later.
  heard_pass(5, 9)();
  wm::situation.BallFree = false;
  step.CanSayHeardPassInfo();
  EXPECT_FALSE(step.heardpass);
}

// The asked-for point has y 1 for each case that asks, whatever side the ball is on. Its x depends
// on speed: 35.5 at 0.5 and 34 at 0.3. For agent 7 both the ball and the agent must be past x 32,
// and for 10 the agent must be past 36.5.
TEST_F(SayStep, ForwardAsksForTheBallAheadOfItself) {
  struct Case { int num; Vector self; float speed; Vector ball; bool asks; Vector point; };
  const Case cases[] = {
      {7, Vector(33, 0), 0.5f, Vector(36, 5), true, Vector(35.5f, 1)},
      {7, Vector(33, 0), 0.3f, Vector(36, 5), true, Vector(34, 1)},
      {7, Vector(33, 2), 0.3f, Vector(36, -5), true, Vector(34, 1)},
      {7, Vector(33, 0), 0.3f, Vector(32, 5), false, Vector()},   // ball not past 32
      {7, Vector(31, 0), 0.3f, Vector(33, 5), false, Vector()},   // agent not past 32
      {4, Vector(33, 0), 0.3f, Vector(36, 5), false, Vector()},   // a back does not ask
      {10, Vector(37, 0), 0.3f, Vector(40, 5), true, Vector(38, 1)},
      {10, Vector(36, 0), 0.3f, Vector(38, 5), false, Vector()},  // forwards from 36.5
      {7, Vector(33, 0), 0.3f, Vector(40, 5), false, Vector()},   // too far back, no opponent
  };
  for (const auto& c : cases) {
    testsupport::ResetTalk(c.num, kNow);
    wm::Self.pos = c.self;
    wm::Self.speed = c.speed;
    wm::ball.pos = c.ball;
    // InitSay empties the message before UseTactics, so each case decodes only its own blocks.
    step.InitSay();
    step.UseTactics();
    const auto blocks = Blocks(step);
    if (!c.asks) {
      EXPECT_TRUE(blocks.empty()) << "agent " << c.num << " at " << c.self.x;
      // When the agent does not ask, its request time must not be stamped with this cycle.
      EXPECT_NE(step.SayPassRequestTime[0], kNow);
      continue;
    }
    ASSERT_EQ(blocks.size(), 1u) << "agent " << c.num << " at " << c.self.x;
    EXPECT_EQ(blocks[0].sub, CBitAuditory::kSubPass);
    EXPECT_EQ(blocks[0].tactics, TACTICS_PASSREQUEST);
    EXPECT_EQ(blocks[0].number, c.num);
    // The tolerances cover the coarse steps in which a block holds a position. For x, one step is
    // 105/255, about 0.41, so half a step is about 0.21.
    EXPECT_NEAR(blocks[0].pos.x, c.point.x, 0.21f);
    EXPECT_NEAR(blocks[0].pos.y, c.point.y, 0.26f);
    EXPECT_EQ(step.SayPassRequestTime[0], kNow);
  }
}

TEST_F(SayStep, ForwardAsksOnlyForAFreeWay) {
  // Agent 7 at (33, 0), slow, so the point asked for is (34, 1).
  struct Case {
    Vector ball;
    std::vector<Vector> opponents;
    int goalie;
    bool asks;
    const char* what;
  };
  const Case cases[] = {
      {Vector(36, 5), {Vector(10, 20)}, -1, true, "nobody near"},
      {Vector(36, 5), {Vector(35, 3)}, -1, false, "an opponent on the way to the ball"},
      {Vector(36, 5), {Vector(34, -1.5f)}, -1, false, "an opponent within 3 of the point"},
      {Vector(40, 5), {Vector(34.5f, -15)}, -1, true,
       "ball far ahead, the opponent nearest to it level with the point"},
      {Vector(40, 5), {Vector(38, 20)}, -1, false, "ball far ahead, nearest opponent not level"},
      {Vector(40, 5), {Vector(34.5f, -15)}, 1, false, "the level one is their goalie"},
      {Vector(40, 5), {Vector(34.5f, -15), Vector(35, -25)}, 1, true,
       "their goalie nearest, the second one level"},
  };
  for (const auto& c : cases) {
    testsupport::ResetTalk(7, kNow);
    // Opponents are placed first and SetArounds then rebuilds the neighbour lists from the placed
    // positions. Numbering starts at 1, so goalie 1 names the first listed opponent.
    testsupport::PlaceSelf(Vector(33, 0));
    testsupport::PlaceBall(c.ball);
    int num = 1;
    for (const Vector& pos : c.opponents) testsupport::PlacePlayer(wm::TheirPlayer(num++), pos);
    wm::FieldInfo.SetArounds();
    wm::FieldInfo.theirgoalie = c.goalie;
    step.InitSay();
    step.UseTactics();
    const auto blocks = Blocks(step);
    EXPECT_EQ(blocks.size(), c.asks ? 1u : 0u) << c.what;
    EXPECT_EQ(step.SayPassRequestTime[0] == kNow, c.asks) << c.what;
  }
}

TEST_F(SayStep, CentreAsksBesideTheHolder) {
  // Agent 4 (no forward rule) at (33, 0); team-mate 9 holds the ball ahead
  // on the left, 12 m outside the agent's line; the view toward the goal is
  // getting old, and no sight is predicted to refresh it.
  Perceptron::visualsystem.Reset();
  // With the opponent far away the nearest free point toward the goal, (39.5, 0), is asked for. An
  // opponent at (39.2, -3) covers the nearer points, which pushes the request back to (33.5, 0).
  struct Case { int me; Vector opponent; bool asks; Vector point; const char* what; };
  const Case cases[] = {
      {4, Vector(-40, 30), true, Vector(39.5f, 0), "the nearest free point toward the goal"},
      {4, Vector(39.2f, -3), true, Vector(33.5f, 0), "the points nearer the goal are covered"},
  };
  for (const auto& c : cases) {
    testsupport::ResetTalk(c.me, kNow);
    testsupport::PlaceSelf(Vector(33, 0));
    testsupport::PlaceBall(Vector(40.5f, -12));
    testsupport::PlacePlayer(wm::MyPlayer(9), Vector(40, -12));
    testsupport::PlacePlayer(wm::TheirPlayer(5), c.opponent);
    // Team-mate 9 holds the ball, which is the situation that triggers a request beside the
    // holder.
    wm::situation.BallFree = false;
    wm::situation.ballcontroller = 9;
    wm::FieldInfo.SetArounds();
    wm::FieldInfo.dir_conf[0] = 0.75f;
    step.InitSay();
    step.UseTactics();
    const auto blocks = Blocks(step);
    ASSERT_EQ(blocks.size(), c.asks ? 1u : 0u) << c.what;
    if (c.asks) {
      EXPECT_EQ(blocks[0].tactics, TACTICS_PASSREQUEST) << c.what;
      EXPECT_NEAR(blocks[0].pos.x, c.point.x, 0.21f) << c.what;
      EXPECT_NEAR(blocks[0].pos.y, c.point.y, 0.26f) << c.what;
    }
  }
}

// Only kick-in with stamina 2999 asks. The agent at (-10, 8) is expected to ask for the point (0,
// 0).
TEST_F(SayStep, TiredAgentAsksOutsidePlayOn) {
  struct Case { PlayMode mode; float stamina; bool asks; };
  const Case cases[] = {
      {PM_My_Kick_In, 2999, true}, {PM_My_Kick_In, 3000, false}, {PM_Play_On, 2999, false}};
  for (const auto& c : cases) {
    testsupport::ResetTalk(7, kNow);
    wm::situation.playmode = c.mode;
    wm::Self.stamina = c.stamina;
    wm::Self.pos = Vector(-10, 8);
    step.InitSay();
    step.UseTactics();
    const auto blocks = Blocks(step);
    ASSERT_EQ(blocks.size(), c.asks ? 1u : 0u) << c.stamina;
    if (c.asks) {
      EXPECT_EQ(blocks[0].tactics, TACTICS_PASSREQUEST);
      EXPECT_NEAR(blocks[0].pos.x, 0, 0.21f);
      EXPECT_NEAR(blocks[0].pos.y, 0, 0.26f);
    }
  }
}

// Agent 1 outside play on attends to 2 on even cycles, 3 on multiples of 3 and 5 on multiples of
// 5. Forward 10 near the goal attends to 6 on cycle 3; on cycle 4 it attends to 11 or 9 by its y
// sign, and to nobody in the middle. Agent 6 attends to a forward it has lost, meaning one seen
// with confidence 0.5.
TEST_F(SayStep, AttentionSchedule) {
  struct Case {
    int me;
    Time cycle;
    std::function<void()> scene;
    int target;
    const char* what;
  };
  auto not_play_on = [] { wm::situation.playmode = PM_My_Free_Kick; };
  // The agent holding the ball near the opponents' goal at (x, y).
  auto attacking = [](float x, float y) {
    return [=] {
      wm::Self.pos = Vector(x, y);
      wm::situation.BallFree = false;
      wm::situation.ballcontroller = Agent::MyNumber;
    };
  };
  // Runs scene a and then scene b, so a later placement overrides an earlier one.
  auto with = [](std::function<void()> a, std::function<void()> b) {
    return [=] { a(); b(); };
  };
  auto mate = [](int num, Vector pos, float conf) {
    return [=] { testsupport::PlacePlayer(wm::MyPlayer(num), pos, conf); };
  };
  // Team-mates listed by distance to the ball, each `dist` from the agent.
  auto by_ball = [](std::vector<std::pair<int, float>> mates) {
    return [=] {
      Field& f = wm::FieldInfo;
      f.num_my_visible_players = 0;
      for (const auto& [num, dist] : mates) {
        f.MyPlayers_Close2Ball[f.num_my_visible_players++] = num;
        if (num >= 1 && num <= 11) wm::MyPlayer(num).distance = dist;
      }
    };
  };
  auto holder = [](UNum num) {
    return [=] {
      wm::situation.BallFree = false;
      wm::situation.ballcontroller = num;
    };
  };
  const Case cases[] = {
      {1, 4, not_play_on, 2, "even cycle"},
      {1, 9, not_play_on, 3, "multiple of 3"},
      {1, 25, not_play_on, 5, "multiple of 5"},
      {1, 7, not_play_on, 0, "none at 7"},
      {2, 4, not_play_on, 0, "only the agent numbered 1"},
      {10, 3, attacking(35, 0), 6, "forward 10, every third cycle"},
      {10, 4, attacking(35, 4), 11, "forward 10 on the right"},
      {10, 4, attacking(35, -4), 9, "forward 10 on the left"},
      {10, 4, attacking(35, 0), 0, "forward 10 in the middle"},
      {11, 4, with(attacking(35, -9), mate(10, Vector(30, -5), 1)), 10, "11 outside 10"},
      {11, 4, with(attacking(35, -9), mate(10, Vector(30, -10), 1)), 0, "11 inside 10"},
      {9, 4, with(attacking(35, 9), mate(10, Vector(30, 5), 1)), 10, "9 outside 10"},
      {6, 4, with(attacking(35, 6), mate(10, Vector(30, 0), 0.5f)), 10, "6 lost 10"},
      {6, 4,
       with(with(attacking(35, 6), mate(10, Vector(30, 0), 1)), mate(11, Vector(30, 0), 0.5f)),
       11, "6 lost 11"},
      {6, 4,
       with(with(attacking(35, -6), mate(10, Vector(30, 0), 1)), mate(9, Vector(30, 0), 0.5f)),
       9, "6 lost 9"},
      {7, 3, attacking(35, 0), 0, "no rule for 7 near the goal"},
      {7, 4, with(attacking(20, 0), by_ball({{23, 5}, {4, 10}, {2, 20}})), 4,
       "holding the ball: first numbered team-mate nearest the ball"},
      {7, 4, with(attacking(31, 0), by_ball({{4, 10}})), 10, "holding the ball past 30: 10"},
      {10, 4, with(attacking(31, 0), by_ball({{4, 10}})), 0, "never the agent itself"},
      {7, 4, with(holder(3), by_ball({{3, 40}, {4, 10}})), 3, "holder within 45"},
      {7, 4, with(holder(3), by_ball({{4, 30}, {2, 44}, {8, 46}, {23, 10}, {3, 50}})), 2,
       "holder beyond 45: one command, the last one within 45"},
      {7, 4, by_ball({{8, 50}, {4, 30}, {2, 10}}), 4, "free ball: first within 45"},
      {7, 4, by_ball({{8, 50}}), 0, "free ball: nobody within 45"},
      {7, 4, by_ball({}), 0, "nobody visible"},
  };
  // Each case resets to its own agent number and cycle, because the schedule depends on both.
  for (const auto& c : cases) {
    testsupport::ResetTalk(c.me, c.cycle);
    c.scene();
    EXPECT_EQ(step.AttentionTarget(), c.target) << c.what;
  }
}

// Holder 3 is 50 away, beyond 45, so the last listed team-mate within 45 is chosen, which is 2 at
// 30. A second call in the same cycle must not add another command.
TEST_F(SayStep, OneAttentionCommandPerCycle) {
  wm::situation.BallFree = false;
  wm::situation.ballcontroller = 3;
  Field& f = wm::FieldInfo;
  SetList(f.MyPlayers_Close2Ball, f.num_my_visible_players, {4, 2, 3});
  wm::MyPlayer(4).distance = 20;
  wm::MyPlayer(2).distance = 30;
  wm::MyPlayer(3).distance = 50;
  // latest is recorded so that exactly one new action can be counted after the two calls.
  const int before = Skill::action.latest;
  step.Make_attention();
  step.Make_attention();
  int sent = 0;
  for (const Command& c : Skill::action.commands) {
    if (c.type == CMD_attentionto && c.time == kNow) {
      ++sent;
      EXPECT_EQ(c.No, 2);
    }
  }
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(Skill::action.latest, before + 1);
}

// Agent 7 holds the ball and its pass to 9 has just gone out, with opponent 15 in the pass record.
// Flag 1 marks the agent's own pass; a relayed pass is expected to carry flag 0.
TEST_F(SayStep, OwnPassThenItsDangerousOpponentOnlyWhenItFits) {
  struct Case { int say_msg_size; std::vector<int> types; };
  const Case cases[] = {
      {10, {CBitAuditory::kTypeCtrl}},  // 48 + 22 bits do not fit 60
      {13, {CBitAuditory::kTypeCtrl, CBitAuditory::kTypePlayer}},
  };
  for (const auto& c : cases) {
    testsupport::ResetTalk(7, kNow);
    ServerParam::say_msg_size = c.say_msg_size;
    wm::situation.BallFree = false;
    wm::situation.ballcontroller = 7;
    wm::ball.pos = Vector(10, 0);
    testsupport::PlacePlayer(wm::TheirPlayer(4), Vector(20, 5));
    // PassInfo names receiver 9 first and opponent 15 last. Those are the two numbers the decoded
    // blocks must carry.
    Agent::handleball.logpass = PassInfo(9, 2.0f, 10.0f, 5, 8, 15);
    Agent::mediator.PassOut = TimedData<bool>(true, kNow);
    step.CommunicationV8();
    TeamMsgBlock got[CBitAuditory::kMaxBlocks];
    const int n = step.DecodeMsg(step.saybuffer, got, CBitAuditory::kMaxBlocks);
    ASSERT_EQ(n, static_cast<int>(c.types.size())) << c.say_msg_size;
    for (int i = 0; i < n; ++i) EXPECT_EQ(got[i].type, c.types[static_cast<size_t>(i)]);
    EXPECT_EQ(got[0].number, 9);
    EXPECT_EQ(got[0].flag, 1);
    if (n > 1) {
      EXPECT_EQ(got[1].number, 15);
    }
  }
}

TEST_F(SayStep, RelayIndexesOnlyATeammateRow) {
  Field& f = wm::FieldInfo;
  f.num_their_visible_players = 1;
  // Row 8 belongs to receiver 9, and 16 is opponent 5 in numbering above 11. Receivers 0, 12, 40
  // and -5 have no team-mate row, so nothing should be said for them.
  f.TheirPlayers_Close2Player[8][0] = 16;
  testsupport::PlacePlayer(wm::TheirPlayer(5), Vector(12, 3));
  struct Case { int receiver; bool relayed; };
  const Case cases[] = {{9, true}, {0, false}, {12, false}, {40, false}, {-5, false}};
  for (const auto& c : cases) {
    // There is no ResetTalk inside this loop, so each case restores the message size and InitSay
    // clears the message.
    ServerParam::say_msg_size = 13;
    step.InitSay();
    wm::Self.balldist = 3;
    step.heardpass = true;
    step.heardnewinfo = true;
    step.heard_receiver = c.receiver;
    step.CommunicationV8();
    TeamMsgBlock got[CBitAuditory::kMaxBlocks];
    const int n = step.DecodeMsg(step.saybuffer, got, CBitAuditory::kMaxBlocks);
    if (c.relayed) {
      ASSERT_EQ(n, 2);
      EXPECT_EQ(got[0].flag, 0);
      EXPECT_EQ(got[0].number, 9);
      EXPECT_EQ(got[1].number, 16) << "the opponent nearest the receiver";
    } else {
      EXPECT_NE(step.LastSpeakingTime, kNow) << "nothing to say for " << c.receiver;
    }
    // The buffer and last speaking time are reset so the next case may speak again in the same
    // cycle kNow.
    std::memset(step.saybuffer, 0, sizeof(step.saybuffer));
    step.LastSpeakingTime = -20;
  }
}

// hearreceiver is kept, at 9, only while the ball is free and falls back to -1 when the ball is
// held. Every other heard and tactics flag is cleared in both cases, and selfRBneed is set.
TEST_F(SayStep, ClearEndsTheCycle) {
  struct Case { bool free; int receiver_after; };
  const Case cases[] = {{true, 9}, {false, -1}};
  for (const auto& c : cases) {
    testsupport::ResetTalk(7, kNow);
    wm::situation.BallFree = c.free;
    step.heardpass = step.heardnewinfo = true;
    wm::Self.hearreceiver = 9;
    wm::Self.heardcontroller = 4;
    Handleball& hb = Agent::handleball;
    hb.pass.passrequest = hb.heardnewtactics = hb.dotactics = true;
    hb.heardtacticsreceiver = 8;
    hb.usetactics = TACTICS_PASSREQUEST;
    wm::ball.hear_holder = wm::ball.heardjust_passout = true;
    step.Clear();
    EXPECT_EQ(wm::Self.hearreceiver, c.receiver_after) << "ball free " << c.free;
    EXPECT_FALSE(step.heardpass || step.heardnewinfo);
    EXPECT_EQ(wm::Self.heardcontroller, -1);
    EXPECT_FALSE(hb.pass.passrequest || hb.heardnewtactics || hb.dotactics);
    EXPECT_EQ(hb.heardtacticsreceiver, 0);
    EXPECT_EQ(hb.usetactics, TACTICS_NONE);
    EXPECT_TRUE(wm::Self.selfRBneed);
    EXPECT_FALSE(wm::ball.hear_holder || wm::ball.heardjust_passout);
  }
}

// What the server receives from the say step over a few cycles.
class SayStepOnTheWire : public SayStep {
 protected:
  // A failed ASSERT in SetUp stops the test before any say step runs.
  void SetUp() override {
    SayStep::SetUp();
    ASSERT_TRUE(link.Open());
  }
  void TearDown() override {
    link.Close();
    SayStep::TearDown();
  }

  testsupport::PeerLink link;
};

// Across three cycles exactly four messages must be sent: a say and an attention in cycle 100,
// nothing in 101, and a say and an attention in 102.
TEST_F(SayStepOnTheWire, AtMostOneSayAndOneAttentionPerCycle) {
  // Cycle 100: the agent holds the ball at (10, 0) with an opponent close
  // to it; team-mate 4 is nearest the ball.
  wm::Self.pos = Vector(10, 0);
  wm::ball.pos = Vector(10.5f, 0);
  wm::ball.pos_conf = 1;
  wm::situation.BallFree = false;
  wm::situation.ballcontroller = 7;
  Field& f = wm::FieldInfo;
  SetList(f.MyPlayers_Close2Ball, f.num_my_visible_players, {4});
  testsupport::PlacePlayer(wm::MyPlayer(4), Vector(0, 5));
  f.num_their_visible_players = 1;
  f.TheirPlayers_Close2Player[6][0] = 13;
  testsupport::PlacePlayer(wm::TheirPlayer(2), Vector(12, 3));
  // Team-mate 4 is nearest the ball, and opponent 13 is listed beside row 6, the agent's row.
  step.CommunicationV8();
  step.CommunicationV8();  // a second step in the same cycle sends nothing

  // Cycle 101: nothing worth saying, nobody to attend to.
  wm::situation.CurrentTime = 101;
  wm::situation.BallFree = true;
  wm::Self.balldist = 30;
  wm::ball.pos_conf = 0.9f;
  f.num_my_visible_players = 0;
  f.num_their_visible_players = 0;
  // The ball is free and far away, it was not seen this cycle, and nobody is visible, so this call
  // must send nothing.
  step.CommunicationV8();

  // Cycle 102: the agent passes to 9; 9 is far, 4 near.
  wm::situation.CurrentTime = 102;
  wm::situation.BallFree = false;
  Agent::handleball.logpass = PassInfo(9, 2.0f, 0.0f, 5, 8, 13);
  Agent::mediator.PassOut = TimedData<bool>(true, 102);
  SetList(f.MyPlayers_Close2Ball, f.num_my_visible_players, {4});
  step.CommunicationV8();

  // This collects everything written to the link since it was opened, so all three cycles are
  // checked together.
  const auto sent = link.SentSinceLast();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].rfind("(say ", 0), 0u);
  EXPECT_EQ(sent[1], "(attentionto TeamA 4)");
  EXPECT_EQ(sent[2].rfind("(say ", 0), 0u);
  EXPECT_EQ(sent[3], "(attentionto TeamA 4)");

  // The texts read back: holder and the opponent next to it, then the pass.
  TeamMsgBlock got[CBitAuditory::kMaxBlocks];
  // Drops the five characters of "(say " and the final ")" so that only the message text is
  // decoded.
  const std::string first = sent[0].substr(5, sent[0].size() - 6);
  ASSERT_EQ(step.DecodeMsg(first.c_str(), got, CBitAuditory::kMaxBlocks), 2) << first;
  EXPECT_EQ(got[0].sub, CBitAuditory::kSubHolder);
  EXPECT_EQ(got[1].number, 13);
  const std::string third = sent[2].substr(5, sent[2].size() - 6);
  ASSERT_EQ(step.DecodeMsg(third.c_str(), got, CBitAuditory::kMaxBlocks), 1) << third;
  EXPECT_EQ(got[0].sub, CBitAuditory::kSubPass);
  EXPECT_EQ(got[0].number, 9);
  // Each said text holds at most 10 characters.
  EXPECT_LE(sent[0].size(), std::strlen("(say )") + 10u) << sent[0];
  EXPECT_LE(sent[2].size(), std::strlen("(say )") + 10u) << sent[2];
}

}  // namespace
