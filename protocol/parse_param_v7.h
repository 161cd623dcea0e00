#pragma once

#include "runtime/server_param.h"

// The parser of the server's parameter, player-parameter, player-type and
// player-type-change messages. Each operation gets the text that follows
// the message's name.
class ParseParamV7 : public ServerParam {
 public:
  virtual ~ParseParamV7() = default;
  virtual void Parse_ServerParams(const char* text);
  virtual void Parse_PlayerParams(const char* text);
  virtual void Parse_PlayerTypes(const char* text);
  virtual void Parse_PlayerTypeChange(const char* text);
};
