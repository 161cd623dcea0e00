#include "protocol/command.h"

#include "runtime/client_param.h"
#include "runtime/my_error.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

#include <cstdio>
#include <cstring>

namespace {

void stamp(Command& c, CMDType type) {
  c.type = type;
  c.time = wm::situation.CurrentTime;
}

// The characters a team message is made of: the six-bit alphabet of the
// team-message format.
bool isSayChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '(' ||
         c == ')';
}

}  // namespace

bool Command::IsSayText(const char* text) {
  if (text == nullptr) return false;
  int limit = ServerParam::say_msg_size;
  if (limit > ServerParam::kMaxSayMsgSize) limit = ServerParam::kMaxSayMsgSize;
  int len = 0;
  for (; text[len] != '\0'; ++len) {
    if (len >= limit || !isSayChar(text[len])) return false;
  }
  return len > 0;
}

void Command::dash(float dash_power) {
  power = dash_power;
  stamp(*this, CMD_dash);
}

void Command::turn(float moment) {
  angle = moment;
  stamp(*this, CMD_turn);
}

void Command::kick(float kick_power, float kick_angle) {
  power = kick_power;
  angle = kick_angle;
  stamp(*this, CMD_kick);
}

void Command::turn_neck(float neck_angle) {
  if (neck_angle < ServerParam::min_neck_moment) neck_angle = ServerParam::min_neck_moment;
  if (neck_angle > ServerParam::max_neck_moment) neck_angle = ServerParam::max_neck_moment;
  angle = neck_angle;
  stamp(*this, CMD_turn_neck);
}

void Command::seize(float catch_angle) {
  if (!ClientParam::goalie) my_error("Only goalies can catch");
  if (wm::situation.playmode == PM_Before_Kick_Off) return;
  angle = catch_angle;
  stamp(*this, CMD_catch);
}

void Command::move(float x, float y) {
  power = x;
  angle = y;
  stamp(*this, CMD_move);
}

void Command::say(const char* text) {
  // A say text goes out inside "(say ...)": only the team-message alphabet,
  // within the server's message size, can neither break the command nor
  // add another. Anything else leaves no command to send.
  if (!IsSayText(text)) {
    my_error("say text refused");
    Reset();
    return;
  }
  std::snprintf(StringBuffer::cmdbuf, StringBuffer::kSize, "(say %s)", text);
  stamp(*this, CMD_say);
}

void Command::change_view() { stamp(*this, CMD_change_view); }

void Command::disconnect() { stamp(*this, CMD_bye); }

void Command::stay(float body_facing) {
  angle = body_facing;
  stamp(*this, CMD_stay);
}

void Command::Tackle(float tackle_power) {
  power = tackle_power;
  stamp(*this, CMD_tackle);
}

void Command::PointTo(float dist, float dir) {
  power = dist;
  angle = dir;
  stamp(*this, CMD_pointto);
}

void Command::Attentionto(int number) {
  No = number;
  stamp(*this, CMD_attentionto);
}

void Command::donothing() { stamp(*this, CMD_donothing); }

bool Command::valid(Time t) const {
  return (type != CMD_none && time == t) || (type == CMD_move && time == -1);
}
