// The match report over a recorded match and over small logs written here to
// show one rule each.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_paths.h"
#include "tools/match_report/cpu_file.h"
#include "tools/match_report/kick_trace.h"
#include "tools/match_report/match_analysis.h"
#include "tools/match_report/match_figures.h"
#include "tools/match_report/match_log.h"
#include "tools/match_report/match_svg.h"
#include "tools/match_report/player_errors.h"

namespace {

using match_report::Analyse;
using match_report::BallState;
using match_report::Match;

using Values = std::map<std::string, std::string>;

Values ValuesOf(const Match& match) {
  std::ostringstream out;
  match_report::WriteValues(out, match, Analyse(match));
  Values values;
  std::istringstream in(out.str());
  std::string key, value;
  while (in >> key && std::getline(in >> std::ws, value)) values[key] = value;
  return values;
}

bool HasNote(const Match& match, const std::string& part) {
  for (const std::string& n : match.notes)
    if (n.find(part) != std::string::npos) return true;
  return false;
}

// ---- the recorded match ----

std::string Recorded(const char* ext) { return testsupport::DataPath(std::string("match/base-vs-base-400.") + ext); }

// Every expected figure below was worked out by the awk scripts and greps
// named in tests/data/match/README.md, over the same two logs, without the
// program: touches.awk lists kicks, won tackles and catches by comparing the
// counts and flags of consecutive show lines; kicks.awk follows each kick to
// the next touch or stop of play and extends its path to the goal line;
// possession.awk counts play-on cycles after each side's last touch;
// players.awk sums steps, lowest stamina and the last counts; body.awk counts
// body commands per player and cycle in the text log.
TEST(MatchReportRecorded, FiguresMatchTheLogsWorkedOutByHand) {
  Match match;
  ASSERT_TRUE(match_report::ReadGameLogFile(Recorded("rcg"), match));
  match_report::ReadTextLogFile(Recorded("rcl"), match);
  EXPECT_TRUE(match.notes.empty()) << match.notes.front();
  const Values values = ValuesOf(match);

  struct Case {
    const char* key;
    double value;
    double tolerance;
    const char* how;
  };
  const Case cases[] = {
      {"game.cycles", 399, 0, "distinct show times: 1-400 but 200, the half-time step"},
      {"game.last_cycle", 400, 0, "tail of the game log"},
      {"game.time_over", 1, 0, "(playmode 400 time_over)"},
      {"game.half_cycles", 200, 0, "half_time 20 s of 100 ms steps"},
      {"game.playon_cycles", 305, 0, "possession.awk: 156 + 149, every play-on cycle has a last touch"},
      {"team.l.goals", 1, 0, "(team 400 Left Right 1 0)"},
      {"team.r.goals", 0, 0, "(team 400 Left Right 1 0)"},
      {"team.l.possession", 156.0 / 305, 0.0005, "possession.awk"},
      {"team.r.possession", 149.0 / 305, 0.0005, "possession.awk"},
      {"team.l.kicks", 39, 0, "touches.awk"},
      {"team.r.kicks", 42, 0, "touches.awk"},
      {"game.kicks", 81, 0, "both teams' kicks"},
      {"team.l.passes_tried", 5, 0, "kicks.awk"},
      {"team.l.passes_completed", 5, 0, "kicks.awk"},
      {"team.r.passes_tried", 9, 0, "kicks.awk: one kick of r11 met l11's tackle"},
      {"team.r.passes_completed", 8, 0, "kicks.awk"},
      {"game.passes_completed", 13, 0, "both teams' passes completed"},
      {"team.l.shots", 1, 0, "kicks.awk: the goal of cycle 150"},
      {"team.l.shots_on_target", 1, 0, "kicks.awk"},
      {"team.r.shots", 0, 0, "kicks.awk"},
      {"team.l.offsides", 0, 0, "no offside play mode"},
      {"team.l.catches", 1, 0, "grep -c goalie_catch_ball_l in the text log"},
      {"team.r.catches", 0, 0, "grep -c goalie_catch_ball_r in the text log"},
      {"team.l.catches_missed", 0, 0, "l1's catch flag (0x19) at 356, goalie_catch_ball_l at 355 in the text log"},
      {"team.r.catches_missed", 1, 0, "r1's catch and fault flags (0x39) at 150, no call at 149: its count stays 0"},
      {"team.l.keeper_in_triangle", 134.0 / 172, 0.0005, "keeper.awk"},
      {"team.r.keeper_in_triangle", 114.0 / 133, 0.0005, "keeper.awk"},
      {"team.l.tackles_tried", 1, 0, "tackle counts of the last show line"},
      {"team.l.tackles_won", 1, 0, "touches.awk: l11 at 240"},
      {"team.r.tackles_won", 1, 0, "touches.awk: r10 at 354"},
      {"team.l.fouls", 1, 0, "(playmode 240 foul_charge_l)"},
      {"team.l.keeper_holding_dashes", 2, 0, "l1's dash count: 19 in the catch's line 356, 21 in 368 before his kick"},
      {"team.r.keeper_holding_dashes", 0, 0, "no catch of r1 held"},
      {"team.r.fouls", 0, 0, "no foul_*_r play mode"},
      {"team.l.players_connected", 11, 0, "players.awk"},
      {"team.r.players_connected", 11, 0, "players.awk"},
      {"team.l.double_body_cycles", 0, 0, "body.awk"},
      {"team.l.playon_cycles_without_body", 2, 0, "body.awk: Left_4 twice"},
      {"team.r.playon_cycles_without_body", 0, 0, "body.awk"},
      {"player.l.1.present_cycles", 399, 0, "players.awk"},
      {"player.l.1.distance", 16.7, 0.05, "players.awk: the goalkeeper, a move after the catch left out"},
      {"player.l.1.min_stamina", 7780, 0.5, "players.awk"},
      {"player.l.1.commands.catch", 1, 0, "players.awk"},
      {"player.l.1.commands.move", 3, 0, "players.awk"},
      {"player.l.1.commands.turn_neck", 574, 0, "players.awk"},
      {"player.l.4.playon_cycles_without_body", 2, 0, "body.awk"},
      {"player.l.5.min_stamina", 6350.51, 0.5, "players.awk"},
      {"player.l.9.kicks", 19, 0, "touches.awk"},
      {"player.l.9.distance", 205.1, 0.05, "players.awk"},
      {"player.l.11.commands.tackle", 1, 0, "players.awk"},
      {"player.r.1.commands.move", 2, 0, "players.awk"},
      {"player.r.10.min_stamina", 4261.32, 0.5, "players.awk"},
      {"player.r.10.commands.dash", 269, 0, "players.awk"},
      {"player.r.10.commands.say", 78, 0, "players.awk"},
      {"player.r.10.commands.attentionto", 429, 0, "players.awk"},
      {"player.r.11.distance", 197.4, 0.05, "players.awk"},
      {"player.r.11.double_body_cycles", 0, 0, "body.awk"},
  };
  for (const Case& c : cases) {
    const auto it = values.find(c.key);
    ASSERT_NE(it, values.end()) << c.key;
    EXPECT_NEAR(std::stod(it->second), c.value, c.tolerance) << c.key << " (" << c.how << ")";
  }
  EXPECT_EQ(values.at("team.l.name"), "Left");
  EXPECT_EQ(values.at("team.r.name"), "Right");
}

// ---- small logs ----

// A game log of two full teams written show line by show line: commands and
// flags given before a show() appear in that line, as the server logs them.
class GameLog {
 public:
  GameLog() {
    for (int s = 0; s < 2; ++s)
      for (int n = 0; n < 11; ++n) {
        Player& p = players_[s][n];
        p.x = (s == 0 ? -1.f : 1.f) * static_cast<float>(5 + 4 * n);
        p.y = static_cast<float>(n % 3) * 10.f - 10.f;
      }
  }

  GameLog& mode(const std::string& name) {
    body_ += "(playmode " + std::to_string(time_) + " " + name + ")\n";
    return *this;
  }
  GameLog& ball(float x, float y, float vx, float vy) {
    ball_ = {x, y, vx, vy};
    return *this;
  }
  GameLog& kick(char side, int unum) {
    ++at(side, unum).counts[0];
    return *this;
  }
  GameLog& dash(char side, int unum) {
    ++at(side, unum).counts[1];
    return *this;
  }
  GameLog& turn(char side, int unum) {
    ++at(side, unum).counts[2];
    return *this;
  }
  GameLog& tackle(char side, int unum, bool reached) {
    ++at(side, unum).counts[8];
    at(side, unum).flags |= reached ? 0x1000u : 0x3000u;
    return *this;
  }
  GameLog& catchBall(char side, int unum, bool held) {
    ++at(side, unum).counts[3];
    at(side, unum).flags |= held ? 0x10u : 0x30u;
    return *this;
  }
  // A catch the server took with the ball beyond its area: flagged with the
  // fault, not counted.
  GameLog& catchOutOfReach(char side, int unum) {
    at(side, unum).flags |= 0x30u;
    return *this;
  }
  GameLog& moveTo(char side, int unum, float x, float y, bool byCommand) {
    Player& p = at(side, unum);
    p.x = x;
    p.y = y;
    if (byCommand) ++p.counts[4];
    return *this;
  }
  GameLog& stamina(char side, int unum, float value) {
    at(side, unum).stamina = value;
    return *this;
  }
  // Body direction, neck angle relative to it and view width (0: the line
  // gives none).
  GameLog& look(char side, int unum, float body, float neck, float width) {
    Player& p = at(side, unum);
    p.body = body;
    p.neck = neck;
    p.view = width;
    return *this;
  }
  GameLog& absent(char side, int unum) {
    at(side, unum).present = false;
    return *this;
  }
  // The player's heterogeneous type from now on.
  GameLog& type(char side, int unum, int id) {
    at(side, unum).type = id;
    return *this;
  }
  // Flagged as the goalkeeper in every show line from now on.
  GameLog& goalie(char side, int unum) {
    at(side, unum).goalie = true;
    return *this;
  }
  // A cycle of which the game log keeps no show line, as the break at the
  // half's end.
  GameLog& skip() {
    ++time_;
    return *this;
  }
  // One show line; a stoppage repeats the time.
  GameLog& show(bool stoppage = false) {
    if (!stoppage) ++time_;
    std::ostringstream line;
    line << "(show " << time_ << " ((b) " << ball_.x << ' ' << ball_.y << ' ' << ball_.vx << ' ' << ball_.vy << ')';
    for (int s = 0; s < 2; ++s)
      for (int n = 0; n < 11; ++n) {
        Player& p = players_[s][n];
        line << " ((" << (s == 0 ? 'l' : 'r') << ' ' << n + 1 << ") " << p.type << " 0x" << std::hex
             << (p.present ? (0x1u | (p.goalie ? 0x8u : 0u) | p.flags) : 0u) << std::dec << ' ' << p.x << ' ' << p.y
             << " 0 0 " << p.body << ' ' << p.neck << ' ';
        if (p.view > 0) line << "(v h " << p.view << ") ";
        line << "(s " << p.stamina << " 1 1 130600) (c";
        for (int count : p.counts) line << ' ' << count;
        line << "))";
        p.flags = 0;
      }
    line << ")\n";
    body_ += line.str();
    return *this;
  }

  std::string text() const {
    return "ULG6\n(server_param (ball_decay 0.94)(goal_width 14.02)(half_time 10)(simulator_step 100))\n"
           "(team 1 Alpha Beta 0 0)\n" +
           body_;
  }

  Match read() const {
    Match match;
    std::istringstream in(text());
    EXPECT_TRUE(match_report::ReadGameLog(in, match));
    return match;
  }

 private:
  struct Player {
    bool present = true;
    float x = 0.f, y = 0.f, stamina = 8000.f;
    float body = 0.f, neck = 0.f, view = 90.f;
    unsigned flags = 0;
    int type = 0;
    bool goalie = false;
    std::array<int, 12> counts{};
  };
  Player& at(char side, int unum) { return players_[side == 'l' ? 0 : 1][unum - 1]; }

  std::array<std::array<Player, 11>, 2> players_{};
  BallState ball_;
  int time_ = 0;
  std::string body_;
};

// Kicks in the small logs go straight across the middle, far from any goal,
// so that none is a shot.
GameLog& Kick(GameLog& g, char side, int unum) { return g.ball(0.f, 0.f, 0.5f, 0.5f).kick(side, unum); }

TEST(MatchReportKicks, PassesFollowTheNextTouchUnlessPlayStops) {
  using End = match_report::KickEnd;
  struct Case {
    const char* what;
    void (*play)(GameLog&);
    End firstKick;
    int tried, completed;
  };
  const Case cases[] = {
      {"next touch by a team-mate completes a pass",
       [](GameLog& g) { Kick(g, 'l', 9).show().show().show(); Kick(g, 'l', 10).show(); }, End::kTeamMate, 1, 1},
      {"an opponent's kick intercepts it",
       [](GameLog& g) { Kick(g, 'l', 9).show().show(); Kick(g, 'r', 5).show(); }, End::kOpponent, 1, 0},
      {"an opponent's won tackle intercepts it",
       [](GameLog& g) { Kick(g, 'l', 9).show().tackle('r', 5, true).show(); }, End::kOpponent, 1, 0},
      {"a tackle that misses the ball is no touch",
       [](GameLog& g) { Kick(g, 'l', 9).show().tackle('r', 5, false).show(); Kick(g, 'l', 10).show(); },
       End::kTeamMate, 1, 1},
      {"the goalkeeper's catch intercepts it, though play stops in that line",
       [](GameLog& g) { Kick(g, 'l', 9).show().catchBall('r', 1, true).mode("free_kick_r").show(); }, End::kOpponent,
       1, 0},
      {"a team-mate and an opponent touching at once: intercepted",
       [](GameLog& g) { Kick(g, 'l', 9).show(); Kick(g, 'l', 10); Kick(g, 'r', 5).show(); }, End::kOpponent, 1, 0},
      {"the kicker touching again is a dribble, no pass",
       [](GameLog& g) { Kick(g, 'l', 9).show().show(); Kick(g, 'l', 9).show(); }, End::kSamePlayer, 0, 0},
      {"the ball going out is a pass that failed",
       [](GameLog& g) { Kick(g, 'l', 9).show().mode("kick_in_r").show(); Kick(g, 'l', 10).show(); }, End::kBallDead,
       1, 0},
      {"offside is a pass that failed",
       [](GameLog& g) { Kick(g, 'l', 9).show().mode("offside_l").show().show(true); }, End::kBallDead, 1, 0},
      {"the half ending first leaves the kick out",
       [](GameLog& g) { Kick(g, 'l', 9).show().mode("kick_off_r").show(); Kick(g, 'l', 10).show(); },
       End::kPeriodEnd, 0, 0},
      {"the log ending first leaves the kick out", [](GameLog& g) { Kick(g, 'l', 9).show().show(); },
       End::kPeriodEnd, 0, 0},
  };
  for (const Case& c : cases) {
    GameLog g;
    g.mode("play_on").show();
    c.play(g);
    const Match match = g.read();
    const auto analysis = Analyse(match);
    ASSERT_FALSE(analysis.kicks.empty()) << c.what;
    EXPECT_EQ(analysis.kicks.front().end, c.firstKick) << c.what;
    const Values v = ValuesOf(match);
    EXPECT_EQ(v.at("team.l.passes_tried"), std::to_string(c.tried)) << c.what;
    EXPECT_EQ(v.at("team.l.passes_completed"), std::to_string(c.completed)) << c.what;
    EXPECT_EQ(v.at("team.r.passes_tried"), "0") << c.what << ": the last kick of each log has no end";
  }
}

TEST(MatchReportKicks, PathMeetsTheGoalLineWhereTheBallCanReach) {
  // Ball states as the show line after the kick gives them: one move done,
  // the speed decayed once (0.94).
  struct Case {
    const char* what;
    BallState ball;
    double goalX;
    bool reaches;
    double y;
  };
  const Case cases[] = {
      {"straight at the centre of the goal", {42.f, 0.f, 1.88f, 0.f}, 52.5, true, 0.0},
      {"angled: y grows 0.5 m per metre", {42.f, 1.f, 1.88f, 0.94f}, 52.5, true, 1.0 + 0.5 * 10.5},
      {"the right team's goal is at -52.5", {-42.f, 3.f, -1.88f, 0.f}, -52.5, true, 3.0},
      {"kicked inside the goal mouth: the first move crosses", {53.f, 0.f, 1.88f, 0.f}, 52.5, true, 0.0},
      {"too slow to get there: 1 m/cycle from x = 20 runs out near 37",
       {21.f, 0.f, 0.94f, 0.f}, 52.5, false, 0.0},
      {"going away from the goal", {42.f, 0.f, -1.88f, 0.f}, 52.5, false, 0.0},
      {"running along the goal line", {52.f, 0.f, 0.f, 1.88f}, 52.5, false, 0.0},
  };
  for (const Case& c : cases) {
    double y = 0.0;
    EXPECT_EQ(match_report::PathMeetsGoalLine(c.ball, 0.94, c.goalX, y), c.reaches) << c.what;
    if (c.reaches) {
      EXPECT_NEAR(y, c.y, 1e-4) << c.what;
    }
  }
}

TEST(MatchReportKicks, ShotsCountBetweenAndBesideThePosts) {
  // Each kick starts at x = 40 with 2 m/cycle (far enough to reach the line
  // at 52.5) and a slope that sets where it meets the goal line.
  struct Case {
    const char* what;
    char side;
    double yAtLine;
    int shots, onTarget;
  };
  const Case cases[] = {
      {"between the posts", 'l', 3.0, 1, 1},
      {"just inside a post", 'l', -6.9, 1, 1},
      {"just outside a post", 'l', 7.2, 1, 0},
      {"beside the goal, within the goal area's width", 'l', -9.0, 1, 0},
      {"wide of the goal area", 'l', 12.0, 0, 0},
      {"the right team at the left goal", 'r', 2.0, 1, 1},
  };
  for (const Case& c : cases) {
    const float dir = c.side == 'l' ? 1.f : -1.f;
    const float slope = static_cast<float>(c.yAtLine / 12.5);
    GameLog g;
    g.mode("play_on").show();
    // After the move the ball is at 42 with 2 * 0.94 m/cycle left.
    g.ball(dir * 42.f, 2.f * slope, dir * 1.88f, 1.88f * slope).kick(c.side, 9).show().show();
    const Values v = ValuesOf(g.read());
    const std::string team = std::string("team.") + c.side + ".";
    EXPECT_EQ(v.at(team + "shots"), std::to_string(c.shots)) << c.what;
    EXPECT_EQ(v.at(team + "shots_on_target"), std::to_string(c.onTarget)) << c.what;
  }
}

TEST(MatchReportGame, PossessionFollowsTheLastTouchDuringPlayOnly) {
  GameLog g;
  g.mode("play_on").show().show();          // no touch yet: counts for neither
  Kick(g, 'l', 9).show().show().show();     // 3 cycles left
  Kick(g, 'r', 5).show();                   // 1 cycle right
  g.mode("kick_in_l").show().show();        // stopped: not counted
  Kick(g, 'l', 2).mode("play_on").show();   // 1 cycle left
  Kick(g, 'l', 3);
  Kick(g, 'r', 4).show().show();            // both at once: neither
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("game.playon_cycles"), "9");
  EXPECT_EQ(v.at("team.l.possession"), "0.800");
  EXPECT_EQ(v.at("team.r.possession"), "0.200");
}

TEST(MatchReportGame, TouchesOfAFreeBall) {
  GameLog g;
  g.mode("play_on").show();
  Kick(g, 'l', 9).show().show().show();  // the first touch of play: free
  Kick(g, 'l', 10).show();               // received 3 cycles on: free
  Kick(g, 'r', 5).show();                // taken off him at once: not free
  Kick(g, 'r', 5).show().show().show();  // his own dribble: not free
  Kick(g, 'r', 5).show().show();
  g.mode("kick_in_l").show();
  Kick(g, 'l', 2).mode("play_on").show();  // the restart itself: not in play
  g.show().show();
  Kick(g, 'l', 3).show();                  // the kick-in received: free
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("team.l.free_ball_touches"), "3");
  EXPECT_EQ(v.at("team.r.free_ball_touches"), "0");
}

TEST(MatchReportGame, CallsTacklesAndCatchesCountPerTeam) {
  GameLog g;
  g.mode("play_on").show();
  g.tackle('l', 4, true).show().tackle('l', 4, false).show().tackle('r', 6, false).show();
  g.mode("foul_charge_l").show().show(true).show(true).mode("free_kick_r").show();
  g.mode("play_on").show().mode("offside_r").show().show(true).mode("free_kick_l").show();
  g.mode("play_on").catchBall('r', 1, false).show().catchBall('r', 1, true).mode("free_kick_r").show();
  g.mode("play_on").show().mode("foul_push_r").show();
  g.mode("play_on").show().catchBall('l', 1, true).mode("back_pass_l").show().show(true);
  g.mode("indirect_free_kick_r").show();
  const Values v = ValuesOf(g.read());
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"team.l.tackles_tried", "2"}, {"team.l.tackles_won", "1"}, {"team.r.tackles_tried", "1"},
      {"team.r.tackles_won", "0"},   {"team.l.fouls", "1"},       {"team.r.fouls", "1"},
      {"team.r.offsides", "1"},      {"team.l.offsides", "0"},    {"team.r.catches", "1"},
      {"team.l.back_passes", "1"},   {"team.r.back_passes", "0"}, {"game.cycles", "16"},
  };
  for (const Case& c : cases) EXPECT_EQ(v.at(c.key), c.value) << c.key;
}

// The calls that punish an offence, by the server's words for them: a catch
// fault among them (a catch outside the penalty area, or the held ball
// carried out of it), offside not.
TEST(MatchReportGame, CallsAgainstEachTeamForItsOffences) {
  GameLog g;
  g.goalie('l', 1).goalie('r', 1);
  g.mode("play_on").show().mode("foul_charge_l").show().mode("free_kick_r").show();
  g.mode("play_on").show().mode("foul_push_l").show().mode("free_kick_r").show();
  g.mode("play_on").show().mode("back_pass_l").show().mode("indirect_free_kick_r").show();
  g.mode("play_on").show().mode("free_kick_fault_l").show().mode("free_kick_r").show();
  g.mode("play_on").show().mode("free_kick_fault_r").show().mode("free_kick_l").show();
  g.mode("play_on").show().mode("offside_r").show().mode("catch_fault_r").show().mode("free_kick_l").show();
  // Caught outside the area: the catch shows under the fault's mode.
  g.mode("play_on").show().catchBall('r', 1, true).mode("catch_fault_r").show().mode("free_kick_l").show();
  // Caught in the area, then carried out of it while the free kick lasts.
  g.mode("play_on").show().catchBall('l', 1, true).mode("free_kick_l").show();
  g.dash('l', 1).mode("catch_fault_l").show().mode("free_kick_r").show();
  const Values v = ValuesOf(g.read());
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"team.l.fouls", "2"},        {"team.l.back_passes", "1"}, {"team.l.free_kick_faults", "1"},
      {"team.l.catch_faults", "1"}, {"team.l.offences", "5"},    {"team.r.fouls", "0"},
      {"team.r.back_passes", "0"},  {"team.r.free_kick_faults", "1"}, {"team.r.catch_faults", "2"},
      {"team.r.offences", "3"},     {"team.r.offsides", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(v.at(c.key), c.value) << c.key;
}

// A goal conceded after an offence: the other side scores with nothing but
// the free kick the call gave, play and the foul's card in between. The
// referee's words as the text log has them (a goal's with the count).
TEST(MatchReportTextLog, GoalsConcededAfterAnOwnOffence) {
  struct Case {
    const char* what;
    std::vector<const char*> calls;
    int left, right;  // goals each side conceded after its own offence
  };
  const Case cases[] = {
      {"foul, their free kick, their goal", {"foul_charge_l", "free_kick_r", "play_on", "goal_r_1"}, 1, 0},
      {"back pass, indirect free kick, goal", {"back_pass_l", "indirect_free_kick_r", "play_on", "goal_r_1"}, 1, 0},
      {"foul with a card", {"foul_charge_l", "yellow_card_l_4", "free_kick_r", "play_on", "goal_r_2"}, 1, 0},
      {"the taker's second touch", {"free_kick_fault_r", "free_kick_l", "play_on", "goal_l_1"}, 0, 1},
      // The referee names the catch before he judges where it was.
      {"a catch outside the area",
       {"goalie_catch_ball_l", "catch_fault_l", "free_kick_r", "play_on", "goal_r_1"}, 1, 0},
      {"the held ball carried out of the area",
       {"goalie_catch_ball_r", "free_kick_r", "catch_fault_r", "free_kick_l", "play_on", "goal_l_1"}, 0, 1},
      {"a corner between", {"foul_charge_l", "free_kick_r", "play_on", "corner_kick_r", "play_on", "goal_r_1"}, 0, 0},
      {"our goalkeeper's catch between",
       {"foul_charge_l", "free_kick_r", "play_on", "goalie_catch_ball_l", "free_kick_l", "play_on", "goal_r_1"}, 0, 0},
      {"their free kick dropped", {"foul_charge_l", "free_kick_r", "drop_ball", "play_on", "goal_r_1"}, 0, 0},
      {"our own goal next is no concession", {"foul_charge_l", "free_kick_r", "play_on", "goal_l_1"}, 0, 0},
      {"their offence before their goal", {"foul_charge_r", "free_kick_l", "play_on", "goal_r_1"}, 0, 0},
      {"a goal with no offence before", {"kick_in_r", "play_on", "goal_r_1"}, 0, 0},
      {"two offences, two goals",
       {"back_pass_l", "indirect_free_kick_r", "play_on", "goal_r_1", "kick_off_l", "play_on", "foul_charge_l",
        "free_kick_r", "play_on", "goal_r_2"},
       2, 0},
  };
  for (const Case& c : cases) {
    GameLog g;
    g.mode("play_on").show();
    Match match = g.read();
    std::string text;
    for (const char* call : c.calls) text += std::string("1,0\t(referee ") + call + ")\n";
    std::istringstream in(text);
    match_report::ReadTextLog(in, match);
    const Values v = ValuesOf(match);
    EXPECT_EQ(v.at("team.l.goals_after_offence"), std::to_string(c.left)) << c.what;
    EXPECT_EQ(v.at("team.r.goals_after_offence"), std::to_string(c.right)) << c.what;
  }

  // Without a text log, from the game log's play modes (a goal there is
  // goal_r).
  GameLog g;
  g.mode("play_on").show().mode("foul_charge_l").show().mode("free_kick_r").show();
  g.mode("play_on").show().mode("goal_r").show();
  EXPECT_EQ(ValuesOf(g.read()).at("team.l.goals_after_offence"), "1");
}

// Goals conceded within 100 cycles of an own offence or of a legal catch
// the goalkeeper let go, each goal once, whatever came between.
TEST(MatchReportGame, GoalsConcededSoonAfterAnOffenceOrACatchLetGo) {
  GameLog g;
  g.goalie('l', 1).moveTo('l', 1, -50.f, 0.f, false).look('l', 1, 0.f, 0.f, 90.f);
  const auto play = [&](int cycles) {
    for (int k = 0; k < cycles; ++k) g.ball(0.f, 0.f, 0.f, 0.f).show();
  };
  g.mode("play_on").show();
  g.mode("foul_charge_l").show().mode("free_kick_r").show().mode("play_on");   // 2: an offence
  play(20);
  g.mode("kick_in_r").show().mode("play_on");
  play(50);
  g.mode("goal_r").show().mode("kick_off_l").show().mode("play_on");          // 75: within 100
  g.mode("back_pass_l").show().mode("indirect_free_kick_r").show().mode("play_on");  // 77
  play(120);
  g.mode("goal_r").show().mode("kick_off_l").show().mode("play_on");          // 199: too late
  g.ball(-49.5f, 0.f, 0.f, 0.f).kick('r', 9).show();                          // 201: let go
  play(99);
  g.mode("goal_r").show().mode("kick_off_l").show().mode("play_on");          // 301: within 100
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("team.l.offences"), "2");
  EXPECT_EQ(v.at("team.l.goals_soon_after_offence"), "1");
  EXPECT_EQ(v.at("team.l.catches_refused"), "1");
  EXPECT_EQ(v.at("team.l.goals_soon_after_let_go"), "1");
}

// Legal catches let go: the ball in the goalkeeper's catch area in his
// penalty area during play, no back pass for the referee, and no catch sent
// while it lay there. Each show line is a cycle; a catch sent in a cycle
// shows in the next line's flags.
TEST(MatchReportGame, LegalCatchesTheGoalkeeperLetGo) {
  GameLog g;
  g.goalie('l', 1).moveTo('l', 1, -50.f, 0.f, false).look('l', 1, 0.f, 0.f, 90.f);
  g.goalie('r', 1).moveTo('r', 1, 50.f, 0.f, false).look('r', 1, 180.f, 0.f, 90.f);
  const auto away = [&](int cycles) {
    for (int k = 0; k < cycles; ++k) g.ball(-45.f, 10.f, 0.f, 0.f).show();
  };
  g.mode("play_on").show();                                          // 1: nobody has touched it
  g.ball(-49.5f, 0.f, 0.f, 0.f).show();                              // 2: nobody has kicked: legal
  g.ball(-49.5f, 0.f, 0.f, 0.f).kick('r', 9).show();                 // 3: theirs, in front: let go
  g.show();                                                          // 4: ... the same episode
  away(1);                                                           // 5
  g.ball(-49.5f, 0.3f, 0.f, 0.f).kick('l', 2).show();                // 6: a team-mate's kick
  away(1);                                                           // 7
  g.ball(-49.2f, 0.f, 0.f, 0.f).kick('r', 9).show();                 // 8: theirs, caught ...
  g.catchBall('l', 1, true).show();                                  // 9: ... as this count shows
  away(5);                                                           // 10-14: his catch bars the next
  g.ball(-50.9f, 0.f, 0.f, 0.f).kick('r', 9).show();                 // 15: behind him: out of reach
  g.ball(-48.5f, 0.f, 0.f, 0.f).kick('r', 9).show();                 // 16: 1.5 m: out of reach
  g.ball(-49.5f, 0.f, 0.f, 0.f).kick('r', 9).mode("kick_in_l").show();  // 17: not in play
  g.mode("play_on");
  away(1);                                                           // 18
  g.catchBall('l', 1, false).ball(-45.f, 10.f, 0.f, 0.f).show();     // 19: a catch sent in 18 missed
  g.ball(-49.5f, 0.f, 0.f, 0.f).kick('r', 9).show();                 // 20: in reach, but still barred
  away(4);                                                           // 21-24
  g.ball(-49.5f, 0.f, 0.f, 0.f).kick('r', 9).show();                 // 25: in reach, a catch sent ...
  g.catchOutOfReach('l', 1).ball(-45.f, 10.f, 0.f, 0.f).show();      // 26: ... aimed off: not counted
  g.ball(-49.5f, 0.f, 0.f, 0.f).kick('r', 9).show();                 // 27: in reach, but barred by it
  away(5);                                                           // 28-32
  g.moveTo('l', 1, -30.f, 0.f, false).ball(-29.5f, 0.f, 0.f, 0.f).kick('r', 9).show();  // 33: outside the area
  g.ball(49.4f, 0.2f, 0.f, 0.f).kick('l', 9).show();                 // 34: the right keeper's let go
  g.ball(0.f, 0.f, 0.f, 0.f).show();                                 // 35
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("team.l.catches_refused"), "1") << "cycles 2-4";
  EXPECT_EQ(v.at("team.r.catches_refused"), "1") << "cycle 34";
}

// The referee's back-pass rule over the kicks and won tackles since play
// last stopped: a team-mate's last kick bars the catch, the goalkeeper's own
// only when the kick before his was not an opponent's; both teams at the
// ball in one cycle, or a stop, clear the record. Each case ends with the
// ball lying at the left goalkeeper's feet for one cycle, not caught.
TEST(MatchReportGame, CatchesAreLegalAsTheRefereeJudgesABackPass) {
  struct Case {
    const char* what;
    std::function<void(GameLog&)> before;
    int refused;
  };
  const auto away = [](GameLog& g) -> GameLog& { return g.ball(-45.f, 10.f, 0.f, 0.f); };
  const Case cases[] = {
      {"an opponent's kick", [&](GameLog& g) { away(g).kick('r', 9).show(); }, 1},
      {"a team-mate's kick", [&](GameLog& g) { away(g).kick('l', 4).show(); }, 0},
      {"a team-mate's tackle", [&](GameLog& g) { away(g).tackle('l', 4, true).show(); }, 0},
      {"his own kick after an opponent's",
       [&](GameLog& g) {
         away(g).kick('r', 9).show();
         away(g).kick('l', 1).show();
         away(g).kick('l', 1).show();
       },
       1},
      {"his own kick after a team-mate's",
       [&](GameLog& g) {
         away(g).kick('r', 9).show();
         away(g).kick('l', 4).show();
         away(g).kick('l', 1).show();
       },
       0},
      {"a team-mate's kick, then both teams' in one cycle",
       [&](GameLog& g) {
         away(g).kick('l', 4).show();
         away(g).kick('l', 4).kick('r', 9).show();
       },
       1},
      {"a team-mate's kick, then a stop",
       [&](GameLog& g) {
         away(g).kick('l', 4).show();
         away(g).mode("foul_charge_r").show();
         g.mode("play_on");
       },
       1},
      {"his goal kick, kept after the ball left the area",
       [&](GameLog& g) {
         away(g).mode("goal_kick_l").show();
         away(g).show();
         away(g).kick('l', 1).show();
         g.ball(-30.f, 10.f, 0.f, 0.f).mode("play_on").show();
       },
       0},
  };
  for (const Case& c : cases) {
    GameLog g;
    g.goalie('l', 1).moveTo('l', 1, -50.f, 0.f, false).look('l', 1, 0.f, 0.f, 90.f);
    g.mode("play_on").show();
    c.before(g);
    g.ball(-49.5f, 0.f, 0.f, 0.f).show();
    away(g).show();
    EXPECT_EQ(ValuesOf(g.read()).at("team.l.catches_refused"), std::to_string(c.refused)) << c.what;
  }
}

// A stop the referee calls in the step that brings the ball into the catch
// area (a later show line of the same time) leaves the keeper nothing to
// catch; the same ball with play going on is a catch let go.
TEST(MatchReportGame, NoCatchIsLetGoInACycleThePlayStopped) {
  for (const bool stopped : {true, false}) {
    GameLog g;
    g.goalie('l', 1).moveTo('l', 1, -50.f, 0.f, false).look('l', 1, 0.f, 0.f, 90.f);
    g.mode("play_on").show();
    g.ball(-45.f, 10.f, 0.f, 0.f).kick('r', 9).show();
    g.ball(-49.5f, 0.f, 0.f, 0.f).show();
    if (stopped) g.mode("foul_charge_r").show(true);
    g.ball(-45.f, 10.f, 0.f, 0.f).show();
    EXPECT_EQ(ValuesOf(g.read()).at("team.l.catches_refused"), stopped ? "0" : "1") << stopped;
  }
}

// The goalkeeper's catch that the referee gave him: the catch flag in the
// first line of the free kick it brought.
GameLog& Caught(GameLog& g, char side) {
  return g.catchBall(side, 1, true).mode(side == 'l' ? "free_kick_l" : "free_kick_r").show();
}

// The goalkeeper's dashes while he holds the ball: from the line of the
// catch the referee gave him to his kick or the next play mode; a dash
// shows as his dash count going up from one line to the next.
TEST(MatchReportGame, TheGoalkeepersDashesWhileHeHoldsTheBall) {
  struct Case {
    const char* what;
    void (*play)(GameLog&);
    int left, right;
  };
  const Case cases[] = {
      {"each dash while he holds it",
       [](GameLog& g) {
         Caught(g, 'l').dash('l', 1).show().show().dash('l', 1).show().kick('l', 1).mode("play_on").show();
       },
       2, 0},
      {"a dash before the catch",
       [](GameLog& g) { g.dash('l', 1).show(); Caught(g, 'l').kick('l', 1).mode("play_on").show(); }, 0, 0},
      {"a dash after his kick",
       [](GameLog& g) { Caught(g, 'l').kick('l', 1).mode("play_on").show().dash('l', 1).show(); }, 0, 0},
      {"his kick ends the hold though the line keeps the free kick",
       [](GameLog& g) { Caught(g, 'l').kick('l', 1).show().dash('l', 1).show(); }, 0, 0},
      {"a dash after the referee dropped the ball",
       [](GameLog& g) { Caught(g, 'l').show().mode("play_on").show().dash('l', 1).show(); }, 0, 0},
      {"a dash after the half's end", [](GameLog& g) { Caught(g, 'l').mode("half_time").show().dash('l', 1).show(); },
       0, 0},
      {"a dash in the break at the half's end, which the game log shows no line of",
       [](GameLog& g) { Caught(g, 'l').show().skip().dash('l', 1).mode("kick_off_r").show(); }, 0, 0},
      {"the dash that carries the ball out of the area, and none after the call",
       [](GameLog& g) { Caught(g, 'l').dash('l', 1).mode("catch_fault_l").show().dash('l', 1).show(); }, 1, 0},
      {"turns and moves carry the ball too but are no dash",
       [](GameLog& g) {
         Caught(g, 'l').turn('l', 1).show().moveTo('l', 1, -45.f, 0.f, true).show().kick('l', 1).mode("play_on").show();
       },
       0, 0},
      {"the other goalkeeper and a team-mate dashing meanwhile",
       [](GameLog& g) { Caught(g, 'l').dash('r', 1).dash('l', 2).show().kick('l', 1).mode("play_on").show(); }, 0, 0},
      {"the right side's goalkeeper",
       [](GameLog& g) { Caught(g, 'r').dash('r', 1).show().kick('r', 1).mode("play_on").show(); }, 0, 1},
      {"a catch outside the area gives no free kick",
       [](GameLog& g) {
         g.catchBall('l', 1, true).mode("catch_fault_l").show().dash('l', 1).show().mode("free_kick_r").show();
       },
       0, 0},
      {"a catch called a back pass",
       [](GameLog& g) { g.catchBall('l', 1, true).mode("back_pass_l").show().dash('l', 1).show(); }, 0, 0},
      {"a catch whose free kick never shows: the half ends in its step",
       [](GameLog& g) {
         g.catchBall('l', 1, true).mode("free_kick_l").mode("half_time").show().dash('l', 1).show();
       },
       0, 0},
      {"a foul's free kick is no catch",
       [](GameLog& g) { g.mode("foul_charge_r").show().mode("free_kick_l").show().dash('l', 1).show(); }, 0, 0},
      {"a goal kick is no catch", [](GameLog& g) { g.mode("goal_kick_l").show().dash('l', 1).show(); }, 0, 0},
  };
  for (const Case& c : cases) {
    GameLog g;
    g.goalie('l', 1).goalie('r', 1);
    g.mode("play_on").show();
    c.play(g);
    const Values v = ValuesOf(g.read());
    EXPECT_EQ(v.at("team.l.keeper_holding_dashes"), std::to_string(c.left)) << c.what;
    EXPECT_EQ(v.at("team.r.keeper_holding_dashes"), std::to_string(c.right)) << c.what;
  }
}

// A press loop: beside an opponent who can kick the ball, dashes and turns
// of about 180 degrees back and forth for 10 cycles or more.
TEST(MatchReportTextLog, PressLoopsBesideABallHolder) {
  struct Case {
    const char* what;
    std::vector<const char*> commands;  // Alpha 4's, one a cycle from cycle 1
    float ballX;                        // the holder r9 stands at -30
    int loops, longest;
  };
  const std::vector<const char*> loop12 = {"(dash 100)", "(turn 180)", "(turn -180)", "(dash 100)",
                                           "(turn 180)", "(turn -180)", "(dash 100)", "(turn 180)",
                                           "(turn -180)", "(dash 100)", "(turn 180)", "(turn -179.5)"};
  std::vector<const char*> tackled = loop12;
  tackled[6] = "(tackle 0)";
  std::vector<const char*> oneWay = loop12;
  for (const char*& c : oneWay)
    if (std::string(c) == "(turn -180)" || std::string(c) == "(turn -179.5)") c = "(turn 180)";
  std::vector<const char*> short9(loop12.begin(), loop12.begin() + 9);
  const Case cases[] = {
      {"dash, turn, turn back for 12 cycles", loop12, -30.5f, 1, 12},
      {"the same, the holder's ball beyond his reach", loop12, -28.f, 0, 0},
      {"a tackle splits it into runs of 6 and 5", tackled, -30.5f, 0, 0},
      {"turns all one way", oneWay, -30.5f, 0, 0},
      {"9 cycles", short9, -30.5f, 0, 0},
      {"dashes only: a chase",
       {"(dash 100)", "(dash 100)", "(dash 100)", "(dash 100)", "(dash 100)", "(dash 100)", "(dash 100)",
        "(dash 100)", "(dash 100)", "(dash 100)", "(dash 100)"},
       -30.5f, 0, 0},
  };
  for (const Case& c : cases) {
    GameLog g;
    g.moveTo('r', 9, -30.f, 0.f, false).moveTo('l', 4, -32.f, 0.f, false).ball(c.ballX, 0.f, 0.f, 0.f);
    g.mode("play_on");
    for (std::size_t k = 0; k <= c.commands.size(); ++k) g.show();
    Match match = g.read();
    std::string text;
    for (std::size_t k = 0; k < c.commands.size(); ++k)
      text += std::to_string(k + 1) + ",0\tRecv Alpha_4: " + c.commands[k] + "(turn_neck 10)\n";
    std::istringstream in(text);
    match_report::ReadTextLog(in, match);
    const Values v = ValuesOf(match);
    EXPECT_EQ(v.at("player.l.4.press_loops"), std::to_string(c.loops)) << c.what;
    EXPECT_EQ(v.at("team.l.press_loops"), std::to_string(c.loops)) << c.what;
    EXPECT_EQ(v.at("team.l.longest_press_loop"), std::to_string(c.longest)) << c.what;
  }
}

// The base team's online coach chooses its players' types: the report
// counts its commands and names the types.
TEST(MatchReportTextLog, PlayerTypesTheCoachChose) {
  GameLog g;
  g.mode("before_kick_off").show().type('r', 2, 7).type('r', 11, 13).show().mode("play_on").show();
  Match match = g.read();
  std::istringstream in(
      "0,50\tRecv Beta_Coach: (init Beta (version 18))\n"
      "0,61\tRecv Beta_Coach: (change_player_type 2 7)\n"
      "0,61\tRecv Beta_Coach: (change_player_type 11 13)(change_player_type 1 0)\n"
      "0,62\tRecv Beta_Coach: (say (freeform \"(change_player_type 3 3)\"))\n");
  match_report::ReadTextLog(in, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.r.player_type_changes"), "3");
  EXPECT_EQ(v.at("team.l.player_type_changes"), "0");
  EXPECT_EQ(v.at("player.r.2.type"), "7");
  EXPECT_EQ(v.at("player.r.3.type"), "0");
  std::ostringstream report;
  match_report::WriteText(report, match, Analyse(match));
  EXPECT_NE(report.str().find("Beta's coach changed player types; types at the end: 1:0 2:7 3:0"), std::string::npos)
      << report.str();
  EXPECT_EQ(report.str().find("Alpha's coach"), std::string::npos);
}

TEST(MatchReportTextLog, DropBallsAfterEachSidesRestarts) {
  GameLog g;
  g.mode("kick_off_l").show().show().show().show().show().show().show().show().mode("time_over").show();
  Match match = g.read();
  EXPECT_EQ(ValuesOf(match).count("team.l.drop_balls_after_restarts"), 0u) << "only from the text log";
  // The referee's calls; the game log keeps none of the drop balls, which
  // turn into play_on within their cycle.
  const std::string text =
      "0,12\t(referee kick_off_l)\n"
      "1,0\tRecv Alpha_9: (kick 50 0)\n"
      "1,0\t(referee play_on)\n"
      "2,0\t(referee kick_in_r)\n"
      "3,0\t(referee drop_ball)\n"  // theirs dropped
      "3,0\t(referee play_on)\n"
      "4,0\t(referee indirect_free_kick_l)\n"
      "5,0\t(referee drop_ball)\n"  // ours dropped
      "5,0\t(referee play_on)\n"
      "6,0\t(referee goal_kick_l)\n"
      "7,0\t(referee drop_ball)\n"  // ours dropped
      "7,0\t(referee play_on)\n"
      "7,0\t(referee drop_ball)\n"  // a ball stuck in play: nobody's restart
      "7,0\t(referee play_on)\n"
      "8,0\t(referee offside_r)\n"
      "8,5\t(referee free_kick_l)\n"
      "8,6\t(referee play_on)\n"
      "9,0\t(referee drop_ball\n";  // cut: not a call
  std::istringstream in(text);
  match_report::ReadTextLog(in, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.l.drop_balls_after_restarts"), "2");
  EXPECT_EQ(v.at("team.r.drop_balls_after_restarts"), "1");
  EXPECT_EQ(v.count("team.l.penalty_goals"), 0u) << "no shoot-out: its figures are left out";
}

TEST(MatchReportGame, TheShootOutsResult) {
  GameLog g;
  g.mode("play_on").show().mode("time_over").show();
  g.mode("penalty_onfield_l").show().mode("penalty_setup_l").show().mode("penalty_ready_l").show();
  g.mode("penalty_taken_l").show().mode("penalty_score_l").show();
  g.mode("penalty_setup_r").show().mode("penalty_ready_r").show().mode("penalty_miss_r").show();
  g.mode("penalty_setup_l").show().mode("penalty_ready_l").show().mode("penalty_miss_l").show();
  const Match match = g.read();
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.l.penalty_goals"), "1");
  EXPECT_EQ(v.at("team.l.penalty_misses"), "1");
  EXPECT_EQ(v.at("team.r.penalty_goals"), "0");
  EXPECT_EQ(v.at("team.r.penalty_misses"), "1");
  std::ostringstream text;
  match_report::WriteText(text, match, Analyse(match));
  EXPECT_NE(text.str().find("penalty shoot-out 1 - 0"), std::string::npos) << text.str();
}

TEST(MatchReportTextLog, TheDecidingPenaltyCountsThoughTheWinnerFollowsInItsCycle) {
  GameLog g;
  g.mode("play_on").show().mode("time_over").show();
  g.mode("penalty_setup_l").show().mode("penalty_ready_l").show().mode("penalty_miss_l").show();
  g.mode("penalty_setup_r").show().mode("penalty_ready_r").show().mode("time_over").show();
  Match match = g.read();
  // The game log lost the deciding score: the winner followed in its cycle.
  const std::string calls =
      "10,0\t(referee penalty_setup_l)\n"
      "11,0\t(referee penalty_ready_l)\n"
      "12,0\t(referee penalty_miss_l)\n"
      "13,0\t(referee penalty_setup_r)\n"
      "14,0\t(referee penalty_ready_r)\n"
      "15,0\t(referee penalty_score_r)\n"
      "15,0\t(referee penalty_winner_r)\n";
  std::istringstream in(calls);
  match_report::ReadTextLog(in, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.l.penalty_misses"), "1");
  EXPECT_EQ(v.at("team.r.penalty_goals"), "1");
  std::ostringstream text;
  match_report::WriteText(text, match, Analyse(match));
  EXPECT_NE(text.str().find("penalty shoot-out 0 - 1"), std::string::npos) << text.str();
}

TEST(MatchReportGame, PlayersDistanceStaminaAndPresence) {
  GameLog g;
  g.absent('r', 11).mode("play_on").show();
  // l2 starts at (-9, 0).
  g.moveTo('l', 2, -2.f, 0.f, false).stamina('l', 2, 7000.f).show();    // 7 m in one line: a placement
  g.moveTo('l', 2, -2.f, 1.f, false).stamina('l', 2, 6500.25f).show();  // 1 m run
  g.moveTo('l', 2, -1.f, 1.f, false).stamina('l', 2, 6900.f).show();    // 1 m run
  g.moveTo('l', 2, -1.f, -1.f, true).show();                            // a move command: left out
  g.mode("goal_l").show().show(true).show(true);
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("player.l.2.distance"), "2.0");
  EXPECT_EQ(v.at("player.l.2.min_stamina"), "6500");
  EXPECT_EQ(v.at("player.l.2.commands.move"), "1");
  EXPECT_EQ(v.at("player.l.2.present_cycles"), "6") << "stoppage lines repeat a cycle";
  EXPECT_EQ(v.at("team.r.players_connected"), "10");
  EXPECT_EQ(v.count("player.r.11.present_cycles"), 0u) << "a player never connected has no keys";
}

TEST(MatchReportGame, MarkingCyclesCountOpponentsNearInTheOwnHalf) {
  GameLog g;
  // l2 starts at (-9, 0), r2 at (9, 0); everyone else stands far away.
  g.mode("play_on").moveTo('r', 9, -8.f, 2.f, false).moveTo('l', 7, 8.f, -2.5f, false).show().show();
  g.show(true);                                              // a repeated line: no new cycle
  g.moveTo('r', 9, -9.f, 3.01f, false).show();               // 3.01 m away: not near
  g.moveTo('r', 9, -9.f, 3.f, false).mode("kick_in_l").show();  // stopped: not counted
  g.mode("play_on").moveTo('l', 2, 1.f, 0.f, false).moveTo('r', 9, 1.f, 1.f, false).show();  // their half
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("player.l.2.marking_cycles"), "2");
  EXPECT_EQ(v.at("player.r.2.marking_cycles"), "4") << "the right side's own half is x > 0";
  EXPECT_EQ(v.at("player.l.3.marking_cycles"), "0");
}

TEST(MatchReportGame, SupportAtOwnKickInsAndFreeKicks) {
  GameLog g;
  // l2 starts at (-9, 0), l3 at (-13, 10); the others 10 or more apart.
  g.mode("play_on").show();
  g.ball(-9.f, 0.f, 0.f, 0.f).mode("kick_in_l").show().show(true);
  g.mode("play_on").show();  // l3 was 10.8 from the ball: supported
  g.ball(-9.f, 30.f, 0.f, 0.f).moveTo('l', 2, -9.f, 29.f, false).mode("free_kick_l").show();
  g.mode("play_on").show();  // only the taker near: not
  g.ball(20.f, 0.f, 0.f, 0.f).mode("kick_in_r").show().mode("play_on").show();
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("team.l.restart_support"), "0.500");
  EXPECT_EQ(v.at("team.r.restart_support"), "1.000") << "r2 at (9, 0) and r5 at (21, 0) by the ball";
}

TEST(MatchReportGame, LongestStretchOfPlayOffThePitch) {
  GameLog g;
  g.moveTo('l', 4, -20.f, -37.f, false).show();  // before the kick-off: not counted
  g.mode("play_on").show().show();               // 2 in play
  g.mode("kick_in_r").show().show(true);         // a stoppage neither counts nor ends it
  g.mode("play_on").show();                      // 3
  g.moveTo('l', 4, -20.f, -34.9f, false).show();  // on the line: the stretch ends
  g.moveTo('l', 4, -53.6f, 0.f, false).show();    // beyond the goal line: 1
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("player.l.4.longest_off_pitch"), "3");
  EXPECT_EQ(v.at("player.l.5.longest_off_pitch"), "0");
  EXPECT_EQ(v.at("team.l.field_longest_off_pitch"), "3");

  // A goalkeeper who stays off counts for himself, not for the field players.
  GameLog k;
  k.mode("play_on").goalie('r', 1).moveTo('r', 1, 60.f, 0.f, false).show().show();
  const Values w = ValuesOf(k.read());
  EXPECT_EQ(w.at("player.r.1.longest_off_pitch"), "2");
  EXPECT_EQ(w.at("team.r.field_longest_off_pitch"), "0");
}

TEST(MatchReportGame, LongestPlayOnRunWithoutTheBallInView) {
  // l2 stands at (-9, 0) and the ball at (0, 0): bearing 0.
  GameLog g;
  g.ball(0.f, 0.f, 0.f, 0.f).mode("play_on");
  g.look('l', 2, 0, 0, 90).show();                      // in view
  g.look('l', 2, 180, 0, 90).show().show().show();      // three cycles away
  g.look('l', 2, 90, -45, 90).show();                   // at the edge of the cone: seen
  g.look('l', 2, 150, -70, 90).show().show();           // head at 80: two away
  g.mode("goal_l").show().show(true).show();            // a stop ends the run
  g.mode("play_on").show().show();                      // two more away
  g.look('l', 2, 90, 0, 180).show();                    // the wide view holds it
  g.look('l', 2, 180, 0, 90).show();                    // away again: one
  g.ball(-6.1f, 0.f, 0.f, 0.f).show().show();           // 2.9 m behind him: sensed
  g.ball(-5.9f, 0.f, 0.f, 0.f).show().show();           // 3.1 m: two away
  g.look('l', 3, 0, 0, 0).look('l', 4, 0, 0, 0).show();
  Match m = g.read();
  const Values v = ValuesOf(m);
  EXPECT_EQ(v.at("player.l.2.longest_ball_unseen"), "3");
  // The team's figure is the longest of its players'.
  long most = 0;
  for (int n = 1; n <= 11; ++n) {
    const auto it = v.find("player.l." + std::to_string(n) + ".longest_ball_unseen");
    if (it != v.end()) most = std::max(most, std::stol(it->second));
  }
  EXPECT_EQ(v.at("team.l.longest_ball_unseen"), std::to_string(most));
  // Lines without a view width count for nothing; a player without any has
  // no figure.
  for (auto& f : m.frames) f.players[0][3].viewWidth = 0.f;
  EXPECT_EQ(ValuesOf(m).count("player.l.4.longest_ball_unseen"), 0u);
}

TEST(MatchReportGame, GoalkeeperBetweenBallAndGoalWithTheBallInItsHalf) {
  // l1 keeps the left goal (posts at x -52.5, y +-7.01).
  GameLog g;
  g.goalie('l', 1).mode("play_on");
  g.ball(-30.f, 0.f, 0.f, 0.f).moveTo('l', 1, -45.f, 0.f, false).show();      // inside
  g.ball(-30.f, 0.f, 0.f, 0.f).moveTo('l', 1, -45.f, 6.f, false).show();      // beside the triangle
  g.ball(-40.f, 20.f, 0.f, 0.f).moveTo('l', 1, -50.f, 9.f, false).show();     // inside, toward the wing
  g.ball(-40.f, 20.f, 0.f, 0.f).moveTo('l', 1, -52.5f, 0.f, false).show();   // on the goal line: inside
  g.ball(10.f, 0.f, 0.f, 0.f).moveTo('l', 1, -40.f, 0.f, false).show();       // ball in the other half
  g.mode("goal_r").ball(-30.f, 0.f, 0.f, 0.f).moveTo('l', 1, -45.f, 6.f, false).show().show(true);
  g.mode("play_on").show(true);                                                 // a stoppage line: same cycle
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("team.l.keeper_in_triangle"), "0.750");
  // The right team has no goalkeeper flag: no figure.
  EXPECT_EQ(v.count("team.r.keeper_in_triangle"), 0u);
}

TEST(MatchReportGame, LongestRunAtTheStaminaFloor) {
  GameLog g;
  g.mode("play_on").stamina('l', 5, 99.f).show().show();  // two at the floor
  g.stamina('l', 5, 100.f).show();                          // 100 is not
  g.stamina('l', 5, 40.f).show().show();
  g.mode("goal_l").show().show(true).show(true);            // a stopped cycle once
  g.mode("play_on").show();                                 // four in a row
  g.stamina('l', 5, 2000.f).show().stamina('l', 5, 0.f).show();
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("player.l.5.longest_stamina_floor"), "4");
  EXPECT_EQ(v.at("player.l.6.longest_stamina_floor"), "0");
  EXPECT_EQ(v.at("team.l.longest_stamina_floor"), "4");
  EXPECT_EQ(v.at("team.r.longest_stamina_floor"), "0");
}

TEST(MatchReportGame, CyclesAtTheBallInTheOpponentsShootingZone) {
  // Right players stand at x 5 to 45 (r11 at 45, 0); l9 carries the ball.
  struct Case {
    float ball_x, ball_y, mine_x, mine_y, their_x;
    const char* mode;
    int left, right;
    const char* what;
  };
  const Case cases[] = {
      {40.5f, 0.f, 40.f, 0.f, 45.f, "play_on", 1, 0, "at the ball in the zone"},
      {32.5f, 20.16f, 32.5f, 20.f, 45.f, "play_on", 1, 0, "on the zone's corner"},
      {31.f, 0.f, 31.f, 0.f, 45.f, "play_on", 0, 0, "short of the zone"},
      {40.5f, 21.f, 40.f, 21.f, 45.f, "play_on", 0, 0, "wide of the zone"},
      {41.5f, 0.f, 40.f, 0.f, 45.f, "play_on", 0, 0, "out of reach of the ball"},
      {40.5f, 0.f, 40.f, 0.f, 40.6f, "play_on", 0, 0, "an opponent nearer"},
      {40.5f, 0.f, 40.f, 0.f, 45.f, "free_kick_l", 0, 0, "play stopped"},
      {-40.5f, 0.f, 40.f, 0.f, -40.f, "play_on", 0, 1, "the right team in its own zone"},
  };
  for (const Case& c : cases) {
    GameLog g;
    g.mode(c.mode).ball(c.ball_x, c.ball_y, 0.f, 0.f).moveTo('l', 9, c.mine_x, c.mine_y, false);
    g.moveTo('r', 11, c.their_x, 0.f, false).show().show(true);  // a stoppage line counts once
    const Values v = ValuesOf(g.read());
    EXPECT_EQ(v.at("team.l.shooting_zone_cycles"), std::to_string(c.left)) << c.what;
    EXPECT_EQ(v.at("team.r.shooting_zone_cycles"), std::to_string(c.right)) << c.what;
  }
}

TEST(MatchReportGame, ForwardsBehindTheOffsideLineWhileTheTeamHasTheBall) {
  // The right team stands at x 5 to 45: the left's offside line is at 41
  // (the second-last, r10), the ball's x when that is further.
  GameLog g;
  g.mode("play_on").moveTo('l', 9, 30.f, 0.f, false).moveTo('l', 10, 35.f, 10.f, false);
  g.moveTo('l', 11, 45.f, -10.f, false).show();  // nobody had the ball yet
  Kick(g, 'l', 2).show().show();                 // 11, 6 and -4 (beyond) behind
  g.ball(44.f, 0.f, 0.f, 0.f).show();            // the ball sets the line: 14, 9, -1
  g.mode("kick_in_r").show();                    // stopped
  Kick(g, 'r', 5).mode("play_on").show();        // the right team's ball
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("team.l.forwards_offside_gap"), "5.3");
  // The right team attacks toward -x: its line is the left's second-last
  // (l7 at -29); its forwards at 37, 41, 45 stand 66, 70 and 74 behind.
  EXPECT_EQ(v.at("team.r.forwards_offside_gap"), "70.0");

  GameLog none;
  none.mode("play_on").show();
  EXPECT_EQ(ValuesOf(none.read()).count("team.l.forwards_offside_gap"), 0u) << "never had the ball";
}

TEST(MatchReportGame, CyclesBelow3000Stamina) {
  GameLog g;
  g.mode("play_on").stamina('l', 7, 2999.f).show().show();
  g.mode("goal_l").show().show(true);            // a stopped cycle once
  g.stamina('l', 7, 3000.f).show();              // 3000 is not below
  g.stamina('l', 7, 10.f).stamina('l', 8, 2000.f).show();
  g.absent('l', 8).show();                       // off the field: not counted
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("player.l.7.low_stamina_cycles"), "5");
  EXPECT_EQ(v.at("player.l.8.low_stamina_cycles"), "1");
  EXPECT_EQ(v.at("team.l.low_stamina_cycles"), "6");
  EXPECT_EQ(v.at("team.r.low_stamina_cycles"), "0");
}

TEST(MatchReportGame, ShareOfPlayOnCyclesWithTheBallInView) {
  // l2 at (-9, 0), the ball at (0, 0): of five play-on cycles it sees the
  // ball in three; the stoppage line and the stop of play do not count.
  GameLog g;
  g.ball(0.f, 0.f, 0.f, 0.f).mode("play_on").look('l', 3, 0, 0, 0);
  g.look('l', 2, 0, 0, 90).show();
  g.look('l', 2, 180, 0, 90).show().show(true).show();
  g.look('l', 2, 90, 0, 180).show().show();
  g.mode("goal_l").show().show();
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("player.l.2.ball_in_view"), "0.600");
  EXPECT_EQ(v.count("player.l.3.ball_in_view"), 0u) << "no line with a view width";
}

TEST(MatchReportGame, TurnsOfFieldPlayersNearTheBall) {
  // The ball at (0, 0): of the field players only l2 (-9, 0) and r2 (9, 0)
  // stand within 10 m of it; r2 keeps goal here.
  GameLog g;
  g.ball(0.f, 0.f, 0.f, 0.f).goalie('r', 2).mode("play_on").show();
  g.turn('l', 2).look('l', 2, 170, 0, 90).turn('r', 2).show();  // a half turn
  g.turn('l', 2).look('l', 2, 150, 0, 90).show().show(true);     // a small one; a repeated line
  g.show();
  g.turn('l', 3).show();                                          // l3 stands 16 m away
  g.mode("kick_in_l").turn('l', 2).look('l', 2, -30, 0, 90).show();  // sent in play: counts
  g.turn('l', 2).show();                                          // sent with play stopped
  const Values v = ValuesOf(g.read());
  EXPECT_EQ(v.at("team.l.near_ball_turn_share"), "0.600") << "3 of 5 play-on steps";
  EXPECT_EQ(v.at("team.l.near_ball_half_turn_share"), "0.400") << "170 and 180 degrees";
  EXPECT_EQ(v.count("team.r.near_ball_turn_share"), 0u) << "the goalkeeper is left out";
}

// ---- text log ----

TEST(MatchReportTextLog, CountsBodyCommandsOfOneMessage) {
  struct Case {
    const char* message;
    int body;
  };
  const Case cases[] = {
      {"(dash 100 0)(turn_neck 10)", 1},
      {"(turn 30)(dash 50)", 2},
      {"(kick 50 0)(catch 0)(move 1 2)(tackle 0)", 4},
      {"(turn_neck 10)(change_view wide)(attentionto our 3)", 0},
      {"(say \"(dash 1)(kick 2 3)\")(dash 10)", 1},
      {"(say (dash 1))", 0},
      {"(dash 100", 1},
      {"garbage (dash", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(match_report::CountBodyCommands(c.message), c.body) << c.message;
}

// The server bounds a catch's direction as sent to its catch range; one
// aimed outside misses. The range comes from the game log's parameters.
TEST(MatchReportTextLog, CatchesAimedOutsideTheCatchRange) {
  struct Case {
    const char* message;
    double min, max;
    int out;
  };
  const Case cases[] = {
      {"(catch 90)", -90, 90, 0},    {"(catch -90)", -90, 90, 0},          {"(catch -151)", -90, 90, 1},
      {"(catch 270)", -90, 90, 1},   {"(catch 60.5)", -45, 60, 1},          {"(dash 10)(catch 120)", -90, 90, 1},
      {"(catch)", -90, 90, 0},       {"(turn_neck 120)(say \"(catch 150)\")", -90, 90, 0},
  };
  for (const Case& c : cases) {
    match_report::ServerFacts server;
    server.minCatchAngle = c.min;
    server.maxCatchAngle = c.max;
    match_report::CycleCommands cycle;
    match_report::ReadBodyCommands(c.message, server, cycle);
    EXPECT_EQ(cycle.catchesOutOfRange, c.out) << c.message;
  }

  GameLog g;
  g.mode("play_on").show().show().show();
  std::string log = g.text();
  log.insert(log.find("(simulator_step"), "(max_catch_angle 60)(min_catch_angle -60)");
  Match match;
  std::istringstream game(log);
  ASSERT_TRUE(match_report::ReadGameLog(game, match));
  std::istringstream text(
      "1,0\tRecv Alpha_1: (catch 80)\n"
      "2,0\tRecv Alpha_1: (catch -50)\n"
      "3,0\tRecv Beta_1: (catch -70)(catch 0)\n");
  match_report::ReadTextLog(text, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.l.catches_out_of_range"), "1");
  EXPECT_EQ(v.at("team.r.catches_out_of_range"), "1") << "a second body command aimed outside counts too";
}

// A catch the server took (flagged in the next show line) caught nothing
// unless the referee gave the goalkeeper the ball in the catch's cycle:
// goalie_catch_ball_<side>, which only the text log keeps.
TEST(MatchReportTextLog, CatchesThatCaughtNothing) {
  GameLog g;
  g.goalie('l', 1).goalie('r', 1);
  g.mode("play_on").show();                                             // 1
  g.catchBall('l', 1, true).show();                                     // 2: taken in 1, given
  g.mode("free_kick_l").show().mode("play_on").show();                  // 3, 4
  g.catchBall('l', 1, false).show();                                    // 5: taken in 4, missed
  g.catchBall('r', 1, true).mode("back_pass_r").show();                 // 6: held in 5, a back pass
  g.mode("indirect_free_kick_l").show().mode("play_on").show();         // 7, 8
  g.catchBall('r', 1, true).show();                                     // 9: taken in 8, given
  g.catchBall('l', 1, false).show();                                    // 10: taken in 9, the other side's call
  g.catchBall('l', 1, false).show();                                    // 11: taken in 10, the call a cycle late
  Match match = g.read();
  EXPECT_EQ(ValuesOf(match).count("team.l.catches_missed"), 0u) << "only with the text log";
  std::istringstream text(
      "1,0\tRecv Alpha_1: (catch 0)\n"
      "1,0\t(referee goalie_catch_ball_l)\n"
      "5,0\t(referee back_pass_r)\n"
      "8,0\t(referee goalie_catch_ball_r)\n"
      "9,0\t(referee goalie_catch_ball_r)\n"
      "11,0\t(referee goalie_catch_ball_l)\n");
  match_report::ReadTextLog(text, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.l.catches_missed"), "3");
  EXPECT_EQ(v.at("team.r.catches_missed"), "1");
}

// After each shot of the other side, the goalkeeper's first body command
// from the cycle the shot shows on, by kind.
TEST(MatchReportTextLog, TheGoalkeepersFirstBodyCommandAfterAShot) {
  struct Case {
    const char* text;  // the keeper's commands; the shot shows at cycle 2
    const char* kind;
  };
  const Case cases[] = {
      {"1,0\tRecv Beta_1: (catch 0)\n2,0\tRecv Beta_1: (dash 100)\n", "dash"},
      {"2,0\tRecv Beta_1: (turn -170)(dash 10)\n", "half_turn"},
      {"3,0\tRecv Beta_1: (turn 30)\n", "turn"},
      {"2,0\tRecv Beta_1: (turn_neck 30)\n3,0\tRecv Beta_1: (dash -60)\n", "back_dash"},
      {"2,0\tRecv Beta_1: (dash 100 180)\n", "back_dash"},
      {"2,0\tRecv Beta_1: (dash 100.00 -120)\n", "back_dash"},
      {"2,0\tRecv Beta_1: (dash 80 45)\n", "dash"},
      {"2,0\tRecv Beta_1: (dash -50 180)\n", "dash"},
      {"7,0\tRecv Beta_1: (catch 10)\n", "catch"},
      {"8,0\tRecv Beta_1: (catch 10)\n", "none"},
      {"2,0\tRecv Beta_1: (kick 100 0)\n", "kick"},
  };
  const char* kinds[] = {"catch", "turn", "half_turn", "dash", "back_dash", "kick", "other", "none"};
  for (const Case& c : cases) {
    GameLog g;
    g.goalie('r', 1).mode("play_on").show();
    // From x = 40 toward the right team's goal at 2 m a cycle: a shot.
    g.ball(42.f, 0.f, 1.88f, 0.f).kick('l', 9).show();
    for (int i = 0; i < 8; ++i) g.show();
    Match match = g.read();
    std::istringstream in(c.text);
    match_report::ReadTextLog(in, match);
    const Values v = ValuesOf(match);
    EXPECT_EQ(v.at("team.r.keeper_after_shot.faced"), "1") << c.kind;
    EXPECT_EQ(v.at("team.l.keeper_after_shot.faced"), "0") << "no keeper flagged on the left";
    for (const char* k : kinds)
      EXPECT_EQ(v.at(std::string("team.r.keeper_after_shot.") + k), k == std::string(c.kind) ? "1" : "0")
          << c.kind << " against " << k;
  }
}

TEST(MatchReportTextLog, CyclesWithTwoBodyCommandsAndPlayOnCyclesWithout) {
  GameLog g;
  g.mode("play_on").show().show().show().show().mode("foul_charge_r").show().show(true);
  Match match = g.read();
  const std::string text =
      "0,3\tRecv Alpha_2: (move -10 0)\n"
      "0,4\tRecv Alpha_2: (move -10 0)\n"              // another stoppage cycle: no double
      "1,0\tRecv Alpha_2: (dash 50)(turn 10)\n"        // two in one message
      "2,0\tRecv Alpha_2: (dash 50)\n"
      "2,0\tRecv Alpha_2: (turn_neck 10)\n"            // a neck turn is no body command
      "3,0\tRecv Alpha_Coach: (dash 1)(dash 1)\n"      // the coach has no number: not a player
      "4,0\tRecv Alpha_2: (kick 10 0)\n"
      "4,0\tRecv Alpha_2: (dash 10)\n"                 // two after a step without: one late
      "5,0\tRecv Alpha_2: (dash 10)(dash 10)\n"        // under a stopped play mode, still two
      "1,0\tRecv Beta_7: (dash 10)\n"
      "2,0\tRecv Beta_7: (dash 10)\n"
      "3,0\tRecv Beta_7: (dash 10)\n"
      "4,0\tRecv Beta_7: (dash 10)\n"
      "5,0\tRecv Gamma_3: (dash 10)(dash 10)\n"       // a team of no show line
      "9,x\tRecv Beta_7: (dash 10)(dash 10)\n"         // a damaged stamp
      "5,1\tRecv Beta_7: (dash 10\n";                  // cut last line: one command
  std::istringstream in(text);
  match_report::ReadTextLog(in, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("player.l.2.double_body_cycles"), "2") << "cycles 1 and 5";
  EXPECT_EQ(v.at("player.l.2.late_body_cycles"), "1") << "cycle 4";
  EXPECT_EQ(v.at("player.l.2.playon_cycles_without_body"), "1") << "cycle 3";
  EXPECT_EQ(v.at("player.r.7.double_body_cycles"), "0");
  EXPECT_EQ(v.at("player.r.7.playon_cycles_without_body"), "0");
  EXPECT_EQ(v.at("player.l.5.playon_cycles_without_body"), "4");
  EXPECT_EQ(v.at("team.l.double_body_cycles"), "2");
  EXPECT_TRUE(HasNote(match, "team the game log does not name"));
  EXPECT_TRUE(HasNote(match, "text log: unreadable line (line 15)"));
}

TEST(MatchReportTextLog, DashesOfPowerZero) {
  struct Case {
    const char* message;
    int zero;
  };
  const Case cases[] = {
      {"(dash 0.00)(turn_neck 10)", 1}, {"(dash -0.00)", 1},   {"(dash 0 180)", 1},
      {"(dash 0.01)", 0},               {"(dash 100)(dash 0)", 1}, {"(dash nan)", 0},
      {"(say (dash 0))(dash 5)", 0},    {"(dash", 0},           {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(match_report::CountZeroDashes(c.message), c.zero) << c.message;

  GameLog g;
  g.mode("play_on").show().show().show();
  Match match = g.read();
  std::istringstream in(
      "1,0\tRecv Alpha_7: (dash 0.00)\n"
      "1,0\tRecv Alpha_7: (turn_neck 0.00)\n"
      "2,0\tRecv Alpha_7: (dash 0.00)(dash 0.00)\n"
      "3,0\tRecv Alpha_8: (dash 0.00)\n"
      "3,0\tRecv Beta_7: (dash 30.00)\n");
  match_report::ReadTextLog(in, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("player.l.7.zero_dashes"), "3");
  EXPECT_EQ(v.at("team.l.zero_dashes"), "4");
  EXPECT_EQ(v.at("team.r.zero_dashes"), "0");
}

TEST(MatchReportTextLog, ADecisionOfTheLastStoppageReceivedAfterTheKickOffIsLateNotDouble) {
  GameLog g;
  g.mode("play_on").show().show().show();
  Match match = g.read();
  // The server stepped from the stoppage 0,47 to cycle 1 before player 9's
  // answer to 0,47 arrived; at cycle 3 player 4 really sent two.
  std::istringstream in(
      "0,46\tRecv Beta_9: (turn 0)\n"
      "0,46\tRecv Beta_4: (turn 0)\n"
      "0,47\t(referee kick_off_l)\n"
      "0,47\tRecv Beta_4: (turn 0)\n"
      "1,0\tRecv Beta_9: (turn 0)\n"
      "1,0\tRecv Beta_9: (turn -48)\n"
      "1,0\tRecv Beta_4: (dash 50)\n"
      "2,0\tRecv Beta_9: (dash 50)\n"
      "2,0\tRecv Beta_4: (dash 50)\n"
      "3,0\tRecv Beta_4: (dash 50)(turn 5)\n");
  match_report::ReadTextLog(in, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("player.r.9.double_body_cycles"), "0");
  EXPECT_EQ(v.at("player.r.9.late_body_cycles"), "1");
  EXPECT_EQ(v.at("player.r.4.double_body_cycles"), "1");
  EXPECT_EQ(v.at("player.r.4.late_body_cycles"), "0");
}

// Each case gives the body commands player 2 sent in cycles 1, 2, ... (a
// digit a cycle), each alone in its message and followed by a neck turn, as
// our players send them; another client speaks in every cycle.
TEST(MatchReportTextLog, DecisionsALateStepAreToldFromDoubleDecisions) {
  struct Case {
    std::string sent;
    const char *doubles, *late, *what;
  };
  const Case cases[] = {
      {"1021", "0", "1", "one decision a step late, beside the next one"},
      {"10121", "0", "1", "a run of two: the step before the double holds the first, late itself"},
      {"10111121", "0", "1", "a longer run of late decisions"},
      {"1" "0" "1111111111" "2", "0", "1", "a run of ten after the missing step"},
      {"1" "0" "11111111111" "2", "1", "0", "eleven after it: on time again, so the double is a double"},
      {"11121", "1", "0", "a double decision, nothing missing before it"},
      {"102121", "1", "1", "a missing step explains one double, not the next"},
      {"10122", "1", "1", "a double right after the late run's end"},
      {"1013", "1", "1", "three in one step after a missing one: one late, one more"},
      {"1010121", "0", "1", "a step missing again within the run"},
  };
  for (const Case& c : cases) {
    GameLog g;
    g.mode("play_on");
    for (std::size_t i = 0; i < c.sent.size(); ++i) g.show();
    Match match = g.read();
    std::string text;
    for (std::size_t i = 0; i < c.sent.size(); ++i) {
      const std::string stamp = std::to_string(i + 1) + ",0\tRecv ";
      text += stamp + "Beta_7: (dash 10)\n";
      for (char k = '0'; k < c.sent[i]; ++k) text += stamp + "Alpha_2: (dash 50)\n" + stamp + "Alpha_2: (turn_neck 10)\n";
    }
    std::istringstream in(text);
    match_report::ReadTextLog(in, match);
    const Values v = ValuesOf(match);
    EXPECT_EQ(v.at("player.l.2.double_body_cycles"), c.doubles) << c.sent << ": " << c.what;
    EXPECT_EQ(v.at("player.l.2.late_body_cycles"), c.late) << c.sent << ": " << c.what;
  }
}

TEST(MatchReportTextLog, ATextLogThatEndsEarlyCountsOnlyTheCyclesItHolds) {
  GameLog g;
  g.mode("play_on").show().show().show().show();
  Match match = g.read();
  std::istringstream in("1,0\tRecv Alpha_2: (dash 50)\n2,0\t(referee play_on)\n");
  match_report::ReadTextLog(in, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("player.l.2.playon_cycles_without_body"), "1") << "cycle 2, not 3 and 4";
  EXPECT_TRUE(HasNote(match, "text log ends at cycle 2, before the game log (4)"));
}

TEST(MatchReportTextLog, WithoutTextLogItsFiguresAreLeftOutAndNamed) {
  GameLog g;
  g.mode("play_on").show().show();
  Match match = g.read();
  match_report::ReadTextLogFile(testsupport::DataPath("match/no-such-file.rcl"), match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("game.text_log"), "0");
  EXPECT_EQ(v.count("player.l.2.double_body_cycles"), 0u);
  EXPECT_EQ(v.count("team.l.double_body_cycles"), 0u);
  EXPECT_EQ(v.count("player.l.2.distance"), 1u);
  EXPECT_TRUE(HasNote(match, "cannot be read; the figures from sent commands are left out"));
}

// ---- damaged game logs ----

TEST(MatchReportDamage, OddLinesAreSkippedAndNamed) {
  GameLog g;
  g.mode("play_on").show().show().show();
  const std::string good = g.text();
  const std::string lastShow = good.substr(good.rfind("(show"));
  struct Case {
    const char* what;
    std::string text;
    bool readable;
    std::size_t frames;
    const char* note;
  };
  const std::string nanBall = std::string(lastShow).replace(lastShow.find("((b) ") + 5, 1, "nan");
  const std::string badUnum = std::string(lastShow).replace(lastShow.find("((l 3)"), 6, "((l 12)");
  const std::string earlier = std::string(lastShow).replace(0, 7, "(show 1");
  const Case cases[] = {
      {"empty", "", false, 0, "game log is empty"},
      {"header only", "ULG6\n", false, 0, "holds no show line"},
      {"compressed", std::string("\x1f\x8b\x08\x00junk", 8), false, 0, "compressed"},
      {"cut in the middle of the last line", good.substr(0, good.size() - 200), true, 2, "cut show line (line 7)"},
      {"a ball that is not a number", good + nanBall, true, 3, "unreadable or cut show line"},
      {"a player number out of range", good + badUnum, true, 3, "unreadable or cut show line"},
      {"a show line earlier than the one before", good + earlier, true, 3, "earlier than the one before"},
      {"a time far beyond any match", good + "(show 99999999999 ((b) 0 0 0 0))\n", true, 3, "unreadable"},
      {"no team line", "ULG6\n" + lastShow, true, 1, "names no teams"},
      {"no time_over", good, true, 3, "ends before time_over"},
      {"binary junk", "ULG6\n\x01\x02(\xff\xfe)))(((show\n(show 5 ((b", false, 0, "unreadable line"},
  };
  for (const Case& c : cases) {
    Match match;
    std::istringstream in(c.text);
    EXPECT_EQ(match_report::ReadGameLog(in, match), c.readable) << c.what;
    EXPECT_EQ(match.frames.size(), c.frames) << c.what;
    EXPECT_TRUE(HasNote(match, c.note)) << c.what;
    if (c.readable) ValuesOf(match);  // every figure works on what was read
  }
}

TEST(MatchReportDamage, EveryCutOfALogReadsWithoutHarm) {
  GameLog g;
  g.mode("play_on").show();
  Kick(g, 'l', 9).show().tackle('r', 3, true).show().mode("goal_l").show().show(true);
  const std::string full = g.text();
  // Whatever was read, the report is whole: the score line, both teams'
  // names among the values and every figure a finite number, the picture
  // closed.
  const auto writeAll = [](const Match& match, const std::string& what) {
    std::ostringstream text, values, svg;
    const auto analysis = Analyse(match);
    match_report::WriteText(text, match, analysis);
    match_report::WriteValues(values, match, analysis);
    match_report::WriteSvg(svg, match);
    EXPECT_NE(text.str().find(" cycles, last "), std::string::npos) << what << "\n" << text.str();
    std::istringstream lines(values.str());
    int names = 0;
    for (std::string line; std::getline(lines, line);) {
      const std::size_t space = line.find(' ');
      ASSERT_NE(space, std::string::npos) << what << ": " << line;
      const std::string key = line.substr(0, space);
      if (key == "team.l.name" || key == "team.r.name") {
        ++names;
        continue;
      }
      const std::string value = line.substr(space + 1);
      char* end = nullptr;
      const double number = std::strtod(value.c_str(), &end);
      EXPECT_TRUE(end != value.c_str() && *end == '\0' && std::isfinite(number)) << what << ": " << line;
    }
    EXPECT_EQ(names, 2) << what;
    EXPECT_NE(svg.str().find("</svg>"), std::string::npos) << what;
  };
  int read = 0;
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    Match match;
    std::istringstream in(full.substr(0, cut));
    if (!match_report::ReadGameLog(in, match)) continue;
    ++read;
    writeAll(match, "game log cut at " + std::to_string(cut));
  }
  EXPECT_TRUE(read > 0) << "no cut of the game log was read";
  const std::string text = "1,0\tRecv Alpha_9: (kick 50 0)(dash 10)\n2,0\tRecv Beta_3: (tackle 0)\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    Match match = g.read();
    std::istringstream in(text.substr(0, cut));
    match_report::ReadTextLog(in, match);
    writeAll(match, "text log cut at " + std::to_string(cut));
  }
}

// ---- CPU file and picture ----

TEST(MatchReportCpu, ReadsSideKeysAndNamesTheRest) {
  std::istringstream in(
      "# measured by the runner\n"
      "cpu.l.name Alpha\n"
      "cpu.l.ms_per_player_cycle 0.31\n"
      "cpu.r.ms_per_player_cycle\t0.45 \n"
      "cpu.r.name Beta\n"
      "cpu.x.name Gamma\n"
      "cpu.l.cycles\n"
      "ms 0.3\n"
      "\n");
  match_report::CpuFigures cpu;
  std::vector<std::string> notes;
  ASSERT_TRUE(match_report::ReadCpuFile(in, cpu, notes));
  std::ostringstream values;
  match_report::WriteCpuValues(values, cpu);
  EXPECT_EQ(values.str(),
            "cpu.l.name Alpha\ncpu.l.ms_per_player_cycle 0.31\n"
            "cpu.r.name Beta\ncpu.r.ms_per_player_cycle 0.45\n");
  EXPECT_EQ(notes.size(), 3u) << "cpu.x, a key without value, a key outside cpu.<side>";
  std::ostringstream text;
  match_report::WriteCpuText(text, cpu);
  EXPECT_NE(text.str().find("ms_per_player_cycle        0.31        0.45"), std::string::npos) << text.str();

  std::istringstream empty("# nothing\n");
  match_report::CpuFigures none;
  EXPECT_FALSE(match_report::ReadCpuFile(empty, none, notes));
}

TEST(MatchReportPicture, DrawsEachPresentPlayerPerHalfAndEscapesNames) {
  GameLog g;
  g.absent('r', 11).mode("play_on");
  for (int i = 0; i < 20; ++i) g.show();  // cycles 1-20: the half is 100 cycles
  Match match = g.read();
  match.teamNames[0] = "A&<B>";
  std::ostringstream out;
  match_report::WriteSvg(out, match);
  const std::string svg = out.str();
  std::size_t ellipses = 0;
  for (std::size_t at = svg.find("<ellipse"); at != std::string::npos; at = svg.find("<ellipse", at + 1)) ++ellipses;
  EXPECT_EQ(ellipses, 21u) << "21 players present, all in the first half";
  EXPECT_NE(svg.find("A&amp;&lt;B&gt;"), std::string::npos);
  EXPECT_EQ(svg.find("A&<B>"), std::string::npos);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);
  EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7);
}

// ---- kick traces ----

TEST(MatchReportKickTrace, BallAfterEachTracedKickAgainstItsWish) {
  // Each kick's show line gives the ball's velocity decayed once (0.94).
  GameLog g;
  g.mode("play_on").show();                                  // 1
  g.ball(0, 0, 1.88f, 0).kick('l', 9).show();                // 2: 2.0 along 0
  g.show();                                                   // 3
  g.ball(0, 0, -1.034f, 0).kick('r', 5).show();              // 4: 1.1 along 180 of the field
  g.ball(0, 0, 0, 0.94f).kick('l', 10).show();               // 5: 1.0 along 90
  g.ball(0, 0, 0.94f, 0).show();                             // 6: the kick of cycle 5 missed
  g.ball(0, 0, 0.94f, 0).kick('l', 9).kick('r', 5).show();   // 7: two kicks at once
  g.ball(0, 0, 0.188f, 0).kick('l', 11).show();              // 8: 0.2, too slow to aim
  Match match = g.read();
  std::istringstream left(
      "1 9 11 2.000 0.00\n"
      "4 10 22 1.000 80.00\n"
      "5 9 11 2.000 0.00\n"
      "6 9 11 1.000 0.00\n"
      "7 11 13 0.300 45.00\n");
  // The right team's wish is in its own frame: along its 0, the field's 180.
  std::istringstream right("3 5 11 1.000 0.00\n");
  match_report::ReadKickTrace(left, match_report::kLeft, "left", match);
  match_report::ReadKickTrace(right, match_report::kRight, "right", match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.l.kick_trace.measured"), "3");
  EXPECT_EQ(v.at("team.l.kick_trace.speed_error_mean"), "0.033");
  EXPECT_EQ(v.at("team.l.kick_trace.speed_error_p90"), "0.100");
  EXPECT_EQ(v.at("team.l.kick_trace.direction_error_mean"), "5.0");
  EXPECT_EQ(v.at("team.l.kick_trace.direction_error_p90"), "10.0");
  EXPECT_EQ(v.at("team.r.kick_trace.measured"), "1");
  EXPECT_EQ(v.at("team.r.kick_trace.speed_error_mean"), "0.100");
  EXPECT_EQ(v.at("team.r.kick_trace.direction_error_mean"), "0.0");

  // Without traces the figures are left out.
  EXPECT_EQ(ValuesOf(g.read()).count("team.l.kick_trace.measured"), 0u);
}

TEST(MatchReportKickTrace, FilesOfAFolderByTeamNameAndOddLinesNamed) {
  GameLog g;
  g.mode("play_on").show();
  g.ball(0, 0, 1.88f, 0).kick('l', 9).show();
  const std::string dir = testsupport::UniqueTempPath("kick-trace");
  std::filesystem::create_directories(dir);
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name) << text;
  };
  write("kicks-Alpha-9.txt", "1 9 11 2.000 0.00\n1 9 11 nan 0\n1 12 11 1 0\n1 9 11 1.0 0.0 extra\n");
  write("kicks-Beta-5.txt", "");
  write("kicks-Gamma-5.txt", "1 5 11 1.0 0.0\n");
  write("other.txt", "1 9 11 5.0 0.0\n");
  Match match = g.read();
  match_report::ReadKickTraceDir(dir, match);
  EXPECT_TRUE(HasNote(match, "kick trace kicks-Alpha-9.txt: 3 lines do not read"));
  EXPECT_TRUE(HasNote(match, "kicks-Gamma-5.txt names no team"));
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("team.l.kick_trace.measured"), "1");
  EXPECT_EQ(v.at("team.l.kick_trace.speed_error_mean"), "0.000");
  EXPECT_EQ(v.at("team.r.kick_trace.measured"), "0");
  EXPECT_EQ(v.count("team.r.kick_trace.speed_error_mean"), 0u);

  Match none = g.read();
  match_report::ReadKickTraceDir(dir + "/no-such", none);
  EXPECT_TRUE(HasNote(none, "cannot be read"));
  std::filesystem::remove_all(dir);
}

// ---- the program ----

// What a match of ours left in the error streams with show_errors on: the
// lines naming commands the server did not count count; cycles the player
// skipped, other faults and a line that only mentions a miss do not.
TEST(MatchReportPlayerErrors, MissLinesPerPlayerAndTeam) {
  const std::string dir = testsupport::UniqueTempPath("player-errors");
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/r-2.err") << "Miss 1 turns\nMiss 1 turn_necks\nIs this command valid? CMD_type : 1\n"
                                     " Miss 1 turns\nMiss 4 cycles?\nMiss dashes\nMiss 1 dashes later\nMiss 2 dashes";
  std::ofstream(dir + "/r-7.err") << "Miss 1 kicks\nMiss 2 cycles?\nMiss 1 says\n";
  std::ofstream(dir + "/r-9.err") << "";
  std::ofstream(dir + "/l-base.out") << "Miss 1 turns\n";
  GameLog g;
  g.mode("play_on").show();
  Match match = g.read();
  match_report::ReadPlayerErrorDir(dir, match);
  const Values v = ValuesOf(match);
  EXPECT_EQ(v.at("player.r.2.miss_lines"), "3");
  EXPECT_EQ(v.at("player.r.7.miss_lines"), "2");
  EXPECT_EQ(v.at("player.r.5.miss_lines"), "0") << "no file of a present side counts none";
  EXPECT_EQ(v.at("team.r.miss_lines"), "5");
  EXPECT_EQ(v.count("team.l.miss_lines"), 0u) << "the base team writes no such files";
  std::filesystem::remove_all(dir);
}

TEST(MatchReportProgram, ArgumentsAndExitStatus) {
  const std::string program = testsupport::BinaryPath("tools/match_report/match_report");
  const std::string svg = testsupport::BinaryPath("tools/match_report/test-picture.svg");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* output;
  };
  const Case cases[] = {
      {"both logs", {Recorded("rcg"), Recorded("rcl")}, 0, "Left 1 - 0 Right  (399 cycles, last 400, time over)"},
      {"values and a picture", {Recorded("rcg"), Recorded("rcl"), "--values", "--svg", svg}, 0, "team.l.goals 1\n"},
      {"no text log", {Recorded("rcg"), "--values"}, 0, "note: no text log given"},
      {"help", {"--help"}, 0, "cpu.l.ms_per_player_cycle 0.31"},
      {"no game log", {}, 2, "no game log given"},
      {"unknown option", {Recorded("rcg"), "--fast"}, 2, "unknown option --fast"},
      {"option without its file", {Recorded("rcg"), "--svg"}, 2, "--svg needs a file name"},
      {"kick traces without a folder", {Recorded("rcg"), "--kick-trace"}, 2, "--kick-trace needs a folder"},
      {"game log that is not there", {"no-such.rcg"}, 1, "game log no-such.rcg cannot be read"},
      {"picture that cannot be written", {Recorded("rcg"), "--svg", "/no-such-dir/x.svg"}, 1, "cannot be written"},
  };
  for (const Case& c : cases) {
    testsupport::ChildProcess p;
    ASSERT_TRUE(p.Start(program, c.args)) << c.what;
    EXPECT_EQ(p.WaitExit(std::chrono::seconds(30)), c.status) << c.what;
    EXPECT_NE(p.Output().find(c.output), std::string::npos) << c.what << "\n" << p.Output();
  }
  EXPECT_NE(testsupport::ReadFile(svg).find("</svg>"), std::string::npos);
}

}  // namespace
