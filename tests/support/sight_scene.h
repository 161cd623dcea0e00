#pragma once

// A game scene played cycle by cycle through the real parser and the
// per-cycle model update: a test states the truth of each cycle (the agent,
// the ball, the other players), and the scene sends the body sense and the
// sight the server would send for it, then updates the model as the control
// thread does.
//
//   testsupport::SightScene scene('l', 7);          // TeamA, left side, number 7
//   scene.truth.ball = {.x = 10, .y = 0, .vx = 1};
//   scene.Step();                                  // cycle 1: body sense, sight, update
//   scene.Roll();                                  // the ball moves on one cycle
//   scene.Step();
//   wm::ball.pos ...

#include <functional>
#include <string>
#include <vector>

#include "tests/support/sight_synth.h"

namespace testsupport {

class SightScene {
 public:
  // A fresh model for an agent of TeamA (left) or TeamB (right) with the
  // given number, updated once at cycle 0 (before kick-off, nothing seen);
  // the clock runs from the first step.
  SightScene(char side, int unum, SightParams params = {});

  // The next cycle: its body sense, its sight (unless `with_sight` is
  // false), then the model update and the end-of-decision clearing of what
  // team-mates said.
  void Step(bool with_sight = true);
  // The next cycle with its sight changed by `edit` before it is sent
  // (details left out, objects removed).
  void StepEdited(const std::function<void(std::vector<SeenObject>&)>& edit);
  // The same cycle again, as while the server's clock stands still.
  void StepStopped(bool with_sight = true);
  // What players[speaker] says in the cycle to come, heard after that
  // cycle's body sense and before its sight.
  void Say(int speaker, const std::string& text);

  // The ball and the other players move on by one server step: position +=
  // velocity, velocity *= decay (the ball's 0.94, the players' 0.4).
  void Roll();

  GroundTruth truth;
  SightSynth synth;

 private:
  void send(bool with_sight, const std::function<void(std::vector<SeenObject>&)>* edit = nullptr);
  int speaker_ = -1;
  std::string said_;
};

}  // namespace testsupport
