// Server parameter, player parameter, player type and type change messages
// from an untrusted peer: none may crash the parser or leave a parameter
// that later divides by zero.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "protocol/parse_param_v8.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the message kind; the rest is its text.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  ParseParamV8 parser;
  switch (data[0] % 5) {
    case 0:
      parser.Parse_ServerParams(text.c_str());
      break;
    case 1:
      parser.Parse_PlayerParams(text.c_str());
      break;
    case 2:
      parser.Parse_PlayerTypes(text.c_str());
      break;
    case 3:
      parser.Parse_PlayerTypeChange(text.c_str());
      break;
    default:
      parser.ParseParamV7::Parse_ServerParams(text.c_str());
      break;
  }
  if (ServerParam::simulator_step <= 0 || ServerParam::player_decay >= 1 ||
      ServerParam::kickable_margin <= 0 || ServerParam::ball_decay <= 0 ||
      ServerParam::ball_decay >= 1 || ServerParam::say_msg_size > ServerParam::kMaxSayMsgSize ||
      ServerParam::player_types > ServerParam::kMaxPlayerTypes) {
    std::abort();
  }
  for (const PlayerType& type : wm::playertypes) {
    if (type.player_decay >= 1 || type.kickable_margin <= 0) std::abort();
  }
  return 0;
}
