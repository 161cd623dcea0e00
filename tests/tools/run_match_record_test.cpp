// The match runner's --record: each of our players is given its own
// recording in the output folder, compressed once the match is over (with
// stand-ins for the server and the players, tests/tools/fake_peers).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/test_paths.h"

namespace {

using testsupport::ChildProcess;
using namespace std::chrono_literals;

constexpr auto kGenerous = 280s;  // bounds the wait against a hang; never a measured duration

TEST(RunMatchRecord, EachOfOurPlayersRecordsIntoTheMatchFolder) {
  const std::string dir = ::testing::TempDir() + "run_match_record_" + std::to_string(getpid());
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  // A fake player that writes what a recording would hold where -record
  // says, then plays as the runner's fake player.
  const std::string player = dir + "/recording_player.sh";
  std::ofstream(player) << "#!/usr/bin/env bash\n"
                           "args=(\"$@\")\n"
                           "for ((i = 0; i + 1 < $#; ++i)); do\n"
                           "  if [ \"${args[i]}\" = -record ]; then echo \"$*\" > \"${args[i + 1]}\"; fi\n"
                           "done\n"
                           "exec \"" << testsupport::SourcePath("tests/tools/fake_peers/fake_player.sh")
                        << "\" \"$@\"\n";
  ASSERT_EQ(chmod(player.c_str(), 0755), 0);

  ChildProcess runner;
  ASSERT_TRUE(runner.Start(
      testsupport::SourcePath("tools/run_match.sh"),
      {"--on-host", "--record", "--left-binary", player, "--right", "player_alt", "--right-binary", player,
       "--out", dir + "/match"},
      "",
      {"SERVER=" + testsupport::SourcePath("tests/tools/fake_peers/fake_server.sh"), "MATCH_REPORT=none",
       "FAKE_DIR=" + dir, "FAKE_TEAMS=Alpha Beta"}));
  ASSERT_EQ(runner.WaitExit(kGenerous), 0) << runner.Output();

  for (const char* side : {"l", "r"}) {
    for (int number = 1; number <= 11; ++number) {
      const std::string rec = dir + "/match/" + side + "-" + std::to_string(number) + ".rec";
      EXPECT_NE(access((rec + ".gz").c_str(), F_OK), -1) << rec << ".gz";
      EXPECT_EQ(access(rec.c_str(), F_OK), -1) << rec << " left uncompressed";
    }
  }
  // The recording holds the player's own arguments: the runner's, its
  // number and its file.
  const std::string unzip = "gzip -dc '" + dir + "/match/l-1.rec.gz' > '" + dir + "/l-1.txt'";
  ASSERT_EQ(std::system(unzip.c_str()), 0);
  const std::string args = testsupport::ReadFile(dir + "/l-1.txt");
  EXPECT_NE(args.find("-team_name Alpha"), std::string::npos) << args;
  EXPECT_NE(args.find("-UNum 1 -goalie on -record " + dir + "/match/l-1.rec"), std::string::npos) << args;

  ChildProcess help;
  ASSERT_TRUE(help.Start(testsupport::SourcePath("tools/run_match.sh"), {"--help"}));
  ASSERT_EQ(help.WaitExit(kGenerous), 0);
  EXPECT_NE(help.Output().find("--record "), std::string::npos);
  std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
