#include "protocol/parse_param_v7.h"

void ParseParamV7::Parse_ServerParams(const char*) {
  // Behaviour comes with the ParseParamV7 implementation.
}

void ParseParamV7::Parse_PlayerParams(const char*) {
  // Behaviour comes with the ParseParamV7 implementation.
}

void ParseParamV7::Parse_PlayerTypes(const char*) {
  // Behaviour comes with the ParseParamV7 implementation.
}

void ParseParamV7::Parse_PlayerTypeChange(const char*) {
  // Behaviour comes with the ParseParamV7 implementation.
}
