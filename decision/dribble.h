#pragma once

// The dribble evaluation inside Agent::handleball.
class Dribble {};
