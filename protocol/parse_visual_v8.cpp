#include "protocol/parse_visual_v8.h"

void ParseVisualV8::ParseData() {
  // Behaviour comes with the ParseVisualV8 implementation.
}

void ParseVisualV8::OBJisPlayer() {
  // Behaviour comes with the ParseVisualV8 implementation.
}
