#include "protocol/parse_visual_v8.h"

void ParseVisualV8::ParseData() {
  float v[kMaxNumbers] = {};
  bool tackle_mark = false;
  const int n = ReadObjectData(v, &tackle_mark);
  tackling = tackle_mark;
  // After distance and direction the numbers are told by their count:
  // pointing; changes; changes and pointing; changes and facing; changes,
  // facing and pointing. The pointing direction is the odd one out.
  armdir = n >= 3 && n % 2 == 1 ? v[n - 1] : kNotGiven;
}

void ParseVisualV8::OBJisPlayer() { RecordPlayer(true, armdir, tackling); }
