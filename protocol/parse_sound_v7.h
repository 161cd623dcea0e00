#pragma once

#include "base/utils.h"

// The hearing parser of protocol version 7: the referee, the coaches and
// team-mates.
class ParseSoundV7 {
 public:
  // Room for a team message up to its closing quote; the server cuts say
  // texts far shorter.
  static constexpr int kTeamMessageSize = 64;
  // Room for the own coach's free-form text up to its closing quote.
  static constexpr int kCoachMessageSize = 256;

  // The latest hearing carried a team-mate's message.
  bool nonempty_msg = false;
  // The referee said time_over: the match has ended, and the server's
  // silence that follows is its end.
  bool time_over = false;
  // The referee showed this player a red card: the server sends it nothing
  // more, though it goes on running.
  bool sent_off = false;
  // The number at the end of the referee word being heard ("goal_l_2",
  // "red_card_r_9"); 0 for a word without one.
  int referee_number = 0;

  virtual ~ParseSoundV7() = default;
  virtual void Parse_Sound(Time cycle, const char* text);
  virtual void ProcessMsg(const char* text);
  virtual void Parse_Referee_Sound(const char* text);
  virtual void Parse_Trainer_Sound(const char* text);
  virtual void Parse_My_Coach_Sound(Time cycle, const char* text);
  virtual void Parse_Their_Coach_Sound(Time cycle, const char* text);

 protected:
  // " referee WORD)": the trainer's words are passed on to be ignored, the
  // referee's turned into play modes; a word the server's referee never
  // says, or a hearing that does not close after its word, changes nothing
  // and is named on the error sink.
  void ParseRefereeHearing(const char* text);
};
