#pragma once

// Helpers for tests of the team message and the say step: the world-model
// state that the writer and the reader touch, put back to a quiet start, and
// the texts of messages.
//
//   testsupport::ResetTalk(/*my_number=*/7, /*cycle=*/100);
//   wm::Self.pos = Vector(10, -3);
//   speaker.InitSay();
//   speaker.SayCtrl();
//   const std::string text = testsupport::SaidText(speaker);

#include "base/utils.h"

#include <string>
#include <utility>
#include <vector>

class CBitAuditory;

namespace testsupport {

// The scene of field_scene.h (StartScene) for agent my_number at cycle
// `cycle`, then: play on with a free ball, every player on its side, no
// heard data on the agent, the ball-handling fields of team messages and
// the mediator's out-flags cleared, and Perceptron::auditorysystem new.
void ResetTalk(int my_number, Time cycle);
// A test's end: the step new and the scene ended (EndScene).
void EndTalk();

// The characters of the message the writer holds.
std::string SaidText(CBitAuditory& writer);

// A message of raw (value, width) fields, for blocks no writer makes.
std::string RawTeamText(const std::vector<std::pair<int, int>>& fields);

// What a tired team-mate, number 9 below 3000 stamina, says at an own
// restart in cycle `cycle`: the pass request as the say step writes it. The
// talk scene is ended again.
std::string TiredMatesRequest(Time cycle);
// Team-mate `number`'s message heard in cycle `cycle` as the server delivers
// it, after the say step's end of the cycle before cleared what was heard.
void HearTeamMate(int number, const std::string& text, Time cycle);

}  // namespace testsupport
