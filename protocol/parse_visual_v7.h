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
  // The current object's name and numbers were read whole; an object that
  // was not is skipped.
  bool object_ok = false;

  // Most numbers an object entry carries (players at protocol version 8).
  static constexpr int kMaxNumbers = 7;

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

 protected:
  // Reads the numbers of the object entry at the cursor (on the ')' that
  // closes the name) into v, notes a trailing tackle mark, and moves the
  // cursor past the entry's closing ')'. Sets the view quality, distance,
  // direction, changes (4 numbers or more) and facing (6 or more); returns
  // how many numbers were used (at most kMaxNumbers, 0 for an entry that
  // cannot be used).
  int ReadObjectData(float* v, bool* tackle_mark);
  // Records one player seen without a number in the buffer of its kind.
  void BufferUnkPlayer(bool side_known, float arm, bool is_tackling);
  // Hands the current player to the model: numbered players to their
  // objects, others to the buffers; with_arm adds the pointing direction
  // and the tackle flag (protocol 8).
  void RecordPlayer(bool with_arm, float arm, bool is_tackling);
};
