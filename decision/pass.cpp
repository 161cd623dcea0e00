/*
 * Searches for pass options in one cycle and kicks along a chosen one. SmartPass drives the
 * search: it builds candidate directions from team-mate bearings and the gaps between them, lists
 * the players to consider with the agent first, then for each direction has Explore split the
 * ball's course into stretches, each owned by the player who gets there first. GetGT_speedinfo
 * turns each team-mate's stretch into a range of ball speeds, and CalcPassinfos samples that range
 * into PassInfo entries that pass a confidence test. Explored results are stamped with the current
 * time, so stale rows from earlier cycles count as unexplored without being cleared.
 */
#include "decision/pass.h"

#include "decision/variant.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

#include <cmath>
#include <cstdio>

namespace {

// One gap route: from the taken direction c or the previous one p, plus a
// share of the gap g and a fixed number of degrees.
struct GapRoute {
  bool from_previous;
  float share;
  float degrees;
};

// Rows are tried in order and the first whose bound exceeds the gap is used; only the first count
// entries of routes are read.
struct GapRow {
  float below;  // the row holds for a gap strictly below this
  int count;
  GapRoute routes[10];
};

// Above any gap normalized into [0, 360), so the last row of each table takes every gap the
// earlier rows let through.
constexpr float kAlways = 361.0f;

// The gap routes with the agent outside the shootable area, then inside it.
// A narrow gap outside it gets a fan of nine around the previous direction.
constexpr GapRow kGapRowsOutside[] = {
    {10, 9,
     {{true, 0, -40}, {true, 0, -30}, {true, 0, -20}, {true, 0, -10}, {true, 0, 0}, {true, 0, 10},
      {true, 0, 20}, {true, 0, 30}, {true, 0, 40}}},
    {30, 1, {{false, 1.0f / 2, 0}}},
    {60, 2, {{false, 1.0f / 3, 0}, {true, -1.0f / 3, 0}}},
    {90, 3, {{false, 1.0f / 3, 0}, {false, 1.0f / 2, 0}, {true, -1.0f / 3, 0}}},
    {120, 5,
     {{false, 1.0f / 6, 0}, {false, 1.0f / 3, 0}, {false, 1.0f / 2, 0}, {true, -1.0f / 3, 0},
      {true, -1.0f / 6, 0}}},
    {kAlways, 6, {{false, 0, 15}, {false, 0, 30}, {false, 0, 60}, {true, 0, -60}, {true, 0, -30}, {true, 0, -15}}},
};

// Inside the shootable area the gaps are sampled more densely, and even a gap under 10 degrees
// gets its midpoint.
constexpr GapRow kGapRowsInside[] = {
    {10, 1, {{false, 1.0f / 2, 0}}},
    {30, 5,
     {{false, 1.0f / 6, 0}, {false, 1.0f / 3, 0}, {false, 1.0f / 2, 0}, {true, -1.0f / 3, 0},
      {true, -1.0f / 6, 0}}},
    {60, 6,
     {{false, 1.0f / 12, 0}, {false, 1.0f / 6, 0}, {false, 1.0f / 3, 0}, {true, -1.0f / 3, 0},
      {true, -1.0f / 6, 0}, {true, -1.0f / 12, 0}}},
    {90, 7,
     {{false, 1.0f / 18, 0}, {false, 1.0f / 6, 0}, {false, 1.0f / 3, 0}, {false, 1.0f / 2, 0},
      {true, -1.0f / 3, 0}, {true, -1.0f / 6, 0}, {true, -1.0f / 18, 0}}},
    {120, 7,
     {{false, 1.0f / 12, 0}, {false, 1.0f / 6, 0}, {false, 1.0f / 3, 0}, {false, 1.0f / 2, 0},
      {true, -1.0f / 3, 0}, {true, -1.0f / 6, 0}, {true, -1.0f / 12, 0}}},
    {kAlways, 10,
     {{false, 0, 5}, {false, 0, 10}, {false, 0, 15}, {false, 0, 30}, {false, 0, 60}, {true, 0, -60},
      {true, 0, -30}, {true, 0, -15}, {true, 0, -10}, {true, 0, -5}}},
};

// The boundary a route's course is cut with: the shrunk field, pushed back
// out to the pitch edge on the sides the agent has left it by.
const Rect& courseBoundary(const Vector& me) {
  const Pitch& pitch = wm::PitchInfo;
  const Rect& inner = pitch.shrinked_field;
  // Positions are tested against the inner rectangle first, so the edge rectangles are used only
  // once the agent is outside it.
  if (inner.IsWithin(me)) return inner;
  const bool left = me.x < inner.LeftX();
  const bool right = me.x > inner.RightX();
  const bool below = me.y > inner.BottomY();
  const bool above = me.y < inner.TopY();
  // Corners are checked before single sides, so a position past two edges gets the rectangle
  // opened on both.
  if (left && below) return pitch.LB_shrinked_field;
  if (right && below) return pitch.RB_shrinked_field;
  if (left && above) return pitch.LT_shrinked_field;
  if (right && above) return pitch.RT_shrinked_field;
  if (left) return pitch.L_shrinked_field;
  if (right) return pitch.R_shrinked_field;
  if (below) return pitch.B_shrinked_field;
  return pitch.T_shrinked_field;
}

// Turn cycles toward a global point, truncated toward zero as the speed
// calculus takes them.
int turnCycles(Player* p, const Vector& point) {
  return static_cast<int>(Skill::interception.calc_turncycles(p, point, false));
}

}  // namespace

// ---------------------------------------------------------------------------
// The search.

bool Pass::SmartPass(AngleDeg) {
  // The routes and players must both be set before any Explore, since AddtoCtrlList bounds its
  // indices by num_players_considered.
  ResetPassInfo();
  SetConsideredRoutes();
  SetConsideredPlayers();
  for (int r = 0; r < num_routes_considered; ++r) {
    // Equal angles lie next to each other in the descending list.
    if (r > 0 && Routes_considered[r] == Routes_considered[r - 1]) continue;
    Explore(r);
  }
  // True as soon as any option passed the confidence test in AddPassInfo.
  return num_passinfo > 0;
}

KT_Res Pass::pass(PassInfo& passinf, Command& command) {
  // Reset first so nothing left in the caller's command is sent along with the kick.
  command.Reset();
  return Skill::kick.oakick(passinf.PassSpeed(), passinf.PassAngle(), command, KK_slow);
}

KT_Res Pass::pass(PassInfo& passinf) {
  Command command;
  const KT_Res res = pass(passinf, command);
  // The command is enrolled whatever the kick reported; the caller still gets that report.
  Agent::mediator.enroll(command, Action_pass, 1.0f);
  return res;
}

KT_Res Pass::fastpass(PassInfo& passinf, Command& command, KK_Mode mode) {
  command.Reset();
  Skill::kick.smartkick(passinf.PassSpeed(), passinf.PassAngle(), command, mode);
  return KT_success;
}

void Pass::ResetPassInfo() {
  // Only the options are cleared; route data is invalidated by its time stamps instead.
  num_passinfo = 0;
  num_passableplayer = 0;
}

// ---------------------------------------------------------------------------
// Routes.

bool Pass::AddRoutes(AngleDeg angle) { return routes_queue.enqueue(NormalizeAngle(angle, -180.0f)); }

void Pass::ResetRoutesBuffer() {
  routes_queue.cleanup();
  num_routes_considered = 0;
}

void Pass::addGapRoutes(AngleDeg c, AngleDeg p, bool in_shoot_area) {
  // The counter-clockwise gap from c to p; with c = 0 and p = 50 outside the shootable area, the
  // row below 60 adds 0 + 50/3 = 16.7 and 50 - 50/3 = 33.3.
  const float g = NormalizeAngle(p - c, 0.0f);
  for (const GapRow& row : in_shoot_area ? kGapRowsInside : kGapRowsOutside) {
    if (!(g < row.below)) continue;
    for (int i = 0; i < row.count; ++i) {
      const GapRoute& r = row.routes[i];
      AddRoutes((r.from_previous ? p : c) + r.share * g + r.degrees);
    }
    // Only the first matching row applies.
    return;
  }
}

void Pass::SetConsideredRoutes() {
  ResetRoutesBuffer();
  const MySelf& self = wm::Self;
  // Decides both which team-mates give directions and which gap table is used.
  const bool in_shoot_area = wm::FieldInfo.WithInShootableArea(self.pos);

  Ordered_Soft_Queue<float, wm::kTeamSize> directions;
  for (int no = 1; no <= wm::kTeamSize; ++no) {
    if (no == Agent::MyNumber) continue;
    const Player& mate = wm::MyPlayer(no);
    if (!mate.pos_valid()) continue;
    // In the shootable area, team-mates in their own half give no direction.
    if (in_shoot_area && mate.pos.x < 0) continue;
    const AngleDeg dir = mate.global_angle;
    directions.enqueue(dir);
    // Forwards, and midfielders beyond x 34, get a fan of nine routes from dir - 40 to dir + 40 in
    // steps of 10.
    if (mate.IsForward() || (mate.IsMidFielder() && mate.pos.x > 34)) {
      for (int k = -4; k <= 4; ++k) AddRoutes(dir + 10.0f * static_cast<float>(k));
    } else {
      AddRoutes(dir);
    }
  }
  // With no valid team-mate nothing was queued, so num_routes_considered stays 0 and SmartPass
  // explores nothing.
  if (directions.IsEmpty()) return;

  // Each taken direction c gets the routes of the gap counter-clockwise up
  // to the previous taken one; the first closes the circle with the last.
  AngleDeg taken = 0;
  for (int n = directions.ActualHead(); n != -1; n = directions.Next(n)) {
    const AngleDeg c = directions.GetData(n);
    const bool first = n == directions.ActualHead();
    // The first direction pairs with the last one in the queue, closing the circle.
    const AngleDeg previous = first ? directions.GetData(directions.Tail()) : taken;
    // A direction within 5 degrees of the last taken one is merged into it and gets no gap routes
    // of its own.
    if (!first && NormalizeAngle(taken - c, 0.0f) < 5.0f) continue;
    taken = c;
    // A failed AddRoutes ends the gap filling.
    if (!AddRoutes(c)) break;
    addGapRoutes(c, previous, in_shoot_area);
  }

  // At most kMaxRoutes routes are copied, in the queue's order.
  for (int n = routes_queue.ActualHead(); n != -1 && num_routes_considered < kMaxRoutes; n = routes_queue.Next(n)) {
    Routes_considered[num_routes_considered++] = routes_queue.GetData(n);
  }
}

bool Pass::IsExplored(int idx) const {
  // A route counts as explored only if its controller count was stamped this cycle.
  return idx >= 0 && idx < num_routes_considered && num_controllers[idx].time == wm::situation.CurrentTime;
}

// Finds the explored route nearest in angle to routeidx, searching each way along the list and
// wrapping past either end; -1 when none is explored.
int Pass::GetNearestExploredRoute(int routeidx) const {
  if (routeidx < 0 || routeidx >= num_routes_considered) return -1;
  int above = -1;
  for (int i = routeidx + 1; i < num_routes_considered && above == -1; ++i) {
    if (IsExplored(i)) above = i;
  }
  int below = -1;
  for (int i = routeidx - 1; i >= 0 && below == -1; --i) {
    if (IsExplored(i)) below = i;
  }
  if (above == -1 && below == -1) return -1;
  // The routes go round the circle: past one end the search goes on from
  // the other.
  if (above == -1) {
    for (int i = 0; i < below && above == -1; ++i) {
      if (IsExplored(i)) above = i;
    }
    if (above == -1) return below;
  }
  if (below == -1) {
    for (int i = num_routes_considered - 1; i > above && below == -1; --i) {
      if (IsExplored(i)) below = i;
    }
    if (below == -1) return above;
  }
  const AngleDeg a = Routes_considered[routeidx];
  // On equal angular distance the lower index wins.
  return AngleDif(Routes_considered[above], a) < AngleDif(Routes_considered[below], a) ? above : below;
}

// ---------------------------------------------------------------------------
// Players and controllers.

bool Pass::isTeammate(int idx) {
  // Index 0 is the agent, so it never counts as a team-mate controller.
  return idx > 0 && idx < num_players_considered && GetPlayer_considered(idx)->IsMyside();
}

Player* Pass::GetPlayer_considered(int idx) {
  // Indices past kMaxConsidered give the null player rather than reading outside the array.
  if (idx < 0 || idx >= kMaxConsidered) return &wm::NULLPLAYER;
  return &wm::GetPlayer(Players_considered[idx]);
}

void Pass::SetConsideredPlayers() {
  // The agent always takes index 0; the others follow in the order of their nearness to the ball.
  Players_considered[0] = Agent::MyNumber;
  num_players_considered = 1;
  Field& field = wm::FieldInfo;
  const bool play_on = wm::situation.playmode == PM_Play_On;
  const bool forward = wm::Self.IsForward();
  const int visible = Min(field.Num_VisiblePlayers(), static_cast<int>(Field::kMergedList));
  for (int i = 0; i < visible && num_players_considered < kMaxConsidered; ++i) {
    const UNum no = field.Players_Close2Ball[i];
    const Player& p = wm::GetPlayer(no);
    if (p.IsMyside()) {
      // In play on, a forward never considers backs as receivers.
      if (forward && play_on && p.IsBack()) continue;
      // In play on, team-mates beyond the offside line plus the variant's margin are left out;
      // opponents are always kept.
      if (play_on && p.pos.x > field.GetOffsideLine() + CurrentVariant().offside_receiver_margin) continue;
    }
    Players_considered[num_players_considered++] = no;
  }
}

// Returns the line splitting the ball's course between two considered players, computed once per
// pair per cycle.
Line Pass::Pline(int idx1, int idx2) {
  const Time now = wm::situation.CurrentTime;
  if (!pline.IsDataKnown(idx1, idx2, now)) {
    // The agent stands for the ball itself, so it owns the start of every
    // course.
    const auto relative = [this](int idx) {
      return idx == 0 ? Vector(0, 0) : GetPlayer_considered(idx)->rel_pos_2_ball;
    };
    // Positions are taken relative to the ball so that the line matches ballcourse, which starts
    // at the origin.
    pline.SetData(Line::LineFrompline(relative(idx1), relative(idx2)), idx1, idx2, now);
  }
  return pline.Data(idx1, idx2);
}

// Distance along the course at which control passes from idx1 to idx2; invalid indices give the
// pitch diameter, beyond every course.
float Pass::getdeliminator(const Ray& course, int idx1, int idx2) {
  const float far = ServerParam::pitch_diameter;
  if (idx1 < 0 || idx2 < 0 || idx1 >= num_players_considered || idx2 >= num_players_considered) return far;
  const float t = course.intersection(Pline(idx1, idx2));
  // A bisector parallel to the course never meets it. The two then stand
  // level along the course and the one nearer the ball, the lower index, is
  // nearer all along it: a crossing beyond every course says so both where
  // a new player is tried against his predecessor and against his
  // successors.
  if (!std::isfinite(t)) return far;
  return t;
}

// The list holds controllers in ascending index order; each node's data is where his stretch ends,
// and the head's data is the course length. Example: head(20), 0 ends 8, 3 ends 20; adding 5 with
// crossing 12 against 3 cuts 3 to end at 12, and 5, now the tail, ends at 20.
bool Pass::AddtoCtrlList(int p, int& begin) {
  DoubleLinked_Soft_List<float, kMaxConsidered>& list = ctrl_list;
  if (!list.IsValid(begin) || p < 0 || p >= num_players_considered) return false;
  int n = begin;
  // Walks from begin to the last node not above p; begin is handed back so that adding players in
  // ascending order resumes where the last one stopped.
  for (int next = list.Next(n); next != -1 && next <= p; next = list.Next(n)) n = next;
  begin = n;
  if (n == p) return false;

  float t = 0;
  if (!list.IsHead(n)) {
    t = getdeliminator(ballcourse, n, p);
    // p is refused when he first meets the course no earlier than his predecessor's stretch ends,
    // behind the ball, or, for an opponent, within 0.5 of the ball.
    if (!(t < list.GetData(n)) || t < 0 || (t < 0.5f && !isTeammate(p))) return false;
  }
  list.Insert(n, p);
  begin = p;

  // Backward: p cuts the stretch of his predecessor, or takes it whole.
  while (!list.IsHead(n)) {
    const int before = list.Prev(n);
    // The predecessor keeps the part of his stretch before t; if t does not lie beyond where his
    // own predecessor's stretch ends, p takes the whole of it and he is removed.
    if ((list.IsHead(before) && t > 0) || t > list.GetData(before)) {
      list.GetData(n) = t;
      break;
    }
    list.Delete(n, false);
    n = list.Prev(p);
    // After a removal the crossing is worked out again against the new predecessor.
    if (!list.IsHead(n)) t = getdeliminator(ballcourse, n, p);
  }
  // Forward: p's stretch ends where his successor's begins, unless he takes
  // that one whole too.
  for (int q = list.Next(p); q != -1; q = list.Next(p)) {
    t = getdeliminator(ballcourse, q, p);
    // A successor whose stretch ends beyond the crossing keeps the rest; otherwise p covers all of
    // it and he is removed.
    if (list.GetData(q) > t && t > 0) {
      list.GetData(p) = t;
      break;
    }
    list.Delete(q, false);
  }
  // The last controller owns the course up to its end.
  if (list.IsTail(p)) list.GetData(p) = list.GetData(list.Head());
  return true;
}

bool Pass::Explore(int routeidx) {
  if (routeidx < 0 || routeidx >= num_routes_considered) return false;
  ctrl_list.cleanup();
  const AngleDeg angle = Routes_considered[routeidx];
  const Vector ball = wm::ball.pos;
  Vector cross;
  const bool inside = courseBoundary(wm::Self.pos).RayIntersection(Ray(ball, angle), cross);
  // The course length is the distance to where the ray leaves the boundary, or the pitch diameter
  // when it never meets it.
  ctrl_list.GetData(ctrl_list.Head()) = inside ? ball.dist(cross) : ServerParam::pitch_diameter;
  ballcourse = Ray(Vector(0, 0), angle);
  ballcourse.Normalize();

  // The controllers of the nearest explored route are mostly this route's
  // too: starting from them saves most of the repairs.
  const int near = GetNearestExploredRoute(routeidx);
  if (near != -1) {
    int begin = ctrl_list.Head();
    // Clamped so a negative or oversized stored count cannot read past the row.
    const int count = Min(Max(num_controllers[near].data, 0), static_cast<int>(kMaxConsidered));
    // Stored controllers are in ascending index order, so one begin serves all of them.
    for (int k = 0; k < count; ++k) AddtoCtrlList(controllers_of_line[near][k], begin);
  }
  int begin = ctrl_list.Head();
  // Every considered player is then tried; those already seeded are refused at the duplicate
  // check.
  for (int p = 0; p < num_players_considered; ++p) AddtoCtrlList(p, begin);

  TimedData<int>& count = num_controllers[routeidx];
  // Stamped first, so IsExplored holds for this route from here on, including inside
  // GetGT_speedinfo.
  count.Setdata(0, wm::situation.CurrentTime);
  for (int n = ctrl_list.ActualHead(); n != -1 && count.data < kMaxConsidered; n = ctrl_list.Next(n)) {
    deliminator[routeidx][count.data] = ctrl_list.GetData(n);
    // Entries hold considered indices, not player numbers.
    controllers_of_line[routeidx][count.data] = n;
    ++count.data;
  }
  GetGT_speedinfo(routeidx);
  return true;
}

// ---------------------------------------------------------------------------
// Speeds and options.

bool Pass::GetGT_speedinfo(int routeidx) {
  // Needs Explore for this route in the same cycle.
  if (!IsExplored(routeidx)) return false;
  Interception& it = Skill::interception;
  const float top = ServerParam::ball_speed_max;
  const AngleDeg angle = Routes_considered[routeidx];
  const Ray course(wm::ball.pos, angle);
  const int* controllers = controllers_of_line[routeidx];
  const float* ends = deliminator[routeidx];
  const int count = num_controllers[routeidx].data;

  // g never falls along the course, so each team-mate's lowest speed is at least the one found for
  // the stretches before him.
  float g = 0;  // the least speed that beats everyone so far
  int last = -1;
  for (int i = 0; i < count; ++i) {
    if (!isTeammate(controllers[i])) continue;
    const float start = i == 0 ? 0.0f : ends[i - 1];
    // Only opponents between the previous team-mate and this one are checked; those reaching the
    // course before this stretch begins raise g so the ball gets past them.
    for (int j = last + 1; j < i && g < top; ++j) {
      // Index 0 is the agent, who kicks and is no obstacle.
      if (controllers[j] == 0) continue;
      Player* opp = GetPlayer_considered(controllers[j]);
      it.SetGTPlayerInfo(opp);
      const Vector x = it.EstimatePos(opp, angle);
      const float peak = calc_peakpoint(x);
      if (peak < start) g = Max(g, calc_spottingspeed(x, peak, turnCycles(opp, course.GetPoint(peak))));
    }
    // Once the needed speed reaches the ball's top speed, no later stretch can be reached either.
    if (g >= top) return true;

    Player* mate = GetPlayer_considered(controllers[i]);
    it.SetGTPlayerInfo(mate);
    const Vector x = it.EstimatePos(mate, angle);
    const Vector s = course.GetPoint(start);
    g = Max(g, calc_spottingspeed(x, start, turnCycles(mate, s)));
    if (g >= top) return true;
    speed_inf[routeidx][i] = g;

    const float peak = calc_peakpoint(x);
    // The team-mate's own speeds over his stretch also raise g, so later team-mates must be
    // reached by a faster ball.
    float u = peak < ends[i] ? calc_spottingspeed(x, peak, turnCycles(mate, course.GetPoint(peak))) : 0.0f;
    u = Max(calc_spottingspeed(x, ends[i], turnCycles(mate, s)), u);
    g = Max(g, u);
    const Vector e = wm::ball.pos + Vector(ends[i], 0).Rotate(angle);
    // The speed at which the team-mate just reaches the far end of his stretch, capped at the
    // ball's top speed.
    speed_sup[routeidx][i] = Min(calc_spottingspeed(x, ends[i], turnCycles(mate, e)), top);

    last = i;
    // The controller index is turned back into a player number for the option.
    CalcPassinfos(speed_inf[routeidx][i], speed_sup[routeidx][i], angle, Players_considered[controllers[i]]);
    if (g >= top) return true;
  }
  return true;
}

float Pass::PASSWeightByDistance(float distance) {
  // A quadratic in distance from the client parameters, clamped to [0, 1].
  const float w = ClientParam::passweight_conf_a * distance * distance + ClientParam::passweight_conf_b * distance +
                  ClientParam::passweight_conf_c;
  return Min(Max(w, 0.0f), 1.0f);
}

bool Pass::CalcPassinfos(float min_speed, float max_speed, AngleDeg passangle, UNum No) {
  const float range = max_speed - min_speed;
  // Ranges under 0.2, opponents, player 1 and speeds at or above impossible_speed give no option;
  // NaN fails the comparisons too.
  if (!(range >= 0.2f) || !Player::IsMyPlayer(No) || !(min_speed < ClientParam::impossible_speed) || No == 1) {
    return false;
  }
  const float w = PASSWeightByDistance(wm::MyPlayer(No).balldist);
  const AngleDeg angle = NormalizeAngle(passangle, -180.0f);
  // The first speed blends the range's ends by distance weight: w = 0 picks min_speed, w = 1
  // max_speed.
  AddPassInfo(No, angle, (1 - w) * min_speed + w * max_speed, true);
  // The search's ranges end at the ball's top speed; a wider one asked for
  // from outside still yields no more options than are kept.
  const int k = static_cast<int>(Min(range / 0.4f, static_cast<float>(kMaxPassInfo)));
  for (int j = 0; j < k; ++j) {
    // Example: min 1.0, max 2.2 gives range 1.2 and k = 3, adding 1.3, 1.6 and 1.9.
    AddPassInfo(No, angle, min_speed + range * static_cast<float>(j + 1) / static_cast<float>(k + 1), true);
  }
  return true;
}

bool Pass::AddPassInfo(UNum receiver, AngleDeg PS_angle, float PS_speed, bool passable) {
  PassInfo option;
  if (!getpassinfo(receiver, PS_angle, PS_speed, option)) return false;
  // Kept only above 0.5; a NaN confidence is refused by the negated test.
  if (!(get_pass_confidence(option) > 0.5f)) return false;
  return AddPassInfo(option, passable);
}

bool Pass::AddPassInfo(const PassInfo& passinf, bool) {
  // Options beyond kMaxPassInfo are dropped.
  if (num_passinfo >= kMaxPassInfo) return false;
  passinfo[num_passinfo++] = passinf;
  for (int i = 0; i < num_passableplayer; ++i) {
    if (passableplayer[i] == passinf.receiver) return true;
  }
  // Each receiver is listed once, up to kMaxReceivers.
  if (num_passableplayer < kMaxReceivers) passableplayer[num_passableplayer++] = passinf.receiver;
  return true;
}

bool Pass::getpassinfo(UNum receiver, AngleDeg PS_angle, float PS_rapidness, PassInfo& passinf) {
  Interception& it = Skill::interception;
  const Vector ballvel = Polar2Vector(PS_rapidness, PS_angle);
  const Vector ballpos = wm::ball.pos;
  Player& mate = wm::MyPlayer(receiver);
  it.SetGTPlayer(&mate);
  InterceptionInfo inf;
  // The mate's body direction is used only when it was not guessed.
  if (!mate.bodyfc_guessed) {
    it.getinterceptioninfo(ballpos, ballvel, mate.pos, mate.global_vel, mate.bodyfacing, inf);
  } else {
    it.getinterceptioninfo(ballpos, ballvel, mate.pos, mate.global_vel, inf);
  }
  const Vector point = inf.IT_point;
  // Interception points off the field and cycle counts outside [0, 1000) give no option.
  if (!wm::PitchInfo.WithInField(point) || !(inf.IT_cycles >= 0 && inf.IT_cycles < 1000)) return false;

  float receiver_cycles = inf.IT_cycles;
  const Rect& box = wm::PitchInfo.their_penaltyarea;
  // With the agent and receiver both in their penalty area, the receiver's time is a straight run
  // to the point plus turning.
  if (box.IsWithin(wm::Self.pos) && box.IsWithin(mate.pos) && mate.player_speed_max > 0) {
    receiver_cycles = Max(mate.pos.dist(point) - mate.kickable_area, 0.0f) / mate.player_speed_max +
                      it.calc_turncycles(&mate, point, false);
  }

  float opponent_cycles = 1000;
  UNum danger = -1;
  Field& field = wm::FieldInfo;
  const int visible = Min(field.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList));
  for (int i = 0; i < visible; ++i) {
    const Player& opp = wm::GetPlayer(field.TheirVisiblePlayers[i]);
    // Beyond x 36 every opponent is taken to run at 0.9.
    const float speed = wm::Self.pos.x > 36 ? 0.9f : opp.player_speed_max;
    // An opponent that cannot run never gets there.
    if (!(speed > 0)) continue;
    // Each opponent gets one extra cycle; the quickest one becomes the danger.
    const float cycles = Max(opp.pos.dist(point) - opp.kickable_area, 0.0f) / speed + 1;
    if (cycles < opponent_cycles) {
      opponent_cycles = cycles;
      danger = opp.InsideNO;
    }
  }
  passinf = PassInfo(receiver, PS_rapidness, PS_angle, receiver_cycles, opponent_cycles, danger, point, Vector(0, 0));
  return true;
}

float Pass::get_pass_confidence(PassInfo& passinf) {
  return Skill::interception.calculatecontrol(passinf.min_receiver_cycles, passinf.min_opponent_cycles);
}

// ---------------------------------------------------------------------------
// Operations nothing in the decision calls.

bool Pass::Is_Angle_Passable(AngleDeg a) {
  const Field& field = wm::FieldInfo;
  const float side = ClientParam::passable_angle;
  // Requires direction confidence above 0.77 at the angle and at passable_angle on each side.
  return field.DirConf(a) > 0.77f && field.DirConf(a + side) > 0.77f && field.DirConf(a - side) > 0.77f;
}

void Pass::LogPass(float angle) {
  int route = -1;
  float nearest = 720;
  for (int r = 0; r < num_routes_considered; ++r) {
    // Picks the route nearest by plain difference of the stored angles.
    const float d = std::fabs(Routes_considered[r] - angle);
    if (d < nearest) {
      nearest = d;
      route = r;
    }
  }
  if (route == -1) return;
  char text[kMaxConsidered * 24] = {};
  int used = 0;
  const int count = Min(Max(num_controllers[route].data, 0), static_cast<int>(kMaxConsidered));
  // snprintf reports the length it would have written, so after a truncation used reaches the
  // buffer size and the loop ends.
  for (int k = 0; k < count && used < static_cast<int>(sizeof text); ++k) {
    const int n = std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), "%d %.2f ",
                                Players_considered[controllers_of_line[route][k]], deliminator[route][k]);
    if (n < 0) break;
    used += n;
  }
}
