#include "protocol/command.h"

void Command::dash(float) {
  // Behaviour comes with the Command implementation.
}

void Command::turn(float) {
  // Behaviour comes with the Command implementation.
}

void Command::kick(float, float) {
  // Behaviour comes with the Command implementation.
}

void Command::turn_neck(float) {
  // Behaviour comes with the Command implementation.
}

void Command::seize(float) {
  // Behaviour comes with the Command implementation.
}

void Command::move(float, float) {
  // Behaviour comes with the Command implementation.
}

void Command::say(const char*) {
  // Behaviour comes with the Command implementation.
}

void Command::change_view() {
  // Behaviour comes with the Command implementation.
}

void Command::disconnect() {
  // Behaviour comes with the Command implementation.
}

void Command::stay(float) {
  // Behaviour comes with the Command implementation.
}

void Command::Tackle(float) {
  // Behaviour comes with the Command implementation.
}

void Command::PointTo(float, float) {
  // Behaviour comes with the Command implementation.
}

void Command::Attentionto(int) {
  // Behaviour comes with the Command implementation.
}

void Command::donothing() {
  // Behaviour comes with the Command implementation.
}

bool Command::valid(Time) const {
  // Behaviour comes with the Command implementation.
  return {};
}
