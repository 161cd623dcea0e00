#include "protocol/parse_sound_v7.h"

#include "protocol/message_text.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/my_error.h"
#include "worldmodel/wm.h"

#include <cstring>

namespace {

using message_text::CharAt;

// Longest referee word kept; the longest the server sends has 20 letters.
constexpr int kWordSize = 32;

enum class Side { kMine, kTheirs, kNeither };

Side sideOf(char c) {
  if (c != '\0' && c == wm::situation.MySide) return Side::kMine;
  if (c != '\0' && c == wm::situation.TheirSide) return Side::kTheirs;
  return Side::kNeither;
}

// Queues the mode of the side named by the letter; a letter of neither side
// reports `what` and changes nothing.
void hearBySide(char c, PlayMode mine, PlayMode theirs, const char* what) {
  switch (sideOf(c)) {
    case Side::kMine: wm::situation.HearMode(mine); break;
    case Side::kTheirs: wm::situation.HearMode(theirs); break;
    case Side::kNeither:
      if (what != nullptr) my_error("%s", what);
      break;
  }
}

// The side letter that ends a word such as foul_charge_l: the letter after
// the last underscore when it is the word's last character; '\0' otherwise.
char endingSide(const char* w) {
  const std::size_t n = std::strlen(w);
  if (n < 2 || w[n - 2] != '_') return '\0';
  return w[n - 1];
}

// A foul or an illegal defence by the side named at the end of the word: the
// referee stops play for a while, then gives the other side a free kick
// (announced with its own word). The pause is taken as that free kick
// already, so the side to kick walks up to the ball and the other keeps its
// distance; the free kick's word starts the restart anew.
void hearOffence(const char* w) {
  hearBySide(endingSide(w), PM_Their_Free_Kick, PM_My_Free_Kick, "referee offence ?");
}

void refereeP(const char* w) {
  if (w[3] == 'y') {
    wm::situation.HearMode(PM_Play_On);
    return;
  }
  if (w[6] != 'y') return;
  Situation& s = wm::situation;
  switch (w[8]) {
    case 'o':
      switch (sideOf(w[16])) {
        case Side::kMine:
          s.HearMode(PM_Penalty_Onfield_My);
          s.PenaltySide = s.MySide;
          s.PenaltyPos = Vector(-41.5f, 0);
          s.PenaltygoaliePos = Vector(-48.0f, 0);
          break;
        case Side::kTheirs:
          s.HearMode(PM_Penalty_Onfield_Their);
          s.PenaltySide = s.TheirSide;
          s.PenaltyPos = Vector(41.5f, 0);
          s.PenaltygoaliePos = Vector(48.0f, 0);
          break;
        case Side::kNeither: break;
      }
      s.PenaltyCounter = 12;
      break;
    case 's':
      if (w[9] == 'e') {
        switch (sideOf(w[14])) {
          case Side::kMine:
            s.HearMode(PM_PenaltySetup_My);
            // The own takers go round 11, 10, ..., 1, 11, ...
            --s.PenaltyCounter;
            if (s.PenaltyCounter > 11) s.PenaltyCounter = 1;
            if (s.PenaltyCounter < 1) s.PenaltyCounter = 11;
            break;
          case Side::kTheirs: s.HearMode(PM_PenaltySetup_Their); break;
          case Side::kNeither: break;
        }
        Agent::fm.penaltykick.counter = 0;
      } else if (w[9] == 'c') {
        switch (sideOf(w[14])) {
          case Side::kMine:
            s.UpdateScore(s.MySide);
            s.HearMode(PM_PenaltyScore_My);
            break;
          case Side::kTheirs:
            s.UpdateScore(s.TheirSide);
            s.HearMode(PM_PenaltyScore_Their);
            break;
          case Side::kNeither: break;
        }
      }
      break;
    case 'r': hearBySide(w[14], PM_PenaltyReady_My, PM_PenaltyReady_Their, nullptr); break;
    case 't': hearBySide(w[14], PM_PenaltyTaken_My, PM_PenaltyTaken_Their, nullptr); break;
    case 'm':
      switch (sideOf(w[13])) {
        case Side::kMine:
          s.HearMode(PM_PenaltyMiss_My);
          s.UpdateScore(s.TheirSide);
          break;
        case Side::kTheirs:
          s.HearMode(PM_PenaltyMiss_Their);
          s.UpdateScore(s.MySide);
          break;
        case Side::kNeither: break;
      }
      break;
    case 'f': hearBySide(w[13], PM_PenaltyFoul_My, PM_PenaltyFoul_Their, nullptr); break;
    default: break;
  }
}

void refereeG(const char* w) {
  Situation& s = wm::situation;
  if (w[5] == 'k') {
    hearBySide(w[10], PM_My_Goal_Kick, PM_Their_Goal_Kick, "goal_kick_?");
  } else if (w[5] == 'e') {
    hearBySide(w[18], PM_My_Goalie_Free_Kick, PM_Their_Goalie_Free_Kick, "goalie_catch_ball_?");
  } else {
    switch (sideOf(w[5])) {
      case Side::kMine:
        s.UpdateScore(s.MySide);
        s.SetKickOffMode(KickOff_Theirs);
        s.HearMode(PM_Before_Kick_Off);
        wm::cheer = true;
        wm::cheer_move_time = 0;
        wm::cheer_d = 0;
        break;
      case Side::kTheirs:
        s.UpdateScore(s.TheirSide);
        s.SetKickOffMode(KickOff_Mine);
        s.HearMode(PM_Before_Kick_Off);
        break;
      case Side::kNeither: my_error("referee g..?"); break;
    }
  }
}

}  // namespace

void ParseSoundV7::Parse_Sound(Time cycle, const char* text) {
  (void)cycle;
  if (text == nullptr) return;
  switch (CharAt(text, 1)) {
    case 'r':
      ParseRefereeHearing(text);
      break;
    case 's':
      break;
    case 'o':
      break;
    default:
      nonempty_msg = true;
      ProcessMsg(text);
      break;
  }
}

void ParseSoundV7::ParseRefereeHearing(const char* text) {
  const char* word = message_text::From(text, 9);
  if (word == nullptr || *word == '\0') return;
  if (std::strncmp(word, "training", 8) == 0) {
    Parse_Trainer_Sound(word);
  } else if (*word >= 'a' && *word <= 'z') {
    Parse_Referee_Sound(word);
  } else {
    my_error("Referee sounds should start with lower case letters!");
  }
}

void ParseSoundV7::ProcessMsg(const char* text) {
  if (text == nullptr) return;
  // Protocol 7: direction, then "TEAM CYCLE NUMBER payload" in quotes.
  const char* p = text;
  get_float(&p);
  while (message_text::IsBlank(*p)) ++p;
  if (*p != '"') return;
  ++p;
  const int len = Perceptron::MyTeamNameLen;
  if (len <= 0 || std::strncmp(p, Perceptron::MyTeamName, static_cast<std::size_t>(len)) != 0) {
    return;
  }
  p += len;
  if (*p != ' ') return;
  const Time said = get_int(&p);
  const Time now = wm::situation.CurrentTime;
  if (said < now - 2 || said > now + 1) return;
  const int sender = get_int(&p);
  if (!message_text::IsUniformNumber(sender) || sender == Agent::MyNumber) return;
  if (*p != ' ') return;
  char payload[kTeamMessageSize];
  if (!message_text::CopyToClosingQuote(p + 1, payload, kTeamMessageSize)) return;
  Perceptron::auditorysystem.ProcessMsg(payload, sender, said);
}

void ParseSoundV7::Parse_Referee_Sound(const char* text) {
  if (text == nullptr) return;
  // The word alone, zero-padded, so every fixed position can be read.
  char w[kWordSize] = {};
  for (int i = 0; i + 1 < kWordSize; ++i) {
    const char c = text[i];
    if (c == '\0' || c == ')' || message_text::IsBlank(c)) break;
    w[i] = c;
  }
  Situation& s = wm::situation;
  switch (w[0]) {
    case 'b':
      if (w[1] != 'a') {
        s.HearMode(PM_Before_Kick_Off);
      } else if (sideOf(w[10]) == Side::kMine) {
        s.HearMode(PM_Their_BackPass);
      } else {
        s.HearMode(PM_My_BackPass);
      }
      break;
    case 'c':
      if (w[1] == 'a' && w[6] == 'f') {
        hearBySide(w[12], PM_Their_catchfault_kick, PM_My_catchfault_kick, "catch_ball_?");
      } else if (w[1] == 'o' && w[7] == 'k') {
        hearBySide(w[12], PM_My_Corner_Kick, PM_Their_Corner_Kick, "corner_kick_?");
      } else {
        my_error("Referee msg ????");
      }
      break;
    case 'd':
      s.HearMode(PM_Drop_Ball);
      break;
    case 'f':
      if (w[5] == 'k') {
        if (w[10] == 'f') {
          hearBySide(w[16], PM_Their_Free_Kick_Fault, PM_My_Free_Kick_Fault, nullptr);
        } else {
          hearBySide(w[10], PM_My_Free_Kick, PM_Their_Free_Kick, "free_kick_?");
        }
      } else if (w[1] == 'o' && w[4] == '_' && sideOf(w[5]) == Side::kNeither) {
        // foul_charge_X, foul_push_X and the like; a bare foul_X, which a
        // free kick follows at once, changes nothing.
        hearOffence(w);
      } else if (w[1] == 'i') {
        // first_half_over: play stops for the half.
        s.HearMode(PM_Half_Time);
      } else if (sideOf(w[5]) == Side::kNeither) {
        my_error("referee f..?");
      }
      break;
    case 'g':
      refereeG(w);
      break;
    case 'h':
      // human_judge: play waits for a human referee, whose call follows
      // with its own word.
      if (w[1] == 'u') break;
      s.HearMode(PM_Half_Time);
      s.SetKickOffMode(s.MySide == 'l' ? KickOff_Theirs : KickOff_Mine);
      break;
    case 'i':
      if (w[1] == 'l') {
        hearOffence(w);  // illegal_defense_X
        break;
      }
      s.HearMode(sideOf(w[19]) == Side::kMine ? PM_My_indirect_free_kick
                                               : PM_Their_indirect_free_kick);
      break;
    case 'k':
      if (w[5] == 'i') {
        hearBySide(w[8], PM_My_Kick_In, PM_Their_Kick_In, "kick_in_?");
      } else if (w[5] == 'o') {
        hearBySide(w[9], PM_My_Kick_Off, PM_Their_Kick_Off, "kick_off_?");
      } else {
        my_error("referee k..?");
      }
      break;
    case 'o':
      hearBySide(w[8], PM_Their_Offside_Kick, PM_My_Offside_Kick, "offside_?");
      break;
    case 'p':
      refereeP(w);
      break;
    // red_card_X_N, yellow_card_X_N: a card changes no play mode; the
    // restart of the foul comes with its own words.
    case 'r':
      if (std::strncmp(w, "red_card_", 9) != 0) my_error("Referee msg ????");
      break;
    case 'y':
      if (std::strncmp(w, "yellow_card_", 12) != 0) my_error("Referee msg ????");
      break;
    case 't':
      if (w[5] == 'u') {
        s.HearMode(PM_Time_Up);
      } else if (w[5] == 'o') {
        // time_over: the match has ended.
      } else if (w[5] == 'e') {
        s.HearMode(PM_Extended_Time);
        s.SetKickOffMode(s.MySide == 'l' ? KickOff_Mine : KickOff_Theirs);
      } else {
        my_error("referee t..?");
      }
      break;
    default:
      my_error("Referee msg ????");
      break;
  }
}

void ParseSoundV7::Parse_Trainer_Sound(const char*) {}

void ParseSoundV7::Parse_My_Coach_Sound(Time, const char*) {}

void ParseSoundV7::Parse_Their_Coach_Sound(Time, const char*) {}
