/*
 * Checks the kick trace: with ClientParam::kick_trace on, each cycle's sent kick adds one line to
 * a file named after the team and uniform number, and with it off nothing is written. The fixture
 * places the agent and a kickable ball, makes a fresh temporary directory and points the trace
 * there. Each cycle lets two kicks compete through the mediator. Only the winner's power and
 * direction are expected in the file. TearDown closes the trace before it removes the file and the
 * directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/actions.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

// Uniform number the agent plays with; it appears in the trace file name and as the second column
// of each line.
constexpr int kMe = 7;
// First cycle of the test; it becomes the first column of the first trace line.
constexpr Time kNow = 100;

// The agent facing 0 with the ball resting 0.3 ahead; kicks are traced into
// a folder of the test's own.
class KickTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartDecision(kMe, kNow);
    testsupport::PlaceSelf({0, 0});
    testsupport::PlaceBall({0.3f, 0});
    testsupport::SetBallKickable(true);
    std::string pattern = ::testing::TempDir() + "kick_trace_XXXXXX";
    // mkdtemp rewrites the XXXXXX of the buffer in place, so dir_ is taken from pattern
    // afterwards; a null result ends SetUp before tracing is switched on.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Team name that the trace file name is built from, as path() expects.
    std::snprintf(Perceptron::MyTeamName, Perceptron::kTeamNameSize, "Alpha");
    ClientParam::kick_trace = true;
    std::snprintf(ClientParam::kick_trace_dir, sizeof ClientParam::kick_trace_dir, "%s", dir_.c_str());
  }
  void TearDown() override {
    // The trace is closed first and the file removed before rmdir, because rmdir only removes an
    // empty directory.
    Actions::CloseKickTrace();
    std::remove(path().c_str());
    rmdir(dir_.c_str());
    Perceptron::MyTeamName[0] = '\0';
    testsupport::EndDecision();
  }

  std::string path() const { return dir_ + "/kicks-Alpha-7.txt"; }
  std::vector<std::string> lines() const {
    std::ifstream in(path());
    std::vector<std::string> out;
    // A missing file gives an empty vector, which is what NothingWrittenWhenOff checks for.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  // One cycle: two kicks enrolled, a quick kick along 30 at 1.0 and a pass
  // along -45 at 2.0 that wins the mediation.
  static void twoKicks(Time t) {
    wm::situation.CurrentTime = t;
    testsupport::RunDecider([] {
      Command quick;
      Command pass;
      Skill::kick.smartkick(1.0f, 30, quick, KK_fast);
      Skill::kick.smartkick(2.0f, -45, pass, KK_fast);
      Agent::mediator.enroll(quick, Action_smartkick, 1.0f);
      // The pass is enrolled with 5.0 against the quick kick's 1.0, and the expected lines carry
      // the pass's 2.0 and -45.
      Agent::mediator.enroll(pass, Action_pass, 5.0f);
    });
  }

  std::string dir_;
};

TEST_F(KickTrace, OneLinePerKickSentWithTheWishOfThatKick) {
  Skill::action.send_init_message();
  twoKicks(kNow);
  twoKicks(kNow + 1);
  const std::vector<std::string> got = lines();
  // Two cycles give two lines: the losing quick kick is not written.
  ASSERT_EQ(got.size(), 2u);
  // Columns are cycle, uniform number, a field fixed at 11 here, power to three decimals and
  // direction to two.
  EXPECT_EQ(got[0], "100 7 11 2.000 -45.00");
  EXPECT_EQ(got[1], "101 7 11 2.000 -45.00");
}

TEST_F(KickTrace, NothingWrittenWhenOff) {
  Skill::action.send_init_message();
  // Tracing is switched off after the init message but before any kick, so the file stays absent.
  ClientParam::kick_trace = false;
  twoKicks(kNow);
  EXPECT_TRUE(lines().empty());
}

}  // namespace
