/*
 * Resets the world model's globals to a quiet test scene and places the agent, ball and players
 * with the derived values the per-cycle update would cache. StartScene restores the parameter
 * defaults and builds the pitch and field analysis before ResetScene, and EndScene undoes it.
 * Positions are stored first and measured after, always from the current wm::Self.pos and
 * wm::ball.pos. PlaceSelf re-measures everything, while PlaceBall and PlacePlayer update only what
 * depends on the object moved.
 */
#include "tests/support/field_scene.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "worldmodel/wm.h"

#include <initializer_list>

namespace testsupport {

namespace {

// Everything here depends on the agent's and the ball's positions too, so it goes stale if either
// moves later without RefreshScene or PlaceBall.
void measure(Player& p) {
  const Vector rel = p.pos - wm::Self.pos;
  p.rel_pos = rel;
  p.distance = rel.mod();
  p.global_angle = rel.Angle();
  p.balldist = p.pos.dist(wm::ball.pos);
  // A player at (10, 2) with the ball at (5, 0) gets (5, 2), and balldist is its length.
  p.rel_pos_2_ball = p.pos - wm::ball.pos;
}

void measureBall() {
  Ball& ball = wm::ball;
  const Vector rel = ball.pos - wm::Self.pos;
  ball.rel_pos = rel;
  ball.distance = rel.mod();
  ball.global_angle = rel.Angle();
  // The agent's own ball distance and relative position are kept in step with each ball
  // measurement.
  wm::Self.balldist = ball.distance;
  wm::Self.rel_pos_2_ball = wm::Self.pos - ball.pos;
}

void resetField() {
  Field& f = wm::FieldInfo;
  f.num_my_visible_players = f.num_their_visible_players = f.num_visible_players = 0;
  f.num_frontofme = f.num_behindofme = f.num_frontomeinleft = f.num_fronttomeinright = 0;
  f.num_frontballinleft = f.num_frontballinright = 0;
  // -1 marks the goalkeeper as not known.
  f.theirgoalie = -1;
  f.mygoalie = -1;
  f.offsideline = {};
  f.offsideline1 = {};
  f.Behindestopp = {};
  f.Susoffsideopp = {};
  for (float& d : f.dir_danger) d = 0;
  for (float& c : f.dir_conf) c = 0;
  f.Ghosts.Reset();
}

}  // namespace

void StartScene(int my_number, int cycle) {
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
  wm::PitchInfo.Initialize(false);
  wm::FieldInfo.Initialize();
  ResetScene(my_number, cycle);
}

void EndScene() {
  // Leaves the agent's number and the cycle at -1, so nothing from the test survives.
  ResetScene(-1, -1);
  ServerParam::RestoreDefaults();
  ClientParam::RestoreDefaults();
  FieldParam::RestoreDefaults();
}

void ResetScene(int my_number, int cycle) {
  Agent::MyNumber = my_number;
  for (int i = 0; i < wm::kTeamSize; ++i) {
    wm::MyTeam[i] = Player();
    wm::TheirTeam[i] = Player();
  }
  // The lists hold pointers into the model; they are nulled and their counts zeroed, not freed.
  for (UnknownPlayerList* list : {&wm::UnknownMyPlayerList, &wm::UnknownTheirPlayerList, &wm::TeamlessPlayerList}) {
    list->numplayers = 0;
    for (Player*& entry : list->List) entry = nullptr;
  }
  wm::ball = Ball();
  wm::situation = Situation();
  // Set after Situation() is assigned, which would otherwise overwrite the cycle and sides.
  wm::situation.CurrentTime = cycle;
  wm::situation.MySide = 'l';
  wm::situation.TheirSide = 'r';
  resetField();
  Perceptron::TheirTeamid = 0;
  Perceptron::Identified = false;
  Perceptron::TheirTeamNameLen = 0;
  Perceptron::TheirTeamName[0] = '\0';

  MySelf& self = wm::Self;
  // The agent is reset field by field, not replaced, so members not named here keep the values an
  // earlier scene gave them.
  self.pos = Vector(0, 0);
  self.pos_conf = 1.0f;
  self.pos_delta_valid = true;
  self.Is_goalie = false;
  self.Iscontrolball = false;
  self.attackness = self.leftness = self.aggressiveness = self.creativeness = -1;
  self.balldist = 0;
  self.distance = 0;
}

void PlaceSelf(const Vector& pos) {
  wm::Self.pos = pos;
  // The timestamp is the current cycle, so ResetScene must have set the cycle first.
  wm::Self.gpos.Setdata(pos, wm::situation.CurrentTime);
  RefreshScene();
}

void PlaceBall(const Vector& pos, float conf) {
  Ball& ball = wm::ball;
  ball.pos = pos;
  ball.pos_conf = conf;
  // With conf 0 the position is stored but the estimate is marked unusable.
  ball.pos_delta_valid = conf > 0;
  measureBall();
  // Only the two team arrays follow the ball; players in the unidentified lists keep their old
  // ball distances.
  for (Player* team : {wm::MyTeam, wm::TheirTeam}) {
    for (int i = 0; i < wm::kTeamSize; ++i) {
      team[i].balldist = team[i].pos.dist(pos);
      team[i].rel_pos_2_ball = team[i].pos - pos;
    }
  }
}

void PlacePlayer(Player& player, const Vector& pos, float conf) {
  player.pos = pos;
  player.pos_conf = conf;
  player.pos_delta_valid = conf > 0;
  // Lower confidences leave the time the position was last seen untouched.
  if (conf >= 1) player.original_postime = wm::situation.CurrentTime;
  // Measured against the current ball, so place the ball before the players or call RefreshScene
  // afterwards.
  measure(player);
}

void RefreshScene() {
  for (int i = 0; i < wm::kTeamSize; ++i) {
    measure(wm::MyTeam[i]);
    measure(wm::TheirTeam[i]);
  }
  measureBall();
}

}  // namespace testsupport
