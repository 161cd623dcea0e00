#include "skills/mediator.h"

#include "base/ring_sector.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// A stay whose desired facing is above this has no wish for the body.
constexpr float kNoFacing = 180.0f;

Time now() { return wm::situation.CurrentTime; }

// The body facing after a turn command of this cycle takes effect (none
// does while the body is held after a tackle).
AngleDeg facingAfter(const Command& command) {
  const AngleDeg body = wm::Self.bodyfacing;
  if (command.type != CMD_turn || Skill::action.BodyHeld()) return body;
  return NormalizeAngle(body + Skill::action.Turnrate() * command.angle);
}

bool bodyIsFree(const Command& command) { return command.type == CMD_none || command.type == CMD_stay; }

}  // namespace

Mediator::Mediator() {
  for (VisualRequest& window : visualrequests) window = VisualRequest(0, 0);
}

float Mediator::priority_mapping(ActionType actiontype, float priority) {
  if (actiontype >= Action_interception && actiontype <= Action_press) return 0.4f * priority + 0.4f;
  if (actiontype >= Action_passwait && actiontype <= Action_clear) return 0.2f * priority + 0.8f;
  if (actiontype == Action_visual) return 0.4f * priority;
  return priority;
}

bool Mediator::enroll(Command& command, ActionType actiontype, float priority) {
  PrioredCommand pcmd(command, actiontype, priority);
  return enroll(pcmd);
}

bool Mediator::enroll(PrioredCommand& pcmd) {
  if (pcmd.type == CMD_none || ac_queue.NumDatas() >= kMaxCommands) return false;
  // The taker of an own restart who dashed since his kick may not play the
  // ball before another player has: the referee would call a free-kick
  // fault. Whatever asks for it, the kick or tackle is not taken.
  if ((pcmd.type == CMD_kick || pcmd.type == CMD_tackle) && !wm::situation.TakerMayKick()) return false;
  // The goalkeeper carries the ball in his hands with every dash: one that
  // takes it out of his penalty area is a catch fault.
  if (pcmd.type == CMD_dash && !wm::situation.DashKeepsBallInArea(pcmd.power)) return false;
  pcmd.priority = priority_mapping(pcmd.actiontype, pcmd.priority);
  return ac_queue.enqueue(pcmd);
}

bool Mediator::enroll(float priority, float angle) {
  return vr_queue.enqueue(VisualRequest(priority_mapping(Action_visual, priority), angle));
}

void Mediator::ResetBuffer() {
  ac_queue.cleanup();
  vr_queue.cleanup();
  totalvisualrequests = 0;
}

void Mediator::ResetAcBuffer() { ac_queue.cleanup(); }

void Mediator::Getbestaction(PrioredCommand& bestaction) {
  bestaction.Reset();
  if (!ac_queue.IsEmpty()) bestaction = ac_queue.GetData(ac_queue.ActualHead());
}

void Mediator::SetViewWidth(VIEWWIDTH view_width) { designated_viewwidth.Setdata(view_width, now()); }

bool Mediator::IsViewWidthSet() const { return designated_viewwidth.time == now(); }

ActionType Mediator::LastActionType() const { return lastactiontype; }

ActionType Mediator::LastKickType() const { return lastkickaction; }

CMDType Mediator::LastCmdType() const { return lastcmdtype; }

// ---- Execution -------------------------------------------------------------

void Mediator::mediation() {
  const int w = SetVisualRequests();
  PrioredCommand best;
  if (!ac_queue.IsEmpty()) {
    best = ac_queue.GetData(ac_queue.ActualHead());
    lastactiontype = best.actiontype;
    if (lastactiontype == Action_fastdribble) FastDrOut.time = now();
  }
  submitaction = best;

  if (!bodyIsFree(best)) {
    Skill::action.execute(best);
    Command neck;
    if (w != -1) Agent::motion.turn_neck_to(visualrequests[w].RequestedAngle_(), facingAfter(best), neck);
    const Newsetplay& setplay = Agent::setplay.newsetplay;
    if (wm::situation.playmode != PM_Play_On && setplay.IsExecutor(Agent::MyNumber) && !setplay.executorgo) {
      // The taker that has not gone yet keeps its eyes where it faces.
      Agent::motion.turn_neck_to(wm::Self.bodyfacing, neck);
    }
    Skill::action.execute(neck);
  } else if (w != -1) {
    lookWithBody(best, visualrequests[w]);
  }
  feedback(best, w);
}

void Mediator::lookWithBody(const PrioredCommand& bestaction, const VisualRequest& window) {
  const MySelf& self = wm::Self;
  const AngleDeg look = window.RequestedAngle_();
  const float wish = bestaction.type == CMD_stay ? bestaction.angle : 360.0f;
  AngleDeg target = look;
  if (bestaction.type != CMD_none && wish <= kNoFacing) {
    // Keep to the wished facing as far as the neck can still reach the look
    // from a facing one turn can reach.
    RingSector facings;
    facings.Set(1, 1, look, ServerParam::max_neck_angle);
    facings.Intersect(NoiseData(1, 1), NoiseData(self.bodyfacing, Skill::action.Max_TurnAng()));
    if (facings.IsValid()) {
      const NoiseData& sector = facings.angles.Data(0);
      if (facings.IsWithin(wish)) {
        target = wish;
      } else {
        target = NormalizeAngle(sector.mean - wish) > 0 ? sector.inf() : sector.sup();
      }
    } else {
      float neck = NormalizeAngle(look - wish);
      pose_limitation(neck, ServerParam::min_neck_angle, ServerParam::max_neck_angle);
      target = NormalizeAngle(look - neck);
    }
  }
  Command turn;
  const AngleDeg turned = Agent::motion.turn_to(target, turn);
  const AngleDeg facing = Skill::action.BodyHeld() ? self.bodyfacing : NormalizeAngle(self.bodyfacing + turned);
  Command neck;
  Agent::motion.turn_neck_to(look, facing, neck);
  Skill::action.execute(turn);
  Skill::action.execute(neck);
}

void Mediator::feedback(const PrioredCommand& bestaction, int) {
  const ActionType type = bestaction.actiontype;
  lastactiontype = type;
  lastcmdtype = bestaction.type;
  switch (type) {
    case Action_fastdribble:
    case Action_dribble:
      lastkickaction = type;
      break;
    case Action_interception:
    case Action_dribble_interception:
      break;  // chasing the own dribbled ball continues the plan
    default:
      lastkickaction = Action_none;
      break;
  }
  const Time t = now();
  switch (type) {
    case Action_pass:
      PassOut.time = t;
      KickOut.Setdata(PassOut.data, t);
      break;
    case Action_shoot:
      KickOut.Setdata(true, t);
      ShootOut.time = t;
      break;
    case Action_fastdribble:
      FastDrOut.time = t;
      KickOut.Setdata(true, t);
      break;
    case Action_clear:
      KickOut.Setdata(true, t);
      break;
    case Action_passwait:
    case Action_dribble:
    case Action_turn_ball:
    case Action_holdball:
    case Action_avoidenemy:
    case Action_stopball:
      KickOut.Setdata(false, t);
      break;
    default:
      break;
  }
}

// ---- Look windows ----------------------------------------------------------

VIEWWIDTH Mediator::effectiveWidth() const {
  // A sight still to come is taken with the width already asked for.
  if (wm::Self.NextViewCycle.load() > now()) return Perceptron::sensory.NextViewWidth.load();
  return designated_viewwidth.data;
}

void Mediator::SetViewRange() {
  PrioredCommand best;
  Getbestaction(best);
  const AngleDeg body = facingAfter(best);
  const VIEWWIDTH width = IsViewWidthSet() ? effectiveWidth() : VW_Normal;
  Validate_default_angle = wm::Self.MyViewAngle(width);
  Vang_inf = NormalizeAngle(body - ServerParam::max_neck_angle - Validate_default_angle);
  Vang_sup = 2 * (Validate_default_angle + ServerParam::max_neck_angle);
  if (bodyIsFree(best)) {
    const float turn = Skill::action.Max_TurnAng();
    Vang_inf = NormalizeAngle(Vang_inf - turn);
    Vang_sup += 2 * turn;
  }
}

bool Mediator::ValidRequestAng(float ang, float shrinked_angle) const {
  return NormalizeAngle(ang - (Vang_inf + shrinked_angle), 0) < Vang_sup - 2 * shrinked_angle;
}

bool Mediator::counts(int node, bool validation) { return !validation || vr_queue.GetData(node).valid; }

int Mediator::SetVisualRequests() {
  totalvisualrequests = 0;
  Sensory& sensory = Perceptron::sensory;
  if (IsViewWidthSet()) {
    const int best = SetVisualRequests(visualrequests, totalvisualrequests, effectiveWidth(), kMaxWindows);
    sensory.SetDesireView(designated_viewwidth.data, VQ_High);
    return best;
  }
  // Only the best narrow window is kept; the normal windows follow it.
  int narrow = SetVisualRequests(visualrequests, totalvisualrequests, VW_Narrow, kMaxWindows);
  if (narrow != -1) {
    Swap(visualrequests[0], visualrequests[narrow]);
    narrow = 0;
    totalvisualrequests = 1;
  } else {
    totalvisualrequests = 0;
  }
  const int normal = SetVisualRequests(visualrequests, totalvisualrequests, VW_Normal, kMaxWindows);
  if (narrow == -1 || normal == -1) {
    sensory.SetDesireView(VW_Normal, VQ_High);
    return narrow == -1 ? normal : narrow;
  }
  const bool narrow_wins = visualrequests[narrow].RequestedPriority() > visualrequests[normal].priority;
  sensory.SetDesireView(narrow_wins ? VW_Narrow : VW_Normal, VQ_High);
  // The window that matters is the one for the width the next sight has.
  return sensory.NextViewWidth.load() > VW_Narrow ? normal : narrow;
}

int Mediator::SetVisualRequests(VisualRequest* requests, int& totalrequests, VIEWWIDTH view_width,
                                int max_requests) {
  if (requests == nullptr || totalrequests < 0 || vr_queue.IsEmpty()) return -1;
  const float width = wm::Self.MyViewWidth(view_width);
  // A narrow cone planned without a designated width must fit where the
  // normal cone could look.
  bool validation = !IsViewWidthSet() && view_width == VW_Narrow;
  const float shrink = wm::Self.MyViewAngle(VW_Normal) - wm::Self.MyViewAngle(view_width);
  if (shrink < 0) validation = false;
  if (validation) {
    for (int p = vr_queue.ActualHead(); p != -1; p = vr_queue.Next(p)) {
      VisualRequest& request = vr_queue.GetData(p);
      request.valid = ValidRequestAng(request.angle, shrink);
    }
  }

  int best = -1;
  float best_score = 0;
  // Two passes: windows that start at a request, going counter-clockwise,
  // and windows that end at one, going clockwise. Each keeps a running
  // window between an anchor pointer and a far pointer that only move on,
  // the score kept as a root sum of squares.
  for (const bool forward : {true, false}) {
    const int first = forward ? vr_queue.ActualHead() : vr_queue.Tail();
    float score = 0;
    float leaving = 0;     // requested priority of the previous anchor
    AngleDeg reached = 0;  // the last direction added
    int farthest = -1;     // the farthest request added (clockwise pass)
    int far = first;
    int anchor_steps = 0;
    int far_steps = 0;
    for (int p = first; p >= 0 && p < kMaxLooks && totalrequests < max_requests;
         p = forward ? vr_queue.Next(p) : vr_queue.Prev(p), ++anchor_steps) {
      if (!counts(p, validation)) continue;
      if (far_steps < anchor_steps) {
        // Requests that do not count were skipped past the far pointer: the
        // running window is empty and restarts at the anchor.
        far = p;
        far_steps = anchor_steps;
        score = 0;
      }
      VisualRequest& anchor = vr_queue.GetData(p);
      VisualRequest& r = requests[totalrequests];
      r.view_width = view_width;
      r.valid = true;
      score = score > 0 ? priority_sub(score, leaving) : 0;
      r.priority = score;
      AngleDeg& fixed_end = forward ? r.angle : r.angle_inf;
      AngleDeg& open_end = forward ? r.angle_inf : r.angle;
      fixed_end = anchor.angle;
      open_end = p == far ? anchor.angle : reached;
      anchor.view_width = view_width;
      leaving = anchor.RequestedPriority();
      do {
        VisualRequest& next = vr_queue.GetData(far);
        const float span = forward ? next.angle - anchor.angle : anchor.angle - next.angle;
        if (NormalizeAngle(span, 0) > width) break;
        if (counts(far, validation)) {
          reached = next.angle;
          open_end = reached;
          next.view_width = view_width;
          r.priority = score = priority_sum(r.priority, next.RequestedPriority());
          farthest = far;
        }
        far = forward ? vr_queue.CircularNext(far) : vr_queue.CircularPrev(far);
        ++far_steps;
      } while (far != p && far != -1);
      if (forward) {
        anchor.angle_inf = reached;
      } else if (farthest == -1 || vr_queue.GetData(farthest).angle_inf == anchor.angle) {
        continue;  // the forward window that starts at farthest again
      }
      if (r.priority > best_score) {
        best_score = r.priority;
        best = totalrequests;
      }
      ++totalrequests;
    }
  }
  return best;
}
