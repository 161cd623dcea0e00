#pragma once

#include "base/utils.h"
#include "base/vector.h"
#include "skills/priored_command.h"

// The kind of object a look is meant for.
enum VisualObjType {
  VO_none = 0,
  VO_ball = 1,
  VO_player = 2,
  VO_route = 3,
  VO_ground = 4,
};

// View control (Perceptron::visualsystem): the view width and where to look.
class VisualSystem {
 public:
  UNum lastITplayer = 0;
  int lastITcycles = 0;
  AngleDeg ITconfirmagl = 0;
  bool ITconfirm = false;
  int b_validt = 0;
  PrioredCommand bestaction;
  Vector nextselfpos;
  // A sight is predicted to arrive before the next decision, centred on
  // this head direction and this wide.
  bool Vinfo_coming = false;
  AngleDeg Vcominginfo_angle = 0;
  float Vcominginfo_width = 0;

  // The sight prediction at the end of the per-cycle model update.
  void PredictNextSightInf();
  // The view decision of the cycle.
  void DoVisualDecision();
  // The confidence of a direction, 0 to 1.
  float Predictconf(AngleDeg ang);
};
