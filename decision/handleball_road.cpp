// The road of one decision with the ball: the possession flag, the entry
// that gathers the raw options, the refinement, scoring and selection of
// the options, the overrides that drop a pass for a free dribble, the
// opponent-profile clears, and the execution of exactly one option with its
// fallbacks; then the bookkeeping that the next cycle reads.

#include "decision/handleball.h"

#include "decision/variant.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/field_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

constexpr float kHardKick = 2.7f;
// Where a yielding player runs, relative to the ball.
const Vector kYieldOffset(3, 3);
// The escape countdown after a hold or an avoid-enemy step.
constexpr Time kHoldCountdown = 10;
constexpr float kEscapeAngle = 65.0f;
constexpr float kEscapePriority = 5.0f;

Time now() { return wm::situation.CurrentTime; }

// A pass to a forward of the wings is never dropped for a dribble.
bool keepsPassTo(UNum receiver) { return receiver == 9 || receiver == 11; }

}  // namespace

// ---------------------------------------------------------------------------
// Entry and possession.

int Handleball::Tryhandle() {
  if (!Handlable()) return 0;
  const Player& controller = wm::GetPlayer(wm::situation.ballcontroller);
  if (controller.IsMyside() && wm::situation.ballcontroller > Agent::MyNumber) {
    // A team-mate with a higher number has the ball: leave it to him.
    Command command;
    Agent::motion.go_to(wm::ball.pos + kYieldOffset, wm::Self.max_speed, command);
    Agent::mediator.enroll(command, Action_goto, 1.0f);
    return 1;
  }
  dribblable = dribble.SmartDribble();
  dribblable2 = dribble.SmartDribble2();
  passable = pass.SmartPass(0);
  shootable = shoot.SmartShoot();
  B_evaluate();
  return DoHandleballDecision() ? 1 : 0;
}

bool Handleball::Handlable() {
  const Time t = now();
  if (wm::ball.kickable()) {
    // A run of possession goes on only from the cycle just before; a cycle
    // in which nobody asked ends it as surely as one without the ball.
    if (!(handleable && (handleable_cycle == t - 1 || handleable_cycle == t))) startime = t;
    handleable = true;
  } else {
    handleable = false;
  }
  handleable_cycle = t;
  return handleable;
}

bool Handleball::IsHandleable() const { return handleable && handleable_cycle == now(); }

void Handleball::B_evaluate() {
  newpassinfo = passable;
  fastdribblable = false;
}

// ---------------------------------------------------------------------------
// The road.

bool Handleball::DoHandleballDecision() {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  Field& field = wm::FieldInfo;

  passable_bk = passable;
  shootable = shootable && DoShootDecision();
  passable = passable && DoPassDecision();
  dribblable = dribblable && DoDribbleDecision();
  dribblable2 = dribblable2 && DoDribbleDecision2();
  dribblable2_bk = dribblable2;
  dohfastdribble = false;
  hfastdribblepriority = -1;

  Evaluate();

  if (passable && me.x <= 25) {
    DoPassDecision3();
  } else if (me.x > 35 && passable) {
    GetBestPassinfo();
  }
  if (me.x > -7) ExtraEvaluate();

  // A free run ahead beats a pass back to a receiver who would have to come
  // toward the ball.
  if (passable && field.NumOpponentsInConePlain(me, logdribble, 10, 90) == 0 &&
      wm::MyPlayer(logpass.receiver).pos.x > logpass.receive_ball_point.x && field.NumOpponentsWithin(4, me) == 0 &&
      !self.IsBack() && me.x > -6 && me.x < 34 && !keepsPassTo(logpass.receiver)) {
    passable = false;
    dribblable = true;
    passable_bk = false;
    ExtraEvaluate();
  }

  if (!anyOption()) NoActiondecision();

  if (Perceptron::TheirTeamid == 2 && Agent::MyNumber >= 2 && Agent::MyNumber <= 8 && wm::ball.kickable()) {
    profileTwoClears();
  }

  if (CurrentVariant().fast_dribble_to_dribble && Perceptron::TheirTeamid != 3 && fastdribblable &&
      (field.GetOffsideLine() - me.x > 3 || me.x > 40)) {
    if (!dribblable) {
      dribble_priority = fastdribble_priority;
      dribblable = true;
    }
    fastdribble_priority = 0;
    fastdribblable = false;
  }

  executeOption();
  if (!anyOption()) holdFallback(true);
  if (DoCheckDecision()) executeDribble(logdribble, dribble_priority);
  return bookkeeping();
}

bool Handleball::anyOption() const {
  return smartkicked || passable || dribblable || dribblable2 || shootable || dohfastdribble || fastdribblable;
}

void Handleball::executeOption() {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  Field& field = wm::FieldInfo;
  const Player* near = nearestOpponent();

  const bool contested = Player::IsTheirPlayer(wm::situation.ballcontroller) ||
                         (near != nullptr && near->pos.dist(wm::ball.pos) < 3);
  if (!passable && me.x < -36 && wm::ball.kickable() && contested && std::fabs(me.y) < 20) {
    const int profile = Perceptron::TheirTeamid;
    const AngleDeg direction =
        profile == 1 || (profile == 2 && me.x <= -46) ? get_clearangle() : Get_pclear_Angle1();
    quickKick(kHardKick, direction, Action_smartkick, 4.0f);
    return;
  }
  if (shootable) {
    executeShot();
    return;
  }
  if (passable) {
    executePass();
    return;
  }
  if (self.stamina < 1200 && field.NumOpponentsWithin(5, me) == 0 && me.x > 10 && self.IsForward() &&
      std::fabs(me.y) > 21) {
    // Tired out on the wing: stop the ball, stand, and look around.
    Command stop;
    Skill::kick.stopball(stop);
    Agent::motion.stay();
    Perceptron::visualsystem.DoSeekLMRBaseFace(1.0f);
    Agent::mediator.enroll(stop, Action_stopball, 20.0f);
    return;
  }
  if (dribblable2) {
    dribble.DoDribble2(dribble_priority2);
    return;
  }
  if (fastdribblable) {
    executeFastDribble();
    return;
  }
  if (dribblable) executeDribble(logdribble, dribble_priority);
}

void Handleball::executeShot() {
  const KT_Res res = shoot.shoot(logshoot, shootcommand);
  Agent::mediator.enroll(shootcommand, Action_shoot, shoot_priority);
  Agent::mediator.ShootOut.data = res == KT_success;
}

void Handleball::executePass() {
  if (wm::MyPlayer(logpass.receiver).pos.x > wm::FieldInfo.GetOffsideLine()) pass_priority = 0;
  Command command;
  KT_Res res = pass.pass(logpass, command);
  // Away from the own goal a pass counts as gone with its first kick.
  if (wm::Self.pos.x > -20) res = KT_success;
  lastpassinf[1] = lastpassinf[0];
  lastpassinf[0] = logpass;
  GoStartTime[1] = GoStartTime[0];
  GoStartTime[0] = now();
  Agent::mediator.enroll(command, Action_pass, pass_priority);
  Agent::mediator.PassOut.data = res == KT_success;
}

void Handleball::executeFastDribble() {
  GetFastDribbleangle(logfddribble.fd_angle);
  ActionType type = Action_fastdribble;
  Command command;
  const bool kicked = dribble.fastdribble(logfddribble, type, command);
  if (!kicked && dribblable2_bk) {
    // A step that would not move the ball gives way to the kick-dribble.
    dribble.DoDribble2(fastdribble_priority + 0.1f);
    return;
  }
  Agent::mediator.enroll(command, type, fastdribble_priority);
  Agent::mediator.FastDrOut.data = kicked;
}

void Handleball::executeDribble(AngleDeg direction, float priority) {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  const Player* near = nearestOpponent();
  dribble.DoDribble(direction, priority);

  // No free spot for the ball ahead and an opponent on me: find a sideways
  // direction now, dribble along it next cycle.
  if (near != nullptr && near->distance < 2 && me.x > 10 &&
      dribble.GetBallAngle(direction, true) == Dribble::kNoAngle) {
    lastturn[1] = lastturn[0];
    lastang[1] = lastang[0];
    dribble.GetDribbleAngle3(logdribble);
    if (dribble.GetBallAngle(logdribble, true) != Dribble::kNoAngle && !lastturn[1]) {
      lastturn[0] = true;
      lastang[0] = logdribble;
    } else {
      lastturn[0] = false;
    }
    if (lastturn[1]) dribble.DoDribble(lastang[0], priority + 0.1f);
  }

  // After a hold or a sidestep, for a few cycles: break away from an
  // opponent who has come round in front.
  const ActionType last = Agent::mediator.LastActionType();
  if (last == Action_avoidenemy || last == Action_holdball) HoldTime = kHoldCountdown;
  HoldTime -= 1;
  if (HoldTime < 0) {
    HoldTime = 0;
    return;
  }
  if (HoldTime > 0 && near != nullptr && near->pos.x - me.x > 0.7f && near->distance < 2) {
    if (Agent::MyNumber == 11) {
      dribble.DoDribble(kEscapeAngle, kEscapePriority);
    } else if (Agent::MyNumber == 9) {
      dribble.DoDribble(-kEscapeAngle, kEscapePriority);
    } else if (wm::ball.pos.y > near->pos.y) {
      dribble.DoDribble(kEscapeAngle, kEscapePriority);
    } else if (wm::ball.pos.y < near->pos.y) {
      dribble.DoDribble(-kEscapeAngle, kEscapePriority);
    }
  }
}

void Handleball::holdFallback(bool may_stop) {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  Field& field = wm::FieldInfo;
  Command command;
  if (wm::ball.pos.x > 0) {
    Perceptron::visualsystem.DoSeek(1.0f, 0.0f);
    if (may_stop && me.x > 25 && field.NumOpponentsWithin(5, me) == 0 && self.stamina < 1000) {
      Skill::kick.stopball(command);
      Agent::mediator.enroll(command, Action_stopball, 0.1f);
    } else {
      dribble.holdball(command);
      Agent::mediator.enroll(command, Action_holdball, 0.1f);
    }
    return;
  }
  if (clearball.Clear_Ball()) return;
  if (nearestOpponentDistance() < 5) {
    dribble.holdball(command);
    Perceptron::visualsystem.DoSeek(1.0f, 0.0f);
    Agent::mediator.enroll(command, Action_holdball, 0.1f);
  }
}

bool Handleball::bookkeeping() {
  PrioredCommand head;
  Agent::mediator.Getbestaction(head);
  const ActionType type = head.GetActionType();
  if (startime == now()) {
    action_times = 1;
  } else if (lastaction == type) {
    action_times += 1;
  } else {
    action_times = 1;
  }
  lastaction = type;
  return type != Action_none;
}

// The clears against opponent profile 2 of numbers 2 to 8: toward a touch
// line or the own goal line when tired near the own corners and wings.
void Handleball::profileTwoClears() {
  const Vector me = wm::Self.pos;
  const float x = me.x;
  const float y = me.y;
  const float stamina = wm::Self.Stamina(now());
  const float ay = std::fabs(y);
  const float touch_y = y > 0 ? 34.0f : -34.0f;
  const auto clearTo = [&](const Vector& target) {
    quickKick(kHardKick, (target - me).Angle(), Action_smartkick, 4.1f);
  };
  if (ay > 20 && x < -34 && stamina < 3200) {
    const float l1 = std::fabs(x + 52.5f);
    const float l2 = y > 0 ? std::fabs(y - 34) : std::fabs(y + 34);
    if (l1 > l2) {
      clearTo(Vector(x, touch_y));
    } else if (l2 > l1) {
      clearTo(Vector(-52.5f, y));
    } else {
      clearTo(Vector(0, 0));
    }
  }
  if (ay >= 12 && ay <= 20 && x <= -48 && stamina < 3200) clearTo(Vector(-52.5f, y));
  const float ball_x = wm::ball.pos.x;
  if (ball_x < -20 && ball_x >= -36 && stamina < 1800 && ay >= 19) clearTo(Vector(x, touch_y));
}

// ---------------------------------------------------------------------------
// The refinements and overrides of the road.

bool Handleball::DoShootDecision() { return shoot.GetBestShoot(logshoot); }

bool Handleball::DoDribbleDecision() { return dribble.GetBestDribbleAngle(logdribble); }

bool Handleball::DoDribbleDecision2() { return dribble.GetBestDribbleAngle2(log_k_d_angle); }

bool Handleball::DoCheckDecision() {
  const Vector me = wm::Self.pos;
  if (me.x < 25) return false;
  // With only the shot left before a goalkeeper on his line, dribble at him
  // beside it.
  const Player& keeper = wm::TheirPlayer(FieldParam::FP_goalie_number);
  if (me.x > 36 && me.x < 44 && std::fabs(me.y) < 8 && keeper.pos.x > 50 && std::fabs(keeper.pos.y) < 5.2f &&
      !passable && !dribblable && !dribblable2 && !fastdribblable && !dohfastdribble && shootable) {
    dribblable = DoDribbleDecision();
    dribble_priority = 2.0f;
    return true;
  }
  return false;
}

void Handleball::DoPassDecision3() {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  if ((self.IsBack() && me.x > -6) || !dribblable || !passable) return;
  Field& field = wm::FieldInfo;
  if (field.NumOpponentsInConePlain(me, logdribble, 5.5f, 60) == 0 &&
      wm::MyPlayer(logpass.receiver).pos.x > logpass.receive_ball_point.x && field.NumOpponentsWithin(4, me) == 0 &&
      !keepsPassTo(logpass.receiver)) {
    passable = false;
  }
}

void Handleball::GetBestPassinfo() {
  if (!(logpass.receive_ball_point.x - wm::FieldInfo.GetOffsideLine() > 1.5f)) return;
  const float my_y = wm::Self.pos.y;
  const int n = Min(Max(pass.num_passinfo, 0), Pass::kMaxPassInfo);
  for (int i = 0; i < n; ++i) {
    // A receiver on my left sends the walk to the last candidate at once.
    if (wm::MyPlayer(pass.passinfo[i].receiver).pos.y > my_y) i = n - 1;
    const PassInfo& candidate = pass.passinfo[i];
    const Player& receiver = wm::MyPlayer(candidate.receiver);
    if (candidate.receive_ball_point.x <= receiver.pos.x + 1.5f && candidate.PS_rapidness > 2.0f) {
      logpass = candidate;
      return;
    }
  }
}

float Handleball::GetFastDribbleangle(AngleDeg& fastdribbleangle) {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  AngleDeg& a = fastdribbleangle;
  const bool crowded = wm::FieldInfo.NumOpponentsInConePlain(me, a, 15, 120) != 0;
  if (crowded && me.x < 30 && std::fabs(me.y) < 25) {
    // The wing forwards keep to their side of the body line.
    if (Agent::MyNumber == 9 && a < 0 && a < self.bodyfacing) a = self.bodyfacing - 2;
    if (Agent::MyNumber == 11 && a > 0 && a > self.bodyfacing) a = self.bodyfacing + 2;
  }
  return a;
}

void Handleball::NoActiondecision() {
  Field& field = wm::FieldInfo;
  const int n = Min(field.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList));
  float r = 0;
  for (int i = 0; i < n; ++i) {
    r = field.TheirPlayer_Close2Ball(i).rel_pos_2_ball.Rotate(-logdribble).x;
    if (r >= 0) break;
  }
  const Vector me = wm::Self.pos;
  if (me.x > 36 && r > 6 && std::fabs(me.y) < 8) {
    shootable = true;
  } else {
    dribblable = true;
    dribble_priority = 1.0f;
  }
}

// ---------------------------------------------------------------------------
// The second, simpler road (nothing calls it).

bool Handleball::DoHandleballDecision2() {
  // This road knows no kick-dribble and no quick kick.
  dribblable2 = dribblable2_bk = false;
  dohfastdribble = false;
  smartkicked = false;
  shootable = shootable && DoShootDecision();
  passable = passable && DoPassDecision2();
  if (passable) logpass = extralogpass;
  dribblable = dribblable && DoDribbleDecision();
  fastdribblable = dribble.SmartFastDribble() && DoFastDribbleDecision();

  Evaluate2();
  // Only the best option stays; ties go to the shot, the pass, the fast
  // dribble, the dribble in this order.
  const float best = Max(Max(shoot_priority, pass_priority), Max(fastdribble_priority, dribble_priority));
  bool taken = false;
  const auto keep = [&](bool& flag, float priority) {
    flag = flag && !taken && priority == best;
    taken = taken || flag;
  };
  keep(shootable, shoot_priority);
  keep(passable, pass_priority);
  keep(fastdribblable, fastdribble_priority);
  keep(dribblable, dribble_priority);
  if (best > 0) {
    shoot_priority /= best;
    pass_priority /= best;
    fastdribble_priority /= best;
    dribble_priority /= best;
  }

  if (shootable) executeShot();
  if (passable) executePass();
  if (fastdribblable) executeFastDribble();
  if (dribblable) executeDribble(logdribble, dribble_priority);
  if (wm::PitchInfo.WithInPenaltyfield(wm::Self.pos)) Pclearball();
  if (!anyOption()) holdFallback(false);
  return bookkeeping();
}
