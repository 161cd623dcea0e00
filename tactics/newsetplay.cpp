#include "tactics/newsetplay.h"

#include <cmath>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

UNum Newsetplay::JudgeExecutor() {
  const Vector B = wm::ball.pos;
  const Situation& situation = wm::situation;
  const PlayMode mode = situation.playmode;
  const MySelf& me = wm::Self;
  const bool leftMid = me.IsLeft() && me.IsMidFielder();
  const bool rightMid = me.IsRight() && me.IsMidFielder();
  const int goalie = FieldParam::FP_goalie_number;
  const int configured = ClientParam::Number;

  if (std::fabs(B.y) < 20.0f && B.x < -36.0f) return goalie;
  if (Perceptron::TheirTeamid == 3 && B.x > 0) return 10;
  if (mode == PM_My_Corner_Kick || mode == PM_My_BackPass) {
    if (B.y < 0) return leftMid ? configured : 8;
    return rightMid ? configured : 7;
  }
  if ((mode == PM_My_Goal_Kick || (mode == PM_My_Free_Kick && situation.ballcontroller == 1)) &&
      situation.IsGoalieKick && std::fabs(B.y) <= 33.0f)
    return goalie;
  const bool freeKickOrKickIn = mode == PM_My_Free_Kick || mode == PM_My_Kick_In;
  if (B.x >= -15.0f && B.y <= -19.0f && freeKickOrKickIn) return leftMid ? configured : 8;
  if (B.x >= -15.0f && B.y >= 19.0f && freeKickOrKickIn) return rightMid ? configured : 7;
  if (B.x < -15.0f && B.y < -20.0f) return me.IsBackRight() ? configured : 4;
  if (B.x < -15.0f && B.y > 20.0f) return me.IsBackLeft() ? configured : 2;
  if (wm::ball.kickable() && wm::PitchInfo.WithInPenaltyfield(B)) return Agent::MyNumber;
  if (mode == PM_My_Kick_Off && me.IsForward() && me.IsMid()) return Agent::MyNumber;
  // A controller seen without a uniform number cannot be named the taker:
  // only team-mates 1..11 are.
  const UNum controller = situation.ballcontroller;
  if (controller >= 1 && controller <= 11 && controller != wm::FieldInfo.mygoalie) return controller;
  return searchCandidate();
}

UNum Newsetplay::searchCandidate() {
  // Once a cycle, whoever asks first and whatever Counter then reads.
  if (checkedCycle != wm::situation.CurrentTime) {
    checkedCycle = wm::situation.CurrentTime;
    if (Counter > 0 && Counter % 6 == 0) CheckHeadingAndStamina();
  }

  const Vector B = wm::ball.pos;
  const Time elapsed = wm::situation.CurrentTime - wm::situation.ModeChangedTime;
  const bool early = elapsed < ServerParam::drop_ball_time / 4;
  Formation& formation = wm::formation;

  UNum best = Agent::MyNumber;
  float bp = B.dist(formation.GetOffensivePoint(wm::Self.attackness, wm::Self.leftness, B));
  float bc = wm::ball.distance;
  for (int i = 2; i <= 11; ++i) {
    if (i == Agent::MyNumber || HeadingToBall[i] < 0.75f) continue;
    const float c = wm::MyPlayer(i).pos.dist(B);
    if (early) {
      // First by how near the ball the formation puts him, then by how near
      // he is now; among near-equals the higher number.
      const float p =
          B.dist(formation.GetOffensivePoint(FieldParam::FP_attackness[i - 1], FieldParam::FP_leftness[i - 1], B));
      if (p > 1.2f * bp) continue;
      bool take = bp > 1.2f * p;
      if (!take) {
        if (c > 1.2f * bc) continue;
        take = bc > 1.2f * c || i > best;
      }
      if (take) {
        best = i;
        bp = p;
        bc = c;
      }
    } else if (bc > 1.1f * c || (c < 1.1f * bc && i > best)) {
      best = i;
      bc = c;
    }
  }
  return best;
}

void Newsetplay::CheckHeadingAndStamina() {
  const Vector B = wm::ball.pos;
  const Time elapsed = wm::situation.CurrentTime - wm::situation.ModeChangedTime;
  const float D = static_cast<float>(ServerParam::drop_ball_time);
  const Vector missing(ServerParam::pitch_length, ServerParam::pitch_width);
  for (int i = 2; i <= 11; ++i) {
    const Player& mate = wm::MyPlayer(i);
    float heading;
    if (Trackmark[i].x > ServerParam::pitch_length / 2 || !mate.pos_valid()) {
      // Unseen: trust fades as the restart drags on.
      heading = D > 0 ? 1.0f - 2.0f * static_cast<float>(elapsed) / D : 0.0f;
    } else {
      const Vector moved = mate.pos - Trackmark[i];
      const Vector toBall = B - mate.pos;
      const float d = toBall.mod();
      if (d < 1.0f) {
        heading = 1.0f;
      } else {
        const float along = (moved.x * toBall.x + moved.y * toBall.y) / d;
        heading = (along / ClientParam::setplay_speed + 1.0f) / 2.0f;
      }
    }
    pose_limitation(heading, 0.0f, 1.0f);
    HeadingToBall[i] = heading;
    Trackmark[i] = mate.pos_valid() ? mate.pos : missing;
  }
}

int Newsetplay::going() {
  // Behaviour comes with the Newsetplay implementation.
  return {};
}
