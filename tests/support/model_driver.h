#pragma once

// Drives the world model the way the player does: messages through the real
// parser (Perceptron::sensory.Parse) and the per-cycle model update
// (Sensory::Update), from a clean start of every global object the model
// and the parser keep.
//
//   testsupport::ResetModel('r', 5, "TeamB");
//   testsupport::Feed(testsupport::SenseBody(truth));
//   testsupport::Feed(synth.See(truth));
//   testsupport::UpdateModel();
//   wm::Self.pos ...

#include <string>

namespace testsupport {

// Every parameter back to its default and every global object rebuilt as at
// static construction (RebuildPlayerState); the four weight files of the
// model named to a small network of the test's own; then the init reply "(init <side> <unum> before_kick_off)",
// the model's start-up for that side (wm::InitializeObjs) and the parser's
// own start-up, as the player runs them. `team` is the own team's name as
// sights write it.
void ResetModel(char side, int unum, const char* team);

// One server message, parsed as the receiver thread does.
void Feed(const std::string& message);

// The per-cycle model update of the control thread.
void UpdateModel();

}  // namespace testsupport
