#include "protocol/parse_sound_v8.h"

#include "protocol/message_text.h"
#include "protocol/perceptron.h"
#include "runtime/my_error.h"
#include "runtime/world.h"
#include "worldmodel/wm.h"

#include <cstring>

using message_text::CharAt;

void ParseSoundV8::Parse_Sound(Time cycle, const char* text) {
  if (text == nullptr) return;
  switch (CharAt(text, 1)) {
    case 'r':
      ParseRefereeHearing(text);
      return;
    case 's':
      // The agent's own voice.
      return;
    case 'o': {
      if (CharAt(text, 2) != 'n') return;
      // " online_coach_left ..." or " online_coach_right ...".
      const char side = CharAt(text, 14);
      const bool mine = side != '\0' && side == wm::situation.MySide;
      const bool theirs = side != '\0' && side == wm::situation.TheirSide;
      if (!mine && !theirs) {
        my_error("online_coach_?");
        return;
      }
      const char* p = text + 14;
      if (advance_to(' ', &p) != ' ') return;
      ++p;
      if (mine) {
        Parse_My_Coach_Sound(cycle, p);
      } else {
        Parse_Their_Coach_Sound(cycle, p);
      }
      return;
    }
    default:
      break;
  }
  // A player: " DIR our UNUM "MSG")" from a team-mate, " DIR opp "MSG")"
  // from an opponent.
  const char* p = text;
  angle = get_float(&p);
  if (CharAt(p, 2) != 'u') return;
  // The number follows "our " at once; anything else is not a team-mate's
  // hearing.
  const char digit = CharAt(p, 5);
  if (CharAt(p, 4) != ' ' || digit < '0' || digit > '9') return;
  p += 5;
  const int sender = get_int(&p);
  // A sender that is not one of the eleven cannot be addressed in the model.
  if (!message_text::IsUniformNumber(sender)) return;
  num = sender;
  while (message_text::IsBlank(*p)) ++p;
  if (*p == ')' || *p == '\0') return;
  if (*p != '"') return;
  // Only the quoted text goes on: a team message may hold '(' and ')' but
  // never reads past its closing quote.
  char message[kTeamMessageSize];
  if (!message_text::CopyToClosingQuote(p + 1, message, kTeamMessageSize)) return;
  nonempty_msg = true;
  World::stopwatch.IdentifyCachetime(9);
  Perceptron::auditorysystem.ProcessMsg(message, num, cycle);
}

void ParseSoundV8::Parse_My_Coach_Sound(Time cycle, const char* text) {
  if (text == nullptr) return;
  const char* p = text;
  get_word(&p);
  if (*p != 'f') return;
  // "(freeform "": the text starts after the word, its blank and the quote.
  if (CharAt(text, 10) != '"') return;
  Coach_AnnounceAll(cycle, text + 11);
}

void ParseSoundV8::Coach_AnnounceAll(Time, const char* text) {
  char message[kCoachMessageSize];
  if (!message_text::CopyToClosingQuote(text, message, kCoachMessageSize)) return;
  Perceptron::auditorysystem.ParseCoachProcess(message);
}
