#include "tactics/before_kick_off.h"

#include <cmath>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// A spot for either kick-off mode.
struct KickOffSpot {
  int number;
  float mine_x, mine_y;
  float theirs_x, theirs_y;
};

// In the order they are added.
constexpr KickOffSpot kSpots[] = {
    {1, -47, 0, -47, 0},     {2, -30, 12, -30, 12},   {4, -30, -12, -30, -12},    {3, -29, -4, -29, -4},
    {5, -29, 4, -29, 4},     {7, -10, 13, -12, 10},   {8, -10, -13, -12, -10},    {6, -11, 0, -15, 3},
    {10, -0.3f, -0.3f, -15, -3}, {9, -2, 21, -2, 20}, {11, -2, -21, -2, -20},
};

// Calls a pacing counter lets pass between two commands.
constexpr Time kPace = 7;
// Squared distance within which the agent counts as at its spot.
constexpr float kRange2 = 3.0f;
// The agent turns when it faces the centre spot worse than this.
constexpr float kFacingTolerance = 10.0f;
// The neck is brought back to the body beyond this.
constexpr float kNeckTolerance = 15.0f;
// Celebration: the centre of the circle, the spacing of the players on it,
// and the moves after which it stops (the dispatch stops calling earlier).
const Vector kCheerCentre(-25, 0);
constexpr float kCheerSpacing = 36.0f;
constexpr int kCheerLastMove = 25;

}  // namespace

void BeforeKickOff::set_roles() {
  total_roles = 0;
  Counter = 0;
  const bool mine = wm::situation.kickoff_mode == KickOff_Mine;
  for (const KickOffSpot& spot : kSpots) {
    AddRole(spot.number, mine ? Vector(spot.mine_x, spot.mine_y) : Vector(spot.theirs_x, spot.theirs_y));
  }
  wm::situation.ChangeSetPlay(SPST_Prego);
}

bool BeforeKickOff::within_range(const Vector& pos) const { return (wm::Self.pos - pos).mod2() < kRange2; }

int BeforeKickOff::going() {
  if (wm::situation.IsSetPlayState(SPST_Initialize)) set_roles();
  const Vector target = GetMySetPlayPos();
  if (!wm::PitchInfo.WithInField(target)) return 0;

  int acted = 0;
  const MySelf& self = wm::Self;
  if (!within_range(target)) {
    if (fill_pos_move_time > kPace) {
      Skill::action.move(target);
      Agent::motion.holdbody();
      fill_pos_move_time = 0;
      acted = 1;
    }
    ++fill_pos_move_time;
    return acted;
  }

  if (fill_pos_turn_time > kPace) {
    // Face the centre spot.
    const AngleDeg moment = NormalizeAngle(self.pos.Angle() + 180.0f - self.bodyfacing);
    const bool turned = std::fabs(moment) > kFacingTolerance;
    if (turned) {
      Skill::action.turn(moment);
      fill_pos_turn_time = 0;
      acted = 1;
    }
    if (std::fabs(self.headfacing) > kNeckTolerance) {
      Agent::motion.turn_neck_to(self.bodyfacing);
      acted = 1;
    }
    if (turned) Agent::motion.holdbody();
  } else {
    Agent::motion.donothing();
    acted = 1;
  }
  ++fill_pos_turn_time;
  return acted;
}

int BeforeKickOff::cheer() {
  if (wm::cheer_move_time > kCheerLastMove) {
    wm::cheer = false;
    return 0;
  }
  const AngleDeg direction = NormalizeAngle(static_cast<float>(Agent::MyNumber - 2) * kCheerSpacing);
  Skill::action.move(kCheerCentre + Polar2Vector(static_cast<float>(wm::cheer_d), direction));
  Agent::motion.holdbody();
  ++wm::cheer_move_time;
  ++wm::cheer_d;
  return 1;
}
