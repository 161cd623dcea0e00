// The match runner and the check of a match's figures, with stand-ins for
// the server and the players (tests/tools/fake_peers): what the runner
// reports, its exit status, and that nothing it started outlives it. Then the
// series runner's summary of match folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/test_paths.h"

namespace {

using testsupport::ChildProcess;
using namespace std::chrono_literals;

// Bounds every wait against a hang, on a machine however slow or busy; never
// a measured duration. The fake peers wait for events, not for time.
constexpr auto kGenerous = 280s;

std::string freshDir(const std::string& name) {
  const std::string dir = ::testing::TempDir() + "run_match_" + name + "_" + std::to_string(getpid());
  std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str());
  return dir;
}

std::string lastLine(const std::string& text) {
  std::string line, last;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty()) last = line;
  }
  return last;
}

// Key-value lines of a file as one map-like lookup.
std::string valueOf(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string k, v;
  while (in >> k && std::getline(in, v)) {
    if (k == key) return v.substr(v.find_first_not_of(' '));
  }
  return "";
}

struct MatchCase {
  const char* what;
  const char* misbehave;  // "TEAM NUMBER WHAT" for the fake player
  const char* server_end;
  int status;
  const char* reported;  // a line of the runner's output that must appear
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what; }

class RunMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RunMatch, ReportsHowTheMatchWentAndLeavesNothingRunning) {
  const MatchCase& c = GetParam();
  const std::string dir = freshDir(c.what);
  const std::string fake = testsupport::SourcePath("tests/tools/fake_peers/fake_player.sh");
  ChildProcess runner;
  ASSERT_TRUE(runner.Start(
      testsupport::SourcePath("tools/run_match.sh"),
      {"--on-host", "--realtime", "on", "--left-binary", fake, "--right", "player_alt",
       "--right-binary", fake, "--out", dir + "/match"},
      "",
      {"SERVER=" + testsupport::SourcePath("tests/tools/fake_peers/fake_server.sh"),
       "MATCH_REPORT=none", "FAKE_DIR=" + dir, "FAKE_TEAMS=Alpha Beta",
       std::string("FAKE_MISBEHAVE=") + c.misbehave, std::string("FAKE_END=") + c.server_end}));
  const int status = runner.WaitExit(kGenerous);
  const std::string out = runner.Output();

  EXPECT_EQ(status, c.status) << c.what << "\n" << out;
  EXPECT_NE(out.find(c.reported), std::string::npos) << c.what << "\n" << out;
  EXPECT_EQ(lastLine(out), "score: Alpha 2 - 1 Beta") << c.what;

  std::ifstream pids(dir + "/pids");
  int started = 0;
  for (pid_t pid; pids >> pid; ++started) {
    EXPECT_FALSE(testsupport::ProcessRuns(pid)) << c.what << ": player " << pid << " left running";
  }
  EXPECT_EQ(started, 22) << c.what;
}

const MatchCase kMatches[] = {
    {"sound", "", "time_over", 0, "time_over at cycle 600"},
    {"signal", "Alpha 3 segv", "time_over", 1, "FAIL: Alpha 3 (player) died of signal SEGV"},
    {"sanitizer", "Beta 5 sanitizer", "time_over", 1,
     "FAIL: Beta 5 (player_alt) printed a sanitizer report"},
    {"error_status", "Beta 2 fail", "time_over", 1, "FAIL: Beta 2 (player_alt) ended with status 1"},
    {"lingers", "Alpha 7 linger", "time_over", 1,
     "FAIL: Alpha 7 (player) did not end by itself within 10 s of the server stopping"},
    {"leaves_early", "Beta 9 leave", "time_over", 1, "FAIL: Beta 9 (player_alt) ended before time_over"},
    {"server_fell_silent", "Alpha 4 silent", "time_over", 1,
     "FAIL: Alpha 4 (player) ended because its server fell silent for 10 s (status 3)"},
    {"no_time_over", "", "early", 1, "FAIL: the server ended before time_over"},
};
INSTANTIATE_TEST_SUITE_P(Cases, RunMatch, ::testing::ValuesIn(kMatches),
                         [](const auto& info) { return std::string(info.param.what); });

// Clock ticks of CPU time that the fake players of one team noted about
// themselves, summed over files named PREFIX-TEAM-PID.
double teamTicks(const std::string& dir, const std::string& prefix, const std::string& team) {
  double sum = 0;
  const std::string stem = prefix + "-" + team + "-";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(stem, 0) != 0) continue;
    std::ifstream in(entry.path());
    double ticks = 0;
    if (in >> ticks) sum += ticks;
  }
  return sum;
}

// The runner's figures must come from each process's own user and system
// time over the cycles played: they lie between what each fake player had
// used when it began to wait for the stop and what it had used at its end,
// whatever the machine's speed or load.
TEST(RunMatchCpu, WritesEachTeamsTimePerPlayerCycle) {
  const std::string dir = freshDir("cpu");
  const std::string fake = testsupport::SourcePath("tests/tools/fake_peers/fake_player.sh");
  ChildProcess runner;
  ASSERT_TRUE(runner.Start(testsupport::SourcePath("tools/run_match.sh"),
                           {"--on-host", "--left-binary", fake, "--right", "player_alt", "--right-binary", fake,
                            "--right-name", "Gamma", "--out", dir + "/match"},
                           "",
                           {"SERVER=" + testsupport::SourcePath("tests/tools/fake_peers/fake_server.sh"),
                            "MATCH_REPORT=none", "FAKE_DIR=" + dir, "FAKE_TEAMS=Alpha Gamma",
                            "FAKE_BURN_TICKS=5"}));
  ASSERT_EQ(runner.WaitExit(kGenerous), 0) << runner.Output();
  const std::string cpu = testsupport::ReadFile(dir + "/match/cpu.txt");
  const double ms_per_tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  const struct {
    const char* side;
    const char* team;
  } sides[] = {{"l", "Alpha"}, {"r", "Gamma"}};
  for (const auto& side : sides) {
    const std::string key = std::string("cpu.") + side.side + ".";
    EXPECT_EQ(valueOf(cpu, key + "name"), side.team) << cpu;
    EXPECT_EQ(valueOf(cpu, key + "cycles"), "600") << cpu;
    EXPECT_EQ(valueOf(cpu, key + "players"), "11") << cpu;
    const double total = std::atof(valueOf(cpu, key + "ms_total").c_str());
    const double per = std::atof(valueOf(cpu, key + "ms_per_player_cycle").c_str());
    const double waiting = teamTicks(dir, "ticks", side.team) * ms_per_tick;
    const double ended = teamTicks(dir, "final", side.team) * ms_per_tick;
    EXPECT_GE(waiting, 11 * 5 * ms_per_tick) << side.team;
    EXPECT_GE(total, waiting - 0.5) << cpu;
    EXPECT_LE(total, ended + 0.5) << cpu;
    EXPECT_NEAR(per, total / (11 * 600), 0.001) << cpu;
  }
}

// The base team plays as its start script runs it by default: with its
// online coach on the server's online-coach port (the player port + 2),
// whose time is no player's; --base-no-coach keeps it out.
TEST(RunMatchBaseTeam, PlaysWithItsCoachUnlessToldNot) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* players;  // fake processes the base team starts
    const char* startArgs;
    const char* started;
  };
  const Case cases[] = {
      {"coach", {}, "23", "-h 127.0.0.1 -p 6000 -t Base -P 6002",
       "started Base (base team, 11 player processes and its coach) on the r side"},
      {"no_coach", {"--base-no-coach"}, "22", "-h 127.0.0.1 -p 6000 -t Base -C",
       "started Base (base team, 11 player processes without its coach) on the r side"},
  };
  for (const Case& c : cases) {
    const std::string dir = freshDir(std::string("base_") + c.what);
    std::vector<std::string> args = {"--on-host", "--left-binary",
                                     testsupport::SourcePath("tests/tools/fake_peers/fake_player.sh"), "--right",
                                     "base", "--out", dir + "/match"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ChildProcess runner;
    ASSERT_TRUE(runner.Start(testsupport::SourcePath("tools/run_match.sh"), args, "",
                             {"SERVER=" + testsupport::SourcePath("tests/tools/fake_peers/fake_server.sh"),
                              "BASE_TEAM=" + testsupport::SourcePath("tests/tools/fake_peers/base"),
                              "MATCH_REPORT=none", "FAKE_DIR=" + dir, "FAKE_TEAMS=Alpha Base",
                              std::string("FAKE_PLAYERS=") + c.players}));
    ASSERT_EQ(runner.WaitExit(kGenerous), 0) << c.what << "\n" << runner.Output();
    EXPECT_EQ(lastLine(testsupport::ReadFile(dir + "/base-args")), c.startArgs) << c.what;
    EXPECT_NE(runner.Output().find(c.started), std::string::npos) << c.what << "\n" << runner.Output();
    EXPECT_EQ(valueOf(testsupport::ReadFile(dir + "/match/cpu.txt"), "cpu.r.players"), "11") << c.what;
    std::ifstream pids(dir + "/pids");
    for (pid_t pid; pids >> pid;) EXPECT_FALSE(testsupport::ProcessRuns(pid)) << c.what << ": " << pid << " left running";
  }
}

// The report counts the commands the server did not count from our players'
// error streams, which hold them only with -show_errors on: the runner asks
// for them and gives the report the streams, unless PLAYER_ARGS turns them
// off, when the report is not told of streams that cannot hold them.
TEST(RunMatchPlayerErrors, OurPlayersNameDroppedCommandsForTheReport) {
  struct Case {
    const char* what;
    const char* playerArgs;
    const char* seen;  // Alpha 5's arguments end so
    bool reportReadsErrors;
  };
  const Case cases[] = {
      {"asked", "", "-silence_limit 10 -show_errors on -UNum 5", true},
      {"turned_off", "-show_errors off", "-show_errors on -UNum 5 -show_errors off", false},
  };
  for (const Case& c : cases) {
    const std::string dir = freshDir(std::string("errors_") + c.what);
    const std::string fake = testsupport::SourcePath("tests/tools/fake_peers/fake_player.sh");
    ChildProcess runner;
    ASSERT_TRUE(runner.Start(
        testsupport::SourcePath("tools/run_match.sh"),
        {"--on-host", "--left-binary", fake, "--right", "player_alt", "--right-binary", fake, "--out", dir + "/match"},
        "",
        {"SERVER=" + testsupport::SourcePath("tests/tools/fake_peers/fake_server.sh"),
         "MATCH_REPORT=" + testsupport::SourcePath("tests/tools/fake_peers/fake_report.sh"), "FAKE_DIR=" + dir,
         "FAKE_TEAMS=Alpha Beta", std::string("PLAYER_ARGS=") + c.playerArgs}));
    ASSERT_EQ(runner.WaitExit(kGenerous), 0) << c.what << "\n" << runner.Output();
    const std::string seen = lastLine(testsupport::ReadFile(dir + "/args-Alpha-5"));
    EXPECT_EQ(seen.substr(seen.size() - std::min(seen.size(), std::string(c.seen).size())), c.seen) << seen;
    const std::string report = testsupport::ReadFile(dir + "/report-args");
    EXPECT_FALSE(report.empty()) << c.what;
    EXPECT_EQ(report.find("--player-errors " + dir + "/match") != std::string::npos, c.reportReadsErrors)
        << c.what << "\n" << report;
  }
}

TEST(RunMatchOptions, RefusesWhatCannotMakeAMatch) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const std::string dir = freshDir("options");
  std::ofstream(dir + "/game.rcg") << "(show 1)\n";
  const Case cases[] = {
      {{"--left-name", "Same", "--right-name", "Same"}, "the two teams need different names"},
      {{"--half-cycles", "305"}, "--half-cycles takes a multiple of 10"},
      {{"--right", "stranger"}, "unknown team kind 'stranger'"},
      {{"--right-binary", "/bin/true"}, "--right-binary runs our player; the right team is the base team"},
      {{"--left-name", "two words"}, "team name 'two words'"},
      {{"--out", dir}, "already holds a match"},
      {{"--port"}, "option --port needs a value"},
  };
  for (const Case& c : cases) {
    ChildProcess runner;
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "--on-host");
    ASSERT_TRUE(runner.Start(testsupport::SourcePath("tools/run_match.sh"), args, "",
                             {"SERVER=/nonexistent", "MATCH_REPORT=none"}));
    EXPECT_EQ(runner.WaitExit(kGenerous), 2) << c.message;
    EXPECT_NE(runner.Output().find(c.message), std::string::npos) << runner.Output();
  }
}

// The figures a match must meet are one line each: a key (with '*' for one
// dotted part) and bounds that are numbers, other keys or '-'.
TEST(CheckValues, FailsEachBoundMissingKeyAndMalformedLine) {
  const std::string dir = freshDir("checks");
  std::ofstream(dir + "/values.txt") << "game.cycles 600\n"
                                        "game.time_over 1\n"
                                        "team.l.name Alpha\n"
                                        "player.l.1.double_body_cycles 0\n"
                                        "player.r.4.double_body_cycles 0\n"
                                        "player.l.1.present_cycles 600\n"
                                        "player.r.4.present_cycles 600\n";
  struct Case {
    const char* check;
    bool passes;
    const char* message;
  };
  const Case cases[] = {
      {"game.time_over 1 1  # a comment", true, ""},
      {"player.*.*.double_body_cycles 0 0", true, ""},
      {"player.*.*.present_cycles game.cycles -", true, ""},
      {"game.cycles - 599", false, "game.cycles = 600: above 599"},
      {"game.cycles 601 -", false, "game.cycles = 600: below 601"},
      {"player.*.*.present_cycles 601 -", false, "player.l.1.present_cycles = 600: below 601"},
      {"game.goals 0 -", false, "game.goals: missing"},
      {"player.*.*.catches 0 -", false, "player.*.*.catches: no key of this form"},
      {"team.l.name 0 -", false, "team.l.name = Alpha: not a number"},
      {"game.cycles team.l.name -", false, "bound team.l.name is neither a number nor a key"},
      {"game.cycles 0", false, "want KEY FLOOR CEILING"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir + "/checks.txt") << "# header\n\n" << c.check << "\n";
    ChildProcess check;
    ASSERT_TRUE(check.Start(testsupport::SourcePath("tools/match/check_values.sh"),
                            {dir + "/values.txt", dir + "/checks.txt"}));
    EXPECT_EQ(check.WaitExit(kGenerous), c.passes ? 0 : 1) << c.check << "\n" << check.Output();
    EXPECT_NE(check.Output().find(c.message), std::string::npos) << c.check << "\n" << check.Output();
  }
}

// ---- the series runner's summary, over match folders written here ----

// A match folder with the report's key-value lines of one match.
void writeMatch(const std::string& dir, const std::string& name, const std::string& values) {
  std::system(("mkdir -p '" + dir + "/" + name + "'").c_str());
  std::ofstream(dir + "/" + name + "/values.txt") << values;
}

std::string team(char side, const std::string& name, int goals, int shots, int zone, const char* gap,
                 const char* keeper, int low, int offences, int goalsAfter, int refused, int drops, int catchFaults,
                 int holdingDashes) {
  const std::string t = std::string("team.") + side + ".";
  return t + "name " + name + "\n" + t + "goals " + std::to_string(goals) + "\n" + t + "shots " +
         std::to_string(shots) + "\n" + t + "shooting_zone_cycles " + std::to_string(zone) + "\n" + t +
         "forwards_offside_gap " + gap + "\n" + t + "keeper_in_triangle " + keeper + "\n" + t +
         "low_stamina_cycles " + std::to_string(low) + "\n" + t + "offences " + std::to_string(offences) + "\n" +
         t + "goals_after_offence " + std::to_string(goalsAfter) + "\n" + t + "catches_refused " +
         std::to_string(refused) + "\n" + t + "drop_balls_after_restarts " + std::to_string(drops) + "\n" + t +
         "catch_faults " + std::to_string(catchFaults) + "\n" + t + "keeper_holding_dashes " +
         std::to_string(holdingDashes) + "\n";
}

TEST(RunSeriesSummary, TalliesOurSideAndAveragesTheFigures) {
  const std::string dir = freshDir("summary");
  // Won 2-1 on the left; lost 0-3 on the right (the opponent on the left,
  // named as our summary must not guess: "Beta"); drawn 1-1 on the left,
  // without the forwards' figure, the calls, the catches let go, the drop
  // balls after own restarts, the catch faults and the goalkeeper's dashes
  // while he held the ball.
  writeMatch(dir, "01-l", team('l', "Alpha", 2, 4, 30, "8.0", "0.900", 100, 1, 0, 3, 1, 1, 4) +
                              team('r', "Base", 1, 9, 200, "3.0", "0.990", 0, 0, 0, 5, 4, 7, 9));
  writeMatch(dir, "02-r", team('l', "Beta", 3, 12, 250, "2.0", "0.980", 0, 0, 0, 7, 6, 8, 8) +
                              team('r', "Alpha", 0, 2, 10, "14.0", "0.800", 300, 2, 1, 0, 2, 0, 1));
  writeMatch(dir, "03-l",
             "team.l.name Alpha\nteam.l.goals 1\nteam.l.shots 6\nteam.l.shooting_zone_cycles 50\n"
             "team.l.keeper_in_triangle 0.700\nteam.l.low_stamina_cycles 200\n"
             "team.r.name Base\nteam.r.goals 1\nteam.r.shots 3\n");
  // A match that ended without a report, and one of other teams.
  std::system(("mkdir -p '" + dir + "/04-r' && touch '" + dir + "/04-r/game.rcg'").c_str());
  writeMatch(dir, "05-l", team('l', "Gamma", 1, 1, 1, "1.0", "0.5", 0, 0, 0, 0, 0, 0, 0) +
                              team('r', "Base", 0, 1, 1, "1.0", "0.5", 0, 0, 0, 0, 0, 0, 0));

  ChildProcess series;
  ASSERT_TRUE(series.Start(testsupport::SourcePath("tools/run_series.sh"), {"--summary", dir}));
  ASSERT_EQ(series.WaitExit(kGenerous), 0) << series.Output();
  const std::string out = series.Output();
  const char* expected[] = {
      // match side for against diff shots zone fwd-gap keeper stamina theirs calls off-goal let-go drops
      // catch faults, dashes holding the ball
      "01-l       l        2    1    1      4     30     8.0   0.900     100      9     1        0      3     1       1         4",
      "02-r       r        0    3   -3      2     10    14.0   0.800     300     12     2        1      0     2       0         1",
      "03-l       l        1    1    0      6     50       -   0.700     200      3     -        -      -     -       -         -",
      "04-r       no report",
      "05-l       no team named Alpha",
      // Each mean over the matches that have the figure.
      "mean                              4.00  30.00   11.00    0.80  200.00   8.00  1.50     0.50   1.50  1.50    0.50      2.50",
      // Differences 1, -3, 0: mean -2/3, sample spread sqrt(13/3).
      "matches 3: won 1, drawn 1, lost 1; goal difference mean -0.67, spread 2.08",
  };
  for (const char* line : expected) EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;

  // Our team by another name: the 05 match is ours, the others are not.
  ChildProcess gamma;
  ASSERT_TRUE(gamma.Start(testsupport::SourcePath("tools/run_series.sh"), {"--summary", dir, "--team", "Gamma"}));
  ASSERT_EQ(gamma.WaitExit(kGenerous), 0) << gamma.Output();
  EXPECT_NE(gamma.Output().find("matches 1: won 1, drawn 0, lost 0"), std::string::npos) << gamma.Output();
}

TEST(RunSeriesSummary, RefusesBadOptions) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--program", "base"}, "--program takes player or player_alt"},
      {{"--matches", "0"}, "--matches takes 1 to 1000"},
      {{"--first-side", "x"}, "--first-side takes l or r"},
      {{"--summary", "/nonexistent/series"}, "no folder"},
      {{"--data", "/nonexistent/data"}, "no player.conf"},
      {{"--parallel"}, "option --parallel needs a value"},
      {{"--half-cycles", "305"}, "--half-cycles takes a multiple of 10"},
      {{"--half-cycles", "5"}, "--half-cycles takes a multiple of 10"},
      {{"--team", "two words"}, "team name 'two words'"},
  };
  for (const Case& c : cases) {
    ChildProcess series;
    ASSERT_TRUE(series.Start(testsupport::SourcePath("tools/run_series.sh"), c.args));
    EXPECT_EQ(series.WaitExit(kGenerous), 2) << c.message;
    EXPECT_NE(series.Output().find(c.message), std::string::npos) << series.Output();
  }
}

}  // namespace
