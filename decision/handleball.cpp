#include "decision/handleball.h"

#include "worldmodel/wm.h"

// ---------------------------------------------------------------------------
// What view control and the set plays read of the chosen pass.

bool Handleball::WaitPassLook() const { return handleable && lastaction == Action_holdball; }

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

int Handleball::Tryhandle() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::Handlable() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::DoHandleballDecision() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::DoHandleballDecision2() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::DoShootDecision() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::DoDribbleDecision() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::DoDribbleDecision2() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::DoCheckDecision() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

void Handleball::DoPassDecision3() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::GetBestPassinfo() {
  // Behaviour comes with the Handleball implementation.
}

float Handleball::GetFastDribbleangle(AngleDeg&) {
  // Behaviour comes with the Handleball implementation.
  return {};
}

void Handleball::NoActiondecision() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::B_evaluate() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::Evaluate() {
  // Behaviour comes with the Handleball implementation.
}

bool Handleball::IsOppMeBothControlBall() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::FacingTheirgoalie() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::No_SeeShoot() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

void Handleball::ExtraEvaluate() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::Evaluate2() {
  // Behaviour comes with the Handleball implementation.
}

HaveActions Handleball::GetHaveActions() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

bool Handleball::IsMustPass() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

int Handleball::CheckSpeed() {
  // Behaviour comes with the Handleball implementation.
  return {};
}

void Handleball::AllCompetition() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::ShootPassFdribCompetition() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::ShootPassDribCompetition() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::ShootPassCompetition() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::ShootFdribDribCompetition() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::ShootFdribCompetition() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::ShootDribCompetition() {
  // Behaviour comes with the Handleball implementation.
}

void Handleball::PassFdribCompetition() {
  // Behaviour comes with the Handleball implementation.
}

