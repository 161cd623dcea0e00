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
  if (!(v > -1e9f && v < 1e9f)) return 0;
  return static_cast<int>(v);
}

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
  LastClosestMarker = GetClosestMarker(PrevSightTime);
  ClosestMarker.Setdata(No_Marker, cycle);
  for (auto* buffer : {&My_Unk_Players, &Their_Unk_Players, &Teamless_Players}) {
    buffer->TimedData(cycle).time = cycle;
    buffer->Data(cycle).Reset();
  }
  RestoreMarker.Setdata(No_Marker, cycle);

  // Every object moves the cursor past at least one ')' or to the end of the
  // text, so the loop ends on any text.
  while (*SightInfo != ')' && *SightInfo != '\0') {
    dirChng = kNotGiven;
    facedir = kNotGiven;
    neckdir = kNotGiven;
    player_side = 0;
    player_number = 0;
    object_ok = true;
    ParseName();
    ParseData();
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
  advance_to(')', &SightInfo);
}

void ParseVisualV7::ParseFlagName() {
  // The first character of each of up to three tokens after the "f".
  char tok[3] = {0, 0, 0};
  int n = 0;
  const char* p = SightInfo + 1;
  for (;;) {
    while (IsBlank(*p)) ++p;
    if (*p == ')' || *p == '\0') break;
    if (n < 3) tok[n] = *p;
    ++n;
    while (*p != ')' && *p != '\0' && !IsBlank(*p)) ++p;
  }
  SightInfo = p;
  marker = No_Marker;
  auto digit = [](char c, MarkerType m10, MarkerType m20, MarkerType m30, MarkerType m40,
                  MarkerType m50) {
    switch (c) {
      case '1': return m10;
      case '2': return m20;
      case '3': return m30;
      case '4': return m40;
      case '5': return m50;
      default: return No_Marker;
    }
  };
  const char* failure = nullptr;
  switch (tok[0]) {
    case 'c':
      if (n == 1) marker = Flag_C;
      else if (tok[1] == 't') marker = Flag_CT;
      else if (tok[1] == 'b') marker = Flag_CB;
      else failure = "flag c ?";
      break;
    case 'g':
      if (tok[1] == 'l') {
        if (tok[2] == 't') marker = Flag_GLT;
        else if (tok[2] == 'b') marker = Flag_GLB;
        else failure = "flag g l ?";
      } else if (tok[1] == 'r') {
        if (tok[2] == 't') marker = Flag_GRT;
        else if (tok[2] == 'b') marker = Flag_GRB;
        else failure = "flag g r ?";
      } else {
        failure = "flag g ?";
      }
      break;
    case 'p':
      if (tok[1] == 'l') {
        if (tok[2] == 't') marker = Flag_PLT;
        else if (tok[2] == 'c') marker = Flag_PLC;
        else if (tok[2] == 'b') marker = Flag_PLB;
        else failure = "flag p l ?";
      } else if (tok[1] == 'r') {
        if (tok[2] == 't') marker = Flag_PRT;
        else if (tok[2] == 'c') marker = Flag_PRC;
        else if (tok[2] == 'b') marker = Flag_PRB;
        else failure = "flag p r ?";
      } else {
        failure = "flag p ?";
      }
      break;
    case 'l':
      if (tok[1] == 't') {
        marker = n == 2 ? Flag_LT : digit(tok[2], Flag_LT10, Flag_LT20, Flag_LT30, No_Marker, No_Marker);
        if (marker == No_Marker) failure = "flag l t ?";
      } else if (tok[1] == 'b') {
        marker = n == 2 ? Flag_LB : digit(tok[2], Flag_LB10, Flag_LB20, Flag_LB30, No_Marker, No_Marker);
        if (marker == No_Marker) failure = "flag l b ?";
      } else if (tok[1] == '0') {
        marker = Flag_L0;
      } else {
        failure = "flag l ?";
      }
      break;
    case 'r':
      if (tok[1] == 't') {
        marker = n == 2 ? Flag_RT : digit(tok[2], Flag_RT10, Flag_RT20, Flag_RT30, No_Marker, No_Marker);
        if (marker == No_Marker) failure = "flag r t ?";
      } else if (tok[1] == 'b') {
        marker = n == 2 ? Flag_RB : digit(tok[2], Flag_RB10, Flag_RB20, Flag_RB30, No_Marker, No_Marker);
        if (marker == No_Marker) failure = "flag r b ?";
      } else if (tok[1] == '0') {
        marker = Flag_R0;
      } else {
        failure = "flag r ?";
      }
      break;
    case 't':
      if (tok[1] == 'l') {
        marker = digit(tok[2], Flag_TL10, Flag_TL20, Flag_TL30, Flag_TL40, Flag_TL50);
        if (marker == No_Marker) failure = "flag t l ?";
      } else if (tok[1] == 'r') {
        marker = digit(tok[2], Flag_TR10, Flag_TR20, Flag_TR30, Flag_TR40, Flag_TR50);
        if (marker == No_Marker) failure = "flag t r ?";
      } else if (tok[1] == '0') {
        marker = Flag_T0;
      } else {
        failure = "flag t ?";
      }
      break;
    case 'b':
      if (tok[1] == 'l') {
        marker = digit(tok[2], Flag_BL10, Flag_BL20, Flag_BL30, Flag_BL40, Flag_BL50);
        if (marker == No_Marker) failure = "flag b l ?";
      } else if (tok[1] == 'r') {
        marker = digit(tok[2], Flag_BR10, Flag_BR20, Flag_BR30, Flag_BR40, Flag_BR50);
        if (marker == No_Marker) failure = "flag b r ?";
      } else if (tok[1] == '0') {
        marker = Flag_B0;
      } else {
        failure = "flag b ?";
      }
      break;
    default:
      failure = "flag ?";
      break;
  }
  if (failure != nullptr) {
    my_error("%s", failure);
    marker = No_Marker;
    object_ok = false;
  }
}

void ParseVisualV7::ParsePlayerName() {
  IsGoalie = false;
  const char* p = SightInfo;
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
    if (number < 1000) number = 10 * number + (*p - '0');
  }
  player_number = number;
  IsGoalie = *p == ' ';
  SightInfo = p;
}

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
  if (*SightInfo == ')') ++SightInfo;
  const int used = n < kMaxNumbers ? n : kMaxNumbers;
  if (n == 0 || !allFinite(v, used)) object_ok = false;
  return used;
}

void ParseVisualV7::ParseData() {
  float v[kMaxNumbers] = {};
  bool tackle_mark = false;
  const int n = ReadObjectData(v, &tackle_mark);
  if (!object_ok) return;
  if (n == 1) {
    view_qual = VQ_Low;
    ang = v[0];
  } else {
    view_qual = VQ_High;
    dist = v[0];
    ang = v[1];
    if (n >= 4) {
      distChng = v[2];
      dirChng = v[3];
    }
    if (n >= 6) {
      if (object_type != OBJ_Player) my_error("Only players should have facedir");
      facedir = v[4];
      neckdir = v[5];
    }
  }
  if (view_qual != ViewQuality) my_error("View quality %d correct?", static_cast<int>(view_qual));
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
  if (view_qual == VQ_High && (closestMarker == No_Marker || closestMarkerDist > dist)) {
    closestMarker = marker;
    closestMarkerDist = dist;
    ClosestMarker.Setdata(marker, time);
    SeeMarker(marker, dist, ang, time);
  }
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
  if (!side_known) {
    Teamless_Players.Data(time).Add(unk);
  } else if (player_side == wm::situation.MySide) {
    My_Unk_Players.Data(time).Add(unk);
  } else {
    Their_Unk_Players.Data(time).Add(unk);
  }
}

void ParseVisualV7::OBJisPlayer() {
  if (player_side == 0) {
    if (view_qual == VQ_Low) return;
    if (dirChng == kNotGiven) {
      BufferUnkPlayer(false, kNotGiven, false);
    } else {
      my_error("Shouldn't know dirChng when the player's far");
    }
    return;
  }
  if (player_number == 0) {
    if (view_qual == VQ_Low) return;
    if (dirChng == kNotGiven) {
      BufferUnkPlayer(true, kNotGiven, false);
    } else {
      my_error("Shouldn't know dirChng when the team member's far");
    }
    return;
  }
  if (player_number < 1 || player_number > 11) return;
  const bool mine = player_side == wm::situation.MySide;
  Player& player = mine ? wm::MyPlayer(player_number) : wm::TheirPlayer(player_number);
  if (view_qual == VQ_Low) {
    player.set_polar(ang, time);
    return;
  }
  if (mine) {
    IdentifyMyGoalie(player_number, IsGoalie);
  } else {
    IdentifyTheirGoalie(player_number, IsGoalie);
  }
  player.set_polar(ang, dist, time);
  if (dirChng == kNotGiven) {
    my_error("Should know dirChng when know number");
    return;
  }
  player.set_chinfo(distChng, dirChng, time);
  if (facedir != kNotGiven) player.set_fcinfo(facedir, neckdir, time);
}

// ---------------------------------------------------------------------------
// Full state.

void ParseVisualV7::Parse_Fullstate(Time cycle, const char* text) {
  rec_sight_info.Setdata(true, cycle);
  if (text == nullptr) return;
  const char* p = std::strstr(text, "(ball ");
  if (p == nullptr) return;
  p += 6;
  const bool right = wm::situation.MySide == 'r';
  float b[4] = {};
  if (message_text::ReadNumbers(&p, b, 4) == 4 && allFinite(b, 4)) {
    Vector pos(b[0], b[1]);
    Vector vel(b[2], b[3]);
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
    if (!message_text::IsUniformNumber(number) || v[0] != static_cast<float>(number)) continue;
    Vector pos(v[1], v[2]);
    Vector vel(v[3], v[4]);
    float body = v[5];
    if (right) {
      pos = -pos;
      vel = -vel;
      body = NormalizeAngle(body + 180);
    }
    Player& player = wm::GetPlayer(side, number);
    player.FullSee(pos, vel, cycle);
    player.FullSeePlayer(body, v[6], toInt(v[7]), v[8], v[9], cycle);
  }
}
