#pragma once

// A full scene for the benchmarks of the decisions with the ball: all ten
// team-mates and the eleven opponents in sight around the ball in a usual
// shape, with the shipped ball-control network. Header only: the benchmark
// program is built from the *_bench.cpp files alone.

#include "base/utils.h"
#include "base/vector.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "runtime/weight_file.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace benchscene {

constexpr Time kCycle = 100;

// Formation spots relative to the ball, numbers 1 to 11, and the roles.
constexpr float kMates[11][2] = {{-45, 0},  {-25, -18}, {-27, -5}, {-27, 6}, {-25, 18}, {-10, -12},
                                 {0, 0},    {-8, 14},   {12, -20}, {15, 2},  {11, 22}};
constexpr float kTheirs[11][2] = {{48, 0}, {25, -15}, {23, -4}, {24, 6}, {26, 16}, {10, -8},
                                  {6, 4},  {12, 14},  {-5, -20}, {-3, 1}, {-6, 18}};

inline float AttacknessOf(int i) { return i < 5 ? 0.3f : i < 8 ? 0.6f : 0.9f; }

inline void Place(Player& p, PlayerSide side, int number, const Vector& pos, float attackness) {
  p = Player();
  p.set_side(side);
  p.set_inside_no(number);
  p.pos = pos;
  p.pos_conf = 1.0f;
  p.pos_delta_valid = true;
  p.original_postime = wm::situation.CurrentTime;
  p.attackness = attackness;
  p.leftness = 0.5f;
  p.bodyfacing = 180;
  const Vector rel = pos - wm::Self.pos;
  p.distance = rel.mod();
  p.global_angle = rel.Angle();
  p.rel_pos_2_ball = pos - wm::ball.pos;
  p.balldist = p.pos.dist(wm::ball.pos);
}

// The parameters at their defaults and the network restored, once.
inline void Start() {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  GT_speed_utils::Initialize();
  wm::PitchInfo.Initialize(false);
  wm::FieldInfo.Initialize();
  PrefixWeightFiles(PLAYER_SOURCE_DIR "/data");
  Skill::interception.ControlBallNet.RestoreNet(ClientParam::CB_weightfile);
}

// Me (number me, the eleven's role of that number) 0.5 behind the ball; with
// `open` the opponents stand far back, else in their shape facing the ball.
inline void Scene(const Vector& ball, int me, bool open, Time cycle = kCycle) {
  wm::situation.CurrentTime = cycle;
  wm::situation.playmode = PM_Play_On;
  Agent::MyNumber = me;
  ClientParam::Number = me;
  wm::Self.pos = ball - Vector(0.5f, 0);
  wm::Self.pos_conf = 1.0f;
  wm::Self.attackness = AttacknessOf(me - 1);
  wm::Self.leftness = 0.5f;
  wm::ball.pos = ball;
  wm::ball.pos_conf = 1.0f;
  // The shape shifts with the ball but stays on the pitch.
  const auto on_pitch = [](const Vector& p) {
    return Vector(Max(Min(p.x, 51.0f), -51.0f), Max(Min(p.y, 33.0f), -33.0f));
  };
  const Vector anchor = ball - Vector(kMates[me - 1][0], kMates[me - 1][1]);
  for (int i = 0; i < 11; ++i) {
    if (i + 1 != me) {
      Place(wm::MyTeam[i], Side_My, i + 1, on_pitch(anchor + Vector(kMates[i][0], kMates[i][1])),
            AttacknessOf(i));
    }
    const Vector theirs = open ? Vector(-50.0f + 0.5f * kTheirs[i][0], kTheirs[i][1])
                               : anchor + Vector(kTheirs[i][0], kTheirs[i][1]);
    Place(wm::TheirTeam[i], Side_Opp, i + 12, on_pitch(theirs), 0.5f);
  }
  wm::TheirTeam[0].Is_goalie = true;
  wm::FieldInfo.theirgoalie = 1;
  wm::FieldInfo.SetArounds();
}

}  // namespace benchscene
