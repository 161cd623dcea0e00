#include "decision/handleball.h"

#include "worldmodel/wm.h"

// ---------------------------------------------------------------------------
// What view control and the set plays read of the chosen pass.

bool Handleball::WaitPassLook() const { return IsHandleable() && lastaction == Action_holdball; }

bool Handleball::CanNotPass() const { return heardnewtactics && usetactics == TACTICS_PASSREQUEST; }

// Whether the player who had the ball before its current controller is a
// team-mate ahead of me.
bool Handleball::BACKPASS() {
  backtime = static_cast<float>(wm::situation.CurrentTime);
  const Player& before = wm::GetPlayer(wm::situation.lastballinfo[0].lastballcontroller);
  return before.IsMyside() && before.pos.x > wm::Self.pos.x;
}

UNum Handleball::GetReceiver() const { return logpass.receiver; }

AngleDeg Handleball::GetPassAngle() const { return logpass.PS_angle; }

// ---------------------------------------------------------------------------
// Placeholders.

