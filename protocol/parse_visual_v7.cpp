#include "protocol/parse_visual_v7.h"

void ParseVisualV7::Parse_Sight(Time, const char*) {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::ParseName() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::ParseData() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::ParsePlayerName() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::ParseFlagName() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::OBJisLine() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::OBJisBall() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::OBJisMarker() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::OBJisPlayer() {
  // Behaviour comes with the ParseVisualV7 implementation.
}

void ParseVisualV7::Parse_Fullstate(Time, const char*) {
  // Behaviour comes with the ParseVisualV7 implementation.
}
