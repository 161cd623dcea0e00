/*
 * Sets up and tears down the shared world-model state that pass tests use. StartPassScene gives
 * both teams their sides and numbers, rebuilds Skill::interception in place with its control
 * network restored from data/CBweight, and reinitialises GT_speed_utils. PlaceUnknownMate fills
 * slots of wm::UnknownMyPlayerList with players stored in this file. EndPassScene rebuilds the
 * module again and empties that list, so it must run before the stored players are reused.
 */
#include "tests/support/pass_scene.h"

#include <gtest/gtest.h>

#include <new>

#include "skills/skill.h"
#include "tests/support/field_scene.h"
#include "tests/support/test_paths.h"
#include "worldmodel/wm.h"

namespace testsupport {

namespace {

// Backing storage for the unknown-mate list: entries of wm::UnknownMyPlayerList point here, so the
// list must be cleared before these players are reset.
Player unknown_mates[UnknownPlayerList::kCapacity];

void renewInterception() {
  // Destroying, then placement-constructing at the same address, gives a default module without
  // changing the address that other code holds.
  Skill::interception.~Interception();
  new (&Skill::interception) Interception();
}

}  // namespace

void StartPassScene() {
  for (int i = 0; i < wm::kTeamSize; ++i) {
    wm::MyTeam[i].set_side(Side_My);
    wm::MyTeam[i].set_inside_no(i + 1);
    wm::TheirTeam[i].set_side(Side_Opp);
    wm::TheirTeam[i].set_inside_no(i + 12);
  }
  renewInterception();
  EXPECT_TRUE(Skill::interception.ControlBallNet.RestoreNet(SourcePath("data/CBweight").c_str()));
  GT_speed_utils::Initialize();
}

void EndPassScene() {
  renewInterception();
  GT_speed_utils::Initialize();
  UnknownPlayerList& list = wm::UnknownMyPlayerList;
  for (Player*& entry : list.List) entry = nullptr;
  list.numplayers = 0;
}

Player& PlaceUnknownMate(int k, const Vector& pos) {
  UnknownPlayerList& list = wm::UnknownMyPlayerList;
  Player& p = unknown_mates[k];
  // Resets the slot so nothing from an earlier test is left on the player.
  p = Player();
  p.set_side(Side_My);
  p.set_inside_no(23 + k);
  PlacePlayer(p, pos);
  list.List[k] = &p;
  // The count only grows to cover the highest slot placed, so placing k = 3 alone gives numplayers
  // 4 and leaves slots 0 to 2 as they were.
  if (list.numplayers < k + 1) list.numplayers = k + 1;
  return p;
}

}  // namespace testsupport
