#pragma once

#include "base/utils.h"

// The command kinds.
enum CMDType {
  CMD_none = 0,
  CMD_dash = 1,
  CMD_turn = 2,
  CMD_kick = 3,
  CMD_say = 4,
  CMD_turn_neck = 5,
  CMD_catch = 6,
  CMD_move = 7,
  CMD_bye = 8,
  CMD_change_view = 9,
  CMD_sense_body = 10,
  CMD_donothing = 11,
  CMD_stay = 12,
  CMD_attentionto = 13,
  CMD_pointto = 14,
  CMD_tackle = 15,
};

// One server command: its kind, two values and the cycle it was made for.
class Command {
 public:
  // The first value: the power of a dash, kick or tackle, the distance of a
  // point-to, the x of a move.
  float power = 0;
  // The attention target's number.
  int No = 0;
  // The second value: the angle of a turn, kick, neck turn, catch or stay,
  // the direction of a point-to, the y of a move.
  float angle = 0;
  Time time = 0;
  CMDType type = CMD_none;

  void dash(float dash_power);
  void turn(float moment);
  void kick(float kick_power, float kick_angle);
  void turn_neck(float neck_angle);
  void seize(float catch_angle);
  void move(float x, float y);
  void say(const char* text);
  void change_view();
  void disconnect();
  void stay(float body_facing);
  void Tackle(float tackle_power);
  void PointTo(float dist, float dir);
  void Attentionto(int number);
  void donothing();

  void Reset() { type = CMD_none; }
  CMDType GetCMDType() const { return type; }
  float GetPower() const { return power; }
  // Made for cycle t, or a move made outside the cycles.
  bool valid(Time t) const;

  // Whether `text` may be said: one to say_msg_size characters of the team
  // message's alphabet (digits, letters, parentheses).
  static bool IsSayText(const char* text);
};
