#pragma once

// The movement primitives (Agent::motion).
class Behaviors {};
