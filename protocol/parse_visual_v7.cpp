/*
 * Turns the server's sight and full-state messages into world-model updates. Parse_Sight resets
 * this cycle's per-sight state and buffers, then walks the objects with SightInfo as the shared
 * cursor: ParseName classifies each object and leaves the cursor on the ')' closing its name,
 * ParseData reads the numbers after it, and a switch on object_type passes the reading to an OBJis
 * handler, which calls the See, ResSee or set_ methods. Fields such as dirChng, facedir,
 * player_side and object_ok are reset before each object, so a handler sees only the current
 * object's values. Parse_Fullstate reads absolute ball and player states and mirrors them when
 * MySide is 'r'.
 */
#include "protocol/parse_visual_v7.h"

#include "protocol/actions.h"
#include "protocol/message_text.h"
#include "protocol/perceptron.h"
#include "runtime/my_error.h"
#include "worldmodel/wm.h"

#include <cstring>

namespace {

using message_text::IsBlank;

// A number read as a whole count, kept inside the int range.
int toInt(float v) {
  // The negated test also rejects NaN, since every comparison with NaN is false; 2e9 or NaN both
  // give 0, so the cast never receives a value outside the int range.
  if (!(v > -1e9f && v < 1e9f)) return 0;
  return static_cast<int>(v);
}

// The flags by the first characters of their name's tokens.
struct FlagKey {
  const char* key;
  MarkerType marker;
};
// ParseFlagName keys on the first letter of each token after the "f": "f p l c" gives "plc", "f t
// l 50" gives "tl5", "f l t" gives "lt" and "f l t 30" gives "lt3".
constexpr FlagKey kFlagKeys[] = {
    {"c", Flag_C},      {"ct", Flag_CT},    {"cb", Flag_CB},    {"lt", Flag_LT},    {"lb", Flag_LB},
    {"rt", Flag_RT},    {"rb", Flag_RB},    {"plt", Flag_PLT},  {"plc", Flag_PLC},  {"plb", Flag_PLB},
    {"prt", Flag_PRT},  {"prc", Flag_PRC},  {"prb", Flag_PRB},  {"glt", Flag_GLT},  {"glb", Flag_GLB},
    {"grt", Flag_GRT},  {"grb", Flag_GRB},  {"tl5", Flag_TL50}, {"tl4", Flag_TL40}, {"tl3", Flag_TL30},
    {"tl2", Flag_TL20}, {"tl1", Flag_TL10}, {"t0", Flag_T0},    {"tr1", Flag_TR10}, {"tr2", Flag_TR20},
    {"tr3", Flag_TR30}, {"tr4", Flag_TR40}, {"tr5", Flag_TR50}, {"bl5", Flag_BL50}, {"bl4", Flag_BL40},
    {"bl3", Flag_BL30}, {"bl2", Flag_BL20}, {"bl1", Flag_BL10}, {"b0", Flag_B0},    {"br1", Flag_BR10},
    {"br2", Flag_BR20}, {"br3", Flag_BR30}, {"br4", Flag_BR40}, {"br5", Flag_BR50}, {"lt3", Flag_LT30},
    {"lt2", Flag_LT20}, {"lt1", Flag_LT10}, {"l0", Flag_L0},    {"lb1", Flag_LB10}, {"lb2", Flag_LB20},
    {"lb3", Flag_LB30}, {"rt3", Flag_RT30}, {"rt2", Flag_RT20}, {"rt1", Flag_RT10}, {"r0", Flag_R0},
    {"rb1", Flag_RB10}, {"rb2", Flag_RB20}, {"rb3", Flag_RB30},
};

// Only the first n entries are checked; callers pass the count actually read, so unused zeroed
// slots never count.
bool allFinite(const float* v, int n) {
  for (int i = 0; i < n; ++i) {
    if (!message_text::IsFinite(v[i])) return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Sight.

void ParseVisualV7::Parse_Sight(Time cycle, const char* text) {
  time = cycle;
  SightInfo = text != nullptr ? text : "";
  rec_sight_info.Setdata(true, cycle);
  marker = No_Marker;
  line = SL_No_Line;
  closestMarker = No_Marker;
  closestMarkerDist = 0;
  restoreMarker = No_Marker;
  num_seenlines.Setdata(0, cycle);
  num_seenmarkers.Setdata(0, cycle);
  num_resseenmarkers.Setdata(0, cycle);
  // Read before ClosestMarker is set to No_Marker for this cycle, just below.
  LastClosestMarker = GetClosestMarker(PrevSightTime);
  ClosestMarker.Setdata(No_Marker, cycle);
  // Each of the three lists gets this cycle's slot stamped and emptied, so BufferUnkPlayer adds
  // only to players from this sight.
  for (auto* buffer : {&My_Unk_Players, &Their_Unk_Players, &Teamless_Players}) {
    buffer->TimedData(cycle).time = cycle;
    buffer->Data(cycle).Reset();
  }
  RestoreMarker.Setdata(No_Marker, cycle);

  // Every object moves the cursor past at least one ')' or to the end of the
  // text, so the loop ends on any text.
  while (*SightInfo != ')' && *SightInfo != '\0') {
    // kNotGiven marks a value the sight did not carry; OBJisBall and RecordPlayer test for it to
    // decide which updates they can make.
    dirChng = kNotGiven;
    facedir = kNotGiven;
    neckdir = kNotGiven;
    player_side = 0;
    player_number = 0;
    object_ok = true;
    ParseName();
    ParseData();
    // A failed name or failed data drops the object; the cursor has already moved past it, so the
    // loop still advances.
    if (!object_ok) continue;
    switch (object_type) {
      case OBJ_Line: OBJisLine(); break;
      case OBJ_Ball: OBJisBall(); break;
      case OBJ_Player: OBJisPlayer(); break;
      case OBJ_Marker:
      case OBJ_Marker_Behind: OBJisMarker(); break;
    }
  }
}

void ParseVisualV7::ParseName() {
  get_word(&SightInfo);
  const char* name = SightInfo;
  // The first letter picks the kind of object; for goals and lines the third character, after "g "
  // or "l ", picks the side.
  switch (*name) {
    case 'g':
      object_type = OBJ_Marker;
      switch (message_text::CharAt(name, 2)) {
        case 'l': marker = Goal_L; break;
        case 'r': marker = Goal_R; break;
        default:
          my_error("goal ?");
          object_ok = false;
          break;
      }
      break;
    case 'G':
      object_type = OBJ_Marker_Behind;
      // A goal or flag felt behind carries no name, so the marker is whatever ClosestGoal returns.
      marker = ClosestGoal();
      break;
    case 'f':
      object_type = OBJ_Marker;
      ParseFlagName();
      break;
    case 'F':
      object_type = OBJ_Marker_Behind;
      marker = ClosestFlag();
      break;
    case 'l':
      object_type = OBJ_Line;
      switch (message_text::CharAt(name, 2)) {
        case 'l': line = SL_Left; break;
        case 'r': line = SL_Right; break;
        case 't': line = SL_Top; break;
        case 'b': line = SL_Bottom; break;
        default:
          my_error("line ?");
          object_ok = false;
          break;
      }
      break;
    case 'p':
    case 'P':
      object_type = OBJ_Player;
      ParsePlayerName();
      break;
    case 'b':
    case 'B':
      object_type = OBJ_Ball;
      break;
    case '\0':
      object_ok = false;
      break;
    default:
      my_error("unknown object");
      object_ok = false;
      break;
  }
  // Leaves the cursor on the ')' that closes the name, where ReadObjectData expects it.
  advance_to(')', &SightInfo);
}

void ParseVisualV7::ParseFlagName() {
  // The first characters of the tokens after the "f" name the flag; "f c"
  // and "f l t" end after fewer tokens than "f c t" and "f l t 30".
  char key[4] = {0, 0, 0, 0};
  int n = 0;
  const char* p = SightInfo + 1;
  for (;;) {
    while (IsBlank(*p)) ++p;
    if (*p == ')' || *p == '\0') break;
    // n still counts every token, so more than three tokens match no key; key[3] stays '\0', which
    // keeps strcmp inside the array.
    if (n < 3) key[n] = *p;
    ++n;
    while (*p != ')' && *p != '\0' && !IsBlank(*p)) ++p;
  }
  SightInfo = p;
  marker = No_Marker;
  if (n <= 3) {
    for (const FlagKey& f : kFlagKeys) {
      if (std::strcmp(f.key, key) == 0) {
        marker = f.marker;
        return;
      }
    }
  }
  // The report names the tokens that still led to some flag.
  std::size_t known = 0;
  for (const FlagKey& f : kFlagKeys) {
    std::size_t k = 0;
    while (k < 3 && key[k] != '\0' && f.key[k] == key[k]) ++k;
    if (k > known) known = k;
  }
  char text[16] = "flag";
  std::size_t at = 4;
  for (std::size_t k = 0; k < known; ++k) {
    text[at++] = ' ';
    text[at++] = key[k];
  }
  std::memcpy(text + at, " ?", 3);
  my_error("%s", text);
  object_ok = false;
}

void ParseVisualV7::ParsePlayerName() {
  IsGoalie = false;
  const char* p = SightInfo;
  // No blank after the letter means nothing follows it.
  if (p[1] != ' ') {
    // "(p)" or "(P)": neither team nor number.
    SightInfo = p + 1;
    return;
  }
  if (p[2] != '"') {
    my_error("player name ?");
    object_ok = false;
    SightInfo = p + 2;
    return;
  }
  const char* team = p + 3;
  const char* quote = std::strchr(team, '"');
  if (quote == nullptr) {
    object_ok = false;
    SightInfo = team + std::strlen(team);
    return;
  }
  const int len = static_cast<int>(quote - team);
  if (len == Perceptron::MyTeamNameLen &&
      std::strncmp(team, Perceptron::MyTeamName, static_cast<std::size_t>(len)) == 0) {
    player_side = wm::situation.MySide;
  } else {
    // The first foreign name seen is the opponents' for the whole match; it
    // is said back in attention commands, so only a plain team name is kept.
    if (Perceptron::TheirTeamName[0] == '\0' && len > 0 && len < Perceptron::kTeamNameSize) {
      char name[Perceptron::kTeamNameSize] = {};
      std::memcpy(name, team, static_cast<std::size_t>(len));
      if (Actions::IsTeamName(name, Perceptron::kTeamNameSize)) {
        std::memcpy(Perceptron::TheirTeamName, name, sizeof(name));
        Perceptron::TheirTeamNameLen = len;
      }
    }
    player_side = wm::situation.TheirSide;
  }
  p = quote + 1;
  while (*p != ' ' && *p != ')' && *p != '\0') ++p;
  SightInfo = p;
  // A team with no number leaves player_number at 0, and RecordPlayer then buffers the player as
  // unidentified.
  if (*p != ' ') return;
  ++p;
  if (*p < '0' || *p > '9') {
    my_error("player number ?");
    object_ok = false;
    SightInfo = p;
    return;
  }
  int number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    // Growth stops once the value reaches 1000, so long digit runs cannot overflow; RecordPlayer
    // drops numbers outside 1 to 11.
    if (number < 1000) number = 10 * number + (*p - '0');
  }
  player_number = number;
  // A blank after the number means another token follows it, and that token is taken as the goalie
  // mark.
  IsGoalie = *p == ' ';
  SightInfo = p;
}

// Reads the numbers after the name and returns how many were used. Layout: one number is a
// direction only (low quality); two or more are distance and direction; four add the distance and
// direction changes; six add body and neck facing. Example: "10.5 -20 0.1 3" sets dist 10.5, ang
// -20, distChng 0.1, dirChng 3 and returns 4.
int ParseVisualV7::ReadObjectData(float* v, bool* tackle_mark) {
  *tackle_mark = false;
  if (*SightInfo != ')') {
    object_ok = false;
    return 0;
  }
  ++SightInfo;
  const int n = message_text::ReadNumbers(&SightInfo, v, kMaxNumbers);
  if (*SightInfo == 't' && (SightInfo[1] == ')' || IsBlank(SightInfo[1]))) {
    *tackle_mark = true;
    ++SightInfo;
    while (IsBlank(*SightInfo)) ++SightInfo;
  }
  if (n > kMaxNumbers || (*SightInfo != ')' && *SightInfo != '\0')) {
    my_error("Should be done with object info here");
  }
  advance_to(')', &SightInfo);
  // Steps past the object's closing ')' so that Parse_Sight's loop reaches the next object.
  if (*SightInfo == ')') ++SightInfo;
  // The count is capped at kMaxNumbers before indexing v.
  const int used = n < kMaxNumbers ? n : kMaxNumbers;
  if (n == 0 || !allFinite(v, used)) {
    object_ok = false;
    return 0;
  }
  if (used == 1) {
    view_qual = VQ_Low;
    ang = v[0];
  } else {
    view_qual = VQ_High;
    dist = v[0];
    ang = v[1];
    if (used >= 4) {
      distChng = v[2];
      dirChng = v[3];
    }
    if (used >= 6) {
      if (object_type != OBJ_Player) my_error("Only players should have facedir");
      facedir = v[4];
      neckdir = v[5];
    }
  }
  if (view_qual != ViewQuality) my_error("View quality %d correct?", static_cast<int>(view_qual));
  return used;
}

void ParseVisualV7::ParseData() {
  float v[kMaxNumbers] = {};
  bool tackle_mark = false;
  // The values are stored in members by ReadObjectData; the array and tackle mark are not used
  // here.
  ReadObjectData(v, &tackle_mark);
}

// ---------------------------------------------------------------------------
// The objects.

void ParseVisualV7::OBJisLine() {
  if (view_qual == VQ_Low) {
    SeeLine(line, ang, time);
  } else {
    SeeLine(line, dist, ang, time);
  }
}

void ParseVisualV7::OBJisBall() {
  if (view_qual == VQ_Low) {
    SeeBall(ang, time);
  } else if (dirChng != kNotGiven) {
    SeeBall(dist, ang, distChng, dirChng, time);
  } else {
    SeeBall(dist, ang, time);
  }
}

void ParseVisualV7::OBJisMarker() {
  if (marker == No_Marker) {
    // A flag or goal felt behind is known only near the last closest one.
    if (object_type != OBJ_Marker_Behind) my_error("Should know the marker");
    return;
  }
  // SeeMarker gets only the nearest marker seen with a distance so far in this sight. Example:
  // flags at 30, 20 and 25 in that order make the first two the closest in turn, but not the
  // third.
  if (view_qual == VQ_High && (closestMarker == No_Marker || closestMarkerDist > dist)) {
    closestMarker = marker;
    closestMarkerDist = dist;
    ClosestMarker.Setdata(marker, time);
    SeeMarker(marker, dist, ang, time);
  }
  // ResSeeMarker is called for each marker unless it repeats the one just recorded.
  if (marker != restoreMarker) {
    restoreMarker = marker;
    RestoreMarker.Setdata(marker, time);
    if (view_qual == VQ_High) {
      ResSeeMarker(marker, dist, ang, time);
    } else {
      ResSeeMarker(marker, ang, time);
    }
  }
}

void ParseVisualV7::BufferUnkPlayer(bool side_known, float arm, bool is_tackling) {
  VisualUnkPlayer unk;
  unk.set_polar(dist, ang, time);
  unk.set_other_info(arm, is_tackling);
  unk.Is_side_known = side_known;
  // Players with no team go to the teamless list; the others are split by whether player_side is
  // the own side.
  if (!side_known) {
    Teamless_Players.Data(time).Add(unk);
  } else if (player_side == wm::situation.MySide) {
    My_Unk_Players.Data(time).Add(unk);
  } else {
    Their_Unk_Players.Data(time).Add(unk);
  }
}

void ParseVisualV7::OBJisPlayer() { RecordPlayer(false, kNotGiven, false); }

void ParseVisualV7::RecordPlayer(bool with_arm, float arm, bool is_tackling) {
  // A player with no team or no number cannot be looked up, so it is only buffered.
  if (player_side == 0 || player_number == 0) {
    // Without a number a player is buffered for identification, and only
    // when seen with a distance; changes come only with a number.
    if (view_qual == VQ_Low) return;
    if (dirChng == kNotGiven) {
      BufferUnkPlayer(player_side != 0, arm, is_tackling);
    } else if (player_side == 0) {
      my_error("Shouldn't know dirChng when the player's far");
    } else {
      my_error("Shouldn't know dirChng when the team member's far");
    }
    return;
  }
  // Drops numbers that name none of the eleven, such as those held at 1000 or more by
  // ParsePlayerName.
  if (player_number < 1 || player_number > 11) return;
  const bool mine = player_side == wm::situation.MySide;
  Player& player = mine ? wm::MyPlayer(player_number) : wm::TheirPlayer(player_number);
  if (view_qual == VQ_Low) {
    player.set_polar(ang, time);
  } else {
    if (mine) {
      IdentifyMyGoalie(player_number, IsGoalie);
    } else {
      IdentifyTheirGoalie(player_number, IsGoalie);
    }
    player.set_polar(ang, dist, time);
    if (dirChng == kNotGiven) {
      my_error("Should know dirChng when know number");
    } else {
      player.set_chinfo(distChng, dirChng, time);
      // Facing is handed on only when the sight gave it.
      if (facedir != kNotGiven) player.set_fcinfo(facedir, neckdir, time);
    }
  }
  // OBJisPlayer passes false, so arm and tackle are set only by callers that read them.
  if (with_arm) player.set_arm_tackle(arm, is_tackling, time);
}

// ---------------------------------------------------------------------------
// Full state.

void ParseVisualV7::Parse_Fullstate(Time cycle, const char* text) {
  // The sight is marked as received even when the text is empty.
  rec_sight_info.Setdata(true, cycle);
  if (text == nullptr) return;
  // Only the first "(ball " in the text is read; players are read from the point after it.
  const char* p = std::strstr(text, "(ball ");
  if (p == nullptr) return;
  p += 6;
  const bool right = wm::situation.MySide == 'r';
  float b[4] = {};
  if (message_text::ReadNumbers(&p, b, 4) == 4 && allFinite(b, 4)) {
    Vector pos(b[0], b[1]);
    Vector vel(b[2], b[3]);
    // For the right side, positions and velocities are negated so that coordinates read from the
    // own side's view.
    if (right) {
      pos = -pos;
      vel = -vel;
    }
    wm::ball.FullSee(pos, vel, cycle);
  }
  advance_to(')', &p);
  if (*p == ')') ++p;

  // Entries "(side number x y vx vy body neck stamina effort recovery)".
  constexpr int kFields = 10;
  for (;;) {
    while (IsBlank(*p)) ++p;
    if (*p == '\0' || *p == ')') return;
    // Skips any character that does not start an entry until a '(' or the end is reached.
    if (*p != '(') {
      ++p;
      continue;
    }
    const char side = p[1];
    if (side == '\0') return;
    p += 2;
    float v[kFields] = {};
    const int n = message_text::ReadNumbers(&p, v, kFields);
    advance_to(')', &p);
    if (*p == ')') ++p;
    // A player's number must name one of the eleven, or the lookup would
    // hand back the placeholder player.
    if (n != kFields || !allFinite(v, kFields) || (side != 'l' && side != 'r')) continue;
    const int number = toInt(v[0]);
    // The number must be a whole value: 3.0 names player 3, and 3.5 is rejected.
    if (!message_text::IsUniformNumber(number) || v[0] != static_cast<float>(number)) continue;
    Vector pos(v[1], v[2]);
    Vector vel(v[3], v[4]);
    float body = v[5];
    if (right) {
      pos = -pos;
      vel = -vel;
      // Example: a body direction of 30 becomes NormalizeAngle(210), the same mirroring as for
      // positions.
      body = NormalizeAngle(body + 180);
    }
    Player& player = wm::GetPlayer(side, number);
    player.FullSee(pos, vel, cycle);
    // v[6] is the neck, v[7] the stamina as a whole count, and v[8] and v[9] the effort and
    // recovery.
    player.FullSeePlayer(body, v[6], toInt(v[7]), v[8], v[9], cycle);
  }
}
