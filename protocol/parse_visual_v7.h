#pragma once

#include "base/utils.h"
#include "protocol/visual_info_process.h"
#include "protocol/view_width.h"
#include "worldmodel/object_update.h"
#include "worldmodel/pitch.h"

// The sight and full-state parser of protocol version 7, object by object.
class ParseVisualV7 : public VisualInfoProcess {
 public:
  // -500 stands for a value the sight did not give.
  static constexpr float kNotGiven = -500;

  const char* SightInfo = nullptr;
  Time time = 0;
  float dist = 0;
  float ang = 0;
  float dirChng = kNotGiven;
  float distChng = 0;
  ObjType object_type = OBJ_Line;
  char player_side = 0;
  bool IsGoalie = false;
  int player_number = 0;
  float facedir = kNotGiven;
  float neckdir = kNotGiven;
  MarkerType marker = No_Marker;
  SideLine line = SL_No_Line;
  VIEWQUALITY view_qual = VQ_High;
  MarkerType closestMarker = No_Marker;
  float closestMarkerDist = 0;
  bool processThisMarker = false;
  MarkerType restoreMarker = No_Marker;

  virtual ~ParseVisualV7() = default;
  virtual void Parse_Sight(Time cycle, const char* text);
  virtual void ParseName();
  virtual void ParseData();
  virtual void ParsePlayerName();
  virtual void ParseFlagName();
  virtual void OBJisLine();
  virtual void OBJisBall();
  virtual void OBJisMarker();
  virtual void OBJisPlayer();

  void Parse_Fullstate(Time cycle, const char* text);
};
