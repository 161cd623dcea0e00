#include "worldmodel/ball.h"

void Ball::Prior_update() {
  // Behaviour comes with the Ball implementation.
}

void Ball::update_seen(int) {
  // Behaviour comes with the Ball implementation.
}

void Ball::update_heard(int) {
  // Behaviour comes with the Ball implementation.
}

bool Ball::Isupdate_heard() {
  // Behaviour comes with the Ball implementation.
  return {};
}

void Ball::update_end() {
  // Behaviour comes with the Ball implementation.
}

void Ball::estimate_pos(int) {
  // Behaviour comes with the Ball implementation.
}

void Ball::estimate(int) {
  // Behaviour comes with the Ball implementation.
}

bool Ball::kickable() const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::Find_Kick() const {
  // Behaviour comes with the Ball implementation.
  return {};
}

AngleDeg Ball::TheirGoalAngle() const {
  // Behaviour comes with the Ball implementation.
  return {};
}

AngleDeg Ball::MyGoalAngle() const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::catchable() const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::catchable(const Vector&) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::shootable() const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::shootable(const Vector&) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::IsOtherKick(Time) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::IsOtherKick() const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::OtherKick(Time) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::OtherKick(Time, Time) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

Vector Ball::closestrpos(Time) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::IscrposKnown(Time) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

bool Ball::IscplayerKnown(Time) const {
  // Behaviour comes with the Ball implementation.
  return {};
}

void Ball::Setball_CPlayer(int, const Vector&, Time) {
  // Behaviour comes with the Ball implementation.
}
