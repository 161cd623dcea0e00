#pragma once

#include "protocol/command.h"
#include "skills/action_type.h"

// A command with its priority and what it is for; ordered by priority.
class PrioredCommand : public Command {
 public:
  float priority = 0;
  ActionType actiontype = Action_none;

  PrioredCommand() = default;
  PrioredCommand(const Command& command, ActionType type, float p)
      : Command(command), priority(p), actiontype(type) {}

  // Copies the command part only.
  PrioredCommand& operator=(const Command& command) {
    Command::operator=(command);
    return *this;
  }

  void Reset() {
    Command::Reset();
    priority = 0;
    actiontype = Action_none;
  }
  ActionType GetActionType() const { return actiontype; }
  bool operator>(const PrioredCommand& other) const { return priority > other.priority; }
};
