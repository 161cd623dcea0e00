#include "protocol/parse_sound_v7.h"

#include "protocol/message_text.h"
#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/my_error.h"
#include "runtime/printable_text.h"
#include "worldmodel/wm.h"

#include <cstring>

namespace {

using message_text::CharAt;

// Longest referee word kept; the longest the server sends has 22 characters.
// A longer word is none of them.
constexpr int kWordSize = 32;

enum class Side { kMine, kTheirs, kNeither };

Side sideOf(char c) {
  if (c != '\0' && c == wm::situation.MySide) return Side::kMine;
  if (c != '\0' && c == wm::situation.TheirSide) return Side::kTheirs;
  return Side::kNeither;
}

// Queues the mode of the side named by the letter; a letter of neither side
// (before the init reply gave the sides) reports `what` and changes nothing.
void hearBySide(char c, PlayMode mine, PlayMode theirs, const char* what) {
  switch (sideOf(c)) {
    case Side::kMine: wm::situation.HearMode(mine); break;
    case Side::kTheirs: wm::situation.HearMode(theirs); break;
    case Side::kNeither:
      if (what != nullptr) my_error("%s", what);
      break;
  }
}

// A foul or an illegal defence by the side named at the end of the word: the
// referee stops play for a while, then gives the other side a free kick
// (announced with its own word). The pause is taken as that free kick
// already, so the side to kick walks up to the ball and the other keeps its
// distance; the free kick's word starts the restart anew.
void hearOffence(char side) {
  hearBySide(side, PM_Their_Free_Kick, PM_My_Free_Kick, "referee offence ?");
}

void hearGoal(char side) {
  Situation& s = wm::situation;
  switch (sideOf(side)) {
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
    case Side::kNeither: my_error("referee goal ?"); break;
  }
}

void hearPenaltyOnfield(char side) {
  Situation& s = wm::situation;
  switch (sideOf(side)) {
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
}

void hearPenaltySetup(char side) {
  Situation& s = wm::situation;
  switch (sideOf(side)) {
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
}

void hearPenaltyScore(char side) {
  Situation& s = wm::situation;
  switch (sideOf(side)) {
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

void hearPenaltyMiss(char side) {
  Situation& s = wm::situation;
  switch (sideOf(side)) {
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
}

// What follows a referee word's stem: nothing, a side letter ("kick_in_l"),
// or a side letter and a number ("goal_r_2", "yellow_card_l_9").
enum class Tail { kNone, kSide, kSideNumber };

struct RefereeWord {
  const char* stem;
  Tail tail;
  // side: the word's side letter, '\0' for a word without one.
  void (*hear)(ParseSoundV7& parser, char side);
};

// Every word the server's referee says to a player: the play modes as they
// change, then its other calls. For kicks the side letter names the team
// that kicks; for back passes, catch and free-kick faults, offsides, fouls
// and illegal defence it names the offender, so the mode is the other
// team's. Play modes are only queued here; the control thread applies the
// queue once per cycle.
const RefereeWord kRefereeWords[] = {
    {"before_kick_off", Tail::kNone, [](ParseSoundV7&, char) { wm::situation.HearMode(PM_Before_Kick_Off); }},
    {"time_over", Tail::kNone, [](ParseSoundV7& parser, char) { parser.time_over = true; }},
    {"play_on", Tail::kNone, [](ParseSoundV7&, char) { wm::situation.HearMode(PM_Play_On); }},
    {"kick_off_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_My_Kick_Off, PM_Their_Kick_Off, "kick_off_?"); }},
    {"kick_in_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_My_Kick_In, PM_Their_Kick_In, "kick_in_?"); }},
    {"free_kick_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_My_Free_Kick, PM_Their_Free_Kick, "free_kick_?"); }},
    {"corner_kick_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_My_Corner_Kick, PM_Their_Corner_Kick, "corner_kick_?"); }},
    {"goal_kick_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_My_Goal_Kick, PM_Their_Goal_Kick, "goal_kick_?"); }},
    {"drop_ball", Tail::kNone, [](ParseSoundV7&, char) { wm::situation.HearMode(PM_Drop_Ball); }},
    {"offside_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_Their_Offside_Kick, PM_My_Offside_Kick, "offside_?"); }},
    // The shoot-out announces itself with penalty_onfield_X.
    {"penalty_kick_", Tail::kSide, [](ParseSoundV7&, char) {}},
    // Play stops for the half.
    {"first_half_over", Tail::kNone, [](ParseSoundV7&, char) { wm::situation.HearMode(PM_Half_Time); }},
    {"pause", Tail::kNone, [](ParseSoundV7&, char) {}},
    // Play waits for a human referee, whose call follows with its own word.
    {"human_judge", Tail::kNone, [](ParseSoundV7&, char) {}},
    {"foul_charge_", Tail::kSide, [](ParseSoundV7&, char c) { hearOffence(c); }},
    {"foul_push_", Tail::kSide, [](ParseSoundV7&, char c) { hearOffence(c); }},
    {"foul_multiple_attack_", Tail::kSide, [](ParseSoundV7&, char c) { hearOffence(c); }},
    {"foul_ballout_", Tail::kSide, [](ParseSoundV7&, char c) { hearOffence(c); }},
    {"back_pass_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_Their_BackPass, PM_My_BackPass, "back_pass_?"); }},
    {"free_kick_fault_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_Their_Free_Kick_Fault, PM_My_Free_Kick_Fault, nullptr); }},
    {"catch_fault_", Tail::kSide,
     [](ParseSoundV7&, char c) {
       hearBySide(c, PM_Their_catchfault_kick, PM_My_catchfault_kick, "catch_fault_?");
     }},
    {"indirect_free_kick_", Tail::kSide,
     [](ParseSoundV7&, char c) {
       hearBySide(c, PM_My_indirect_free_kick, PM_Their_indirect_free_kick, "indirect_free_kick_?");
     }},
    {"penalty_setup_", Tail::kSide, [](ParseSoundV7&, char c) { hearPenaltySetup(c); }},
    {"penalty_ready_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_PenaltyReady_My, PM_PenaltyReady_Their, nullptr); }},
    {"penalty_taken_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_PenaltyTaken_My, PM_PenaltyTaken_Their, nullptr); }},
    {"penalty_miss_", Tail::kSide, [](ParseSoundV7&, char c) { hearPenaltyMiss(c); }},
    {"penalty_score_", Tail::kSide, [](ParseSoundV7&, char c) { hearPenaltyScore(c); }},
    {"illegal_defense_", Tail::kSide, [](ParseSoundV7&, char c) { hearOffence(c); }},
    {"time_up", Tail::kNone, [](ParseSoundV7&, char) { wm::situation.HearMode(PM_Time_Up); }},
    {"time_up_without_a_team", Tail::kNone, [](ParseSoundV7&, char) { wm::situation.HearMode(PM_Time_Up); }},
    {"time_extended", Tail::kNone,
     [](ParseSoundV7&, char) {
       Situation& s = wm::situation;
       s.HearMode(PM_Extended_Time);
       s.SetKickOffMode(s.MySide == 'l' ? KickOff_Mine : KickOff_Theirs);
     }},
    {"half_time", Tail::kNone,
     [](ParseSoundV7&, char) {
       Situation& s = wm::situation;
       s.HearMode(PM_Half_Time);
       s.SetKickOffMode(s.MySide == 'l' ? KickOff_Theirs : KickOff_Mine);
     }},
    {"goal_", Tail::kSideNumber, [](ParseSoundV7&, char c) { hearGoal(c); }},
    {"goalie_catch_ball_", Tail::kSide,
     [](ParseSoundV7&, char c) {
       hearBySide(c, PM_My_Goalie_Free_Kick, PM_Their_Goalie_Free_Kick, "goalie_catch_ball_?");
     }},
    // A foul that a free kick follows at once, with its own word.
    {"foul_", Tail::kSide, [](ParseSoundV7&, char) {}},
    // A card changes no play mode; the restart of the foul comes with its
    // own words.
    {"yellow_card_", Tail::kSideNumber, [](ParseSoundV7&, char) {}},
    {"red_card_", Tail::kSideNumber,
     [](ParseSoundV7& parser, char c) {
       if (sideOf(c) == Side::kMine && parser.referee_number == Agent::MyNumber) parser.sent_off = true;
     }},
    {"penalty_onfield_", Tail::kSide, [](ParseSoundV7&, char c) { hearPenaltyOnfield(c); }},
    {"penalty_foul_", Tail::kSide,
     [](ParseSoundV7&, char c) { hearBySide(c, PM_PenaltyFoul_My, PM_PenaltyFoul_Their, nullptr); }},
    {"penalty_winner_", Tail::kSide, [](ParseSoundV7&, char) {}},
    {"penalty_draw", Tail::kNone, [](ParseSoundV7&, char) {}},
};

bool isSideLetter(char c) { return c == 'l' || c == 'r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether `word` is `entry`'s word as a whole; `side` gets its side letter
// and `number` its number (0 without one).
bool matches(const char* word, const RefereeWord& entry, char* side, int* number) {
  const std::size_t n = std::strlen(entry.stem);
  if (std::strncmp(word, entry.stem, n) != 0) return false;
  const char* rest = word + n;
  *side = '\0';
  *number = 0;
  switch (entry.tail) {
    case Tail::kNone:
      return *rest == '\0';
    case Tail::kSide:
      *side = rest[0];
      return isSideLetter(rest[0]) && rest[1] == '\0';
    case Tail::kSideNumber: {
      *side = rest[0];
      if (!isSideLetter(rest[0]) || rest[1] != '_' || !isDigit(rest[2])) return false;
      // Kept far below the int range however many digits follow: no player
      // has a number of more than two.
      const char* p = rest + 2;
      for (; isDigit(*p); ++p) {
        if (*number < 1000) *number = *number * 10 + (*p - '0');
      }
      return *p == '\0';
    }
  }
  return false;
}

// Whether nothing but the hearing's closing parenthesis (and blanks) follows
// the referee's word: a hearing cut short, or with more after its word, is
// no whole message of the referee.
bool closesAfterWord(const char* rest) {
  while (message_text::IsBlank(*rest)) ++rest;
  if (*rest != ')') return false;
  ++rest;
  while (message_text::IsBlank(*rest)) ++rest;
  return *rest == '\0';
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
  if (text == nullptr || std::strncmp(text, " referee", 8) != 0) return;
  if (text[8] != '\0' && text[8] != ')' && !message_text::IsBlank(text[8])) return;
  const char* word = text + 8;
  while (message_text::IsBlank(*word)) ++word;
  // "training Keepaway 1": the trainer speaks through the referee.
  if (std::strncmp(word, "training", 8) == 0 &&
      (word[8] == '\0' || word[8] == ')' || message_text::IsBlank(word[8]))) {
    Parse_Trainer_Sound(word);
  } else {
    Parse_Referee_Sound(word);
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
  // The word alone, up to the end of the hearing.
  char w[kWordSize] = {};
  int n = 0;
  bool whole = false;
  for (;; ++n) {
    const char c = text[n];
    if (c == '\0' || c == ')' || message_text::IsBlank(c)) {
      whole = true;
      break;
    }
    if (n + 1 >= kWordSize) break;
    w[n] = c;
  }
  char shown[kWordSize];
  CopyPrintable(shown, sizeof shown, w, sizeof shown - 1);
  if (whole && !closesAfterWord(text + n)) {
    my_error("referee hearing does not end after '%s'", shown);
    return;
  }
  if (whole) {
    for (const RefereeWord& entry : kRefereeWords) {
      char side = '\0';
      int number = 0;
      if (matches(w, entry, &side, &number)) {
        referee_number = number;
        entry.hear(*this, side);
        return;
      }
    }
  }
  // A word the referee never says (a newer server's, or a damaged one) is
  // no play mode: the mode stays as it is.
  my_error("unknown referee word '%s%s'", shown, whole ? "" : "...");
}

void ParseSoundV7::Parse_Trainer_Sound(const char*) {}

void ParseSoundV7::Parse_My_Coach_Sound(Time, const char*) {}

void ParseSoundV7::Parse_Their_Coach_Sound(Time, const char*) {}
