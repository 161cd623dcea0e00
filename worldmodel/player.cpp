#include "worldmodel/player.h"

#include "worldmodel/wm.h"

void Player::update_seen(int) {
  // Behaviour comes with the Player implementation.
}

void Player::update_heard(int) {
  // Behaviour comes with the Player implementation.
}

bool Player::Isupdate_heard() {
  // Behaviour comes with the Player implementation.
  return {};
}

void Player::update_end() {
  // Behaviour comes with the Player implementation.
}

void Player::update(Time) {
  // Behaviour comes with the Player implementation.
}

void Player::estimate_domain(Time) {
  // Behaviour comes with the Player implementation.
}

bool Player::IsSamePlayer(VisualUnkPlayer&) {
  // Behaviour comes with the Player implementation.
  return {};
}

void Player::Reset(Time) {
  // Behaviour comes with the Player implementation.
}

void Player::set_fcinfo(float, float, Time) {
  // Behaviour comes with the Player implementation.
}

void Player::set_arm_tackle(float, bool, Time) {
  // Behaviour comes with the Player implementation.
}

void Player::set_inside_no(UNum) {
  // Behaviour comes with the Player implementation.
}

void Player::set_side(PlayerSide) {
  // Behaviour comes with the Player implementation.
}

void Player::set_side(bool) {
  // Behaviour comes with the Player implementation.
}

void Player::Set_Iscontrolball_Fromheard(Time) {
  // Behaviour comes with the Player implementation.
}

AngleDeg Player::Bodyfacing(Time) const {
  // Behaviour comes with the Player implementation.
  return {};
}

AngleDeg Player::Headfacing(Time) const {
  // Behaviour comes with the Player implementation.
  return {};
}

AngleDeg Player::Headangle(Time) const {
  // Behaviour comes with the Player implementation.
  return {};
}

bool Player::IsBodyfacingKnown(Time) const {
  // Behaviour comes with the Player implementation.
  return {};
}

bool Player::IsHeadAngleKnown(Time) const {
  // Behaviour comes with the Player implementation.
  return {};
}

bool Player::IsMyside() const {
  // Behaviour comes with the Player implementation.
  return {};
}

bool Player::IsOppside() const {
  // Behaviour comes with the Player implementation.
  return {};
}

bool Player::IsStrained() const {
  // Behaviour comes with the Player implementation.
  return {};
}

bool Player::IsExtremStrained() const {
  // Behaviour comes with the Player implementation.
  return {};
}

Player::Player() {
  // The default player type; the estimation limits follow it.
  MobileUpdate::max_speed = player_speed_max;
  MobileUpdate::speed_decay = player_decay;
  IT_inf.IT_cycles = 1000;
}

void Player::ChangeType(int i) {
  if (!IsHeldType(i)) return;
  CopyType(i);
  MobileUpdate::max_speed = player_speed_max;
  MobileUpdate::speed_decay = player_decay;
}

bool Player::IsUniformNo(UNum number) { return number >= 1 && number <= 22; }

bool Player::IsValidNo(UNum number) { return number >= 1 && number <= 77; }

bool Player::IsUnknownPlayer(UNum number) { return number <= 0 || number > 22; }

bool Player::IsMyPlayer(UNum number) {
  if (number >= 1 && number <= 11) return true;
  if (number >= 23 && number <= 44) return wm::UnknownMyPlayerList.IsIdxValid((number - 1) % 11);
  return false;
}

bool Player::IsTheirPlayer(UNum number) {
  if (number >= 12 && number <= 22) return true;
  if (number >= 45 && number <= 66) return wm::UnknownTheirPlayerList.IsIdxValid((number - 1) % 11);
  if (number >= 67 && number <= 77) return wm::TeamlessPlayerList.IsIdxValid((number - 1) % 11);
  return false;
}
