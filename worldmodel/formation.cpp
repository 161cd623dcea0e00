#include "worldmodel/formation.h"

#include <cmath>

#include "runtime/server_param.h"
#include "worldmodel/wm.h"

namespace {

// The leftness input: the networks see the role as if the ball were on
// their own half of the pitch. A ball on y = 0 counts as on the right half,
// here and where the result is turned back, so the two always agree (a ball
// at the centre spot would otherwise mirror every player's lane).
bool ballOnRightHalf(float ball_y) { return ball_y >= 0; }
double mirroredLeftness(float leftness, float ball_y) { return ballOnRightHalf(ball_y) ? 1.0 - leftness : leftness; }

}  // namespace

// The defensive network is trained on the half y >= 0: the ball is clamped
// onto the pitch, folded onto that half, and the point mirrored back.
Vector Formation::GetDefensivePoint(float attackness, float leftness, Vector ballpos) {
  const float L = ServerParam::semi_pitch_length;
  const float W = ServerParam::semi_pitch_width;
  pose_limitation(ballpos.x, -L, L);
  pose_limitation(ballpos.y, -W, W);
  input[0] = ballpos.x / L;
  input[1] = std::fabs(ballpos.y) / W;
  input[2] = attackness;
  input[3] = mirroredLeftness(leftness, ballpos.y);
  // A net that is not loaded (or made for other sizes) writes nothing and
  // the last output stands.
  FMDefenseNet.SimulateNet(input, 4, output, 2);
  const float x = static_cast<float>(output[0] * L);
  const float y = static_cast<float>(output[1] * W);
  return Vector(x, ballOnRightHalf(ballpos.y) ? y : -y);
}

Vector Formation::GetDefensivePoint(const Role& role, Vector ballpos) {
  return GetDefensivePoint(role.attackness, role.leftness, ballpos);
}

// The offensive network is trained on the half y <= 0 and sees the ball
// unclamped; its second output is turned to the ball's side in place.
Vector Formation::GetOffensivePoint(float attackness, float leftness, Vector ballpos) {
  const float L = ServerParam::semi_pitch_length;
  const float W = ServerParam::semi_pitch_width;
  input[0] = ballpos.x / L;
  input[1] = -std::fabs(ballpos.y) / W;
  input[2] = attackness;
  input[3] = mirroredLeftness(leftness, ballpos.y);
  FMOffenseNet.SimulateNet(input, 4, output, 2);
  if (ballOnRightHalf(ballpos.y)) output[1] = -output[1];
  return Vector(static_cast<float>(output[0] * L), static_cast<float>(output[1] * W));
}

Vector Formation::GetFormationPoint(const Player& player) {
  const Vector b = wm::situation.NextControlBallPos();
  if (wm::situation.IsAttack) return GetOffensivePoint(player.attackness, player.leftness, b);
  return GetDefensivePoint(player.attackness, player.leftness, b);
}

Vector Formation::GetFormationPoint() { return GetFormationPoint(wm::Self); }

void Formation::SetFormation() {
  // The formation comes from the networks alone; there is nothing to set up.
}
