// Recorded cases of our goalkeeper from whole matches
// (tests/data/keeper-cases/README.md), replayed by the replay program through
// the real parser, model update and decision: a catch of a team-mate's
// deliberate kick is a back pass the referee calls, and the catches after
// the opponents' kicks must stay. Where the recording holds what the player
// sent, the recorded catch is checked too.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_paths.h"
#include "tools/replay/decision_compare.h"

namespace {

using namespace std::chrono_literals;

// Each decision's commands by its cycle; several decisions share a cycle
// while the clock stands still.
using Decisions = std::map<int, std::vector<std::string>>;

// A decision's line ("CYCLE COMMANDS", as the replay prints it and the
// recording's sent lines hold it) into `decisions`; other lines are left.
void addDecision(Decisions& decisions, const std::string& line) {
  char* end = nullptr;
  const long cycle = std::strtol(line.c_str(), &end, 10);
  if (end == line.c_str() || (*end != ' ' && *end != '\0')) return;  // not a decision's line
  decisions[static_cast<int>(cycle)].push_back(*end == ' ' ? end + 1 : "");
}

// What a recorded case holds: the replay's decisions, and the decisions the
// recorded player sent (none in a recording without sent lines).
struct Case {
  Decisions replayed;
  Decisions sent;
};

// Replays a compressed recording as the goalkeeper of `team`, once per
// program run; empty when it could not be replayed (the test says why).
const Case& replayCase(const std::string& name, const std::string& team = "Beta") {
  static std::map<std::string, Case> replayed;
  auto found = replayed.find(name);
  if (found != replayed.end()) return found->second;
  Case& c = replayed[name];
  const std::string path = testsupport::UniqueTempPath("keeper_case") + ".rec";
  const std::string unzip =
      "gzip -dc '" + testsupport::DataPath("keeper-cases/" + name) + "' > '" + path + "'";
  if (std::system(unzip.c_str()) != 0) {
    ADD_FAILURE() << "cannot decompress " << name;
    return c;
  }
  std::vector<std::string> sent;
  if (!RecordedDecisions(path, sent)) ADD_FAILURE() << "cannot read " << name;
  for (const std::string& line : sent) addDecision(c.sent, line);
  testsupport::ChildProcess replay;
  const bool started =
      replay.Start(testsupport::BinaryPath("tools/replay/player_replay"),
                   {"-commands", path, "-team_name", team, "-UNum", "1", "-goalie", "on"},
                   testsupport::SourcePath("data"));
  const int status = started ? replay.WaitExit(600s) : -1;
  std::remove(path.c_str());
  if (status != 0) {
    ADD_FAILURE() << name << " did not replay:\n" << replay.Output();
    return c;
  }
  std::istringstream out(replay.Output());
  for (std::string line; std::getline(out, line);) addDecision(c.replayed, line);
  return c;
}

// Whether the goalkeeper's body command was a catch in `cycle`, in one of
// its decisions there; the cycle must have been decided.
bool catchesIn(const Decisions& decisions, int cycle) {
  const auto found = decisions.find(cycle);
  EXPECT_NE(found, decisions.end()) << "no decision in cycle " << cycle;
  if (found == decisions.end()) return false;
  for (const std::string& commands : found->second) {
    if (BodyCommand(commands).rfind("(catch ", 0) == 0) return true;
  }
  return false;
}

// A case the player recorded itself (team Alpha) holds what it sent: its
// test shows first that the recorded goalkeeper did catch in the cycle
// named (the case is real), then that today's decisions do not. The two
// recordings of team Beta, the cut one included, were taken off the
// loopback and hold no sent lines: what the goalkeeper did there is known
// from the match only (tests/data/keeper-cases/README.md), and their tests
// can check the replay alone.

// Our number 2 took the ball off an opponent and sent it along the goal line
// toward our goal's mouth; nobody touched it after. No sent lines: the
// recorded catch cannot be shown.
TEST(KeeperCaseReplay, BackPassAlongTheGoalLineIsNotCaught) {
  EXPECT_FALSE(catchesIn(replayCase("keeper-back-pass-1.cut.rec.gz").replayed, 2569));
}

// Our number 3 ran the ball down and kicked it toward our goal. No sent
// lines either.
TEST(KeeperCaseReplay, BackPassAfterATeamMatesRunIsNotCaught) {
  EXPECT_FALSE(catchesIn(replayCase("keeper-back-pass-2.rec.gz").replayed, 5851));
}

// The same match's legal catches, each after an opponent's kick.
TEST(KeeperCaseReplay, CatchesAfterOpponentsKicksStay) {
  const Decisions& decisions = replayCase("keeper-back-pass-2.rec.gz").replayed;
  for (int cycle : {4951, 5109, 5867}) EXPECT_TRUE(catchesIn(decisions, cycle)) << "cycle " << cycle;
}

// An opponent ran the ball along our goal line toward the near post; our
// number 5, at the ball, kicked it on just before it reached the post, and
// the change was seen only with nobody at the ball.
TEST(KeeperCaseReplay, ATeamMatesKickTowardThePostIsNotCaught) {
  const Case& recorded = replayCase("keeper-post-back-pass.cut.rec.gz", "Alpha");
  EXPECT_TRUE(catchesIn(recorded.sent, 5037)) << "the recorded goalkeeper caught";
  EXPECT_FALSE(catchesIn(recorded.replayed, 5037));
}

// An opponent's kick, then our goalkeeper's own kick while our number 5
// had the ball at his feet: both kicked in that cycle, the team-mate's
// last, and the goalkeeper caught the ball in the next.
TEST(KeeperCaseReplay, AnOwnKickBesideATeamMateAtTheBallIsNotCaughtAfter) {
  const Case& recorded = replayCase("keeper-own-kick-beside-mate.cut.rec.gz", "Alpha");
  EXPECT_TRUE(catchesIn(recorded.sent, 3351)) << "the recorded goalkeeper caught";
  EXPECT_FALSE(catchesIn(recorded.replayed, 3351));
}

// A player held by his tackle takes no command until its cycles have run
// out, so he touched nothing while its mark shows: an opponent whose tackle
// had missed stood at the ball, still marked, when our number 7 kicked it
// toward our goal. The goalkeeper took the change for a touch an opponent
// could have made and caught the ball: back pass.
TEST(KeeperCaseReplay, ATeamMatesKickBesideAnOpponentHeldByHisTackleIsNotCaught) {
  const Case& recorded = replayCase("keeper-held-tackler.cut.rec.gz", "Alpha");
  EXPECT_TRUE(catchesIn(recorded.sent, 3501)) << "the recorded goalkeeper caught";
  EXPECT_FALSE(catchesIn(recorded.replayed, 3501));
}

// Our goal kick (4808): the goalkeeper kicked it at 4876 to our number 11
// inside the area, who played it back toward him at 4884; the referee
// keeps a goal kick until the ball has left the area. The goalkeeper, whose
// model took no touch while the mode stood, held himself its taker and
// backed away from the ball until the referee dropped it (4908). He kicks
// it again before that now.
TEST(KeeperCaseReplay, AGoalKickPlayedBackIntoTheAreaIsKickedAgain) {
  const Case& recorded = replayCase("goal-kick-played-back.cut.rec.gz", "Alpha");
  const auto kicksBetween = [](const Decisions& decisions, int from, int to) {
    for (auto it = decisions.lower_bound(from); it != decisions.end() && it->first < to; ++it) {
      for (const std::string& commands : it->second) {
        if (BodyCommand(commands).rfind("(kick ", 0) == 0) return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(kicksBetween(recorded.sent, 4885, 4908)) << "the recorded goalkeeper did not kick it again";
  EXPECT_TRUE(kicksBetween(recorded.replayed, 4885, 4908));
}

// Our goalkeeper caught the ball at 5388 and moved to the side of his area;
// his model then still put the ball where he had caught it, running on, and
// he turned and dashed after it with the ball in his hands (5392). Between
// the catch and his kick he sends no dash now, and the kick still goes out
// well before the referee would drop the ball (100 cycles after the catch).
TEST(KeeperCaseReplay, TheBallInHisHandsIsNotChased) {
  constexpr int kCatch = 5388;
  const Case& recorded = replayCase("keeper-holding-dash.cut.rec.gz", "Alpha");
  EXPECT_TRUE(catchesIn(recorded.sent, kCatch)) << "the recorded goalkeeper caught";
  ASSERT_NE(recorded.sent.find(5392), recorded.sent.end());
  EXPECT_EQ(BodyCommand(recorded.sent.at(5392).front()).rfind("(dash ", 0), 0u) << "and dashed holding the ball";

  EXPECT_TRUE(catchesIn(recorded.replayed, kCatch)) << "the catch itself stays";
  int kick = -1;
  for (auto it = recorded.replayed.upper_bound(kCatch); it != recorded.replayed.end() && kick < 0; ++it) {
    for (const std::string& commands : it->second) {
      const std::string body = BodyCommand(commands);
      EXPECT_NE(body.rfind("(dash ", 0), 0u) << "cycle " << it->first << ": " << commands;
      if (body.rfind("(kick ", 0) == 0) kick = it->first;
    }
  }
  EXPECT_GT(kick, kCatch) << "no kick after the catch";
  EXPECT_LT(kick, kCatch + 100) << "the kick before the drop ball";
}

}  // namespace
