#include "protocol/command.h"

#include "runtime/client_param.h"
#include "runtime/my_error.h"
#include "runtime/network.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

#include <cstdio>
#include <cstring>

namespace {

// Stores the two values and the kind, stamped with the current cycle.
void fill(Command& c, CMDType type, float first, float second) {
  c.power = first;
  c.angle = second;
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

void Command::dash(float dash_power) { fill(*this, CMD_dash, dash_power, angle); }

void Command::turn(float moment) { fill(*this, CMD_turn, power, moment); }

void Command::kick(float kick_power, float kick_angle) { fill(*this, CMD_kick, kick_power, kick_angle); }

void Command::turn_neck(float neck_angle) {
  if (neck_angle < ServerParam::min_neck_moment) neck_angle = ServerParam::min_neck_moment;
  if (neck_angle > ServerParam::max_neck_moment) neck_angle = ServerParam::max_neck_moment;
  fill(*this, CMD_turn_neck, power, neck_angle);
}

void Command::seize(float catch_angle) {
  if (!ClientParam::goalie) my_error("Only goalies can catch");
  if (wm::situation.playmode == PM_Before_Kick_Off) return;
  fill(*this, CMD_catch, power, catch_angle);
}

void Command::move(float x, float y) { fill(*this, CMD_move, x, y); }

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
  fill(*this, CMD_say, power, angle);
}

void Command::change_view() { fill(*this, CMD_change_view, power, angle); }

void Command::disconnect() { fill(*this, CMD_bye, power, angle); }

void Command::stay(float body_facing) { fill(*this, CMD_stay, power, body_facing); }

void Command::Tackle(float tackle_power) { fill(*this, CMD_tackle, tackle_power, angle); }

void Command::PointTo(float dist, float dir) { fill(*this, CMD_pointto, dist, dir); }

void Command::Attentionto(int number) {
  No = number;
  fill(*this, CMD_attentionto, power, angle);
}

void Command::donothing() { fill(*this, CMD_donothing, power, angle); }

bool Command::valid(Time t) const {
  return (type != CMD_none && time == t) || (type == CMD_move && time == -1);
}
