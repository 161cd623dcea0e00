/*
 * Declares the shared skill objects defined in skill.cpp, so every user reaches the same single
 * instance.
 */
#pragma once

#include "protocol/actions.h"
#include "skills/clear_ball.h"
#include "skills/interception.h"
#include "skills/kick.h"

// The skill objects.
namespace Skill {

extern Kick kick;
extern Interception interception;
extern Interception interception2;
extern Actions action;
extern ClearBall clearball;

}  // namespace Skill
