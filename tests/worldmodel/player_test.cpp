// Players follow the sights, the hearing and the player-type messages,
// through the real parser and the per-cycle model update.

#include "worldmodel/player.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/perceptron.h"
#include "protocol/visual_unk_player.h"
#include "runtime/server_param.h"
#include "tests/support/model_driver.h"
#include "tests/support/sight_scene.h"
#include "tests/support/team_talk.h"
#include "worldmodel/wm.h"

namespace {

using testsupport::PlayerState;
using testsupport::SeenObject;
using testsupport::SightScene;

float angleGap(float a, float b) { return std::fabs(NormalizeAngle(a - b)); }

// The agent at the centre spot facing +x with its head turned by 20.
SightScene sceneWith(std::vector<PlayerState> players) {
  SightScene s('l', 7);
  s.truth.self = {.side = 'l', .unum = 7, .x = 0, .y = 0, .body = 0, .neck = 20};
  s.truth.ball = {.x = 30, .y = -20};
  s.truth.players = std::move(players);
  return s;
}

TEST(PlayerEstimate, SeenPlayersTakePositionVelocityAndFacing) {
  SightScene s = sceneWith({
      {.ours = true, .unum = 3, .x = 6, .y = 4, .vx = 0.3, .vy = -0.2, .body = 40, .neck = -30},
      {.ours = false, .unum = 5, .x = 12, .y = 9, .vx = -0.4, .vy = 0.1, .body = -150, .neck = 60},
  });
  s.Step();
  s.Roll();
  s.Step();
  for (const PlayerState& t : s.truth.players) {
    const Player& p = t.ours ? wm::MyPlayer(t.unum) : wm::TheirPlayer(t.unum);
    const Time now = wm::situation.CurrentTime;
    SCOPED_TRACE(t.ours ? "team-mate" : "opponent");
    EXPECT_TRUE(p.pos_valid());
    EXPECT_EQ(p.InsideNO, t.ours ? t.unum : t.unum + 11);
    const float d = std::hypot(t.x, t.y);
    EXPECT_NEAR(p.pos.x, t.x, 0.06f * d);
    EXPECT_NEAR(p.pos.y, t.y, 0.06f * d);
    // The distance change comes in steps of 2 % of the distance.
    EXPECT_NEAR(p.global_vel.x, t.vx, 0.03f + 0.012f * d);
    EXPECT_NEAR(p.global_vel.y, t.vy, 0.03f + 0.012f * d);
    // Facing comes in whole degrees of the agent's head.
    EXPECT_FALSE(p.bodyfc_guessed);
    EXPECT_LE(angleGap(p.Bodyfacing(now), t.body), 1.5f);
    EXPECT_LE(angleGap(p.bodyfacing, t.body), 1.5f);
    EXPECT_LE(angleGap(p.Headfacing(now), t.body + t.neck), 1.5f);
    EXPECT_LE(angleGap(p.Headangle(now), t.neck), 2.5f);
    EXPECT_FALSE(p.Iscontrolball);
  }
}

// A sight that names opponent 5 with distance and direction only.
void withoutDetail(std::vector<SeenObject>& seen) {
  for (SeenObject& o : seen) {
    if (o.kind == testsupport::SeenKind::kPlayer && o.unum == 5) o.has_change = o.has_facing = false;
  }
}

TEST(PlayerEstimate, BodyDirectionWithoutAFacingSeen) {
  struct Case {
    float step;  // how far opponent 5 moves along +y between the two sights
    bool guessed;
    const char* what;
  };
  const Case cases[] = {
      {0.2f, true, "0.2 m at 3 m is within the noise: guessed"},
      {0.6f, false, "0.6 m at 3 m: the motion gives the direction"},
  };
  for (const auto& c : cases) {
    SightScene s = sceneWith({{.ours = false, .unum = 5, .x = 3, .y = 0, .body = 180}});
    s.StepEdited(withoutDetail);
    s.truth.players[0].y += c.step;
    s.StepEdited(withoutDetail);
    const Player& p = wm::TheirPlayer(5);
    EXPECT_EQ(p.bodyfc_guessed, c.guessed) << c.what;
    EXPECT_TRUE(p.IsBodyfacingKnown(wm::situation.CurrentTime)) << c.what;
    if (!c.guessed) {
      EXPECT_LE(angleGap(p.bodyfacing, 90), 15) << c.what;
      // The velocity follows the step, decayed.
      EXPECT_NEAR(p.global_vel.y, c.step * 0.4f, 0.1f) << c.what;
    }
  }
}

TEST(PlayerEstimate, ABallWithinReachMakesTheSeenPlayerItsHolder) {
  SightScene s = sceneWith({{.ours = false, .unum = 5, .x = 8, .y = 2, .body = 180}});
  s.truth.ball = {.x = 7.5, .y = 2};
  s.Step();
  EXPECT_TRUE(wm::TheirPlayer(5).Iscontrolball);
  s.truth.ball = {.x = 5, .y = 2};
  s.Step();
  EXPECT_FALSE(wm::TheirPlayer(5).Iscontrolball);
}

TEST(PlayerEstimate, AHeardPlayerNearerThanItsErrorHasEveryBearing) {
  SightScene s = sceneWith({{.ours = true, .unum = 9, .x = -5, .y = 10}});
  s.Step();
  // A player block about opponent 2 (number 13) at about (1, 0.5): closer
  // to the agent than the 1.5 m a heard position may be off.
  const int x_code = 130, y_code = 64;  // 1.04, 0.25
  s.Say(0, testsupport::RawTeamText({{3, 2}, {13, 5}, {x_code, 8}, {y_code, 7}}));
  s.Step(false);
  const Player& p = wm::TheirPlayer(2);
  const Time h = wm::situation.CurrentTime - 1;
  ASSERT_TRUE(p.domain.IsDataKnown(h) || p.domain_time >= h);
  const RingSector& heard = p.domain.Data(h);
  ASSERT_TRUE(heard.IsValid());
  EXPECT_FLOAT_EQ(heard.angles.Data(0).delta, 180);
  EXPECT_NEAR(heard.radius.delta, 1.5f, 1e-4);
  EXPECT_NEAR(p.Pos(h).x, x_code * 105.0f / 255 - 52.5f, 1e-3);
}

TEST(PlayerEstimate, SameplayerTestRefusesFarCandidatesWhateverTheGap) {
  SightScene s = sceneWith({{.ours = false, .unum = 5, .x = 10, .y = 0, .body = 180}});
  s.Step();
  Player& p = wm::TheirPlayer(5);
  struct Case {
    Vector at;
    int cycles_later;
    bool same;
  };
  const Case cases[] = {
      {Vector(11, 0), 1, true},
      {Vector(13.5f, 0), 1, false},  // 3.5 m in one cycle: too fast
      {Vector(14, 0), 6, true},     // 4 m in six cycles
      {Vector(20.5f, 0), 30, false},  // beyond 10 m, however long ago
  };
  for (const auto& c : cases) {
    VisualUnkPlayer unk;
    unk.set_polar(c.at.mod(), 0, wm::situation.CurrentTime + c.cycles_later);
    unk.pos = c.at;
    EXPECT_EQ(p.IsSamePlayer(unk), c.same) << c.at.x << " after " << c.cycles_later;
  }
}

TEST(PlayerTypes, TeammatesTakeTheTypesTheServerAnnounces) {
  testsupport::ResetModel('l', 7, "TeamA");
  testsupport::Feed(
      "(player_type (id 1)(player_speed_max 1.05)(stamina_inc_max 50.805)(player_decay 0.432998)"
      "(inertia_moment 5.82496)(dash_power_rate 0.00503251)(player_size 0.3)(kickable_margin 0.769488)"
      "(kick_rand 0.169488)(extra_stamina 67.935)(effort_max 0.92826)(effort_min 0.52826))");
  const float speed_cap = 0.00503251f * ServerParam::max_power / (1 - 0.432998f);
  struct Case {
    const char* message;
    Player* player;
    bool changed;
  };
  const Case cases[] = {
      {"(change_player_type 3 1)", &wm::MyTeam[2], true},
      {"(change_player_type 7 1)", &wm::Self, true},
      {"(change_player_type 4)", &wm::MyTeam[3], false},     // an opponent's change says no type
      {"(change_player_type 5 7)", &wm::MyTeam[4], false},   // a type the server does not use
      {"(change_player_type 6 -1)", &wm::MyTeam[5], false},
      {"(change_player_type 12 1)", &wm::TheirTeam[0], false},
  };
  for (const auto& c : cases) {
    testsupport::Feed(c.message);
    const Player& p = *c.player;
    EXPECT_EQ(p.kickable_margin == 0.769488f, c.changed) << c.message;
    EXPECT_EQ(p.player_decay == 0.432998f, c.changed) << c.message;
    EXPECT_NEAR(p.kickable_area, c.changed ? 0.3f + 0.769488f + 0.085f : 1.085f, 1e-5) << c.message;
    // The estimation limits follow the type.
    EXPECT_FLOAT_EQ(p.speed_decay, p.player_decay) << c.message;
    EXPECT_FLOAT_EQ(p.max_speed, p.player_speed_max) << c.message;
    EXPECT_FLOAT_EQ(p.max_speed, c.changed ? std::fmin(wm::playertypes[1].player_speed_max, speed_cap) : 1.0f)
        << c.message;
  }
}

}  // namespace
