#pragma once

// Reader of the recorded sight files with the server's truth
// (tests/data/sight-truth): every datagram one player received, in order,
// interleaved with the true state the server logged for each step.
//
//   msg <ms> <message>
//   truth <T> self <x> <y> <body> <neck> <vx> <vy> ball <x> <y> <vx> <vy>
//   truth <T> player <our|opp> <unum> <x> <y> <body> <vx> <vy>
//
// The truth is in the player's own team frame. A message stamped with cycle T
// is described by the nearest block above it when that block's cycle is T;
// while the clock stands still the server logs one block per step with the
// same T, and the k-th block of T stands right before the k-th body sense of
// T, so the same rule pairs them.

#include <string>
#include <vector>

#include "tests/support/sight_synth.h"

namespace testsupport {

struct TruthSelf {
  double x = 0, y = 0, body = 0, neck = 0, vx = 0, vy = 0;
};

struct TruthBall {
  double x = 0, y = 0, vx = 0, vy = 0;
};

struct TruthPlayer {
  bool ours = true;
  int unum = 0;
  double x = 0, y = 0, body = 0, vx = 0, vy = 0;
};

struct TruthBlock {
  int cycle = 0;
  TruthSelf self;
  TruthBall ball;
  std::vector<TruthPlayer> players;  // team-mates by number, then opponents
  int first_message = 0;             // index of the first message after the block
};

struct RecordedMessage {
  int ms = 0;          // arrival time since the recording began
  std::string text;    // the datagram as received
  int cycle = -1;      // the cycle stamp of see, sense_body, hear and score; -1 for others
  int truth = -1;      // index of the block describing it, -1 when none
};

struct SightTruthRecording {
  char side = 0;  // from the init reply
  int unum = 0;
  std::vector<RecordedMessage> messages;
  std::vector<TruthBlock> blocks;
};

// Reads a whole file; false (with `error` set) when it cannot be read or a
// line has another form.
bool LoadSightTruth(const std::string& path, SightTruthRecording* out, std::string* error = nullptr);

// The synthesiser's description of a block: the recorded player with its
// view mode, the ball and every other player. Other players' neck angles are
// not logged (0 here); in the recorded games number 1 of each side keeps goal.
GroundTruth ToGroundTruth(const SightTruthRecording& rec, const TruthBlock& block,
                          ViewWidth width = ViewWidth::kNormal, ViewQuality quality = ViewQuality::kHigh);

// The view mode a body sense text reports; false when it has none.
bool ReadViewMode(const std::string& sense_body, ViewWidth* width, ViewQuality* quality);

}  // namespace testsupport
