#include "skills/skill.h"

// The skill objects, constructed in this order.
namespace Skill {

Kick kick;
Interception interception;
Interception interception2;
Actions action;
ClearBall clearball;

}  // namespace Skill
