// Team messages between two team-mates: one model says, the same (global)
// model is reset to the listener's state, and the listener reads what was
// said.
#include "worldmodel/c_bit_auditory.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "tests/support/team_talk.h"
#include "worldmodel/tactics_type.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A say made in cycle 100 is delivered in cycle 101, yet every heard value is stamped with the say
// cycle, kSayCycle.
constexpr Time kSayCycle = 100;
constexpr Time kHearCycle = 101;  // the server delivers a say in the next cycle
constexpr int kSpeaker = 7;
constexpr int kListener = 5;

// Quantisation of a heard position.
constexpr float kDx = 105.f / 255 / 2 + 1e-4f;
constexpr float kDy = 64.f / 127 / 2 + 1e-4f;

// The listener hears `text` from `speaker` in cycle kHearCycle, as the
// server delivers it, through the hearing parser.
void Hear(const std::string& text, int speaker = kSpeaker) {
  // The server line is built with direction −30, the side "our" and the speaker's number. It is
  // fed through the full sensory parser, so the sender checks made during parsing are exercised as
  // well.
  const std::string line = "(hear " + std::to_string(kHearCycle) + " -30 our " +
                           std::to_string(speaker) + " \"" + text + "\")";
  Perceptron::sensory.Parse(line.c_str());
}

// A heard position must carry the say cycle as its time, lie within half a code step of where it
// was said, and have a delta of 1.5.
void ExpectHeardAt(const MobileUpdate& o, Vector pos, const char* what) {
  ASSERT_TRUE(o.heard_pos) << what;
  EXPECT_EQ(o.heardpos_info.time, kSayCycle) << what;
  EXPECT_NEAR(o.heardpos_info.data.mean.x, pos.x, kDx) << what;
  EXPECT_NEAR(o.heardpos_info.data.mean.y, pos.y, kDy) << what;
  EXPECT_FLOAT_EQ(o.heardpos_info.data.delta, 1.5f) << what;
}

// Speaker and listener are one global model. SetUp resets it as player 7 at the say cycle, and
// ToListener resets it again as player 5 at the hear cycle. Anything set before ToListener
// therefore reaches the listener only through the said text.
class TeamMessageReader : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetTalk(kSpeaker, kSayCycle); }
  void TearDown() override {
    testsupport::EndTalk();
  }
  // Whatever the speaker says is heard by a fresh listener.
  void ToListener() { testsupport::ResetTalk(kListener, kHearCycle); }

  // This object only packs and says. Hearing goes through Perceptron::auditorysystem.
  CBitAuditory speaker;
};

// When the speaker holds the ball, SayCtrl sends a holder block. The listener places the speaker
// at (10, −3), places the ball one kickable_area ahead in x with zero velocity, and marks the
// speaker as the holder and as the heard controller.
TEST_F(TeamMessageReader, HolderBlock) {
  wm::Self.pos = Vector(10, -3);
  wm::situation.BallFree = false;
  wm::situation.ballcontroller = kSpeaker;
  speaker.InitSay();
  ASSERT_TRUE(speaker.SayCtrl());
  const std::string text = testsupport::SaidText(speaker);

  ToListener();
  // This flag is set after the reset so that it survives into the listener's model. Hearing the
  // holder block must then clear this opponent's earlier holder flag for the same cycle.
  wm::TheirPlayer(4).heard_iscontrolball.Setdata(true, kSayCycle);  // heard before
  Hear(text);
  Player& mate = wm::MyPlayer(kSpeaker);
  ExpectHeardAt(mate, Vector(10, -3), "speaker");
  ExpectHeardAt(wm::ball, Vector(10 + mate.kickable_area, -3), "ball at the speaker's foot");
  EXPECT_EQ(wm::ball.heardvel_info.data.mean, Vector(0, 0));
  EXPECT_TRUE(mate.heard_iscontrolball.data);
  EXPECT_EQ(mate.heard_iscontrolball.time, kSayCycle);
  EXPECT_FALSE(wm::TheirPlayer(4).heard_iscontrolball.data) << "one holder at a time";
  EXPECT_TRUE(wm::ball.hear_holder);
  EXPECT_EQ(wm::Self.heardcontroller, kSpeaker);
}

// The ball was seen two cycles before the say, so its age is 2. Controller 15 is heard as opponent
// 4, which shows that numbers 12–22 name opponents: 15 − 11 = 4.
TEST_F(TeamMessageReader, BallBlock) {
  wm::ball.pos = Vector(-20, 5);
  wm::ball.global_vel = Vector(1, -0.5f);
  wm::ball.original_postime = kSayCycle - 2;
  wm::situation.BallFree = false;
  wm::situation.ballcontroller = 15;
  speaker.InitSay();
  ASSERT_TRUE(speaker.SayBall());
  EXPECT_TRUE(speaker.sayed);
  const std::string text = testsupport::SaidText(speaker);

  ToListener();
  Hear(text);
  ExpectHeardAt(wm::ball, Vector(-20, 5), "ball");
  EXPECT_NEAR(wm::ball.heardvel_info.data.mean.x, 1.f, 0.01f);
  EXPECT_NEAR(wm::ball.heardvel_info.data.mean.y, -0.5f, 0.01f);
  EXPECT_EQ(wm::ball.heardvel_info.time, kSayCycle);
  EXPECT_TRUE(wm::TheirPlayer(4).heard_iscontrolball.data);
  EXPECT_EQ(wm::Self.heardcontroller, 15);
}

// With an age of 4 the ball is not said at all: nothing is packed and the error is
// AudioPack_Inaccurate.
TEST_F(TeamMessageReader, OldBallIsNotSaid) {
  wm::ball.original_postime = kSayCycle - 4;
  speaker.InitSay();
  EXPECT_FALSE(speaker.SayBall());
  EXPECT_EQ(speaker.pack_err_type, AudioPack_Inaccurate);
  EXPECT_EQ(speaker.msg.GetTotalBits(), 0);
}

// A pass logged as receiver 9, speed 2 and angle 30, with PassOut set for the say cycle, makes
// SayCtrl send a 48-bit pass block. The listener places the ball one undecayed kick step past (10,
// 0). It takes the velocity as 2 × decay × decay and clears the controller.
TEST_F(TeamMessageReader, PassBlock) {
  wm::ball.pos = Vector(10, 0);
  Agent::handleball.logpass = PassInfo(9, 2.0f, 30.0f);
  Agent::mediator.PassOut = TimedData<bool>(true, kSayCycle);
  speaker.InitSay();
  ASSERT_TRUE(speaker.SayCtrl());
  EXPECT_TRUE(speaker.saypassed);
  EXPECT_EQ(speaker.msg.GetTotalBits(), 48);
  const std::string text = testsupport::SaidText(speaker);

  ToListener();
  Hear(text);
  const CBitAuditory& a = Perceptron::auditorysystem;
  const Vector kick = Polar2Vector(2.0f, 30.0f);
  const float decay = ServerParam::ball_decay;
  EXPECT_TRUE(a.heardpass);
  EXPECT_TRUE(a.heardnewinfo);
  EXPECT_EQ(a.heard_receiver, 9);
  EXPECT_EQ(wm::Self.hearreceiver, 9);
  EXPECT_TRUE(wm::ball.heardpass.data);
  EXPECT_EQ(wm::ball.heardpass.time, kSayCycle);
  EXPECT_TRUE(wm::ball.heardjust_passout);
  EXPECT_EQ(wm::Self.heardcontroller, 0) << "the ball is nobody's now";
  ExpectHeardAt(wm::ball, Vector(10, 0) + kick, "ball after the kick");
  EXPECT_NEAR(a.heard_ballpos.x, 10 + kick.x, kDx);
  EXPECT_NEAR(a.heard_ballvel.mod(), 2.0f * decay * decay, 0.006f);
  EXPECT_NEAR(a.heard_ballvel.Angle(), 30.0f, 0.6f);
}

// A fast dribble is said through SayCtrl as well, but the listener treats it as no pass: no
// receiver and no new information. The ball is heard one step of speed 1 at angle 0 from (0, 0),
// that is at (1, 0).
TEST_F(TeamMessageReader, FastDribbleIsNoPass) {
  wm::ball.pos = Vector(0, 0);
  Agent::handleball.logfddribble.fd_speed = 1.0f;
  Agent::handleball.logfddribble.fd_angle = 0.0f;
  Agent::mediator.FastDrOut = TimedData<bool>(true, kSayCycle);
  speaker.InitSay();
  ASSERT_TRUE(speaker.SayCtrl());
  const std::string text = testsupport::SaidText(speaker);

  ToListener();
  Hear(text);
  const CBitAuditory& a = Perceptron::auditorysystem;
  EXPECT_FALSE(a.heardpass);
  EXPECT_FALSE(a.heardnewinfo);
  EXPECT_EQ(a.heard_receiver, -1);
  EXPECT_FALSE(wm::ball.heardpass.data);
  ExpectHeardAt(wm::ball, Vector(1, 0), "where the dribbler meets the ball");
}

// A tactics request carries the requester's number, the tactics code and the desired position (38,
// 5). The listener stores all three in handleball, and no ball or pass is heard from it.
TEST_F(TeamMessageReader, TacticsRequest) {
  wm::Self.pos = Vector(36, 4);
  speaker.InitSay();
  ASSERT_TRUE(speaker.SayTactics(TACTICS_PASSREQUEST, Vector(38, 5), kSpeaker));
  EXPECT_TRUE(speaker.sayed);
  const std::string text = testsupport::SaidText(speaker);

  ToListener();
  Hear(text);
  const Handleball& hb = Agent::handleball;
  EXPECT_TRUE(hb.heardnewtactics);
  EXPECT_EQ(hb.heardtacticsreceiver, kSpeaker);
  EXPECT_EQ(hb.usetactics, TACTICS_PASSREQUEST);
  EXPECT_NEAR(hb.pass.desirepos.x, 38, kDx);
  EXPECT_NEAR(hb.pass.desirepos.y, 5, kDy);
  EXPECT_FALSE(wm::ball.heard_pos) << "a tactics request carries no ball";
  EXPECT_FALSE(Perceptron::auditorysystem.heardpass);
}

// Number 14 names opponent 3 (14 − 11). In play on, a block about team-mate 9 is read as a pass
// request to the mate's position rather than as a position. Outside play on the same block sets
// the mate's heard position. SayPlayer leaves sayed false.
TEST_F(TeamMessageReader, PlayerBlocks) {
  wm::TheirPlayer(3).pos = Vector(30, 10);
  wm::MyPlayer(9).pos = Vector(25, -12);
  struct Case { int num; PlayMode mode; bool request; const char* what; };
  const Case cases[] = {
      {14, PM_Play_On, false, "an opponent's position"},
      {9, PM_Play_On, true, "a team-mate in play on asks for the ball"},
      {9, PM_My_Kick_In, false, "a team-mate outside play on: its position"},
  };
  for (const auto& c : cases) {
    // Every case starts from a fresh speaker model, because ToListener in the previous case
    // replaced the positions set above.
    testsupport::ResetTalk(kSpeaker, kSayCycle);
    wm::TheirPlayer(3).pos = Vector(30, 10);
    wm::MyPlayer(9).pos = Vector(25, -12);
    const Vector where = wm::GetPlayer(c.num).pos;
    speaker.InitSay();
    ASSERT_TRUE(speaker.SayPlayer(c.num)) << c.what;
    EXPECT_FALSE(speaker.sayed) << c.what;
    const std::string text = testsupport::SaidText(speaker);

    ToListener();
    // The play mode is set on the listener's side, after the reset, because the mode is what
    // decides between a pass request and a position.
    wm::situation.playmode = c.mode;
    Hear(text);
    EXPECT_EQ(Agent::handleball.pass.passrequest, c.request) << c.what;
    if (c.request) {
      EXPECT_FALSE(wm::GetPlayer(c.num).heard_pos) << c.what;
      EXPECT_NEAR(Agent::handleball.pass.desirepos.x, where.x, kDx) << c.what;
    } else {
      ExpectHeardAt(wm::GetPlayer(c.num), where, c.what);
    }
  }
}

TEST_F(TeamMessageReader, OnlyTeammatesOtherThanTheAgentAreHeard) {
  wm::TheirPlayer(3).pos = Vector(30, 10);
  speaker.InitSay();
  ASSERT_TRUE(speaker.SayPlayer(14));
  const std::string text = testsupport::SaidText(speaker);
  // Only team-mates 1–11 other than the listener are heard. Speaker numbers 0, −1, 12, 22, 99 and
  // 5, the listener itself, all leave opponent 3 unheard. The model is reset before each so that
  // no earlier hearing lingers.
  for (int who : {0, -1, 12, 22, kListener, 99}) {
    ToListener();
    Perceptron::auditorysystem.ProcessMsg(text.c_str(), who, kHearCycle);
    EXPECT_FALSE(wm::TheirPlayer(3).heard_pos) << "speaker " << who;
  }
  ToListener();
  Hear(text, kListener);
  EXPECT_FALSE(wm::TheirPlayer(3).heard_pos) << "the agent's own number";
  // Lines from the opponents or from the agent's own say are ignored even though they carry the
  // same text.
  const std::string others[] = {"(hear 101 -30 opp \"" + text + "\")",
                               "(hear 101 self \"" + text + "\")"};
  for (const std::string& line : others) {
    Perceptron::sensory.Parse(line.c_str());
    EXPECT_FALSE(wm::TheirPlayer(3).heard_pos) << line;
  }
  // Team-mate 11, the highest valid number, is heard.
  Hear(text, 11);
  EXPECT_TRUE(wm::TheirPlayer(3).heard_pos);
}

TEST_F(TeamMessageReader, NumbersOutsideTheirRangeWriteNothing) {
  // Each message: a malformed block, then a good player block about
  // opponent 1, which must still be read.
  const std::vector<std::pair<int, int>> good = {{3, 2}, {12, 5}, {128, 8}, {64, 7}};
  struct Case { std::vector<std::pair<int, int>> bad; const char* what; };
  const Case cases[] = {
      {{{3, 2}, {0, 5}, {128, 8}, {64, 7}}, "player 0"},
      {{{3, 2}, {23, 5}, {128, 8}, {64, 7}}, "player 23"},
      {{{3, 2}, {31, 5}, {128, 8}, {64, 7}}, "player 31"},
      {{{3, 2}, {kListener, 5}, {128, 8}, {64, 7}}, "the listener itself"},
  };
  for (const auto& c : cases) {
    // Both modes are tried, because in play on a player block about a team-mate goes down the
    // pass-request path instead of the position path.
    for (PlayMode mode : {PM_Play_On, PM_Before_Kick_Off}) {
      ToListener();
      wm::situation.playmode = mode;
      std::vector<std::pair<int, int>> fields = c.bad;
      fields.insert(fields.end(), good.begin(), good.end());
      Hear(testsupport::RawTeamText(fields));
      EXPECT_FALSE(wm::Self.heard_pos) << c.what;
      EXPECT_FALSE(Agent::handleball.pass.passrequest) << c.what;
      // TheirTeam[0] is left unchecked because the good block about opponent 1 is expected to set
      // a heard position.
      for (int i = 0; i < wm::kTeamSize; ++i) {
        EXPECT_FALSE(wm::MyTeam[i].heard_pos) << c.what;
        if (i > 0) {
          EXPECT_FALSE(wm::TheirTeam[i].heard_pos) << c.what;
        }
      }
      EXPECT_TRUE(wm::TheirPlayer(1).heard_pos) << c.what << ": the next block is still read";
      EXPECT_FALSE(wm::NULLPLAYER.heard_pos) << c.what;
    }
  }

  // Pass blocks with a receiver outside 1-11 or an unknown tactics code,
  // and a ball block with a controller beyond 22: nothing of them is used.
  const std::vector<std::pair<int, int>> pass_head = {{2, 2}, {1, 1}, {1, 1}};
  const std::vector<std::pair<int, int>> pass_tail = {{128, 8}, {64, 7}, {1, 2}, {80, 7},
                                                      {86, 8},  {7, 4}};
  struct PassCase { int receiver; int tactics; const char* what; };
  const PassCase passes[] = {
      {0, 0, "receiver 0"}, {12, 0, "receiver 12"}, {15, 0, "receiver 15"}, {9, 10, "tactics 10"}};
  for (const auto& c : passes) {
    ToListener();
    std::vector<std::pair<int, int>> fields = pass_head;
    fields.push_back({c.receiver, 4});
    fields.insert(fields.end(), pass_tail.begin(), pass_tail.end());
    fields.push_back({c.tactics, 4});
    Hear(testsupport::RawTeamText(fields));
    EXPECT_FALSE(Perceptron::auditorysystem.heardpass) << c.what;
    EXPECT_FALSE(wm::ball.heard_pos) << c.what;
    EXPECT_FALSE(Agent::handleball.heardnewtactics) << c.what;
    EXPECT_EQ(wm::Self.hearreceiver, -1) << c.what;
  }
  // This is a ball block with the same widths as the format test's ball vector, but with
  // controller 25 in the 5-bit field. Neither the ball nor the controller is applied, so
  // heardcontroller stays −1.
  ToListener();
  Hear(testsupport::RawTeamText(
      {{1, 2}, {128, 8}, {64, 7}, {0, 2}, {1, 2}, {80, 7}, {86, 8}, {25, 5}, {0, 4}}));
  EXPECT_FALSE(wm::ball.heard_pos) << "controller 25";
  EXPECT_EQ(wm::Self.heardcontroller, -1) << "controller 25";
}

// The holder and player blocks take 22 bits each. Three characters hold 18 bits, too few for the
// holder. Seven characters hold 42 bits, enough for the holder but not for the player block.
TEST_F(TeamMessageReader, TruncatedBlockIsNotApplied) {
  wm::Self.pos = Vector(10, -3);
  wm::situation.BallFree = false;
  wm::situation.ballcontroller = kSpeaker;
  speaker.InitSay();
  ASSERT_TRUE(speaker.SayCtrl());
  wm::TheirPlayer(3).pos = Vector(30, 10);
  ASSERT_TRUE(speaker.SayPlayer(14));
  const std::string text = testsupport::SaidText(speaker);  // 44 bits, 8 characters

  ToListener();
  Hear(text.substr(0, 3));  // the holder block cut short
  EXPECT_FALSE(wm::MyPlayer(kSpeaker).heard_pos);
  EXPECT_FALSE(wm::ball.heard_pos);
  EXPECT_EQ(wm::Self.heardcontroller, -1);

  ToListener();
  Hear(text.substr(0, 7));  // the holder whole, the player block cut short
  EXPECT_TRUE(wm::MyPlayer(kSpeaker).heard_pos);
  EXPECT_FALSE(wm::TheirPlayer(3).heard_pos);
}

// A heard offside line is taken only when it is further forward than the listener's own. The value
// 41 is heard near 40: one metre less, within 3.6 m of quantisation slack. The value −51.5 is
// heard as −52.5 and is dropped.
TEST_F(TeamMessageReader, HeardOffsideLineOnlyRaisesTheLine) {
  struct Case { float said; bool taken; const char* what; };
  const Case cases[] = {
      {41.f, true, "further forward than the agent's line"},
      {-51.5f, false, "behind the agent's own line"},
  };
  for (const auto& c : cases) {
    testsupport::ResetTalk(kSpeaker, kSayCycle);
    wm::Self.pos = Vector(-30, 0);
    TeamMsgBlock b;
    b.type = CBitAuditory::kTypeCtrl;
    b.sub = CBitAuditory::kSubHolder;
    b.pos = wm::Self.pos;
    b.offside = c.said;
    speaker.InitSay();
    ASSERT_TRUE(speaker.AddBlock(b));
    const std::string text = testsupport::SaidText(speaker);

    ToListener();
    // The listener's own line is read after the reset and before hearing, so the comparison is
    // against what the listener knew beforehand.
    const float own = wm::FieldInfo.GetOffsideLine();
    Hear(text);
    EXPECT_EQ(wm::FieldInfo.offsideline.IsDataKnown(kHearCycle) &&
                  wm::FieldInfo.offsideline.Data(kHearCycle) > own,
              c.taken)
        << c.what;
    if (c.taken) {
      EXPECT_NEAR(wm::FieldInfo.offsideline.Data(kHearCycle), c.said - 1, 3.6f) << c.what;
    }
  }
}

// Our coach's freeform text of exactly eleven digits assigns a player type to each opponent in
// order. Ten or four digits, a non-digit, an empty string, or a message from the other side's
// coach change nothing.
TEST_F(TeamMessageReader, CoachAnnouncesOpponentTypes) {
  struct Case { const char* line; bool taken; };
  const Case cases[] = {
      {"(hear 0 online_coach_left (freeform \"01234560123\"))", true},
      {"(hear 0 online_coach_left (freeform \"0123456012\"))", false},  // ten digits
      {"(hear 0 online_coach_left (freeform \"0123\"))", false},
      {"(hear 0 online_coach_left (freeform \"01234x60123\"))", false},
      {"(hear 0 online_coach_left (freeform \"\"))", false},
      {"(hear 0 online_coach_right (freeform \"01234560123\"))", false},  // their coach
  };
  ServerParam::player_types = 7;
  // Each type gets its index as extra_stamina, so an opponent's type can be read back through that
  // field.
  for (int t = 0; t < 7; ++t) wm::playertypes[t].extra_stamina = static_cast<float>(t);
  for (const auto& c : cases) {
    wm::situation.MySide = 'l';
    wm::situation.TheirSide = 'r';
    // All opponents are put back to type 0 before each line, so an accepted earlier line cannot
    // make a later case pass.
    for (int i = 0; i < wm::kTeamSize; ++i) wm::TheirTeam[i].ChangeType(0);
    Perceptron::sensory.Parse(c.line);
    const int expected[wm::kTeamSize] = {0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3};
    for (int i = 0; i < wm::kTeamSize; ++i) {
      EXPECT_FLOAT_EQ(wm::TheirTeam[i].extra_stamina, static_cast<float>(c.taken ? expected[i] : 0))
          << c.line << " opponent " << i + 1;
    }
  }
  // The player types are global and are returned to their defaults, so later tests see the
  // standard values.
  for (int t = 0; t < 7; ++t) wm::playertypes[t].SetDefaultType();
}

}  // namespace
