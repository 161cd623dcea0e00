/*
 * Checks Actions, the effector that writes a player's commands as datagrams to the server and
 * books the effect each command is expected to have. The fixture resets the global parameters, the
 * world model and Skill::action to a mid-field play-on situation at cycle 10, connects to a
 * ScriptedPeer on loopback and completes the init exchange, so a test sees only what it sends
 * afterwards. SentAfterInit waits for a known number of datagrams; SentUpToMarker ends the output
 * with a marker so a test can also show that some commands were never sent. The tests cover text
 * form, clamping, stamina limits, refused names and texts, stale commands, the command ring,
 * effect booking and its withdrawal once the body sense shows a command missed.
 */
#include "protocol/actions.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/scripted_peer.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::ScriptedPeer;

// The array is cleared first and at most kTeamNameSize - 1 characters are copied, so the name
// always ends in a NUL.
void setName(char* dst, const char* name) {
  std::memset(dst, 0, Perceptron::kTeamNameSize);
  std::strncpy(dst, name, Perceptron::kTeamNameSize - 1);
}

// The effector in a plain mid-field situation of cycle 10, connected to the
// scripted peer: registered with the init message, which the peer answered
// from its second port.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    // Skill::action, which act refers to, is replaced by a fresh Actions so no command, counter or
    // effect survives from another test.
    Skill::action = Actions();
    // The fast-dribble flag is false and stamped at cycle -2, so no kick takes the fast-dribble
    // plan unless a test sets it.
    Agent::mediator.FastDrOut = TimedData<bool>(false, -2);
    wm::situation.CurrentTime = 10;
    wm::situation.playmode = PM_Play_On;
    wm::situation.ClockStopped = false;
    wm::Self.stamina = 4000;
    wm::Self.effort = 1;
    wm::Self.speed = 0;
    wm::Self.bodyfacing = 0;
    wm::Self.pos = Vector(0, 0);
    wm::Self.SetDefaultType();
    wm::ball.distance = 10;
    wm::ball.global_angle = 0;
    wm::ball.global_vel = Vector(0, 0);
    wm::ball.speed_conf = 0;
    // The team names are set before the init goes out, since init and attentionto carry them.
    setName(Perceptron::MyTeamName, "TeamA");
    setName(Perceptron::TheirTeamName, "TeamB");

    ASSERT_TRUE(peer.ok());
    peer.Start();
    Network::sock = Network::init_connection("127.0.0.1", peer.port());
    ASSERT_NE(Network::sock, nullptr);
    ASSERT_TRUE(Skill::action.send_init_message());
    // The init reply must arrive before a test begins, so every later datagram follows it.
    ASSERT_EQ(Network::wait_message(StringBuffer::recvbuf, Network::sock), 1);
  }
  void TearDown() override {
    // The peer stops first, then the socket closes and is freed.
    peer.Stop();
    Network::close_connection(Network::sock);
    delete Network::sock;
    Network::sock = nullptr;
    ClientParam::RestoreDefaults();
    ServerParam::RestoreDefaults();
  }
  // The texts the player sent after its init, each checked to end in the
  // NUL of the datagram.
  std::vector<std::string> SentAfterInit(std::size_t expected) {
    // Index 0 is the init from SetUp, so waiting for 1 + expected and starting at 1 yields exactly
    // the test's own datagrams, each of which must go to the server port.
    EXPECT_TRUE(peer.WaitForCount(1 + expected));
    std::vector<std::string> texts;
    const auto got = peer.Received();
    for (std::size_t i = 1; i < got.size(); ++i) {
      EXPECT_EQ(got[i].to, ScriptedPeer::Port::kServer);
      // An empty datagram is counted as a failure and skipped, since it has no last byte to check.
      if (got[i].bytes.empty()) {
        ADD_FAILURE() << "empty datagram";
        continue;
      }
      EXPECT_EQ(got[i].bytes.back(), '\0');
      texts.push_back(ScriptedPeer::Text(got[i]));
    }
    return texts;
  }
  // Sends a marker datagram that ends the player's output, so a test can
  // see that nothing was sent before it.
  std::vector<std::string> SentUpToMarker() {
    Network::send_message("(marker)", Network::sock);
    // Waits until the last datagram received is the marker, then returns everything between the
    // init and the marker, so an expected list that lacks a command shows it was not sent.
    EXPECT_TRUE(peer.WaitFor([](const std::vector<ScriptedPeer::Datagram>& d) {
      return !d.empty() && ScriptedPeer::Text(d.back()) == "(marker)";
    }));
    std::vector<std::string> texts;
    const auto got = peer.Received();
    for (std::size_t i = 1; i + 1 < got.size(); ++i) texts.push_back(ScriptedPeer::Text(got[i]));
    return texts;
  }

  ScriptedPeer peer;
  Actions& act = Skill::action;
};

TEST_F(ActionsTest, EveryCommandGoesOutAsItsText) {
  // Set so that seize sends a catch.
  ClientParam::goalie = true;
  struct Case { std::function<void(Actions&)> send; const char* text; };
  // Numbers are printed with two decimals, 30.456 rounding to 30.46, and seize goes out as catch.
  // Attentionto 3 names own player 3, 15 and 20 name opponents 4 and 9, and 0 or 23 switches
  // attention off; a negative pointto distance switches pointing off.
  const Case cases[] = {
      {[](Actions& a) { a.dash(50); }, "(dash 50.00)"},
      {[](Actions& a) { a.turn(30.456f); }, "(turn 30.46)"},
      {[](Actions& a) { a.kick(80, 45); }, "(kick 80.00 45.00)"},
      {[](Actions& a) { a.turn_neck(-12.5f); }, "(turn_neck -12.50)"},
      {[](Actions& a) { a.seize(30); }, "(catch 30.00)"},
      {[](Actions& a) { a.move(-10, 5.5f); }, "(move -10.00 5.50)"},
      {[](Actions& a) { a.move(Vector(1, 2)); }, "(move 1.00 2.00)"},
      {[](Actions& a) { a.Tackle(-100); }, "(tackle -100.00)"},
      {[](Actions& a) { a.say("ab(C)9"); }, "(say ab(C)9)"},
      {[](Actions& a) { a.Attentionto(3); }, "(attentionto TeamA 3)"},
      {[](Actions& a) { a.Attentionto(15); }, "(attentionto TeamB 4)"},
      {[](Actions& a) { a.Attentionto(0); }, "(attentionto off)"},
      {[](Actions& a) { a.Attentionto(23); }, "(attentionto off)"},
      {[](Actions& a) { a.PointTo(20, 30); }, "(pointto 20.00 30.00)"},
      {[](Actions& a) { a.PointTo(-1, 30); }, "(pointto off)"},
      {[](Actions& a) { a.change_view(VW_Wide, VQ_Low); }, "(change_view wide low)"},
      {[](Actions& a) { a.disconnect(); }, "(bye)"},
  };
  // All commands are made in one cycle and must arrive in the order they were made.
  for (const auto& c : cases) c.send(act);
  const auto sent = SentAfterInit(std::size(cases));
  ASSERT_EQ(sent.size(), std::size(cases));
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], cases[i].text);
}

TEST_F(ActionsTest, ArgumentsAreClampedAndNormalised) {
  struct Case { std::function<void(Actions&)> send; const char* text; const char* what; };
  // Kick power is held to [0, 100] and angles are normalised, 190 becoming -170 and 540 becoming
  // -180; turns are held to ±180 as sent; dash power is held to the effort limits, 100 and -30 at
  // full stamina, and a backward dash is sent as its magnitude with direction 180.
  const Case cases[] = {
      {[](Actions& a) { a.kick(-5, 0); }, "(kick 0.00 0.00)", "negative kick power"},
      {[](Actions& a) { a.kick(150, 190); }, "(kick 100.00 -170.00)", "kick power and angle"},
      {[](Actions& a) { a.turn(300); }, "(turn 180.00)", "turn above the maximum moment"},
      {[](Actions& a) { a.turn(-250); }, "(turn -180.00)", "turn below the minimum moment"},
      {[](Actions& a) { a.turn_neck(-200); }, "(turn_neck -180.00)", "neck below its minimum"},
      {[](Actions& a) { a.dash(150); }, "(dash 100.00)", "dash above the effort limit"},
      {[](Actions& a) { a.dash(-150); }, "(dash 30.00 180)", "dash below the effort limit, backward"},
      {[](Actions& a) {
         // A Command built outside Actions and passed to execute is normalised the same way.
         Command c;
         c.kick(50, 540);
         a.execute(c);
       }, "(kick 50.00 -180.00)", "executed kick normalised"},
  };
  for (const auto& c : cases) c.send(act);
  const auto sent = SentAfterInit(std::size(cases));
  ASSERT_EQ(sent.size(), std::size(cases));
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], cases[i].text) << cases[i].what;
}

TEST_F(ActionsTest, DashLimitsFollowStaminaExceptNearGoalOrBall) {
  // The taker's walk to the ball: none, in this cycle, or in an earlier one.
  enum Walk { kNoWalk, kWalkNow, kWalkEarlier };
  struct Case {
    float stamina, x, ball_dist, power;
    PlayMode mode;
    Walk walk;
    const char* text;
    const char* what;
  };
  // Stamina 1650 leaves the limits 49 and -24 and 1500 leaves 0, as the power-limit test shows;
  // being near the opponents' goal (x = 31) or the ball (3.9) lifts the limit to full, and so does
  // being the kick-in taker whose walk flag is stamped this cycle during an own kick-in.
  const Case cases[] = {
      {1650, 0, 10, 100, PM_Play_On, kNoWalk, "(dash 49.00)", "reserve kept"},
      {1650, 0, 10, -100, PM_Play_On, kNoWalk, "(dash 24.00 180)", "backward reserve kept"},
      {1500, 0, 10, 80, PM_Play_On, kNoWalk, "(dash 0.00)", "below the threshold"},
      {1500, 31, 10, 80, PM_Play_On, kNoWalk, "(dash 80.00)", "near the opponents' goal"},
      {1500, 0, 3.9f, -150, PM_Play_On, kNoWalk, "(dash 100.00 180)", "near the ball, backward"},
      {1500, 0, 25, 100, PM_My_Kick_In, kWalkNow, "(dash 100.00)", "the taker on its way to an own kick-in"},
      {1500, 0, 25, 100, PM_My_Kick_In, kNoWalk, "(dash 0.00)", "another player at the kick-in"},
      {1500, 0, 25, 100, PM_Play_On, kWalkNow, "(dash 0.00)", "a step of the taker's left over into play"},
      {1500, 0, 25, 100, PM_My_Kick_In, kWalkEarlier, "(dash 0.00)",
       "the flag of an earlier walk: another player is the taker now"},
  };
  Newsetplay& setplay = Agent::setplay.newsetplay;
  for (const auto& c : cases) {
    wm::Self.stamina = c.stamina;
    wm::Self.pos = Vector(c.x, 0);
    wm::ball.distance = c.ball_dist;
    wm::situation.playmode = c.mode;
    // executorgo marks the taker's walk and executorgoTime the cycle it was set; an earlier stamp
    // or another play mode does not count.
    setplay.executorgo = c.walk != kNoWalk;
    setplay.executorgoTime = wm::situation.CurrentTime - (c.walk == kWalkEarlier ? 1 : 0);
    // PreProcess recomputes the power limits before each dash.
    act.PreProcess();
    act.dash(c.power);
  }
  // Agent::setplay is not reset by SetUp, so the flag is cleared before the test ends.
  setplay.executorgo = false;
  const auto sent = SentAfterInit(std::size(cases));
  ASSERT_EQ(sent.size(), std::size(cases));
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], cases[i].text) << cases[i].what;
}

TEST_F(ActionsTest, StartUpMessages) {
  ClientParam::goalie = true;
  EXPECT_TRUE(act.send_init_message());
  ClientParam::goalie = false;
  ServerParam::IP_reconnect = 7;
  EXPECT_TRUE(act.send_init_message());
  EXPECT_TRUE(act.init_clang());
  const auto got = peer.Received();
  ASSERT_FALSE(got.empty());
  // The fixture's init is the first datagram: 27 characters and the terminating NUL, 28 bytes.
  EXPECT_EQ(got[0].bytes, std::string("(init TeamA (version 9.45))", 28));
  const auto sent = SentAfterInit(3);
  // A goalie's init adds (goalie); with IP_reconnect set to 7 the next init goes out as reconnect
  // with that number, even though goalie is now false.
  EXPECT_EQ(sent, (std::vector<std::string>{"(init TeamA (version 9.45) (goalie))", "(reconnect TeamA 7)",
                                            "(clang (ver 7 8))"}));
}

TEST_F(ActionsTest, OutsideTextsCannotBreakACommand) {
  struct Name { const char* name; bool ok; };
  // Only the first name is accepted: an empty name and names with a space, a parenthesis or a
  // quote are refused both in init and, as the opponents' name, in attentionto, where 20 would be
  // opponent 9.
  const Name names[] = {
      {"Team_A-2", true}, {"", false},          {"Team A", false}, {"a)(bye", false},
      {"x\"y", false},    {"abc(def", false},
  };
  for (const auto& n : names) {
    setName(Perceptron::MyTeamName, n.name);
    EXPECT_EQ(act.send_init_message(), n.ok) << n.name;
    setName(Perceptron::TheirTeamName, n.name);
    act.Attentionto(20);
  }
  // A name that fills its array without a terminator is not a name.
  char full[Perceptron::kTeamNameSize];
  // Filled to its end with no terminator the array is refused; the long name on the next line is
  // accepted because its NUL falls within the size given.
  std::memset(full, 'a', sizeof(full));
  EXPECT_FALSE(Actions::IsTeamName(full, sizeof(full)));
  EXPECT_TRUE(Actions::IsTeamName("abcdefghijklmnopqrstuvwxyzabc", Perceptron::kTeamNameSize));

  // Say texts: the team-message alphabet and at most say_msg_size characters.
  for (const char* text : {"", "0123456789a", "a b", "ab\"", "ab)(bye", "x\ny", "abc."}) {
    // Refused texts are the empty one, eleven characters, a space, a quote, a newline and a
    // period; a refused say sends nothing.
    const bool ok = std::strcmp(text, "ab)(bye") == 0;  // seven characters of the alphabet
    act.say(text);
    EXPECT_EQ(Command::IsSayText(text), ok) << text;
  }
  // A NaN dash power and an infinite move coordinate send nothing either.
  act.dash(std::nanf(""));
  act.move(INFINITY, 0);

  const auto sent = SentUpToMarker();
  // Of everything above, only the valid init, the attentionto with the valid opponent name and the
  // one accepted say reached the server.
  EXPECT_EQ(sent, (std::vector<std::string>{"(init Team_A-2 (version 9.45))", "(attentionto Team_A-2 9)",
                                            "(say ab)(bye)"}));
}

TEST_F(ActionsTest, CommandsForAnotherCycleAreRefused) {
  Command stale;
  stale.dash(40);  // made in cycle 10
  wm::situation.CurrentTime = -1;
  Command early_move;
  early_move.move(-20, 0);  // made before the first cycle
  wm::situation.CurrentTime = 11;
  // latest indexes the ring slot that the next command is built in and sent from.
  const int latest = act.latest;
  // execute rebuilds the stale dash at cycle 11, so it is sent and latest moves on.
  act.execute(stale);
  EXPECT_EQ(act.latest, latest + 1) << "execute builds afresh in the current cycle";

  act.commands[act.latest] = stale;
  act.send_action();
  EXPECT_EQ(act.latest, latest + 1) << "stale command refused, slot kept";
  act.commands[act.latest] = early_move;
  // A command made before the first cycle, at time -1, is still sent at cycle 11.
  act.send_action();
  EXPECT_EQ(act.latest, latest + 2);

  // A catch before kick-off builds nothing, and nothing old is sent again.
  act.commands[act.latest] = early_move;
  wm::situation.playmode = PM_Before_Kick_Off;
  ClientParam::goalie = true;
  act.seize(0);
  EXPECT_EQ(act.latest, latest + 2);

  const auto sent = SentUpToMarker();
  EXPECT_EQ(sent, (std::vector<std::string>{"(dash 40.00)", "(move -20.00 0.00)"}));
}

TEST_F(ActionsTest, RingKeepsTheLastFiftyCommands) {
  // The 51 turns fill slots 0 to 49 and then slot 0 again, leaving latest at 1 and slot 1 holding
  // the second turn, made at cycle 101.
  for (int i = 0; i < 51; ++i) {
    wm::situation.CurrentTime = 100 + i;
    act.turn(static_cast<float>(i));
  }
  EXPECT_EQ(act.latest, 1);
  EXPECT_EQ(act.commands[0].time, 150) << "the 51st command reuses slot 0";
  EXPECT_EQ(act.commands[1].time, 101);
  // Commanded looks back over the last five slots, which here hold cycles 146 to 150.
  EXPECT_TRUE(act.Commanded(CMD_turn, 146));
  EXPECT_FALSE(act.Commanded(CMD_turn, 145)) << "only the last five slots are searched";
  EXPECT_FALSE(act.Commanded(CMD_dash, 150));
  EXPECT_EQ(SentAfterInit(51).size(), 51u);
}

TEST_F(ActionsTest, BooksTheExpectedEffects) {
  // A body facing of 90 turns the dash effect onto the y axis.
  wm::Self.bodyfacing = 90;
  act.dash(-20);
  act.turn_neck(40);
  EXPECT_NEAR(act.DashEffect(10).x, 0.0f, 1e-6);
  EXPECT_NEAR(act.DashEffect(10).y, -0.084f, 1e-6);  // 0.006 * -20 at the back-dash rate 0.7
  EXPECT_FLOAT_EQ(act.UsedPower(10), 40.0f);        // backward dashes cost twice
  EXPECT_FLOAT_EQ(act.TurnNeckEffect(10), 40.0f);

  wm::situation.CurrentTime = 11;
  wm::Self.speed = 0.2f;
  act.turn(60);
  EXPECT_FLOAT_EQ(act.TurnEffect(11), 30.0f);  // 60 / (5 * 0.2 + 1)

  // A kick of a ball at the body edge straight ahead, then a fast-dribble
  // kick whose plan replaces the expected ball velocity.
  wm::situation.CurrentTime = 12;
  wm::Self.bodyfacing = 0;
  wm::ball.distance = 0.385f;
  act.kick(100, 0);
  EXPECT_NEAR(act.KickEffect(12).x, 2.7f, 1e-4);
  wm::situation.CurrentTime = 13;
  // The mediator flag stamped at cycle 13 makes this kick's effect the fast-dribble plan, speed 1
  // at 90 degrees, which is (0, 1).
  Agent::handleball.logfddribble.fd_speed = 1.0f;
  Agent::handleball.logfddribble.fd_angle = 90.0f;
  Agent::mediator.FastDrOut = TimedData<bool>(true, 13);
  act.kick(40, 0);
  EXPECT_NEAR(act.KickEffect(13).x, 0.0f, 1e-5);
  EXPECT_NEAR(act.KickEffect(13).y, 1.0f, 1e-5);
  // The kick's power 40 is booked as used power for its cycle.
  EXPECT_FLOAT_EQ(act.UsedPower(13), 40.0f);
  EXPECT_TRUE(act.IsKickEffectKnown(13));
  // No kick was made in cycle 14, so its effect is unknown and reads as zero.
  EXPECT_FALSE(act.IsKickEffectKnown(14));
  EXPECT_EQ(act.KickEffect(14), Vector(0, 0));
  EXPECT_EQ(SentAfterInit(5).size(), 5u);
}

TEST_F(ActionsTest, MissedCommandsLoseTheirEffects) {
  act.dash(100);
  act.turn(10);
  act.kick(50, 0);
  act.turn_neck(20);
  act.say("abc");
  ASSERT_EQ(act.dashes, 1);
  ASSERT_EQ(act.says, 0);  // says are counted only from the body sense

  // Each case spoils one count of a body sense that otherwise shows every command arrived, and
  // names the valid flag that must drop.
  struct Case { void (*lose)(SenseBodyInfo&); bool Actions::*flag; const char* what; };
  const Case cases[] = {
      {[](SenseBodyInfo& s) { s.dashes = 0; }, &Actions::dash_valid, "dash"},
      {[](SenseBodyInfo& s) { s.turns = 0; }, &Actions::turn_valid, "turn"},
      {[](SenseBodyInfo& s) { s.kicks = 0; }, &Actions::kick_valid, "kick"},
      {[](SenseBodyInfo& s) { s.turn_necks = 0; }, &Actions::turn_neck_valid, "neck"},
      {[](SenseBodyInfo& s) { s.says = -1; }, &Actions::say_valid, "say"},
  };
  // A copy of the state after sending; each case restarts from it.
  const Actions sent_state = act;
  for (const auto& c : cases) {
    act = sent_state;
    wm::situation.CurrentTime = 11;
    // After MarkCommandedLast(10) the case's flag must be set, so its drop below comes from the
    // sense alone.
    act.MarkCommandedLast(10);
    ASSERT_TRUE(act.*c.flag) << c.what;
    SenseBodyInfo sb;
    sb.time = 11;
    sb.dashes = 1;
    sb.turns = 1;
    sb.kicks = 1;
    sb.turn_necks = 1;
    // Sensed counts equal to the sent counts mean each command arrived; the case's lose function
    // puts one count one below.
    sb.says = 0;
    c.lose(sb);
    // CheckSensedCounters drops the flag of the missed command and zeroes its effect for cycle 10
    // while the others keep theirs; used power goes with a lost dash or kick.
    act.CheckSensedCounters(sb, 10);
    EXPECT_FALSE(act.*c.flag) << c.what;
    const bool dash_lost = c.flag == &Actions::dash_valid;
    const bool kick_lost = c.flag == &Actions::kick_valid;
    EXPECT_EQ(act.DashEffect(10) == Vector(0, 0), dash_lost) << c.what;
    EXPECT_EQ(act.KickEffect(10) == Vector(0, 0), kick_lost) << c.what;
    EXPECT_EQ(act.TurnEffect(10) == 0, c.flag == &Actions::turn_valid) << c.what;
    EXPECT_EQ(act.TurnNeckEffect(10) == 0, c.flag == &Actions::turn_neck_valid) << c.what;
    EXPECT_EQ(act.UsedPower(10) == 0, dash_lost || kick_lost) << c.what;
    EXPECT_TRUE(act.IsKickEffectKnown(10)) << c.what << ": zeroing keeps the stamp";
    // Afterwards the counters take the sensed values.
    EXPECT_EQ(act.dashes, sb.dashes);
    EXPECT_EQ(act.says, sb.says);
  }
  EXPECT_EQ(SentAfterInit(5).size(), 5u);
}

// A player who tackled in cycle 248 of a match, as the server told him: for
// the nine cycles the tackle holds his body the server dropped every turn he
// sent, and each came back one cycle later as a missed turn whose effect the
// self model had already counted on. Held, the body sends nothing; the neck
// is free and the first cycle after the hold takes a turn again.
TEST_F(ActionsTest, NoBodyCommandWhileATackleHoldsTheBody) {
  // Builds a body sense for cycle t with the given turn and neck counts and tackle expiry, parses
  // it, moves the clock to t and then lets Actions check its commands against it, in that order.
  const auto sense = [](Time t, int turns, int necks, int expires) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "(sense_body %d (view_mode high normal) (stamina 7200 1) (speed 0 0) (head_angle 0) (kick 0) "
                  "(dash 118) (turn %d) (say 0) (turn_neck %d) (catch 0) (move 0) (change_view 40) (arm (movable 0) "
                  "(expires 0) (target 0 0) (count 0)) (focus (target none) (count 0)) (tackle (expires %d) (count 1)))",
                  static_cast<int>(t), turns, necks, expires);
    Perceptron::sensory.Parse(text);
    wm::situation.CurrentTime = t;
    Skill::action.ActionsInvalidation();
  };
  // The parser is reset here and at the end, so no sense from another test is seen and none is
  // left behind.
  Perceptron::sensory.Initialize();
  // The tackle expires in 9 cycles: a turn is refused and not counted, while the neck turn goes
  // out.
  sense(249, 169, 287, 9);
  act.turn(40);
  act.turn_neck(20);
  EXPECT_FALSE(act.Commanded(CMD_turn, 249));
  EXPECT_EQ(act.turns, 169) << "a turn the server drops is not counted as sent";
  EXPECT_EQ(act.TurnEffect(249), 0.0f);
  // The neck count has risen to 288, so the neck turn of cycle 249 stays valid.
  sense(250, 169, 288, 8);
  EXPECT_TRUE(act.Valid(CMD_turn_neck));
  EXPECT_EQ(act.TurnEffect(249), 0.0f);
  // Dash, kick and tackle are body commands too; they are refused while the hold lasts and book no
  // effect.
  act.dash(100);
  act.kick(50, 0);
  act.Tackle(100);
  EXPECT_EQ(act.DashEffect(250), Vector(0, 0));
  EXPECT_EQ(act.UsedPower(250), 0.0f);

  // With expires 0 the hold is over, and the turn is sent, counted and booked at the current turn
  // rate.
  sense(258, 169, 296, 0);
  act.turn(40);
  EXPECT_EQ(act.turns, 170);
  EXPECT_FLOAT_EQ(act.TurnEffect(258), 40.0f * act.Turnrate());
  EXPECT_EQ(SentUpToMarker(), (std::vector<std::string>{"(turn_neck 20.00)", "(turn 40.00)"}));
  Perceptron::sensory.Initialize();
}

// The counters follow the body sense, outside input: a count at the top of
// the range must not overflow when the next command is sent.
TEST_F(ActionsTest, SentCountersStopAtTheTopOfTheRange) {
  SenseBodyInfo sb;
  sb.time = 11;
  sb.dashes = sb.turns = sb.kicks = sb.turn_necks = std::numeric_limits<int>::max();
  act.CheckSensedCounters(sb, 10);
  act.dash(100);
  act.turn(10);
  act.kick(50, 0);
  act.turn_neck(20);
  // Sending from the top of the range leaves each counter there instead of wrapping.
  EXPECT_EQ(act.dashes, std::numeric_limits<int>::max());
  EXPECT_EQ(act.turns, std::numeric_limits<int>::max());
  EXPECT_EQ(act.kicks, std::numeric_limits<int>::max());
  EXPECT_EQ(act.turn_necks, std::numeric_limits<int>::max());
}

TEST_F(ActionsTest, PowerLimitsKeepStaminaAboveTheEffortThreshold) {
  // effort_max and effort_min follow stamina: 4000 leaves 100 and -30, 1650 leaves 49 and -24,
  // 1500 leaves 0. max and min power stay 100 and -30 until stamina runs low; 40 stamina allows 40
  // forward and -20 backward, half as far, since backward dashes cost twice.
  struct Case { float stamina, effort_max, effort_min, max, min; };
  const Case cases[] = {
      {4000, 100, -30, 100, -30},
      {1650, 49, -24, 100, -30},
      {1500, 0, 0, 100, -30},
      {40, 0, 0, 40, -20},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh Actions and recomputes the limits with PreProcess.
    act = Actions();
    wm::Self.stamina = c.stamina;
    act.PreProcess();
    EXPECT_FLOAT_EQ(act.effort_max_power, c.effort_max) << c.stamina;
    EXPECT_FLOAT_EQ(act.effort_min_power, c.effort_min) << c.stamina;
    EXPECT_FLOAT_EQ(act.max_power, c.max) << c.stamina;
    EXPECT_FLOAT_EQ(act.min_power, c.min) << c.stamina;
  }
}

TEST_F(ActionsTest, CatchIsBannedAfterACatchAndDuringOwnGoalKick) {
  ClientParam::goalie = true;
  wm::situation.CurrentTime = 20;
  act.seize(0);
  struct Case { Time t; PlayMode mode; bool can; };
  // A catch at cycle 20 bars further catches through cycle 25; from 26 catching is allowed again,
  // except during an own goal kick.
  const Case cases[] = {
      {21, PM_Play_On, false}, {25, PM_Play_On, false}, {26, PM_Play_On, true}, {40, PM_My_Goal_Kick, false},
  };
  for (const auto& c : cases) {
    wm::situation.playmode = c.mode;
    EXPECT_EQ(act.cancatch(c.t), c.can) << c.t;
  }
  EXPECT_EQ(SentAfterInit(1).size(), 1u);
}

TEST_F(ActionsTest, RatesStayFiniteForOddPlayerTypes) {
  // Kickable margin 0 makes the kick rate 0; inertia moment -5 at speed 0.2 makes the divisor -5 *
  // 0.2 + 1 zero, and Turnrate must still return a finite number.
  wm::Self.kickable_margin = 0;
  wm::Self.inertia_moment = -5;
  wm::Self.speed = 0.2f;
  EXPECT_FLOAT_EQ(act.Kickrate(), 0.0f);
  EXPECT_TRUE(std::isfinite(act.Turnrate()));
  // Without decay the kicked ball keeps its speed: n cycles move it n times.
  act.SetKickEffect(1, 0, 50, 10);
  // A kick effect of 1 on x booked at cycle 10 moves the ball 1 + 1 + 1 = 3 by cycle 13 with no
  // decay, and 1 + 0.5 by cycle 12 with decay 0.5.
  EXPECT_NEAR(act.SummarizeKickeffectPos(10, 13, 1.0f).x, 3.0f, 1e-5);
  EXPECT_NEAR(act.SummarizeKickeffectPos(10, 12, 0.5f).x, 1.5f, 1e-5);
}

}  // namespace

namespace {

TEST(ActionsSummaries, SumEffectsOverCycles) {
  Actions a;
  // The turn effects of cycles 5 and 6 sum to 200, normalised to -160; the neck's -200 becomes 160
  // the same way.
  a.SetTurnEffect(170, 5);
  a.SetTurnEffect(30, 6);
  a.SetTurnEffect(90, 8);  // outside [5, 8)
  EXPECT_FLOAT_EQ(a.SummarizeTurneffect(5, 8), -160.0f);
  a.SetTurnNeckEffect(-100, 5);
  a.SetTurnNeckEffect(-100, 7);
  EXPECT_FLOAT_EQ(a.SummarizeTurnneckeffect(5, 8), 160.0f);

  // Dashes of 1 and 1 m/cycle capped at 1.2, decaying by half each cycle.
  a.SetDashEffect(1, 0, 100, 5);
  a.SetDashEffect(1, 0, 100, 6);
  const Vector vel = a.SummarizeDasheffectVel(Vector(0, 0), 5, 7, 0.5f, 1.2f);
  EXPECT_NEAR(vel.x, 0.6f, 1e-6);  // (0 + 1) * 0.5 = 0.5; min(1.5, 1.2) * 0.5
  const Vector moved = a.SummarizeDasheffectPos(Vector(0, 0), 5, 7, 0.5f, 1.2f);
  EXPECT_NEAR(moved.x, 2.2f, 1e-6);  // 1 + 1.2
  // Cycles without a booked effect add nothing, but the velocity decays.
  EXPECT_NEAR(a.SummarizeKickeffectVel(Vector(2, 0), 20, 22, 0.5f, 3.0f).x, 0.5f, 1e-6);
}

}  // namespace
