/*
 * Estimates how many cycles each listed player and the agent need to reach the moving ball, and
 * turns those estimates into the team's chance of control and an interception command for the
 * agent. SetInterceptionInfo runs the estimate once per cycle. It loads each player's reach and
 * speed, fills that player's IT_inf, sorts the two side lists by cycles, plans the agent's own
 * interception with smart_self_intercept, then publishes the most promising controller and
 * Team_Control in the shared situation. The decision methods (SmartInterception and its variants)
 * read those sorted lists, the IT_inf records and the cycle minima kept as members, and enroll a
 * command with the mediator under an action type and priority. The members are shared state with a
 * required order: loadPlayer or SetSelfIT sets reach, speed and dash data, prepare_intercept_info
 * fills the ball and player tables, and only then do the planning routines read them.
 */
#include "skills/interception.h"

#include <cmath>

#include "base/line.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The reach radius cut down to a whole tenth.
float tenthBelow(float k) { return std::trunc(10.0f * k) / 10.0f; }

// An int from a count of cycles that may be huge, for limits compared with
// counts.
int cyclesAsInt(float cycles) {
  // NaN fails both comparisons, so the first test sends it to -1000000; other values are clamped
  // to ±1000000 and truncated toward zero, e.g. 3.7e9 gives 1000000 and 12.9 gives 12.
  if (!(cycles > -1e6f)) return -1000000;
  if (!(cycles < 1e6f)) return 1000000;
  return static_cast<int>(cycles);
}

// A null player reads as the shared NULLPLAYER record, so the routines below read its fields
// rather than dereference null.
Player& playerOf(Player* p) { return p != nullptr ? *p : wm::NULLPLAYER; }

}  // namespace

// Clamps a cycle count to an index of the ball tables, which prepare_intercept_info fills from 0
// to kBallCycles: zero, negatives and NaN give 0, counts past the end give kBallCycles, and others
// truncate, so 3.9 gives 3.
int Interception::ballIndex(float cycles) {
  if (!(cycles > 0)) return 0;
  if (cycles >= static_cast<float>(kBallCycles)) return kBallCycles;
  return static_cast<int>(cycles);
}

// Reads ball_speed[0], so it only holds after prepare_intercept_info has filled the tables for the
// current ball.
float Interception::ballTravelFromNow(float n) const { return travel(ball_speed[0], n); }

// ---------------------------------------------------------------------------
// Loading a player.

void Interception::loadPlayer(Player* player, bool guess) {
  const Player& p = playerOf(player);
  const float max_power = ServerParam::max_power;
  dash_rate = p.dash_power_rate * p.effort_max;
  rundash_power = max_power;
  const float own_dash_effect = dash_rate * max_power * p.effort_max;
  if (p.Is_goalie) {
    // A goalie's reach is its catch area, and reliable_kickarea is not rounded down for it.
    kickarea = reliable_kickarea = ServerParam::catch_area_l;
    // An opposing goalie gets a flat 1.0 dash effect, as other opponents do below.
    maxdash_effect = p.IsMyside() ? own_dash_effect : 1.0f;
    // guess is true only through SetGTPlayer, which gives fixed top speeds (0.6 for a goalie, 0.9
    // for other players) instead of the type's player_speed_max; own-side field players always
    // keep the type's speed.
    it_max_speed = guess ? 0.6f : p.player_speed_max;
  } else if (p.IsMyside()) {
    maxdash_effect = own_dash_effect;
    it_max_speed = p.player_speed_max;
    kickarea = p.kickable_area;
    // For example, a kickable_area of 1.085 gives 10.85, truncated to 10, so a reliable reach of
    // 1.0.
    reliable_kickarea = tenthBelow(kickarea);
  } else {
    // Opponents and players of unknown side: the reach of their type, a
    // dash that may add anything.
    kickarea = p.player_size + ServerParam::ball_size + p.kickable_margin;
    reliable_kickarea = tenthBelow(kickarea);
    maxdash_effect = 1.0f;
    it_max_speed = guess ? 0.9f : p.player_speed_max;
  }
}

void Interception::SetGTPlayer(Player* p) { loadPlayer(p, true); }

// After loading with guessed speeds, hands this player's reach and speed to set_intercept_param so
// the solver works with them.
void Interception::SetGTPlayerInfo(Player* p) {
  SetGTPlayer(p);
  set_intercept_param(kickarea, it_max_speed);
}

// Loads with the type's real top speed; SetInterceptionInfo calls it for every listed player
// before estimating.
void Interception::SetITPlayer(Player* p) { loadPlayer(p, false); }

// Unlike loadPlayer, this takes the agent's dash data from the action skill and its run power from
// a trial run command.
void Interception::SetSelfIT() {
  const MySelf& self = wm::Self;
  dash_rate = Skill::action.Dashrate();
  maxdash_effect = Skill::action.Max_DashEffect();
  kickarea = self.player_size + ServerParam::ball_size + self.kickable_margin;
  reliable_kickarea = tenthBelow(kickarea);
  it_max_speed = self.player_speed_max;
  // The dash of a plain run at top speed, as the movement primitive builds
  // it; a body that cannot dash runs with nothing.
  Command run;
  // If run fails, rundash_power is 0, whatever run wrote into the command.
  rundash_power = Agent::motion.run(it_max_speed, run) ? run.power : 0.0f;
}

// ---------------------------------------------------------------------------
// The per-cycle estimate.

void Interception::estimatePlayer(Player* p, const Vector& ballpos, const Vector& ballvel, const Vector& pos,
                                  const Vector& vel) {
  // A guessed body facing is not passed on, so the overload without a facing is used; a known
  // facing goes to the other overload.
  if (p->bodyfc_guessed)
    getinterceptioninfo(ballpos, ballvel, pos, vel, p->IT_inf);
  else
    getinterceptioninfo(ballpos, ballvel, pos, vel, p->bodyfacing, p->IT_inf);
}

// Exchange sort of player numbers, ascending by IT_cycles, so entry 0 ends up as the fastest. For
// example, cycles 4, 2, 3 become 2, 3, 4 after swaps at (0,1) and (1,2). Equal cycles never swap
// with each other, but other swaps may still reorder them.
void Interception::sortList(UNum* list, int n) {
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (wm::GetPlayer(list[j]).IT_inf.IT_cycles < wm::GetPlayer(list[i]).IT_inf.IT_cycles) Swap(list[i], list[j]);
    }
  }
}

// With reset, the ball and the players are taken as they are now; otherwise the ball is taken at
// the agent's last sight, and players are aged or re-estimated from that sight.
void Interception::SetInterceptionInfo(bool reset) {
  Field& field = wm::FieldInfo;
  Situation& situation = wm::situation;
  const Ball& ball = wm::ball;
  const Time now = situation.CurrentTime;
  const Time sight = wm::Self.updated_sight_time;
  // Clamped to the list capacity so the copies below stay inside the side arrays; a negative count
  // copies nothing.
  const int num_my = Max(0, Min(field.num_my_visible_players, static_cast<int>(Field::kTeamList)));
  const int num_their = Max(0, Min(field.num_their_visible_players, static_cast<int>(Field::kTeamList)));
  const Vector ballpos = reset ? ball.pos : ball.Pos(sight);
  const Vector ballvel = reset ? ball.global_vel : ball.Vel(sight);
  // Cycles since the last sight; 0 when the agent saw the field this cycle.
  const float sight_gap = static_cast<float>(now - sight);

  // The side lists hold player numbers, so the estimates stored below in each player's IT_inf are
  // what the sort and the deciders read through them.
  for (int i = 0; i < num_my; ++i) MyPlayers_Interception[i] = field.MyVisiblePlayers[i];
  for (int i = 0; i < num_their; ++i) TheirPlayers_Interception[i] = field.TheirVisiblePlayers[i];

  // The merged by-ball list holds at most kMergedList of them.
  const int listed = Min(num_my + num_their, static_cast<int>(Field::kMergedList));
  for (int i = 0; i < listed; ++i) {
    Player& p = wm::GetPlayer(field.Players_Close2Ball[i]);
    // Placeholder entries get no estimate and keep whatever IT_inf they had.
    if (p.IsPlaceholder()) continue;
    // Loads this player's reach and speed into the members first, so its estimate uses its own
    // figures and not those of the previous player.
    SetITPlayer(&p);
    if (reset) {
      estimatePlayer(&p, ballpos, ballvel, p.pos, p.global_vel);
    } else if (!p.Updated_pos()) {
      // Unseen, the plan only ages; one that should have arrived and is far
      // from the ball has missed it.
      float& cycles = p.IT_inf.IT_cycles;
      // For example, 0.6 cycles left becomes 0, and a player 12 m from the ball is then set to
      // 1000, the value the rest of the file reads as never.
      cycles = Max(cycles - 1.0f, 0.0f);
      if (cycles == 0 && p.balldist > 10.0f) cycles = 1000;
    } else if (sight == now || p.original_postime == now) {
      estimatePlayer(&p, ballpos, ballvel, p.pos, p.global_vel);
    } else {
      // Seen at the agent's last sight: estimated from then, less the
      // cycles gone since (a plan never reads fewer than 0).
      estimatePlayer(&p, ballpos, ballvel, p.Pos(sight), p.Vel(sight));
      // For example, a plan of 6 cycles estimated from a sight 2 cycles old is cut to 4.
      p.IT_inf.IT_cycles = Max(p.IT_inf.IT_cycles - sight_gap, 0.0f);
    }
  }

  // Sorted only after all estimates are in, so entry 0 of each side is its fastest player; the
  // minima below read those entries.
  sortList(MyPlayers_Interception, num_my);
  sortList(TheirPlayers_Interception, num_their);

  situation.most_promising_controller = -1;
  // 1000 stands for no one; calculatecontrol tests for exactly that value.
  my_min_cycles = num_my > 0 ? wm::GetPlayer(MyPlayers_Interception[0]).IT_inf.IT_cycles : 1000.0f;
  their_min_cycles = num_their > 0 ? wm::GetPlayer(TheirPlayers_Interception[0]).IT_inf.IT_cycles : 1000.0f;

  MySelf& self = wm::Self;
  // Smart interception is enabled only for a forward between x 20 and x 41.
  setsmartit(self.IsForward() && self.pos.x > 20.0f && self.pos.x < 41.0f);
  // SetSelfIT must run before the plan, which reads kickarea, it_max_speed and maxdash_effect; the
  // plan also reads their_min_cycles, which is set above.
  SetSelfIT();
  // Unlike the other players, the agent's plan always starts from the current ball state, not the
  // one at the last sight.
  smart_self_intercept(ball.pos, ball.global_vel, self.pos, self.global_vel, self.bodyfacing, self.IT_inf);
  self_cycles = self.IT_inf.IT_cycles;

  // Published before my_min_cycles absorbs self_cycles, because publishController compares the
  // teammate minimum and the agent's own cycles separately.
  publishController();
  my_min_cycles = Min(self_cycles, my_min_cycles);
  situation.Team_Control = calculatecontrol(my_min_cycles, their_min_cycles);
}

// Chooses among the fastest opponent, the fastest teammate and the agent, defaulting to the agent,
// and writes the chosen player's number, point and cycles into the situation.
void Interception::publishController() {
  Situation& situation = wm::situation;
  const Field& field = wm::FieldInfo;
  situation.min_IT_cycles = 1000;
  // A side without listed players promises nothing: its first entry would
  // be past the list.
  const bool have_their = field.num_their_visible_players > 0;
  const bool have_my = field.num_my_visible_players > 0;
  // Read even when a side is empty; the have_ flags keep such an entry from being chosen.
  Player& opponent = wm::GetPlayer(TheirPlayers_Interception[0]);
  Player& mate = wm::GetPlayer(MyPlayers_Interception[0]);
  const MySelf& self = wm::Self;
  // Squared distance from a player to its own interception point, used only to break ties in
  // cycles.
  const auto dist2 = [](const Player& p) { return p.pos.dist2(p.IT_inf.IT_point); };

  enum { kOpponent, kTeammate, kSelf } side = kSelf;
  const float m = Min(Min(my_min_cycles, their_min_cycles), self_cycles);
  // For example, opponent 3, teammate 3 and agent 5 tie the opponent with the teammate. With d1 =
  // 4 and d2 = 1, d3 becomes d1 + 1 = 5; d2 < d1 rules out the opponent, and d3 >= d2 picks the
  // teammate.
  if (have_their && their_min_cycles == m) {
    if ((!have_my || my_min_cycles > m) && self_cycles > m) {
      side = kOpponent;
    } else {
      // A tie: the one nearest to its own point keeps it, the opponent first.
      const float d1 = dist2(opponent);
      const float d2 = have_my && my_min_cycles == m ? dist2(mate) : d1 + 1;
      // A side that is not tied at m gets d1 + 1, which can never beat the opponent.
      const float d3 = self_cycles == m ? dist2(self) : d1 + 1;
      if (d2 >= d1 && d3 >= d1)
        side = kOpponent;
      else if (d3 >= d2)
        side = kTeammate;
    }
  } else if (have_my && my_min_cycles == m) {
    // The teammate takes the ball unless the agent is tied with it and strictly nearer its own
    // point.
    if (self_cycles > m || dist2(self) >= dist2(mate)) side = kTeammate;
  }

  const Player* chosen = &self;
  UNum number = Agent::MyNumber;
  if (side == kOpponent) {
    chosen = &opponent;
    number = TheirPlayers_Interception[0];
    // Opponent numbers 1 to 11 are shifted to 12 to 22 in the published controller.
    if (number >= 1 && number <= 11) number += 11;
  } else if (side == kTeammate) {
    chosen = &mate;
    number = MyPlayers_Interception[0];
  }
  situation.most_promising_controller = number;
  situation.next_interception_point = chosen->IT_inf.IT_point;
  situation.min_IT_cycles = chosen->IT_inf.IT_cycles;
}

// Only a held ball updates the history. When the controller changes, the three entries shift down
// and the oldest is dropped, the finished record goes into entry 0, and the new spell starts now;
// otherwise the running spell keeps its start.
void Interception::SetLast() {
  Situation& s = wm::situation;
  if (s.BallFree) return;
  Time start = s.lastballctrlinfo.starttime;
  if (s.lastballctrlinfo.lastballcontroller != s.ballcontroller) {
    s.lastballinfo[2] = s.lastballinfo[1];
    s.lastballinfo[1] = s.lastballinfo[0];
    s.lastballinfo[0] = s.lastballctrlinfo;
    start = s.CurrentTime;
  }
  s.SetLastInfo(s.ballcontroller, start, s.CurrentTime);
}

float Interception::calculatecontrol(float my_cycles, float their_cycles) {
  // 1000 means the side cannot reach the ball: if neither side can, the result is 0.5; if only the
  // opponents cannot, it is 1; if only the agent's side cannot, it is 0.
  if (my_cycles == 1000) return their_cycles == 1000 ? 0.5f : 0.0f;
  if (their_cycles == 1000) return 1.0f;
  // The inputs are the cycle gap and the quicker side's cycles, both divided by 10; e.g. 4 against
  // 7 gives 0.3 and 0.4.
  const REAL in[2] = {std::fabs(my_cycles - their_cycles) / 10.0, std::fabs(Min(my_cycles, their_cycles)) / 10.0};
  // An empty network writes nothing: the output stays 0 and the chance
  // comes out even.
  REAL out = 0;
  ControlBallNet.SimulateNet(in, 2, &out, 1);
  // The output is floored at 0.5 and credited to the quicker side, with ties going to the agent's
  // side. An output of 0.8 gives 0.8 when the agent's side is quicker or level, and 0.2 when the
  // opponents are quicker.
  const float c = Max(static_cast<float>(out), 0.5f);
  return their_cycles >= my_cycles ? c : 1.0f - c;
}

Player* Interception::MyPlayer_CtrlOfBall(int i) {
  // An index outside the list gives NULLPLAYER instead of reading past the array.
  if (i < 0 || i >= kListSize) return &wm::NULLPLAYER;
  return &wm::GetPlayer(MyPlayers_Interception[i]);
}

Player* Interception::TheirPlayer_CtrlOfBall(int i) {
  if (i < 0 || i >= kListSize) return &wm::NULLPLAYER;
  return &wm::GetPlayer(TheirPlayers_Interception[i]);
}

// ---------------------------------------------------------------------------
// The agent's own plan.

void Interception::prepare_intercept_info(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                                          const Vector& selfvel, float facing) {
  // Builds the ball tables by plain motion: each cycle the position moves by the previous
  // velocity, and velocity and speed decay by ball_decay, so ball_speed[i] is ball_speed[0] times
  // decay to the power i.
  const float d = ServerParam::ball_decay;
  ball_pos[0] = ballpos;
  ball_vel[0] = ballvel;
  ball_speed[0] = ballvel.mod();
  ballangle = ballvel.Angle();
  for (int i = 1; i <= kBallCycles; ++i) {
    ball_pos[i] = ball_pos[i - 1] + ball_vel[i - 1];
    ball_vel[i] = ball_vel[i - 1] * d;
    ball_speed[i] = ball_speed[i - 1] * d;
  }
  ballcourse = Ray(ballpos, ballangle);

  const Pitch& pitch = wm::PitchInfo;
  Vector border;
  // The exit point is taken on the shrunk field when the ball is inside it, otherwise on the full
  // field; dist_2_bounder is the ball's distance to that point.
  if (pitch.shrinked_field.IsWithin(ballpos))
    pitch.shrinked_field.RayIntersection(ballcourse, border);
  else
    pitch.field.RayIntersection(ballcourse, border);
  dist_2_bounder = border.dist(ballpos);

  // The cycles until the ball is slower than 0.1; a ball at rest (or slower
  // already) has none left, never a count from an infinity.
  float slow = std::trunc(std::log(0.1f / ball_speed[0]) / std::log(d));
  if (!(slow > 0)) slow = 0;
  slow = Min(slow, 1000.0f);
  // The ball's reach is capped both by the border and by where the ball becomes slow, with 0.1 m
  // of slack.
  max_ballmove = Min(dist_2_bounder, ballTravelFromNow(slow) + 0.1f);

  player_pos[0] = startpoint;
  player_vel[0] = selfvel;
  // The agent's drift with no dash: two further cycles of position and velocity under
  // player_decay.
  for (int i = 1; i < 3; ++i) {
    player_pos[i] = player_pos[i - 1] + player_vel[i - 1];
    player_vel[i] = player_vel[i - 1] * ServerParam::player_decay;
  }
  // Is_smart_intercept and smart_intercept read this facing.
  bodyfacing = facing;
}

void Interception::smart_self_intercept(const Vector& ballpos, const Vector& ballvel, const Vector& startpoint,
                                        const Vector& selfvel, float facing, InterceptionInfo& inf) {
  // Fills the tables first, because everything below reads them.
  prepare_intercept_info(ballpos, ballvel, startpoint, selfvel, facing);
  playercourse = Ray(startpoint, facing);
  // How much top speed exceeds one full dash, as a fraction of the dash, capped at 0.9: a top
  // speed of 1.0 with a dash effect of 0.8 gives 0.25, and no dash effect gives 0.9.
  const float dash_miss =
      maxdash_effect > 0 ? Min((it_max_speed - maxdash_effect) / maxdash_effect, 0.9f) : 0.9f;
  set_intercept_param(kickarea, it_max_speed);

  // Solutions from one cycle on, where the plan's first command takes effect.
  Vector it_infs[3];
  // The agent's next position relative to the ball's next one, turned into the ball-course frame.
  // The code below reads each solution's x as a distance along the course and its y as cycles.
  const Vector rel1 = (player_pos[1] - ball_pos[1]).Rotate(-ballangle);
  const std::uint8_t it_state = calc_interception_solution(rel1, ball_speed[1], it_infs, false);

  // The smart plan is only used for a meeting two or more cycles away.
  if (Is_smart_intercept(it_infs, it_state) && best_IT_cycle > 1) {
    smart_intercept(best_IT_cycle, inf);
    const float best = static_cast<float>(best_IT_cycle);
    // For example, with best 4 at a speed of 1, the remaining cycles cover 3 m; a distance of 2.9
    // plus a miss of 0.25 exceeds that, so a straight run is tried. An IT_angle below 200 leaves
    // out the 360 dash marker.
    if (inf.IT_angle < 200 &&
        player_pos[1].dist(ball_pos[ballIndex(best)]) + dash_miss > (best - 1) * it_max_speed) {
      // Turning first would be late: meeting the ball on the body line may
      // still be in time.
      InterceptionInfo straight;
      float distball = 0;
      // The straight run replaces the plan only if it is no later and takes more than 5 cycles.
      if (interception_test(ballcourse, playercourse, ball_speed[0], facing, distball, straight) == IT_test_ok &&
          straight.IT_cycles <= best && straight.IT_cycles > 5)
        inf = straight;
    }
    return;
  }

  // Solutions from the current position and ball, as if no command took effect.
  Vector noturn_infs[3];
  const Vector rel0 = (player_pos[0] - ball_pos[0]).Rotate(-ballangle);
  const std::uint8_t noturn_state = calc_interception_solution(rel0, ball_speed[0], noturn_infs, false);
  const int idx = get_closest_it_index(noturn_state);

  // A meeting within 5 cycles goes to the close-ball routine.
  if (noturn_infs[idx].y <= 5) {
    // A close interception counts as safe when the opponents need more than 5.5 cycles;
    // adversary_cycles is their minimum, truncated.
    safecloseit = their_min_cycles > 5.5f;
    adversary_cycles = cyclesAsInt(std::trunc(their_min_cycles));
    if (getcloseballinterceptioninfo(player_pos[0], ball_pos[0], player_vel[0], ball_vel[0], facing, inf, false)) {
      // noturn_cycles is read as the close-ball routine leaves it.
      if (inf.IT_angle < 200 && noturn_cycles > 0) {
        // The forward dash just missed: running on meets the ball on the
        // body line a little later, if the opponents are slower still.
        if (noturn_cycles < adversary_cycles) {
          // 360 tells intercept() to dash at IT_dashpow without turning.
          inf.IT_angle = 360;
          inf.IT_point = ball_pos[ballIndex(static_cast<float>(noturn_cycles))];
          inf.IT_cycles = static_cast<float>(noturn_cycles);
          inf.IT_is_closeball = true;
          inf.IT_dashpow = ServerParam::max_power;
        }
      } else if (inf.IT_cycles < 2 && AngleDif(facing, wm::ball.TheirGoalAngle()) > 50.0f) {
        // The ball comes anyway: face the goal meanwhile.
        const float gap = ball_pos[1].dist(player_pos[1]);
        // The turn is kept only if the ball will stay 0.1 m clear of the body and 0.1 m inside the
        // reliable reach.
        if (gap > wm::Self.player_size + ServerParam::ball_size + 0.1f && gap < reliable_kickarea - 0.1f)
          inf.IT_angle = wm::ball.TheirGoalAngle();
      }
      return;
    }
  }

  float distball = 0;
  // A straight run is taken when it needs at least 5 cycles and no fewer than the no-turn
  // solution. It is then capped at the turn solution's whole cycles plus one: y = 6.2 gives 8, so
  // a test result of 10 becomes 8.
  if (interception_test(ballcourse, playercourse, ball_speed[0], facing, distball, inf) == IT_test_ok &&
      inf.IT_cycles >= 5 && inf.IT_cycles >= noturn_infs[idx].y) {
    const float y = it_infs[get_closest_it_index(it_state)].y;
    inf.IT_cycles = Min(inf.IT_cycles, std::trunc(y + 0.999f) + 1);
    return;
  }

  // Fallback: the solver's own solution, picked by the state bits, closest first.
  inf.IT_valid = true;
  inf.IT_rapidness = it_max_speed;
  inf.IT_is_closeball = false;
  Vector chosen = it_infs[2];
  if (it_state & kClosestBit) {
    chosen = it_infs[0];
  } else if (it_state & kMiddleBit) {
    chosen = it_infs[1];
    // A middle meeting that soon is too tight: catch it for good instead.
    if (chosen.y <= 4 && (it_state & kLastBit)) chosen = it_infs[2];
  }
  // Rounded up, plus one because the solutions start one cycle on: y = 3.0 gives 4, and y = 3.01
  // gives 5.
  inf.IT_cycles = std::trunc(chosen.y + 0.999f) + 1;
  // With time to spare the ball is met a cycle later, further on.
  float point_cycles = inf.IT_cycles;
  // For example, with 4 cycles, the opponents at 7 and the ball still rolling past its 5-cycle
  // travel, the point is taken at cycle 5.
  if (their_min_cycles > inf.IT_cycles + 1 && max_ballmove > ballTravelFromNow(inf.IT_cycles + 1))
    point_cycles += 1;
  // Past the end of the table, the point is placed along the course at the ball's whole travel.
  if (point_cycles < kBallCycles)
    inf.IT_point = ball_pos[ballIndex(point_cycles)];
  else
    inf.IT_point = ball_pos[0] + Polar2Vector(ballTravelFromNow(point_cycles), ballangle);
  inf.IT_angle = (inf.IT_point - startpoint).Angle();
}

// Looks for a better cycle than the earliest one. It scans the cycles after the agent's first
// possible meeting, keeps those reachable with one turn or already in reach, and stores the
// best-valued one in best_IT_cycle.
bool Interception::Is_smart_intercept(Vector* it_infs, std::uint8_t it_state) {
  if (!Is_smartit_needed) return false;
  const MySelf& self = wm::Self;
  // Cycles kept in hand against the opponents, and metres kept against the border.
  const float reserve = (self.IsForward() && self.IsMid()) ? 1.0f : 2.0f;
  int idx = get_closest_it_index(it_state);
  float c = it_infs[idx].y;
  const float x = it_infs[idx].x;
  // Rejected for a meeting 20 or more cycles away, one not at least reserve cycles ahead of the
  // opponents, one too close to the border, or a course more than 45 degrees off the x axis.
  if (c >= 20 || c > their_min_cycles - reserve || std::pow(ball_speed[1], c) < 0.9f ||
      x >= dist_2_bounder - reserve || std::fabs(ballangle) > 45.0f)
    return false;

  // The scan stops where the ball slows, where the opponents could arrive less the reserve, or
  // near the border.
  float max_dist = Min(Min(max_ballmove, ballTravelFromNow(their_min_cycles - reserve)), dist_2_bounder - reserve);
  if (std::fabs(ballangle) > 30.0f) {
    // The ball must still come to the agent's side line of play.
    const Vector level(Line(ballcourse).get_x(player_pos[1].y), player_pos[1].y);
    if (!ballcourse.InRightDir(level)) return false;
    max_dist = Min(max_dist, level.dist(ball_pos[0]));
  }
  // Slack so that a point exactly at the limit passes the strict test.
  max_dist += 0.001f;

  // With only the middle and last solutions, the last one is used if it fits, and the middle gap
  // is then no longer skipped.
  if (it_state == (kMiddleBit | kLastBit)) {
    if (it_infs[2].x > max_dist) return false;
    it_state = kLastBit;
    idx = 2;
    c = it_infs[idx].y;
  }

  // First cycle of the scan: c = 2.05 gives trunc(2.95) + 1 = 3, and c = 2.2 gives 4.
  int i = cyclesAsInt(std::trunc(c + 0.9f)) + 1;
  const int min_cycle = i;
  if (i > kBallCycles || i < 0) return false;
  const float max_turn = std::fabs(Skill::action.Max_TurnAng());
  const float middle = it_infs[1].y;
  const float last_whole = std::trunc(it_infs[2].y + 0.99f);
  float dist = ball_pos[i].dist(ball_pos[0]);

  constexpr int kMaxCandidates = 20;
  int cycles[kMaxCandidates];
  float values[kMaxCandidates];
  int count = 0;
  while (dist < max_dist && i <= kBallCycles - 1) {
    // Cycles in which the ball is out of reach ahead are no candidates.
    while ((it_state & kMiddleBit) && i <= kBallCycles && static_cast<float>(i - 1) >= middle &&
           static_cast<float>(i - 1) <= last_whole) {
      ++i;
      dist += ball_speed[i - 1];
    }
    if (i > kBallCycles || dist > max_dist) break;
    const Vector to_ball = ball_pos[i] - player_pos[1];
    const float off = AngleDif(to_ball.Angle(), bodyfacing);
    // A candidate needs a turn within one maximum turn, or the ball within reach of the agent's
    // next position; only the first 20 are stored, though the scan goes on.
    if ((off < max_turn || to_ball.mod() < kickarea) && count < kMaxCandidates) {
      // The value is the field's offensive sensitivity at the point, plus 0.03 when almost
      // straight ahead (under 7 degrees) and minus 0.02 for the earliest cycle.
      float value = wm::FieldInfo.GetOffensiveSensitivity(ball_pos[i]);
      if (off < 7.0f) value += 0.03f;
      if (i == min_cycle) value -= 0.02f;
      cycles[count] = i;
      values[count] = value;
      ++count;
    }
    ++i;
    dist += ball_speed[i - 1];
  }
  if (count == 0) return false;
  int best = 0;
  for (int k = 1; k < count; ++k) {
    // >= lets a later cycle win ties; equal values at cycles 5 and 7 pick 7.
    if (values[k] >= values[best]) best = k;
  }
  best_IT_cycle = cycles[best];
  return true;
}

// Turns the chosen cycle into a close-ball plan: stay if the point is already in reach, dash if it
// lies near the body line, and otherwise turn toward it. Both paths return 1.
int Interception::smart_intercept(int bestcycle, InterceptionInfo& inf) {
  const int b = ballIndex(static_cast<float>(bestcycle));
  const float cycles = static_cast<float>(Max(bestcycle, 1));
  inf.IT_point = ball_pos[b];
  inf.IT_cycles = static_cast<float>(bestcycle);
  inf.IT_valid = true;
  inf.IT_is_closeball = true;
  const Vector gap = ball_pos[b] - player_pos[1];
  const float len = gap.mod();
  // -360 tells intercept() to stay.
  if (len < kickarea) {
    inf.IT_dashpow = 0;
    inf.IT_angle = -360;
    return 1;
  }
  // The angle that the reach (at most 1) subtends at the point's distance, capped at 35 and raised
  // to at least 7 below; a reach of 1 at 4 m gives about 14.5 degrees.
  const float allowed = len > 0 ? Min(ASin(Min(Min(kickarea, 1.0f) / len, 1.0f)), 35.0f) : 35.0f;
  if (AngleDif(gap.Angle(), bodyfacing) < Max(allowed, 7.0f)) {
    inf.IT_angle = 360;
    // The speed needed to arrive on time, plus 0.2, capped at 1. Moving roughly forward, the dash
    // makes up the difference; moving backward, it must also cancel the current speed. For
    // example, 3 m in 3 cycles wants 1.0, and a forward speed of 0.4 leaves a change of 0.6,
    // divided by the dash rate to give power.
    const float s = Min(len / cycles + 0.2f, 1.0f);
    const float speed = player_vel[0].mod();
    const float rate = Skill::action.Dashrate();
    const float change = AngleDif(player_vel[0].Angle(), bodyfacing) < 90 ? s - speed : s + speed;
    inf.IT_dashpow = rate > 0 ? change / rate : ServerParam::max_power;
  } else {
    // A turn to the point; the turn branch of intercept() does not use IT_dashpow.
    inf.IT_angle = gap.Angle();
    inf.IT_dashpow = 1;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// The decisions.

namespace {

// Action types and priorities of the enrolments made here.
constexpr float kInterceptPriority = 2.0f;
constexpr float kFastDribbleChasePriority = 5.0f;
constexpr float kDribbleFollowPriority = 1.0f;
constexpr float kPressPriority = 2.0f;
constexpr float kExtraPressPriority = 3.0f;
// The speed factor of a chase or a press.
constexpr float kChaseSpeed = 1.2f;
// The consecutive cycles the fast-dribble chase may last.
constexpr int kFastDribbleChase = 32;

bool isDash(const Command& c) { return c.type == CMD_dash; }

}  // namespace

// raise forces any forward dash to full power, 100.
void Interception::pressTo(const Vector& target, bool raise, Command& command) {
  Agent::motion.go_to(target, kChaseSpeed, command);
  if (raise && isDash(command) && command.power > 0) command.power = 100;
}

// A non-forward within 7 m of the ball along x but more than 20 m from it leaves the ball to
// others.
bool Interception::farFromPlay() const {
  const MySelf& self = wm::Self;
  return !self.IsForward() && wm::ball.distance > 20.0f && std::fabs(wm::ball.pos.x - self.pos.x) < 7.0f;
}

// The ball counts as known only with position confidence of at least 0.75, speed confidence of at
// least 0.7, and not forgotten.
bool Interception::ballKnown() const {
  const Ball& ball = wm::ball;
  return !(ball.pos_conf < 0.75f || ball.speed_conf < 0.7f || ball.Isforgot());
}

// Walks the teammates fastest first; the first one whose case is decided settles the answer, and a
// list with no decided case lets the agent go.
bool Interception::teammatesLetMeGo() {
  MySelf& self = wm::Self;
  const int count = Max(0, Min(wm::FieldInfo.num_my_visible_players, kListSize));
  for (int i = 0; i < count; ++i) {
    const UNum no = MyPlayers_Interception[i];
    Player& mate = wm::GetPlayer(no);
    if (mate.Is_goalie || no == Agent::MyNumber || &mate == &self || mate.IsPlaceholder()) continue;
    // Teammates get no close-ball bonus in the comparison.
    const float control = calculatecontrol(self.IT_inf, mate.IT_inf, true);
    const float mate_cycles = mate.IT_inf.IT_cycles;
    // A teammate too late for the opponents and slower than the agent lets the agent go; an agent
    // too late and slower than the teammate stops it.
    if (mate_cycles >= their_min_cycles && mate_cycles > self_cycles) return true;
    if (self_cycles >= their_min_cycles && self_cycles > mate_cycles) return false;
    // Control above 0.55 means the agent is clearly quicker. Between 0.45 and 0.55, the formation
    // priority decides, and a back goes on to the next teammate rather than stopping.
    if (control > 0.55f) return true;
    if (!WouldIntercept(wm::situation.MySide, no)) continue;
    if (control < 0.45f) {
      // Only a ball at the agent's feet that the team-mate is well away
      // from is worth contesting.
      if (mate.balldist > self.balldist + 2.0f && self.balldist < 3.5f) continue;
      return false;
    }
    if (Is_IT_Priored(Agent::MyNumber, no)) return true;
    if (self.IsBack()) continue;
    return false;
  }
  return true;
}

// stop returns the index of the first opponent the agent beats, or the count when none is beaten;
// forwards and midfielders skip the scan with stop 0.
bool Interception::opponentsLetMeGo(int& stop) {
  MySelf& self = wm::Self;
  const int count = Max(0, Min(wm::FieldInfo.num_their_visible_players, kListSize));
  stop = count;
  if (self.IsForward() || self.IsMidFielder()) {
    stop = 0;
    return true;
  }
  for (int i = 0; i < count; ++i) {
    const UNum no = TheirPlayers_Interception[i];
    Player& opp = wm::GetPlayer(no);
    const float control = calculatecontrol(self.IT_inf, opp.IT_inf, false);
    // The agent goes when its control is at least 0.45, or at least 0.3 with aggressiveness above
    // 0.5.
    if (control >= 0.45f || (self.aggressiveness > 0.5f && control >= 0.3f)) {
      stop = i;
      return true;
    }
    // A lost race against an opponent that would intercept stops the agent; goalies are ignored
    // here.
    if (WouldIntercept(wm::situation.TheirSide, no) && !opp.Is_goalie) {
      // Losing the race, only a ball at the agent's feet, up the pitch and
      // behind the agent is still contested.
      if (self.balldist < 3.5f && self.pos.x > -25.0f && self.pos.x > wm::ball.pos.x) continue;
      return false;
    }
  }
  return true;
}

// True when the ball's course meets no border of the expanded field, or when the ball crosses it
// before the agent could reach the crossing.
bool Interception::ballOutFirst() const {
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const Ray course(ball.pos, ball.global_vel.Angle());
  Vector cross;
  if (!wm::PitchInfo.expanded_field.RayIntersection(course, cross)) return true;
  const float rapidness = self.IT_inf.IT_rapidness;
  // A plan without a running speed never gets there: the ball's whole
  // travel counts.
  const float cycles =
      rapidness > 0 ? Min(std::trunc(self.pos.dist(cross) / rapidness), 1000.0f) : 1000.0f;
  return ball.pos.dist(cross) <= travel(ball.global_vel.mod(), cycles);
}

// Order matters: a far-off agent never acts, and a chase after the agent's own dribble comes
// first. Then comes a forward's press, then the free-ball checks against teammates, opponents and
// the border.
bool Interception::SmartInterception() {
  if (farFromPlay()) return false;
  if (DofastdrIntercept()) return true;

  MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const Situation& s = wm::situation;
  Field& field = wm::FieldInfo;

  // A forward presses an opponent that has or will have the ball near it,
  // free ball or not.
  if (self.IsForward()) {
    // The agent counts as nearest when it has no listed teammates or is closer than the closest
    // one.
    const bool nearest = field.num_my_visible_players <= 0 || ball.distance < field.MyPlayer_Close2Ball(0).balldist;
    const bool near = ((ball.distance < 5.0f || nearest) && self.pos.x > 10.0f) ||
                      (ball.distance < 10.0f && self.pos.x > 30.0f);
    const bool theirs = Player::IsTheirPlayer(s.ballcontroller) || Player::IsTheirPlayer(s.most_promising_controller);
    if (near && theirs) {
      Command command;
      const bool held = s.ballcontroller > 11 && Player::IsTheirPlayer(s.ballcontroller) && !s.BallFree;
      // A held ball, or both sides within 3 cycles with the opponent first, is pressed at the
      // holder's next position at full dash; the holder is the controller if that is an opponent,
      // else the most promising one. Otherwise the forward runs its own plan.
      if (held || (self_cycles > their_min_cycles && self_cycles < 3 && their_min_cycles < 3)) {
        const UNum holder = Player::IsTheirPlayer(s.ballcontroller) ? s.ballcontroller : s.most_promising_controller;
        pressTo(wm::GetPlayer(holder).PredictPos(1), true, command);
      } else {
        intercept(self.IT_inf, command);
      }
      return Agent::mediator.enroll(command, Action_interception_robball, kPressPriority);
    }
  }

  // Only a free, known ball that the agent can reach at all.
  if (!ballKnown() || !s.BallFree || self.IT_inf.IT_cycles == 1000) return false;
  if (!teammatesLetMeGo()) return false;
  int stop = 0;
  if (!opponentsLetMeGo(stop)) return false;

  // A ball that leaves the field first is not chased, except by a forward with the ball beyond x
  // 30.
  if (!wm::PitchInfo.WithInExpandedField(self.IT_inf.IT_point) && ballOutFirst() &&
      !(self.IsForward() && ball.pos.x > 30.0f))
    return false;

  // A back slower than the opponent the scan stopped at goes only for the
  // fastest opponent when that is the one nearest to it, and not by turning.
  // A scan that ran through the list names no opponent.
  const int listed = Max(0, Min(field.num_their_visible_players, kListSize));
  if (self.IsBack() && stop < listed && self_cycles > wm::GetPlayer(TheirPlayers_Interception[stop]).IT_inf.IT_cycles) {
    if (TheirPlayers_Interception[0] != field.TheirPlayers_Close2Me[0]) return false;
    Command command;
    intercept(self.IT_inf, command);
    // A first turn is refused; otherwise Do_Intercept builds the command again.
    if (command.type == CMD_turn) return false;
  }
  return Do_Intercept(self.IT_inf);
}

// Follows the agent's own kicks. After a fast dribble it chases the free ball for at most 33
// cycles from a reset of usedcycles, and any other cycle resets the count.
bool Interception::DofastdrIntercept() {
  Mediator& mediator = Agent::mediator;
  const Situation& s = wm::situation;
  if (mediator.LastKickType() == Action_fastdribble && s.BallFree && usedcycles <= kFastDribbleChase) {
    ++usedcycles;
    const Vector target = wm::Self.IT_inf.IT_point;
    Command command;
    // It turns to the point only when neither the ball's next position nor the point lies in its
    // path; otherwise it runs.
    if (!IsInTrace(wm::ball.PredictPos(1)) && !IsInTrace(target))
      Agent::motion.turn_to(target, command);
    else
      Agent::motion.run(kChaseSpeed, command);
    if (isDash(command) && command.power > 0) command.power = 100;
    return mediator.enroll(command, Action_interception, kFastDribbleChasePriority);
  }
  usedcycles = 0;
  // After a plain dribble, the usual plan runs at low priority.
  if (mediator.LastKickType() == Action_dribble && s.BallFree) {
    Command command;
    intercept(wm::Self.IT_inf, command);
    return mediator.enroll(command, Action_dribble_interception, kDribbleFollowPriority);
  }
  return false;
}

bool Interception::Do_Intercept(InterceptionInfo& inf) {
  Command command;
  intercept(inf, command);
  return Agent::mediator.enroll(command, Action_interception, kInterceptPriority);
}

void Interception::slowOrTurn(InterceptionInfo& inf, Command& command) {
  // A turn that takes long at this speed waits for the body to slow down.
  if (calc_turncycles(&wm::Self, inf.IT_point, false) > 2)
    Agent::motion.run(0, command);
  else
    Agent::motion.turn_to(inf.IT_angle, command);
}

// Close-ball plans carry markers in IT_angle: 360 dashes at IT_dashpow, -360 stays, and any other
// angle turns. Other plans turn when the point is more than 90 degrees off the body or off its
// path, and otherwise run at IT_rapidness; the return value tells which.
IT_mode Interception::intercept(InterceptionInfo& inf, Command& command) {
  command.Reset();
  if (inf.IT_is_closeball) {
    if (inf.IT_angle == 360)
      command.dash(inf.IT_dashpow);
    else if (inf.IT_angle == -360)
      Agent::motion.stay(command);
    else
      slowOrTurn(inf, command);
    return IT_closeball;
  }
  if (inf.IT_valid && (AngleDif(inf.IT_angle, wm::Self.bodyfacing) > 90.0f || !IsInTrace(inf.IT_point))) {
    slowOrTurn(inf, command);
    return IT_turn;
  }
  Agent::motion.run(inf.IT_rapidness, command);
  return IT_dash;
}

// The same, enrolled at priority 1 under Action_interception.
IT_mode Interception::intercept(InterceptionInfo& inf) {
  Command command;
  const IT_mode mode = intercept(inf, command);
  Agent::mediator.enroll(command, Action_interception, 1.0f);
  return mode;
}

float Interception::calculatecontrol(InterceptionInfo& myinf, InterceptionInfo& theirinf, bool is_teammate) {
  float theirs = theirinf.IT_cycles;
  // Taking a close ball, the agent is ahead of an opponent by two cycles.
  if (myinf.IT_is_closeball && !is_teammate) theirs = std::trunc(theirs) + 2;
  return calculatecontrol(myinf.IT_cycles, theirs);
}

// A goalie counts only when its point lies in the opponents' penalty area; any other player
// counts.
bool Interception::WouldIntercept(char side, int No) {
  Player& p = wm::GetPlayer(side, No);
  if (p.Is_goalie) return wm::PitchInfo.their_penaltyarea.IsWithin(p.IT_inf.IT_point);
  return true;
}

// player1 is preferred only when its role is known and its formation point is strictly nearer the
// next ball-control position; if only player2's role is unknown, player1 is preferred.
bool Interception::Is_IT_Priored(int player1, int player2) {
  const Player& a = wm::MyPlayer(player1);
  const Player& b = wm::MyPlayer(player2);
  if (!a.IsRoleKnown()) return false;
  if (!b.IsRoleKnown()) return true;
  const Vector c = wm::situation.NextControlBallPos();
  return wm::formation.GetFormationPoint(a).dist2(c) < wm::formation.GetFormationPoint(b).dist2(c);
}

// ---------------------------------------------------------------------------
// Estimates the deciders share.

namespace {

// Turns counted until the angle is covered: each turn covers max_moment /
// (1 + inertia x speed x decay^(i-1)), and the angle left shrinks by the
// running sum of what the turns covered. Stops once the tolerance exceeds
// the angle left; at most kMaxTurns, for a body that cannot turn.
float countTurns(const Player& p, float angdif, float tolerance) {
  constexpr int kMaxTurns = 32;
  float covered = 0;
  float slowed = 1.0f;
  int i = 0;
  while (angdif > 0 && i < kMaxTurns) {
    ++i;
    covered += ServerParam::max_moment / (1.0f + p.inertia_moment * p.speed * slowed);
    slowed *= p.player_decay;
    angdif -= covered;
    if (angdif <= 0 || tolerance > angdif) break;
  }
  // 0 only for an angle already covered, otherwise at least 1.
  return static_cast<float>(i);
}

}  // namespace

// Opponents within kickable reach need 0 turns. Otherwise they count as 1, unless csdoppbdfc asks
// for their facing; with a guessed facing they count as 0.
float Interception::calc_turncycles(Player* player, Vector pos, bool csdoppbdfc) {
  const Player& p = playerOf(player);
  if (p.IsOppside()) {
    if (p.pos.dist(pos) < p.kickable_area) return 0;
    if (!csdoppbdfc) return 1;
    if (p.bodyfc_guessed) return 0;
  }
  const float angdif = AngleDif(p.bodyfacing, (pos - p.pos).Angle());
  const float d = p.pos.dist(pos);
  // 7 degrees at the player, none beyond about 4.2 m.
  const float tolerance = 15.0f - 8.0f * std::exp(0.15f * d);
  // For example, at 0 m the tolerance is 7 degrees, so a 5-degree turn costs nothing.
  if (tolerance > angdif) return 0;
  return countTurns(p, angdif, tolerance);
}

float Interception::calc_turncycles(Player* player, float targetang) {
  const Player& p = playerOf(player);
  if (p.IsOppside()) return 1;
  // With no tolerance, turns are counted until the whole angle is covered; opponents count as 1.
  return countTurns(p, AngleDif(p.bodyfacing, targetang), -INFINITY);
}

// True for a point ahead of the body and less than 0.96 of the kickable area to either side of the
// body line. The two tests together mean -w < y < w, so with a reach of 1, a point 0.5 aside is in
// and one 1.0 aside is not.
bool Interception::IsInTrace(Vector point) {
  const MySelf& self = wm::Self;
  const float w = 0.96f * self.kickable_area;
  const Vector rel = (point - self.pos).Rotate(-self.bodyfacing);
  if (!(std::fabs(rel.Angle()) < 90.0f)) return false;
  return std::fabs(rel.y - w) < 2 * w && std::fabs(rel.y + w) < 2 * w;
}

// Teammates use their position relative to the ball, and opponents their last seen position; both
// are turned into the frame of angle ang.
Vector Interception::EstimatePos(Player* player, float ang) {
  Player& p = playerOf(player);
  if (p.IsMyside()) return p.rel_pos_2_ball.Rotate(-ang);
  Vector rel = (p.Pos(p.original_postime) - wm::ball.pos).Rotate(-ang);
  const float t = static_cast<float>(wm::situation.CurrentTime - p.original_postime);
  if (t != 0) {
    // Unseen since, it may have come toward the course at top speed.
    const float closer = it_max_speed * t;
    // For example, 2.5 m off the course, a top speed of 1 and 2 unseen cycles give 0.5; from 1.5 m
    // off, the same gives 0.
    rel.y = std::fabs(rel.y) <= closer ? 0.0f : (rel.y > 0 ? rel.y - closer : rel.y + closer);
    rel.x += 0.05f;
  }
  return rel;
}

// Simulates cycles from the current velocity, adding the full dash along the body from the second
// cycle on, capping speed at player_speed_max and decaying it; returns the straight distance from
// the start.
float Interception::ReliableDashDist(Player* player, int cycles) {
  const Player& p = playerOf(player);
  Vector vel = p.global_vel;
  Vector pos(0, 0);
  const Vector accel =
      Polar2Vector(Skill::action.Dashrate() * ServerParam::max_power * p.player_speed_max, p.bodyfacing);
  for (int i = 0; i < cycles; ++i) {
    if (i > 0) vel += accel;
    const float speed = vel.mod();
    if (speed > p.player_speed_max && speed > 0) vel *= p.player_speed_max / speed;
    pos += vel;
    vel *= ServerParam::player_decay;
  }
  return pos.mod();
}

// Counts cycles until the simulated run covers dist, capped at kMaxDashCycles. The first cycle's
// drift is counted before the loop, so a distance within that drift gives 0. The second and fourth
// arguments are unused.
int Interception::GetITCycles(float dist, float, Player* player, int) {
  const Player& p = playerOf(player);
  Vector vel = p.global_vel;
  Vector pos = vel;
  const float power = Min(ServerParam::max_power * p.player_speed_max, 100.0f);
  const Vector accel = Polar2Vector(p.dash_power_rate * p.effort * power, p.bodyfacing);
  int count = 0;
  while (dist > pos.mod() && count < kMaxDashCycles) {
    if (count > 0) vel += accel;
    const float speed = vel.mod();
    if (speed > p.player_speed_max && speed > 0) vel *= p.player_speed_max / speed;
    pos += vel;
    vel *= ServerParam::player_decay;
    ++count;
  }
  return count;
}

// Uses kickarea and it_max_speed from the last loaded player: e.g. 5.5 m with a reach of 1 and a
// speed of 1 gives 4.5 cycles.
float Interception::calc_itycles(Player* player, Vector targetpos) {
  const float run = Max(playerOf(player).pos.dist(targetpos) - kickarea, 0.0f);
  if (run == 0) return 0;
  // A player that cannot run never gets there.
  return it_max_speed > 0 ? run / it_max_speed : 1000.0f;
}

float Interception::calc_miduprightpoint(Vector rpos) {
  // A bisector parallel to the axis meets it nowhere; the line crossing
  // gives (0, 0) then.
  return Line::LineFrompline(Vector(0, 0), rpos).intersection(Line(0, 1, 0)).x;
}

// ---------------------------------------------------------------------------
// Forms of the decision that nothing in the player calls.

bool Interception::SmartInterception2() {
  // This variant chases after a fast dribble by going straight to the interception point, raising
  // the dash only beyond 2 m; it shares usedcycles with DofastdrIntercept.
  if (farFromPlay()) return false;
  Mediator& mediator = Agent::mediator;
  MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  const Situation& s = wm::situation;
  if (mediator.LastKickType() == Action_fastdribble && s.BallFree && usedcycles <= kFastDribbleChase) {
    ++usedcycles;
    Command command;
    pressTo(self.IT_inf.IT_point, ball.distance > 2.0f, command);
    return mediator.enroll(command, Action_interception, kFastDribbleChasePriority);
  }
  usedcycles = 0;
  if (!ballKnown() || !s.BallFree || self.IT_inf.IT_cycles == 1000) return false;

  const int mates = Max(0, Min(wm::FieldInfo.num_my_visible_players, kListSize));
  for (int i = 0; i < mates; ++i) {
    const UNum no = MyPlayers_Interception[i];
    Player& mate = wm::GetPlayer(no);
    if (mate.Is_goalie || no == Agent::MyNumber || &mate == &self || mate.IsPlaceholder()) continue;
    // Any teammate against which the agent's control is below 0.49 stops the agent.
    if (calculatecontrol(self.IT_inf, mate.IT_inf, true) < 0.49f) return false;
    // The heard receiver of a pass, faster and on its way, takes it.
    if (no == self.hearreceiver && mate.IT_inf.IT_cycles < self_cycles && mate.speed > 0.4f) return false;
  }
  // A non-forward gives way to any opponent that would intercept, goalies aside.
  if (!self.IsForward()) {
    const int opponents = Max(0, Min(wm::FieldInfo.num_their_visible_players, kListSize));
    for (int i = 0; i < opponents; ++i) {
      const UNum no = TheirPlayers_Interception[i];
      if (WouldIntercept(s.TheirSide, no) && !wm::GetPlayer(no).Is_goalie) return false;
    }
  }
  if (!wm::PitchInfo.WithInExpandedField(self.IT_inf.IT_point) && ballOutFirst()) return false;
  return Do_Intercept(self.IT_inf);
}

bool Interception::SmartInterceptionextra() {
  const MySelf& self = wm::Self;
  const Ball& ball = wm::ball;
  // Only agent numbers 2 and 4 take this extra press.
  if (Agent::MyNumber != 2 && Agent::MyNumber != 4) return false;
  // The ball on the agent's own side of the pitch's length.
  if (!(ball.pos.y * self.pos.y > 0)) return false;
  const int opponents = Max(0, Min(wm::FieldInfo.num_their_visible_players, kListSize));
  if (opponents == 0) return false;
  // The opponent first at the ball must be the one the agent defends.
  const Player& defendee = wm::TheirPlayer(Agent::positioning.arrangement.defendee);
  if (defendee.IsPlaceholder() || &wm::GetPlayer(TheirPlayers_Interception[0]) != &defendee) return false;
  // Pressed only when the agent and that opponent are within 5 cycles of each other; the press
  // goes to the ball's next position without raising the dash.
  if (std::fabs(their_min_cycles - self_cycles) > 5) return false;
  Command command;
  pressTo(ball.PredictPos(1), false, command);
  return Agent::mediator.enroll(command, Action_interception_robball, kExtraPressPriority);
}
