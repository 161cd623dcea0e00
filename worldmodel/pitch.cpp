/*
 * Fills a Pitch from the server parameters: the regions and goal points in the own frame, the four
 * side lines, and the flag and line objects, whose fixed positions and angles are mirrored when
 * the team plays on the right. Initialize must run before any WithIn test or sight lookup, since
 * every Rect, Vector and marker holds its default until then. The WithIn methods only test a point
 * against rectangles built here, some against a union of two or three.
 */
#include "worldmodel/pitch.h"

#include "runtime/client_param.h"
#include "runtime/server_param.h"

namespace {

// Binds a marker slot to its position in the left team's frame, so the flag table can be filled in
// one loop.
struct FlagPlace {
  MarkerType marker;
  float x;
  float y;
};

}  // namespace

void Pitch::Initialize(bool rotate) {
  const float L = ServerParam::semi_pitch_length;
  const float W = ServerParam::semi_pitch_width;
  const float PL = ServerParam::penalty_area_length;
  const float PW = ServerParam::penalty_area_width;
  const float GL = ServerParam::goal_area_length;
  const float GW = ServerParam::goal_area_width;
  const float G = ServerParam::goal_width;
  const float M = ServerParam::pitch_margin;
  const float CA = ServerParam::catch_area_l;
  const float E = ClientParam::out_of_pitch_error;
  const float B = ServerParam::backfieldline;
  const float F = ServerParam::midfieldline;
  const float LW = ServerParam::left_wing;
  const float RW = ServerParam::right_wing;
  // l and w come from the full pitch length and width and place the flags, while the regions use L
  // and W.
  const float l = ServerParam::pitch_length / 2;
  const float w = ServerParam::pitch_width / 2;

  // Regions stay in the own frame whatever the side.
  field = Rect(-L, L, -W, W);
  // Each Rect reads as an x range then a y range, as field = (-L, L, -W, W) shows. The margin
  // field widens the full pitch by M on every side.
  marginfield = Rect(-l - M, l + M, -w - M, w + M);
  l_field = Rect(-L, L, -W, 0);
  r_field = Rect(-L, L, 0, W);
  theirfield = Rect(0, L, -W, W);
  myfield = Rect(-L, 0, -W, W);
  backfield = Rect(-L, B, -W, W);
  forwardfield = Rect(F, L, -W, W);
  midfield = Rect(B, F, -W, W);
  // B and F split the length into back, mid and forward bands, and LW and RW split the width into
  // three lanes, giving a 3 x 3 set of zones.
  l_backfield = Rect(-L, B, -W, LW);
  m_backfield = Rect(-L, B, LW, RW);
  r_backfield = Rect(-L, B, RW, W);
  l_midfield = Rect(B, F, -W, LW);
  m_midfield = Rect(B, F, LW, RW);
  r_midfield = Rect(B, F, RW, W);
  l_forwardfield = Rect(F, L, -W, LW);
  m_forwardfield = Rect(F, L, LW, RW);
  r_forwardfield = Rect(F, L, RW, W);
  my_penaltyarea = Rect(-L, PL - L, -PW / 2, PW / 2);
  their_penaltyarea = Rect(L - PL, L, -PW / 2, PW / 2);
  my_goaltenderbox = Rect(-L, GL - L, -GW / 2, GW / 2);
  their_goaltenderbox = Rect(L - GL, L, -GW / 2, GW / 2);
  // The defend box is the own goal area shortened in x by half the catch area.
  my_goaldefendbox = Rect(-L, GL - L - CA / 2, -GW / 2, GW / 2);
  expanded_field = Rect(-L - E, L + E, -W - E, W + E);
  // Shrinked fields pull each edge in by E. In the prefixed variants the named edges are pushed
  // out by E instead: B_shrinked_field reaches y = W + E while its other three edges sit E inside.
  shrinked_field = Rect(E - L, L - E, E - W, W - E);
  B_shrinked_field = Rect(E - L, L - E, E - W, W + E);
  T_shrinked_field = Rect(E - L, L - E, -W - E, W - E);
  L_shrinked_field = Rect(-L - E, L - E, E - W, W - E);
  R_shrinked_field = Rect(E - L, L + E, E - W, W - E);
  LB_shrinked_field = Rect(-L - E, L - E, E - W, W + E);
  RB_shrinked_field = Rect(E - L, L + E, E - W, W + E);
  LT_shrinked_field = Rect(-L - E, L - E, -W - E, W - E);
  RT_shrinked_field = Rect(E - L, L + E, -W - E, W - E);

  // A 4 x 4 grid: columns along x, rows along y.
  Rect* const grid[16] = {&area_1,  &area_2,  &area_3,  &area_4,  &area_5,  &area_6,  &area_7,  &area_8,
                          &area_9,  &area_10, &area_11, &area_12, &area_13, &area_14, &area_15, &area_16};
  // Example: area_6 is grid index 5, column 1 and row 1, so x runs from -L/2 to 0 and y from -W/2
  // to 0. area_1 to area_4 form the column nearest the own goal, from y = -W down to W.
  const float xs[5] = {-L, -L / 2, 0, L / 2, L};
  const float ys[5] = {-W, -W / 2, 0, W / 2, W};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      *grid[column * 4 + row] = Rect(xs[column], xs[column + 1], ys[row], ys[row + 1]);
    }
  }

  // field2 to field6 tile the attacking part. field6 spans the goal-area width, and field5l and
  // field5r span the rest of the penalty-area width beside it, all over x from L - 20 to L.
  field1f = Rect(-L / 2, -2, -PW / 2, PW / 2);
  field1b = Rect(-L, -L / 2, -W, W);
  field2 = Rect(-2, L - 20, -PW / 2, PW / 2);
  field3l = Rect(-L / 2, L / 2, -W, -PW / 2);
  field3r = Rect(-L / 2, L / 2, PW / 2, W);
  field4l = Rect(L / 2, L, -W, -PW / 2);
  field4r = Rect(L / 2, L, PW / 2, W);
  field5l = Rect(L - 20, L, -PW / 2, -GW / 2);
  field5r = Rect(L - 20, L, GW / 2, PW / 2);
  field6 = Rect(L - 20, L, -GW / 2, GW / 2);
  Penaltyfield = Rect(-L, PL - L, -PW / 2, PW / 2);
  // These three use fixed coordinates, not the parameters, so they do not follow a change of pitch
  // size.
  fieldPenaltyCenterTop = Rect(36, 52, -10, 0);
  fieldPenaltyCenterBot = Rect(36, 52, 0, 10);
  fieldPenaltyCenter = Rect(36, 52, -10, 10);

  // Goal points keep the own goal at x = -L on either side; only markers and lines are mirrored.
  mygoal = Vector(-L, 0);
  l_mygoalpost = Vector(-L, -G / 2);
  r_mygoalpost = Vector(-L, G / 2);
  theirgoal = Vector(L, 0);
  l_theirgoalpost = Vector(L, -G / 2);
  r_theirgoalpost = Vector(L, G / 2);

  // Each side line runs through two points on the boundary. The left one passes (-L, 1) and (-L,
  // 0), so it is the line x = -L.
  SideLines[SL_Left] = Line::LineFromTwoPoints(Vector(-L, 1), Vector(-L, 0));
  SideLines[SL_Right] = Line::LineFromTwoPoints(Vector(L, 1), Vector(L, 0));
  SideLines[SL_Top] = Line::LineFromTwoPoints(Vector(1, -W), Vector(0, -W));
  SideLines[SL_Bottom] = Line::LineFromTwoPoints(Vector(1, W), Vector(0, W));

  // The flags as the server names them, in the left team's frame; a team
  // on the right turns them about the centre.
  const FlagPlace flags[] = {
      {Goal_L, -l, 0},           {Goal_R, l, 0},           {Flag_C, 0, 0},           {Flag_CT, 0, -w},
      {Flag_CB, 0, w},           {Flag_LT, -l, -w},        {Flag_LB, -l, w},         {Flag_RT, l, -w},
      {Flag_RB, l, w},           {Flag_PLT, -l + PL, -PW / 2}, {Flag_PLC, -l + PL, 0}, {Flag_PLB, -l + PL, PW / 2},
      {Flag_PRT, l - PL, -PW / 2}, {Flag_PRC, l - PL, 0},   {Flag_PRB, l - PL, PW / 2}, {Flag_GLT, -l, -G / 2},
      {Flag_GLB, -l, G / 2},     {Flag_GRT, l, -G / 2},    {Flag_GRB, l, G / 2},
  };
  // set_pos negates both coordinates when rotate, so Flag_LT at (-l, -w) lands at (l, w) for a
  // right-side team.
  for (const FlagPlace& f : flags) Markers[f.marker].set_pos(f.x, f.y, rotate);
  for (int i = 0; i < 11; ++i) {
    // i runs from 0 to 10, so x goes from -50 to 50 in step with the enum order. i = 5 gives x = 0
    // at Flag_T0 and Flag_B0. These rows sit M beyond the side lines.
    const float x = -50.0f + 10.0f * static_cast<float>(i);
    Markers[Flag_TL50 + i].set_pos(x, -w - M, rotate);
    Markers[Flag_BL50 + i].set_pos(x, w + M, rotate);
  }
  for (int i = 0; i < 7; ++i) {
    // i = 3 gives y = 0 at Flag_L0 and Flag_R0. These columns sit M beyond the goal lines.
    const float y = -30.0f + 10.0f * static_cast<float>(i);
    Markers[Flag_LT30 + i].set_pos(-l - M, y, rotate);
    Markers[Flag_RT30 + i].set_pos(l + M, y, rotate);
  }
  // The type is set on every Markers slot, including any slot given no position above.
  for (Object& marker : Markers) marker.set_objtype(OBJ_Marker);

  // Angles are indexed by SideLine. set_global_angle adds 180 and normalises when rotate, so
  // Lines[SL_Left] gets 270, or 90 for a right-side team. Each outside angle is the inside one
  // turned by 180.
  const float inside[SL_No_Line] = {270, 90, 0, 180};
  const float outside[SL_No_Line] = {90, 270, 180, 0};
  for (int i = 0; i < SL_No_Line; ++i) {
    Lines[i].set_global_angle(inside[i], rotate);
    Lines_outside[i].set_global_angle(outside[i], rotate);
  }
  // The type loop covers all kLines entries, one more than the angle loop.
  for (int i = 0; i < kLines; ++i) {
    Lines[i].set_objtype(OBJ_Line);
    Lines_outside[i].set_objtype(OBJ_Line);
  }
}

bool Pitch::WithInField(const Vector& p) const { return field.IsWithin(p); }

bool Pitch::WithInMarginField(const Vector& p) const { return marginfield.IsWithin(p); }

bool Pitch::WithInExpandedField(const Vector& p) const { return expanded_field.IsWithin(p); }

bool Pitch::WithInPenaltyfield(const Vector& p) const { return Penaltyfield.IsWithin(p); }

bool Pitch::WithInField2(const Vector& p) const { return field2.IsWithin(p); }

// Field3, Field4 and Field5 each join a left and a right band, so a point in either band counts.
bool Pitch::WithInField3(const Vector& p) const { return field3r.IsWithin(p) || field3l.IsWithin(p); }

bool Pitch::WithInField4(const Vector& p) const { return field4r.IsWithin(p) || field4l.IsWithin(p); }

bool Pitch::WithInField5(const Vector& p) const { return field5r.IsWithin(p) || field5l.IsWithin(p); }

bool Pitch::WithInField6(const Vector& p) const { return field6.IsWithin(p); }

// The shoot field is the strip from x = L - 20 to L across the penalty-area width. field5l, field6
// and field5r stack across y from -PW/2 to PW/2 with no gap between them.
bool Pitch::WithInShootField(const Vector& p) const {
  return field6.IsWithin(p) || field5l.IsWithin(p) || field5r.IsWithin(p);
}
