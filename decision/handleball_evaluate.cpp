// The scoring of the options of one decision with the ball and the choice
// among them: the quick kicks that answer a contested ball, a team-mate's
// claim, the offside line, the corner and a tired player under pressure;
// the clears near the own goal; the priorities with their zone bonuses;
// then the shot commitment, the two maximum selections with the deeper
// planning between them, and the scaling. Last, the older scoring family
// that the road does not call.

#include "decision/handleball.h"

#include "decision/variant.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

constexpr float kHardKick = 2.7f;
constexpr float kQuickKickPriority = 8.0f;
// The distance to the nearest opponent when none is visible: farther than
// every rule looks.
constexpr float kNobodyNear = 1000.0f;

Time now() { return wm::situation.CurrentTime; }

// The kick speed for a team-mate at distance d: soft for a near one, the
// rule's own speed for a far one.
float gradedSpeed(float d, float far_speed) {
  if (d < 10) return 1.5f;
  if (d < 15) return 2.0f;
  return far_speed;
}

const Player& theirGoalie() { return wm::TheirPlayer(wm::FieldInfo.theirgoalie); }

}  // namespace

const Player* Handleball::nearestOpponent() {
  Field& field = wm::FieldInfo;
  if (field.Num_TheirVisiblePlayers() <= 0) return nullptr;
  return &field.TheirPlayer_Close2Me(0);
}

float Handleball::nearestOpponentDistance() {
  const Player* near = nearestOpponent();
  return near != nullptr ? near->distance : kNobodyNear;
}

void Handleball::quickKick(float speed, AngleDeg direction, ActionType type, float priority, KK_Mode mode) {
  Command command;
  Skill::kick.smartkick(speed, direction, command, mode);
  Agent::mediator.enroll(command, type, priority);
}

// ---------------------------------------------------------------------------
// Option evaluation.

bool Handleball::IsOppMeBothControlBall() {
  Field& field = wm::FieldInfo;
  if (field.Num_TheirVisiblePlayers() > 0 && field.TheirPlayer_Close2Ball(0).balldist < 1.45f) return true;
  return Player::IsTheirPlayer(wm::situation.ballcontroller);
}

void Handleball::Evaluate() {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  Field& field = wm::FieldInfo;
  const Pitch& pitch = wm::PitchInfo;
  const Vector R = wm::MyPlayer(GetReceiver()).pos;
  // The nearest team-mate counts only while one is visible; without him no
  // lane to him exists.
  const bool mate_seen = field.Num_MyVisiblePlayers() > 0;
  const Vector m = mate_seen ? field.MyPlayer_Close2Me(0).pos : Vector();
  const auto laneToMate = [&](float& a) { return mate_seen && OkAngle(me, m, a); };
  float d = mate_seen ? me.dist(m) : kNobodyNear;
  float a = 0;
  float v = 1.2f;

  // 1. The ball is contested: get rid of it at once.
  if (IsOppMeBothControlBall()) {
    if (shootable && theirGoalie().pos_conf > 0.5f && shoot_priority > 0.3f) {
      quickKick(kHardKick, logshoot.ShootAngle(), Action_smartkick, kQuickKickPriority);
      return;
    }
    if (H_fastdribble() && me.x - field.GetOffsideLine() < 2 && me.x < 36) {
      quickKick(1.2f, self.bodyfacing, Action_smartkick, kQuickKickPriority);
      dohfastdribble = true;
      hfastdribblepriority = kQuickKickPriority;
      return;
    }
    if (passable) {
      const float speed = pitch.WithInPenaltyfield(me) ? kHardKick : logpass.PS_rapidness;
      quickKick(speed, logpass.PS_angle, Action_smartkick, kQuickKickPriority);
      return;
    }
    if (Close2meNoopp(a, d)) {
      quickKick(gradedSpeed(d, 2.2f), a, Action_smartkick, kQuickKickPriority);
      return;
    }
    if (me.x < 32) {
      if (Close2meBefore(a, d)) {
        quickKick(gradedSpeed(d, 2.2f), a, Action_smartkick, kQuickKickPriority);
        return;
      }
    } else if (laneToMate(a)) {
      v = 2.0f;
      quickKick(v, a, Action_smartkick, kQuickKickPriority);
    }
  }

  // 2. A team-mate with a higher number claims the ball.
  const UNum controller = wm::situation.ballcontroller;
  if (Player::IsMyPlayer(controller) && controller > ClientParam::Number) {
    Command command;
    Agent::motion.go_to(wm::ball.pos + Vector(3, 3), 0.8f, command);
    Agent::mediator.enroll(command, Action_goto, 5.0f);
  }

  // 3. On the offside line in midfield: behind the defenders, toward the
  // wing before their penalty area.
  if (std::fabs(field.GetOffsideLine() - me.x) < 0.5f && me.x > 5 && me.x < 20 &&
      wm::situation.playmode == PM_Play_On) {
    const Vector target(36, me.y > 0 ? 20.0f : -20.0f);
    if (OkAngle(me, target, a)) quickKick(2.0f, a, Action_offsidekick, kQuickKickPriority);
  }

  // 4. At the corner flag.
  const Vector ball = wm::ball.pos;
  if (ball.x > 52 && std::fabs(ball.y) > 8 && me.x > 49) {
    if (Close2meNoopp(a, d)) {
      v = gradedSpeed(d, kHardKick);
      quickKick(v, a, Action_smartkick, 3.0f);
    } else if (laneToMate(a) && ball.x > 51) {
      quickKick(gradedSpeed(d, kHardKick), a, Action_smartkick, kQuickKickPriority);
      return;
    } else if (OkAngle(me, Vector(-52, 0), a) && ball.x > 51) {
      quickKick(kHardKick, a, Action_smartkick, 4.0f);
    }
  }

  // 5. A pass back is refused for at most five decisions in a row.
  if (startime == now()) canceltimes = 0;
  const float pass_dir = std::fabs(GetPassAngle());
  if (canceltimes <= 4 && ((R.x < 5 && pass_dir > 90) || (R.x >= 5 && R.x < 36 && pass_dir > 95))) {
    canceltimes += 1;
    passable = false;
  } else {
    canceltimes = 0;
  }

  // 6. Tired and pressed.
  if (self.Stamina(now()) < 800 && nearestOpponentDistance() < 5) {
    if (Close2meBefore(a, d)) {
      quickKick(v, a, Action_smartkick, kQuickKickPriority);
      return;
    }
    if (laneToMate(a) && field.MyPlayer_Close2Me(0).InsideNO != 1) {
      quickKick(gradedSpeed(d, kHardKick), a, Action_smartkick, kQuickKickPriority);
      return;
    }
  }

  // 7. Clears near the own goal, by how near the opponent nearest me is to
  // the ball.
  const Player* near = nearestOpponent();
  const float g = near != nullptr ? near->pos.dist(ball) : kNobodyNear;
  const bool in_penalty_area = pitch.WithInPenaltyfield(me);
  if (!in_penalty_area && self.IsBack() && me.x <= 0 && !passable &&
      ((g <= 2 && me.x <= -15) || (g <= 1.5f && me.x > -15))) {
    NPclearball();
    return;
  }
  if (in_penalty_area && !passable &&
      ((std::fabs(me.y) <= 12 && g <= 2 && wm::ball.kickable()) || (std::fabs(me.y) > 12 && g <= 1.5f))) {
    Pclearball();
    return;
  }

  // 8. The priorities.
  shoot_priority = GetShootPriority(logshoot);
  dribble_priority = GetDribblePriority(0);
  pass_priority = GetPassPriority2(logpass);
  dribble_priority2 = 2.5f;

  // 9. A pass into the middle before their goal.
  if (std::fabs(R.y) < 9 && R.x > 40) {
    if (pass_priority >= 0.9f) {
      pass_priority += 2.0f;
    } else if (pass_priority > 0.7f) {
      pass_priority += 0.5f;
    } else {
      pass_priority += 0.2f;
    }
  }

  // 10. Only in the field before their goal is a shot an option.
  if (pitch.WithInShootField(me)) {
    if (nearestOpponentDistance() > 6) dribble_priority += 0.5f;
    H_fastdribble();
    FacingTheirgoalie();
  } else {
    shootable = false;
    if (!IsOpponentAtCircle(R, 10)) pass_priority += 0.5f;
  }

  // 11. No pass across the front of the own goal.
  if (pitch.WithInPenaltyfield(R)) {
    if (me.y > 0 && R.y < me.y && R.y < 15) passable = false;
    if (me.y <= 0 && R.y > me.y && R.y > -15) passable = false;
    if (nearestOpponentDistance() < 5) dribblable = false;
  }

  // 12. Zone bonuses.
  if (pitch.WithInField3(me)) {
    if (pass_priority > 1 && R.x > me.x) pass_priority += 2.0f;
    if (dribble_priority >= 1) dribble_priority += 0.45f;
    H_fastdribble();
  } else if (pitch.WithInField2(me)) {
    if (dribble_priority > 0.8f && !self.IsBack()) dribble_priority += 0.8f;
    H_fastdribble();
  } else if (pitch.WithInField4(me)) {
    if (pass_priority > 0.9f) pass_priority += 0.5f;
  } else if (pitch.WithInField5(me)) {
    if (pass_priority > 0.9f) pass_priority += 0.5f;
    if (dribble_priority >= 1) dribble_priority += 0.3f;
  }

  // 13. A team-mate asked for the ball.
  if (CanApplyPass()) {
    quickKick(tactics_pass2midspeed, tactics_pass2midangle, Action_apply_psrequest, 50.0f, KK_slow);
  }

  // 14.
  No_SeeShoot();
}

bool Handleball::FacingTheirgoalie() {
  const Player& goalie = theirGoalie();
  if (!(goalie.pos.dist(wm::ball.pos) < 3) || shootable) return false;
  // Their goalkeeper is at the ball: pass it square, or kick it out wide.
  float angle = 0;
  float dis = 0;
  if (wm::Self.pos.y > 0) {
    if (Close2meLeft(angle, dis)) {
      quickKick(2.0f, angle, Action_smartkick, 3.0f);
    } else {
      quickKick(kHardKick, -90, Action_smartkick, 3.0f);
    }
  } else {
    if (Close2meRight(angle, dis)) {
      quickKick(2.0f, angle, Action_smartkick, 3.0f);
    } else {
      quickKick(kHardKick, 90, Action_smartkick, 3.0f);
    }
  }
  return true;
}

bool Handleball::No_SeeShoot() {
  const Vector me = wm::Self.pos;
  if (shootable || !(me.x > 41) || !(std::fabs(me.y) < 15)) return false;
  // Close in without a shot found: at the post on the goalkeeper's far side.
  const float goalie_y = theirGoalie().pos.y;
  if (me.y <= 0 && goalie_y >= 0) {
    quickKick(kHardKick, (Vector(52.5f, -6.9f) - me).Angle(), Action_shoot, 15.0f);
    return true;
  }
  if (me.y > 0 && goalie_y < 0) {
    quickKick(kHardKick, (Vector(52.5f, 6.9f) - me).Angle(), Action_shoot, 15.0f);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Option selection.

namespace {

// The first option, in the order given, whose flag is set and whose
// priority equals the maximum.
struct Candidate {
  bool flag;
  float priority;
  HaveActions state;
};

HaveActions firstAtMaximum(std::initializer_list<Candidate> candidates, float maximum) {
  for (const Candidate& c : candidates) {
    if (c.flag && c.priority == maximum) return c.state;
  }
  return NoAction;
}

}  // namespace

void Handleball::commitToShot() {
  shoot_priority = 1;
  Agent::mediator.ResetAcBuffer();
  passable = false;
  dohfastdribble = false;
  dribblable = false;
  dribblable2 = false;
  fastdribblable = false;
}

void Handleball::ExtraEvaluate() {
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  Field& field = wm::FieldInfo;
  const Variant& variant = CurrentVariant();
  Mediator& mediator = Agent::mediator;

  float maxpriority = -1;
  smartkicked = false;
  if (!shootable) shoot_priority = -1;
  if (!passable) pass_priority = -1;
  if (!dohfastdribble) hfastdribblepriority = -1;
  if (!dribblable) dribble_priority = -1;
  if (!dribblable2) dribble_priority2 = -1;

  if (dribblable2 && (AngleDif(dribble.KD_Angle(), self.bodyfacing) > 15 || dribble.KD_Speed() < 0.8f)) {
    dribblable2 = false;
    dribble_priority2 = -1;
  }

  PrioredCommand curaction;
  mediator.Getbestaction(curaction);
  // The kick behind the offside line is withdrawn with all that is queued.
  if (curaction.GetActionType() == Action_offsidekick) mediator.ResetAcBuffer();

  // The shot at close range.
  if (shootable && me.x > 42 && std::fabs(me.y) < 8 && shoot_priority >= 0.65f) {
    commitToShot();
    return;
  }

  const Player& goalie = theirGoalie();
  const AngleDeg shot_dir = logshoot.ShootAngle();
  if (shootable && me.x > 32 && std::fabs(me.y) < 14) {
    const float near = nearestOpponentDistance();
    bool clear_shot = true;
    if (me.x < 37 && shoot_priority < variant.clear_shot_close_floor) clear_shot = false;
    if (IsOpponentAtAngle(me, shot_dir, 100, 1)) clear_shot = false;
    if (goalie.pos_conf < 0.7f) clear_shot = false;
    if (shoot_priority < 0.65f && near > 4) clear_shot = false;
    if (shoot_priority < variant.clear_shot_floor) clear_shot = false;
    if (((clear_shot && std::fabs(self.bodyfacing) < 90) || (me.x > 44 && std::fabs(me.y) < 12)) && near < 3) {
      shoot_priority = 21;
    }
    if (clear_shot) shoot_priority = 20;
    if (variant.free_lane_raises_shot) {
      if (!IsOpponentAtAngle(shot_dir, 100, 45)) shoot_priority = 20;
      if (!IsOpponentAtAngle(shot_dir, 100, 30)) shoot_priority = 20;
    }
  }

  // The goalkeeper is off the line of the shot.
  const bool goalie_known = field.IsValidtheirgoalie();
  const Vector goalie_rel = goalie.rel_pos_2_ball;
  const bool wrong_side = std::fabs(goalie.pos.y) > std::fabs(wm::ball.pos.y) &&
                          goalie_rel.Angle() * shot_dir < 0 && std::fabs(goalie.pos.y) > 5.2f;
  if (shootable && goalie_known &&
      ((shoot_priority > 0.78f && wrong_side) || (shoot_priority > 0.73f && goalie.balldist < 4.6f && me.x > 45) ||
       (variant.commit_when_goalie_behind && goalie_rel.Rotate(-shot_dir).x < 0))) {
    commitToShot();
    return;
  }

  // First selection.
  maxpriority = Max(Max(Max(pass_priority, dribble_priority), Max(hfastdribblepriority, shoot_priority)),
                    dribble_priority2);
  if (maxpriority == -1) {
    NoActiondecision();
    return;
  }
  HaveActions bestaction = firstAtMaximum({{shootable, shoot_priority, ShootOnly},
                                           {dribblable, dribble_priority, DribOnly},
                                           {passable, pass_priority, PassOnly},
                                           {dohfastdribble, hfastdribblepriority, HFDribOnly},
                                           {dribblable2, dribble_priority2, FDribOnly}},
                                          maxpriority);

  // What the choice makes worth planning.
  const bool check_logpass = bestaction == PassOnly && me.x > 36 && std::fabs(logpass.PS_angle) > 80;
  const bool usenewfastdribble = bestaction == FDribOnly || bestaction == HFDribOnly;
  const bool extrahandle = bestaction == DribOnly;
  const bool was_fastdribble = curaction.GetActionType() == Action_fastdribble;
  if (check_logpass) {
    if (DoPassDecision2()) logpass = extralogpass;
  } else if (usenewfastdribble) {
    fastdribblable = dribble.SmartFastDribble() && DoFastDribbleDecision();
    if (fastdribblable) {
      if (was_fastdribble) mediator.ResetAcBuffer();
      fastdribble_priority = (bestaction == FDribOnly ? dribble_priority2 : hfastdribblepriority) + 0.1f;
    }
  } else if (extrahandle) {
    fastdribblable = dribble.SmartFastDribble() && DoFastDribbleDecision();
    // A pass the pass decision filtered out gets a second chance through the
    // best receiver.
    const bool second_chance = !passable && passable_bk;
    if (fastdribblable) {
      if (was_fastdribble) mediator.ResetAcBuffer();
      if (second_chance) passable = DoPassDecision2();
      if (second_chance && passable) logpass = extralogpass;
      if (passable) {
        PassFdribDribCompetition();
      } else {
        FdribDribCompetition();
      }
    } else if (second_chance) {
      passable = DoPassDecision2();
      if (passable) {
        logpass = extralogpass;
        PassDribCompetition();
      }
    } else if (passable) {
      PassDribCompetition();
    } else {
      passable = DoPassDecision2();
      const Vector best = wm::MyPlayer(bestplayer).pos;
      if (best.x > 38 && std::fabs(best.y) < 6 && passable) {
        logpass = extralogpass;
        PassDribCompetition();
      }
    }
  }

  // Second selection.
  if (bestaction != ShootOnly && bestaction != PassOnly) {
    if (!fastdribblable) fastdribble_priority = -1;
    maxpriority = Max(Max(Max(pass_priority, dribble_priority), Max(hfastdribblepriority, shoot_priority)),
                      Max(dribble_priority2, fastdribble_priority));
    if (maxpriority == -1) return;
    bestaction = firstAtMaximum({{shootable, shoot_priority, ShootOnly},
                                 {passable, pass_priority, PassOnly},
                                 {dohfastdribble, hfastdribblepriority, HFDribOnly},
                                 {dribblable, dribble_priority, DribOnly},
                                 {dribblable2, dribble_priority2, FDribOnly},
                                 {fastdribblable, fastdribble_priority, NewFDrib}},
                                maxpriority);
  }

  // The losers are switched off.
  shootable = shootable && bestaction == ShootOnly;
  passable = passable && bestaction == PassOnly;
  dohfastdribble = dohfastdribble && bestaction == HFDribOnly;
  dribblable = dribblable && bestaction == DribOnly;
  dribblable2 = dribblable2 && bestaction == FDribOnly;
  fastdribblable = fastdribblable && bestaction == NewFDrib;

  // A quick kick is already queued: aim it along the chosen shot or pass,
  // or let it stand for every other choice.
  if (curaction.GetActionType() == Action_smartkick) {
    smartkicked = true;
    if (bestaction == ShootOnly || bestaction == PassOnly) {
      Command command;
      Skill::kick.smartkick(kHardKick, bestaction == ShootOnly ? shot_dir : logpass.PS_angle, command, KK_fast);
      mediator.ResetAcBuffer();
      mediator.enroll(command, Action_smartkick, 1.0f);
    } else {
      shootable = passable = dohfastdribble = dribblable = dribblable2 = fastdribblable = false;
      return;
    }
  }

  if (maxpriority > 1) {
    shoot_priority /= maxpriority;
    dribble_priority2 /= maxpriority;
    pass_priority /= maxpriority;
    dribble_priority /= maxpriority;
    fastdribble_priority /= maxpriority;
  }
}

// ---------------------------------------------------------------------------
// The older scoring family (the road does not call it).

void Handleball::Evaluate2() {
  shoot_priority = shootable ? 1.0f : -1.0f;
  fastdribble_priority = fastdribblable ? 0.9f : -1.0f;
  pass_priority = passable ? 0.8f : -1.0f;
  dribble_priority = dribblable ? 0.7f : -1.0f;
  mustpass = IsMustPass();
  switch (GetHaveActions()) {
    case ShootPassFdribDrib: AllCompetition(); break;
    case ShootPassFdrib: ShootPassFdribCompetition(); break;
    case ShootPassDrib: ShootPassDribCompetition(); break;
    case ShootFdribDrib: ShootFdribDribCompetition(); break;
    case PassFdribDrib: PassFdribDribCompetition(); break;
    case ShootPass: ShootPassCompetition(); break;
    case ShootFdrib: ShootFdribCompetition(); break;
    case ShootDrib: ShootDribCompetition(); break;
    case PassFdrib: PassFdribCompetition(); break;
    case PassDrib: PassDribCompetition(); break;
    case FdribDrib: FdribDribCompetition(); break;
    default: break;
  }
}

HaveActions Handleball::GetHaveActions() {
  const bool s = shootable;
  const bool p = passable;
  const bool f = fastdribblable;
  const bool d = dribblable;
  // The combinations in the order of the enumeration.
  struct Row {
    bool s, p, f, d;
    HaveActions state;
  };
  static constexpr Row kRows[] = {
      {true, true, true, true, ShootPassFdribDrib}, {true, true, true, false, ShootPassFdrib},
      {true, true, false, true, ShootPassDrib},     {true, false, true, true, ShootFdribDrib},
      {false, true, true, true, PassFdribDrib},     {true, true, false, false, ShootPass},
      {true, false, true, false, ShootFdrib},       {true, false, false, true, ShootDrib},
      {false, true, true, false, PassFdrib},        {false, true, false, true, PassDrib},
      {false, false, true, true, FdribDrib},        {true, false, false, false, ShootOnly},
      {false, true, false, false, PassOnly},        {false, false, true, false, FDribOnly},
      {false, false, false, true, DribOnly},
  };
  for (const Row& r : kRows) {
    if (r.s == s && r.p == p && r.f == f && r.d == d) return r.state;
  }
  return NoAction;
}

bool Handleball::IsMustPass() { return false; }

int Handleball::CheckSpeed() { return 0; }

void Handleball::AllCompetition() {
  const float x = wm::Self.pos.x;
  if (x > 32) return;
  if (mustpass) {
    pass_priority += 0.2f;
  } else if (x < 30) {
    fastdribble_priority += 0.2f;
  }
}

void Handleball::ShootPassFdribCompetition() { AllCompetition(); }

void Handleball::ShootPassDribCompetition() {
  if (wm::Self.pos.x <= 32 && mustpass) pass_priority += 0.2f;
}

void Handleball::ShootPassCompetition() { ShootPassDribCompetition(); }

void Handleball::ShootFdribDribCompetition() {
  if (wm::Self.pos.x < 30) fastdribble_priority += 0.2f;
}

void Handleball::ShootFdribCompetition() { ShootFdribDribCompetition(); }

void Handleball::ShootDribCompetition() {}

void Handleball::PassFdribCompetition() {
  const float x = wm::Self.pos.x;
  if (mustpass) {
    pass_priority += 0.2f;
  } else if (x < 30) {
    fastdribble_priority += 0.2f;
  } else {
    const float from_line = x - wm::FieldInfo.GetOffsideLine();
    if (from_line > -3 && from_line < 3 && x < 32) fastdribble_priority = Max(pass_priority, dribble_priority) + 0.1f;
    if (!Skill::interception.Is_IT_Priored(Agent::MyNumber, logpass.receiver)) pass_priority += 0.5f;
  }
}
