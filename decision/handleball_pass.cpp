// The receiver choice of the ball-handling decision (the best-placed
// team-mate among those the pass search reaches, and the pass to him nearest
// a lead direction), the answer to a team-mate's pass request, and the
// tactic and through-pass operations of the same area.

#include "decision/handleball.h"

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// The role term of the receiver score: my role by rows, his by columns
// (back, midfielder, forward).
constexpr float kRoleRelation[3][3] = {
    {0.1f, 0.3f, -0.2f},
    {-0.2f, 0.1f, 0.3f},
    {-0.3f, 0.1f, 0.3f},
};

// Back is tested before forward, so a role that reports both counts as back; any role that is
// neither back nor forward takes the midfielder row and column.
int roleRow(const Role& role) {
  if (role.IsBack()) return 0;
  if (role.IsForward()) return 2;
  return 1;
}

// With no opponent visible the receiver counts as if the nearest one stood
// 20 m away: free, and the same for every receiver.
constexpr float kNoOpponentNearby = 2.0f;

// The nearest-opponent term: the distance from q to the visible opponent
// nearest it, in tens of metres.
float nearestOpponentTerm(const Vector& q) {
  Field& field = wm::FieldInfo;
  // The count is clamped to the list's size so that TheirVisiblePlayers is never read past its
  // end.
  const int visible = Min(field.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList));
  if (visible <= 0) return kNoOpponentNearby;
  // Starts from the first visible opponent and keeps the minimum distance; opponents 7 m and 13 m
  // from q give 0.7.
  float nearest = wm::GetPlayer(field.TheirVisiblePlayers[0]).pos.dist(q);
  for (int i = 1; i < visible; ++i) nearest = Min(nearest, wm::GetPlayer(field.TheirVisiblePlayers[i]).pos.dist(q));
  return nearest / 10;
}

// The receiver score of team-mate no at q, before the free-receiver
// factors.
float receiverScore(Handleball& hb, UNum no, const Player& mate) {
  Field& field = wm::FieldInfo;
  const Pitch& pitch = wm::PitchInfo;
  const Vector me = wm::Self.pos;
  const Vector q = mate.pos;
  // The share of the 11 opponents outside a cone at q, goalkeeper not counted: none inside gives
  // 1, three inside give 1 - 3/11 ≈ 0.73.
  const auto freeOf = [&](AngleDeg dir, float dist, float width) {
    return 1.0f - static_cast<float>(field.NumNoneGoalieOpponentsInConePlain(q, dir, dist, width)) / 11.0f;
  };

  const float around = freeOf(0, 10, 360);
  const float ahead = me.x < 36 && q.x > me.x ? freeOf(0, 52.5f, 150) : 0.0f;
  const float close_ahead = freeOf(0, 8, 150);
  const float behind = freeOf((me - q).Angle(), 10, 100);
  const float nearest = nearestOpponentTerm(q);
  // Receivers in my half score 0; past halfway it is 1 at their goal and falls to 0 at the
  // distance from (0, semi_pitch_width) to it.
  const float advance =
      q.x < 0 ? 0.0f : 1.0f - q.dist(pitch.theirgoal) / Vector(0, ServerParam::semi_pitch_width).dist(pitch.theirgoal);
  // 0 on my goal line, 1 on theirs; a receiver at x = 0 gives 0.5.
  const float depth = (q.x + ServerParam::semi_pitch_length) / ServerParam::pitch_length;
  float goal_view = 0;
  if (me.x > 15) {
    const auto mouth = [&](const Vector& from) {
      return AngleDif((pitch.l_theirgoalpost - from).Angle(), (pitch.r_theirgoalpost - from).Angle());
    };
    const float his = mouth(q);
    goal_view = his / 100;
    if (me.x > 30 && mouth(me) > his && q.y * me.y > 0) goal_view -= 1;
  }
  const float role = kRoleRelation[roleRow(wm::Self)][roleRow(mate)];
  // 1 at mate.distance = 15, 0 at 0 or 30, negative beyond; 22.5 gives 0.5.
  const float distance = 1.0f - std::fabs((mate.distance - 15) / 15);
  const bool back_pass = hb.BACKPASS() && no != wm::situation.lastballinfo[0].lastballcontroller &&
                         pitch.their_penaltyarea.IsWithin(q);

  return around + 1.5f * ahead + close_ahead + behind + nearest + advance + 1.5f * depth + 3 * goal_view +
         2 * role + 2 * distance + (back_pass ? 2.0f : 0.0f);
}

}  // namespace

// ---------------------------------------------------------------------------
// The best receiver.

bool Handleball::DoPassDecision2() {
  // 0 means no receiver scored above zero; GetBestRout then picks the pass to the chosen
  // team-mate.
  const UNum best = GetBestPlayer();
  return best != 0 && GetBestRout(best);
}

UNum Handleball::GetBestPlayer() {
  // The reachable team-mates by descending x, equal x in list order.
  UNum order[Pass::kMaxReceivers] = {};
  const int n = Min(Max(pass.num_passableplayer, 0), static_cast<int>(Pass::kMaxReceivers));
  for (int i = 0; i < n; ++i) {
    const UNum no = pass.passableplayer[i];
    const float x = wm::MyPlayer(no).pos.x;
    int k = i;
    // Insertion sort: earlier entries with smaller x are shifted back, and the strict < keeps
    // equal x in list order; x values 10, 30, 20 end up as 30, 20, 10.
    for (; k > 0 && wm::MyPlayer(order[k - 1]).pos.x < x; --k) order[k] = order[k - 1];
    order[k] = no;
  }

  Field& field = wm::FieldInfo;
  const Vector me = wm::Self.pos;
  // best starts at 0, so only a positive score can choose a receiver; with every score at or below
  // 0, chosen stays 0.
  float best = 0;
  UNum chosen = 0;
  for (int i = 0; i < n; ++i) {
    const UNum no = order[i];
    if (!Player::IsMyPlayer(no)) continue;
    const Player& mate = wm::MyPlayer(no);
    const Vector q = mate.pos;
    float score = receiverScore(*this, no, mate);
    if (field.NumOpponentsWithin(3.0f, q) == 0 &&
        field.NumOpponentsInConePlain(me, mate.global_angle, mate.distance, 75) == 0) {
      score *= 1.75f;
      if (std::fabs(q.y) < std::fabs(me.y)) score *= 1.65f;
    }
    if (score > best) {
      best = score;
      chosen = no;
    }
  }
  // Stored even when it is 0.
  bestplayer = chosen;
  return chosen;
}

bool Handleball::GetBestRout(int No) {
  if (!Player::IsMyPlayer(No)) return false;
  const Player& mate = wm::MyPlayer(No);
  const Vector me = wm::Self.pos;
  // Lead direction: toward his position predicted one cycle ahead. It is replaced only in play-on,
  // for a forward, when the run point lies nearer straight ahead.
  AngleDeg lead = (mate.PredictPos(1) - me).Angle();

  Situation& situation = wm::situation;
  const bool attack = situation.IsAttack &&
                      !(mate.IsBack() && wm::FieldInfo.GetDefensiveSensitivity(situation.NextControlBallPos()) > 0.7f);
  if (attack) {
    const float semi = ServerParam::semi_pitch_length;
    // 3 cycles plus 1 in my half, or plus the share of their half still in front of me: at x =
    // semi/2 that gives 3.5. Adding a position seen 2 cycles ago makes 5.5, so the run point lies
    // 4.4 m ahead, capped at x = semi.
    float cycles = 3 + (me.x < 0 ? 1.0f : (semi - me.x) / semi);
    // A receiver ahead or deep in their half is played to where he is.
    if (std::fabs(mate.global_angle) < 45 || mate.pos.x > 42) cycles = 0;
    cycles += static_cast<float>(situation.CurrentTime - mate.original_postime);
    const Vector point(Min(mate.pos.x + 0.8f * cycles, semi), mate.pos.y);
    const AngleDeg to_point = (point - wm::ball.pos).Angle();
    if (situation.playmode == PM_Play_On && mate.IsForward() && std::fabs(to_point) < std::fabs(lead)) {
      lead = to_point;
    }
  }

  // Only passes to No within 50 degrees of the lead qualify; with the strict <, the first of
  // equally near ones is kept in extralogpass.
  float nearest = 50;
  bool found = false;
  const int n = Min(Max(pass.num_passinfo, 0), static_cast<int>(Pass::kMaxPassInfo));
  for (int i = 0; i < n; ++i) {
    const PassInfo& option = pass.passinfo[i];
    if (option.receiver != No) continue;
    const float dif = AngleDif(option.PS_angle, lead);
    if (dif < nearest) {
      nearest = dif;
      extralogpass = option;
      found = true;
    }
  }
  return found;
}

// ---------------------------------------------------------------------------
// A team-mate's pass request.

bool Handleball::CanApplyPass() {
  if (wm::situation.playmode != PM_Play_On) return false;
  // Never two answers in a row.
  if (Agent::mediator.LastActionType() == Action_apply_psrequest) return false;
  const float best =
      Max(Max(Max(pass_priority, dribble_priority), Max(dribble_priority2, shoot_priority)), hfastdribblepriority);
  // Ties count: a possible pass whose priority equals the best one refuses the request.
  if (passable && pass_priority == best) return false;
  if (shootable && logshoot.prob_postfail < 0.4f) return false;
  if (!heardnewtactics || usetactics != TACTICS_PASSREQUEST) return false;

  // Earlier refusals leave the previous values in place; a refusal from here on leaves both at 0.
  tactics_pass2midangle = 0;
  tactics_pass2midspeed = 0;
  const Vector me = wm::Self.pos;
  const Vector target = pass.desirepos;
  if (me.x < 36 && target.x < 36) return false;
  Field& field = wm::FieldInfo;
  if (me.x > 32 && field.Num_TheirVisiblePlayers() > 0 && target.x < 37) {
    const Player& opp = field.TheirPlayer_Close2Me(0);
    const float ahead = opp.pos.x - me.x;
    // Past x = 32, an opponent within 1.5 m of me and just ahead in x blocks a target short of x =
    // 37.
    if (opp.pos.dist(me) < 1.5f && ahead > 0 && ahead < 1.5f) return false;
  }
  if (std::fabs(target.y) > 10) return false;
  if (wm::MyPlayer(heardtacticsreceiver).pos.x - field.GetOffsideLine() > 0) return false;

  tactics_pass2midangle = (target - me).Angle();
  tactics_pass2midspeed = 2.5f;
  return true;
}

TacticsType Handleball::GetTacticsType(float& priority) {
  priority = 1;
  // CanApplyPass runs first and sets the kick direction and speed; the priority is always 1.
  return CanApplyPass() && heardnewtactics ? TACTICS_PASSREQUEST : TACTICS_NONE;
}

// Both tactic types kick with tactics_pass2midspeed and tactics_pass2midangle, enrolled at
// priority 50.
void Handleball::ExecuteTactics(TacticsType tactics, float max_priority) {
  if (max_priority <= 0) return;
  ActionType type = Action_none;
  if (tactics == TACTICS_DIRECTPASS) {
    type = Action_pass;
  } else if (tactics == TACTICS_PASSREQUEST) {
    dotactics = true;
    type = Action_apply_psrequest;
  } else {
    return;
  }
  Command command;
  Skill::kick.oakick(tactics_pass2midspeed, tactics_pass2midangle, command, KK_slow);
  Agent::mediator.enroll(command, type, 50);
}

TacticsType Handleball::Tactics() {
  float priority = 0;
  const TacticsType tactics = GetTacticsType(priority);
  if (tactics != TACTICS_NONE) ExecuteTactics(tactics, priority);
  return tactics;
}

// ---------------------------------------------------------------------------
// Operations the decision road does not call.

bool Handleball::IsHandleBallNeeded() {
  // Not needed when the team-mate nearest the ball has it within reliable_kickarea and the
  // interception does not rank me ahead of him, or when a pass or shot went out in the previous
  // cycle.
  Field& field = wm::FieldInfo;
  if (field.Num_MyVisiblePlayers() > 0) {
    const UNum mate = field.MyPlayers_Close2Ball[0];
    if (wm::GetPlayer(mate).balldist < ClientParam::reliable_kickarea &&
        !Skill::interception.Is_IT_Priored(Agent::MyNumber, mate)) {
      return false;
    }
  }
  const Time before = wm::situation.CurrentTime - 1;
  const Mediator& mediator = Agent::mediator;
  if ((mediator.PassOut.data && mediator.PassOut.time == before) ||
      (mediator.ShootOut.data && mediator.ShootOut.time == before)) {
    return false;
  }
  return true;
}

bool Handleball::DoThroughPass() {
  Field& field = wm::FieldInfo;
  const MySelf& self = wm::Self;
  const Vector me = self.pos;
  const float offside = field.GetOffsideLine();
  bool runner = false;
  // A runner is team-mate 6 or higher, not me, with a valid position level with or ahead of me,
  // within 25 m sideways, and no more than 5 m short of the offside line.
  for (int no = 6; no <= wm::kTeamSize && !runner; ++no) {
    if (no == Agent::MyNumber) continue;
    const Player& mate = wm::MyPlayer(no);
    runner = mate.pos_valid() && mate.pos.x >= me.x && std::fabs(mate.pos.y - me.y) < 25 &&
             offside - mate.pos.x <= 5;
  }
  if (!runner || !(std::fabs(self.bodyfacing) < 85)) return false;
  const float line_ahead = field.getOppOffsideLine() - me.x;
  if (line_ahead < 0 || line_ahead > 5) return false;

  // The directions to the first four opponents in front of me (their
  // goalkeeper is not among them), in angular order; the gaps between
  // neighbours are the lanes.
  AngleDeg dirs[4] = {};
  int n = 0;
  const int in_front = Min(field.num_frontofme, static_cast<int>(Field::kTeamList));
  for (int i = 0; i < in_front && n < 4; ++i) {
    const AngleDeg a = (wm::GetPlayer(field.TheirPlayers_InFrontofme[i]).pos - me).Angle();
    int k = n++;
    // Insertion into ascending angle order, limited to four opponents.
    for (; k > 0 && dirs[k - 1] > a; --k) dirs[k] = dirs[k - 1];
    dirs[k] = a;
  }
  if (n < 2) return false;
  // The lane is the midpoint of neighbouring directions nearest to 0 degrees: directions -30, 10
  // and 40 give midpoints -10 and 25, so the kick goes at -10.
  AngleDeg lane = (dirs[0] + dirs[1]) / 2;
  for (int i = 1; i + 1 < n; ++i) {
    const AngleDeg mid = (dirs[i] + dirs[i + 1]) / 2;
    if (std::fabs(mid) < std::fabs(lane)) lane = mid;
  }
  Command command;
  // A harder kick when the line lies 3 m or more ahead; enrolled at priority 4.
  Skill::kick.smartkick(line_ahead < 3 ? 1.7f : 2.7f, lane, command, KK_fast);
  Agent::mediator.enroll(command, Action_smartkick, 4);
  return true;
}

// Both checks answer 0 whatever the state.
int Handleball::checkpostion3() { return 0; }

int Handleball::CheckPostion2() { return 0; }
