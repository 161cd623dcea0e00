/*
 * Stores the role spots of a restart set play and reads timing from the world model and server
 * settings. Both AddRole overloads fill spots in order through nextSpot. nextSpot hands out slots
 * until kMaxRoles are used, and after that further spots are dropped. The lookups scan only the
 * filled prefix and match on uniform number. The static helpers compare the current, sight and
 * mode-change times with the server's drop-ball time. They scale restart timelines and tell
 * whether the referee is about to drop the ball.
 */
#include "tactics/set_play.h"

#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

Set_Play::Set_Play() {
  for (Role& spot : roles) spot = Role(-1, -1, -1, -1);
}

Role* Set_Play::nextSpot() {
  // A negative count is refused as well, so a corrupted total_roles never indexes outside roles.
  if (total_roles < 0 || total_roles >= kMaxRoles) return nullptr;
  return &roles[total_roles++];
}

void Set_Play::AddRole(int No, const Vector& pos) {
  Role* spot = nextSpot();
  if (spot == nullptr) return;
  spot->No = No;
  spot->strategical_pos = pos;
}

void Set_Play::AddRole(float attackness, float leftness, const Vector& pos) {
  Role* spot = nextSpot();
  if (spot == nullptr) return;
  spot->attackness = attackness;
  spot->leftness = leftness;
  spot->strategical_pos = pos;
}

bool Set_Play::IsRole(int No) const {
  for (int i = 0; i < total_roles && i < kMaxRoles; ++i) {
    if (roles[i].No == No) return true;
  }
  return false;
}

bool Set_Play::IsExecutor(int No) const { return No == Executor; }

// With CurrentTime 10, a sight at cycle 9 passes and one at cycle 8 fails.
bool Set_Play::RecentSeen() const { return wm::situation.SightTime > wm::situation.CurrentTime - 2; }

Vector Set_Play::GetSetPlayPos(int No) const {
  for (int i = 0; i < total_roles && i < kMaxRoles; ++i) {
    if (roles[i].No == No) return roles[i].strategical_pos;
  }
  // (-1, -1) is the not-found sentinel, so callers must test for it rather than use it as a field
  // position.
  return Vector(-1, -1);
}

Vector Set_Play::GetMySetPlayPos() const { return GetSetPlayPos(ClientParam::Number); }

namespace {
// The drop-ball time the restart timelines were laid out for.
constexpr Time kLaidOutDropBall = 200;
}  // namespace

Time Set_Play::FitToDropBall(Time cycles) {
  const Time D = ServerParam::drop_ball_time;
  // With D = 100 and cycles = 50, the result is 50 * 100 / 200 = 25. With D = 0 or D = 300, 50 is
  // returned unchanged.
  if (D <= 0 || D >= kLaidOutDropBall) return cycles;
  return cycles * D / kLaidOutDropBall;
}

Time Set_Play::Elapsed() { return wm::situation.CurrentTime - wm::situation.ModeChangedTime; }

bool Set_Play::DropBallWithin(Time cycles) {
  const Time D = ServerParam::drop_ball_time;
  // With D = 200 and cycles = 10, this becomes true once 190 cycles have passed since the mode
  // change.
  return D > 0 && Elapsed() >= D - cycles;
}
