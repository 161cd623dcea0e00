#include "protocol/parse_param_v8.h"

void ParseParamV8::Parse_ServerParams(const char*) {
  // Behaviour comes with the ParseParamV8 implementation.
}

void ParseParamV8::Parse_PlayerParams(const char*) {
  // Behaviour comes with the ParseParamV8 implementation.
}

void ParseParamV8::Parse_PlayerTypes(const char*) {
  // Behaviour comes with the ParseParamV8 implementation.
}
