#include "protocol/parse_visual_v8.h"

#include "runtime/my_error.h"
#include "worldmodel/wm.h"

void ParseVisualV8::ParseData() {
  armdir = kNotGiven;
  float v[kMaxNumbers] = {};
  bool tackle_mark = false;
  const int n = ReadObjectData(v, &tackle_mark);
  tackling = tackle_mark;
  if (!object_ok) return;
  if (n == 1) {
    view_qual = VQ_Low;
    ang = v[0];
  } else {
    view_qual = VQ_High;
    dist = v[0];
    ang = v[1];
    // The numbers after distance and direction are told by their count:
    // pointing; changes; changes and pointing; changes and facing; changes,
    // facing and pointing.
    const int more = n - 2;
    if (more >= 2) {
      distChng = v[2];
      dirChng = v[3];
    }
    if (more >= 4) {
      if (object_type != OBJ_Player) my_error("Only players should have facedir");
      facedir = v[4];
      neckdir = v[5];
    }
    if (more == 1 || more == 3 || more == 5) armdir = v[n - 1];
  }
  if (view_qual != ViewQuality) my_error("View quality %d correct?", static_cast<int>(view_qual));
}

void ParseVisualV8::OBJisPlayer() {
  if (player_side == 0) {
    if (view_qual == VQ_Low) return;
    if (dirChng == kNotGiven) {
      BufferUnkPlayer(false, armdir, tackling);
    } else {
      my_error("Shouldn't know dirChng when the player's far");
    }
    return;
  }
  if (player_number == 0) {
    if (view_qual == VQ_Low) return;
    if (dirChng == kNotGiven) {
      BufferUnkPlayer(true, armdir, tackling);
    } else {
      my_error("Shouldn't know dirChng when the team member's far");
    }
    return;
  }
  if (player_number < 1 || player_number > 11) return;
  const bool mine = player_side == wm::situation.MySide;
  Player& player = mine ? wm::MyPlayer(player_number) : wm::TheirPlayer(player_number);
  if (view_qual == VQ_Low) {
    player.set_polar(ang, time);
    player.set_arm_tackle(armdir, tackling, time);
    return;
  }
  if (mine) {
    IdentifyMyGoalie(player_number, IsGoalie);
  } else {
    IdentifyTheirGoalie(player_number, IsGoalie);
  }
  player.set_polar(ang, dist, time);
  if (dirChng == kNotGiven) {
    my_error("Should know dirChng when know number");
  } else {
    player.set_chinfo(distChng, dirChng, time);
    // Facing is handed on only when the sight gave it.
    if (facedir != kNotGiven) player.set_fcinfo(facedir, neckdir, time);
  }
  player.set_arm_tackle(armdir, tackling, time);
}
