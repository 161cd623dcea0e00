#pragma once

#include "protocol/parse_param_v7.h"

// The parameter parser of protocol version 8 and later: the server's
// parameters come as (name value) pairs.
class ParseParamV8 : public ParseParamV7 {
 public:
  void Parse_ServerParams(const char* text) override;
  void Parse_PlayerParams(const char* text) override;
  void Parse_PlayerTypes(const char* text) override;
};
