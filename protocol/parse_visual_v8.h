#pragma once

#include "protocol/parse_visual_v7.h"

// The sight parser of protocol version 8: pointing directions and tackles.
class ParseVisualV8 : public ParseVisualV7 {
 public:
  float armdir = kNotGiven;
  bool tackling = false;

  void ParseData() override;
  void OBJisPlayer() override;
};
