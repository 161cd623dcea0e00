#pragma once

#include <cstring>
#include <string>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "tests/support/fresh_model.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

namespace parsertest {

inline void SetTeamName(char* dst, int* len, const char* name) {
  std::memset(dst, 0, Perceptron::kTeamNameSize);
  std::strncpy(dst, name, Perceptron::kTeamNameSize - 1);
  if (len != nullptr) *len = static_cast<int>(std::strlen(dst));
}

// A parser that has read nothing, for an agent of TeamA with the given side
// and number; the opponents' name is not known yet. The whole model is
// fresh (parameters, parser, world model and agent), the pitch is built for
// the side.
class ParserTest : public ::testing::Test {
 protected:
  void SetUp() override { Prepare('l', 5); }

  void Prepare(char side, int number) {
    testsupport::FreshModel();
    wm::situation.MySide = side;
    wm::situation.TheirSide = side == 'l' ? 'r' : 'l';
    Agent::MyNumber = number;
    wm::PitchInfo.Initialize(side == 'r');
    SetTeamName(Perceptron::MyTeamName, &Perceptron::MyTeamNameLen, "TeamA");
    SetTeamName(Perceptron::TheirTeamName, &Perceptron::TheirTeamNameLen, "");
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
