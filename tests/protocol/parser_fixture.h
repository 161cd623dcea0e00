#pragma once

#include <cstring>
#include <string>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/world.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

namespace parsertest {

inline void SetTeamName(char* dst, int* len, const char* name) {
  std::memset(dst, 0, Perceptron::kTeamNameSize);
  std::strncpy(dst, name, Perceptron::kTeamNameSize - 1);
  if (len != nullptr) *len = static_cast<int>(std::strlen(dst));
}

// A parser that has read nothing, for an agent of TeamA with the given side
// and number; the opponents' name is not known yet. The model objects the
// parser writes are fresh, the pitch is built for the side.
class ParserTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare('l', 5); }
  void TearDown() override {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
  }

  void Prepare(char side, int number) {
    ServerParam::RestoreDefaults();
    ClientParam::RestoreDefaults();
    FieldParam::RestoreDefaults();
    sensory.RestoreInitialState();
    wm::situation = Situation();
    wm::situation.MySide = side;
    wm::situation.TheirSide = side == 'l' ? 'r' : 'l';
    Agent::MyNumber = number;
    wm::ball = Ball();
    for (Player& p : wm::MyTeam) p = Player();
    for (Player& p : wm::TheirTeam) p = Player();
    wm::FieldInfo.mygoalie = -1;
    wm::FieldInfo.theirgoalie = -1;
    wm::PitchInfo = Pitch();
    wm::PitchInfo.Initialize(side == 'r');
    wm::Self.pos = Vector(0, 0);
    wm::cheer = false;
    Agent::fm.penaltykick.counter = 0;
    SetTeamName(Perceptron::MyTeamName, &Perceptron::MyTeamNameLen, "TeamA");
    SetTeamName(Perceptron::TheirTeamName, &Perceptron::TheirTeamNameLen, "");
    World::stopwatch.correction_factor = 1.0f;
  }

  void Parse(const std::string& text) { sensory.Parse(text.c_str()); }

  // The last play mode queued by the parser, PM_No_Mode when none.
  static PlayMode LastHeardMode() {
    const int n = wm::situation.num_hearmodes;
    return n > 0 ? wm::situation.heardmode[n - 1] : PM_No_Mode;
  }

  Sensory& sensory = Perceptron::sensory;
};

}  // namespace parsertest
