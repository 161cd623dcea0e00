#include "protocol/parse_param_v8.h"

#include "runtime/my_error.h"
#include "runtime/param_reader.h"

#include <climits>

namespace {

// A catch range is a pair of directions relative to the body.
bool catchDirection(double v) { return v >= -180 && v <= 180; }

}  // namespace

void ParseParamV8::Parse_ServerParams(const char* text) {
  // The half time comes in seconds: its row, found before the table's own,
  // reads it apart, and it is counted in cycles of the step that the message
  // gives once the whole message is read.
  constexpr int kNotGiven = INT_MIN;
  int half_time_seconds = kNotGiven;
  ParamReader reader;
  reader.AddItem(MakeOption("half_time", &half_time_seconds, V_INT));
  // The catch range is announced only to clients of newer protocols; the
  // server limits the catch all the same, so without it the defaults stand.
  // Its ends are taken as a pair: a range whose least direction lies above
  // its greatest holds no direction, and the goalkeeper would never catch.
  float min_catch = min_catch_angle;
  float max_catch = max_catch_angle;
  reader.AddItem(MakeOption("min_catch_angle", &min_catch, V_FLOAT, 0, catchDirection));
  reader.AddItem(MakeOption("max_catch_angle", &max_catch, V_FLOAT, 0, catchDirection));
  reader.AddTable(OptionList);
  reader.ParseOptions(text);
  if (min_catch <= max_catch) {
    min_catch_angle = min_catch;
    max_catch_angle = max_catch;
  } else {
    my_error("server parameters: min_catch_angle %g above max_catch_angle %g refused; the catch "
             "range stays %g to %g", static_cast<double>(min_catch), static_cast<double>(max_catch),
             static_cast<double>(min_catch_angle), static_cast<double>(max_catch_angle));
  }
  if (half_time_seconds != kNotGiven) half_time = HalfTimeCycles(half_time_seconds);
  if (player_decay < 1) {
    const float reachable = max_power * dash_power_rate / (1 - player_decay);
    if (reachable < player_speed_max) player_speed_max = reachable;
  }
}

void ParseParamV8::Parse_PlayerParams(const char* text) {
  // Of the player parameters only the number of player types matters: it
  // says which type ids the model holds.
  ParamReader reader;
  for (const option_t* row = OptionList; row->optname[0] != '\0'; ++row) {
    if (row->vptr == &player_types) reader.AddItem(*row);
  }
  reader.ParseOptions(text);
}

void ParseParamV8::Parse_PlayerTypes(const char* text) { ParseParamV7::Parse_PlayerTypes(text); }
