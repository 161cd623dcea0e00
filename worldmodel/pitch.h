/*
 * Declares the pitch enums and the Pitch holder. MarkerType numbers the flags so they index
 * Pitch::Markers directly, and SideLine does the same for SideLines, Lines and Lines_outside. A
 * Pitch holds plain geometry fields that Initialize fills once, plus Object slots that are updated
 * in place with sightings.
 */
#pragma once

#include "base/line.h"
#include "base/rect.h"
#include "base/vector.h"
#include "worldmodel/object.h"

// The flags and goals of the pitch, as the sight names them.
enum MarkerType {
  Goal_L = 0,
  Goal_R = 1,
  Flag_C = 2,
  Flag_CT = 3,
  Flag_CB = 4,
  Flag_LT = 5,
  Flag_LB = 6,
  Flag_RT = 7,
  Flag_RB = 8,
  Flag_PLT = 9,
  Flag_PLC = 10,
  Flag_PLB = 11,
  Flag_PRT = 12,
  Flag_PRC = 13,
  Flag_PRB = 14,
  Flag_GLT = 15,
  Flag_GLB = 16,
  Flag_GRT = 17,
  Flag_GRB = 18,
  // The top row runs from x -50 to 50 in steps of 10. Initialize fills it as Flag_TL50 + i, so
  // these values must stay contiguous.
  Flag_TL50 = 19,
  Flag_TL40 = 20,
  Flag_TL30 = 21,
  Flag_TL20 = 22,
  Flag_TL10 = 23,
  Flag_T0 = 24,
  Flag_TR10 = 25,
  Flag_TR20 = 26,
  Flag_TR30 = 27,
  Flag_TR40 = 28,
  Flag_TR50 = 29,
  // The bottom row is filled the same way, as Flag_BL50 + i.
  Flag_BL50 = 30,
  Flag_BL40 = 31,
  Flag_BL30 = 32,
  Flag_BL20 = 33,
  Flag_BL10 = 34,
  Flag_B0 = 35,
  Flag_BR10 = 36,
  Flag_BR20 = 37,
  Flag_BR30 = 38,
  Flag_BR40 = 39,
  Flag_BR50 = 40,
  // The left column runs from y -30 to 30, and the right column follows at 48. Both are filled as
  // base + i for i from 0 to 6.
  Flag_LT30 = 41,
  Flag_LT20 = 42,
  Flag_LT10 = 43,
  Flag_L0 = 44,
  Flag_LB10 = 45,
  Flag_LB20 = 46,
  Flag_LB30 = 47,
  Flag_RT30 = 48,
  Flag_RT20 = 49,
  Flag_RT10 = 50,
  Flag_R0 = 51,
  Flag_RB10 = 52,
  Flag_RB20 = 53,
  Flag_RB30 = 54,
  // Comes one past the last flag; kMarkers adds one more slot to it.
  No_Marker = 55,
};

enum SideLine {
  SL_Left = 0,
  SL_Right = 1,
  SL_Top = 2,
  SL_Bottom = 3,
  // Counts the side lines and bounds the loops over them.
  SL_No_Line = 4,
};

// The pitch geometry in the own frame: regions, goals, side lines, and the
// flag and line objects that the sight parser records sightings on.
class Pitch {
 public:
  // These are the array sizes: Markers has No_Marker + 1 = 56 slots, and each Object line array
  // has SL_No_Line + 1 = 5.
  static constexpr int kMarkers = No_Marker + 1;
  static constexpr int kLines = SL_No_Line + 1;

  Rect field;
  Rect marginfield;
  Rect l_field;
  Rect r_field;
  Rect theirfield;
  Rect myfield;
  Rect backfield;
  Rect forwardfield;
  Rect midfield;
  Rect l_backfield;
  Rect m_backfield;
  Rect r_backfield;
  Rect l_midfield;
  Rect m_midfield;
  Rect r_midfield;
  Rect l_forwardfield;
  Rect m_forwardfield;
  Rect r_forwardfield;
  Rect my_penaltyarea;
  Rect their_penaltyarea;
  Rect my_goaltenderbox;
  Rect their_goaltenderbox;
  Rect my_goaldefendbox;
  Rect expanded_field;
  Rect shrinked_field;
  Rect B_shrinked_field;
  Rect T_shrinked_field;
  Rect L_shrinked_field;
  Rect R_shrinked_field;
  Rect LB_shrinked_field;
  Rect RB_shrinked_field;
  Rect LT_shrinked_field;
  Rect RT_shrinked_field;
  Rect area_1;
  Rect area_2;
  Rect area_3;
  Rect area_4;
  Rect area_5;
  Rect area_6;
  Rect area_7;
  Rect area_8;
  Rect area_9;
  Rect area_10;
  Rect area_11;
  Rect area_12;
  Rect area_13;
  Rect area_14;
  Rect area_15;
  Rect area_16;
  Rect field1f;
  Rect field1b;
  Rect field2;
  Rect field3l;
  Rect field3r;
  Rect field4l;
  Rect field4r;
  Rect field5l;
  Rect field5r;
  Rect field6;
  // Same rectangle as my_penaltyarea; WithInPenaltyfield tests this one.
  Rect Penaltyfield;
  Rect fieldPenaltyCenterTop;
  Rect fieldPenaltyCenterBot;
  Rect fieldPenaltyCenter;

  Vector mygoal;
  Vector l_mygoalpost;
  Vector r_mygoalpost;
  Vector theirgoal;
  Vector l_theirgoalpost;
  Vector r_theirgoalpost;

  // Indexed by SideLine, in the own frame.
  Line SideLines[4];
  Object Markers[kMarkers];
  // Lines and Lines_outside hold each side line's global angle, the inside and outside values set
  // 180 degrees apart.
  Object Lines[kLines];
  Object Lines_outside[kLines];

  virtual ~Pitch() = default;

  // Builds everything; rotate when the team plays on the right side.
  void Initialize(bool rotate);

  bool WithInField(const Vector& p) const;
  bool WithInMarginField(const Vector& p) const;
  bool WithInExpandedField(const Vector& p) const;
  bool WithInPenaltyfield(const Vector& p) const;
  bool WithInField2(const Vector& p) const;
  bool WithInField3(const Vector& p) const;
  bool WithInField4(const Vector& p) const;
  bool WithInField5(const Vector& p) const;
  bool WithInField6(const Vector& p) const;
  bool WithInShootField(const Vector& p) const;
};
