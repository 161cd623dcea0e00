/*
 * Tests MobileObject, the tracker for players and the ball. Sights are queued by set_polar and
 * set_chinfo. Each cycle then runs Prior_update, update(t) and update_end in that order, taking
 * waiting sights in ascending cycle order. The step turns relative sights into global places using
 * wm::Self's position and head facing, decays confidence and predicts under a speed cap and decay.
 * It also applies the agent's position corrections and heard positions, bounds places by a domain
 * and marks objects forgotten. Finally the tests check that wm::NULLPLAYER, the Player that
 * GetPlayer returns for out-of-range numbers, is never written, both by direct calls and through
 * the full model fed server messages.
 */
#include "worldmodel/mobile_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "protocol/perceptron.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "tests/support/model_driver.h"
#include "worldmodel/wm.h"

namespace {

// A tracked object in front of an agent that stands at the origin, looking
// along +x with the normal view; the cycle steps are run by hand in the
// order of the model update.
class MobileObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The player gets top speed 1 and decay 0.4, and the ball gets the server's values and the
    // ball's own validity threshold, so the two expire at different cycles.
    testsupport::ResetModel('l', 5, "TeamA");
    player.set_objtype(OBJ_Player);
    player.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_valid_conf);
    player.set_speed_param(1.0f, 0.4f);
    ball.set_objtype(OBJ_Ball);
    ball.set_conf_param(ClientParam::conf_max, ClientParam::conf_decay, ClientParam::min_ball_valid_conf);
    ball.set_speed_param(ServerParam::ball_speed_max, ServerParam::ball_decay);
  }

  // One model update at cycle t; `sight` >= 0 says a sight of that cycle
  // arrived since the last update.
  static void step(MobileObject& o, Time t, Time sight = -1) {
    wm::situation.CurrentTime = t;
    Perceptron::sensory.NewSight = sight >= 0;
    if (sight >= 0) Perceptron::sensory.LastSightTime = sight;
    o.Prior_update();
    o.update(t);
    o.update_end();
  }

  // Seen at (d, dir) relative to the agent's head in the sight of cycle t.
  static void see(MobileObject& o, float d, float dir, Time t) { o.set_polar(dir, d, t); }

  MobileObject player;
  MobileObject ball;
};

TEST_F(MobileObjectTest, SightCyclesWaitInAscendingOrder) {
  struct Case {
    std::vector<Time> sights;  // in order of arrival
    std::vector<Time> waiting;
    Time latest;
    const char* what;
  };
  // The list is sorted, holds no duplicates and keeps at most three cycles. seen_time() still
  // reports the newest: with {101,102,103,100} the list is full, 100 is dropped, and the latest
  // stays 103.
  const Case cases[] = {
      {{100, 100}, {100}, 100, "two sights of one cycle are one entry"},
      {{100, 101}, {100, 101}, 101, "in order"},
      {{100, 99}, {99, 100}, 100, "a late sight goes before the newer one"},
      {{100, 99, 99}, {99, 100}, 100, "a late sight is listed once"},
      {{100, 101, 102, 103}, {100, 101, 102}, 103, "a fourth cycle is not listed"},
      {{101, 102, 103, 100}, {101, 102, 103}, 103, "no room for a late fourth"},
  };
  for (const Case& c : cases) {
    MobileObject o;
    for (Time t : c.sights) see(o, 10, 0, t);
    ASSERT_EQ(o.seen_times.Num_datas(), static_cast<int>(c.waiting.size())) << c.what;
    for (size_t i = 0; i < c.waiting.size(); ++i) EXPECT_EQ(o.seen_times.Data(static_cast<int>(i)), c.waiting[i]) << c.what;
    EXPECT_EQ(o.seen_time(), c.latest) << c.what;
    EXPECT_TRUE(o.IsSeen());
  }
}

TEST_F(MobileObjectTest, ValidityWindowAfterOneSight) {
  struct Case {
    MobileObject* object;
    Time last_valid;
  };
  // One sight gives confidence 1, and each unseen cycle multiplies it by the decay until it falls
  // under the object's minimum. The ball's higher minimum makes it expire one cycle before the
  // player.
  for (const Case& c : {Case{&player, 106}, Case{&ball, 105}}) {
    see(*c.object, 10, 0, 100);
    step(*c.object, 100, 100);
    EXPECT_FLOAT_EQ(c.object->pos_conf, 1.0f);
    for (Time t = 101; t <= 108; ++t) {
      step(*c.object, t);
      EXPECT_EQ(c.object->pos_valid(), t <= c.last_valid) << "cycle " << t << " conf " << c.object->pos_conf;
    }
    EXPECT_TRUE(c.object->IsValidObject()) << "the estimate stays, only its confidence falls";
  }
}

TEST_F(MobileObjectTest, SightPlacesObjectWithQuantisationRadius) {
  // The head faces 90 and the sight bearing is -30, so the global bearing is 60 and the place is
  // self plus Polar2Vector(10, 60).
  wm::Self.pos = Vector(-10, 5);
  wm::Self.headfacing = 90;
  see(player, 10, -30, 100);
  // A distance change of 0.5 and a direction change of 2 degrees give the velocity checked below.
  player.set_chinfo(0.5f, 2.0f, 100);
  step(player, 100, 100);

  const Vector expected = Vector(-10, 5) + Polar2Vector(10, 60);
  EXPECT_NEAR(player.pos.x, expected.x, 1e-4);
  EXPECT_NEAR(player.pos.y, expected.y, 1e-4);
  EXPECT_NEAR(player.pos_delta, std::sqrt(2.0f) * 0.5f, 1e-5) << "d x qstep / 2 on both axes";
  EXPECT_EQ(player.update_seen_time, 100);
  EXPECT_EQ(player.original_postime, 100);
  EXPECT_TRUE(player.Updated_pos());

  // Distance change along the line of sight, direction change across it
  // (d x radians), turned by the head direction.
  const Vector rel(0.5f, 10 * 2.0f * 3.14159f / 180);
  const Vector vel = rel.Rotate(60);
  EXPECT_NEAR(player.global_vel.x, vel.x, 1e-4);
  EXPECT_NEAR(player.global_vel.y, vel.y, 1e-4);
  EXPECT_FLOAT_EQ(player.speed_conf, 1.0f);
  EXPECT_EQ(player.original_veltime, 100);
}

TEST_F(MobileObjectTest, TwoSightsBeforeOneUpdateAreTakenInOrder) {
  // Both sights are queued before the update, and each is stored at its own cycle.
  see(player, 10, 0, 100);
  see(player, 11, 0, 101);
  step(player, 101, 101);
  EXPECT_EQ(player.Pos(100), Vector(10, 0)) << "the second sight must not predict over the first";
  EXPECT_EQ(player.Pos(101), Vector(11, 0));
  EXPECT_EQ(player.update_seen_time, 101);
  EXPECT_TRUE(player.seen_times.IsEmpty());
}

TEST_F(MobileObjectTest, DirectionOnlySightChangesNoEstimate) {
  see(player, 10, 0, 100);
  step(player, 100, 100);
  step(player, 101);
  const float conf = player.pos_conf;
  const Vector at101 = player.Pos(101);

  // The two-argument set_polar carries a direction only; it is not queued, so the update predicts
  // instead of counting a sight.
  player.set_polar(20.0f, 102);
  EXPECT_EQ(player.seen_time(), 102);
  EXPECT_FLOAT_EQ(player.seen_distance(102), 10.0f) << "keeps the last distance";
  EXPECT_FLOAT_EQ(player.seen_rel_angle(102), 20.0f);
  EXPECT_TRUE(player.seen_times.IsEmpty());
  step(player, 102, 102);

  EXPECT_EQ(player.update_seen_time, 100);
  EXPECT_FLOAT_EQ(player.pos_conf, conf * ClientParam::conf_decay) << "predicted, not seen";
  EXPECT_EQ(player.Pos(101), at101);
  EXPECT_FALSE(player.Isforgot()) << "seen by direction, so not missing from the sight";
}

TEST_F(MobileObjectTest, ExpectedInViewAndMissingIsForgotten) {
  struct Case {
    Vector where;
    VIEWWIDTH width;
    bool forgotten;
    const char* what;
  };
  // Forgotten means expected in view at 101 but absent from that sight. On the 45-degree edge of
  // the normal cone the object is not expected, because the cone is narrowed by 1 m.
  const Case cases[] = {
      {{10, 0}, VW_Normal, true, "straight ahead"},
      {{10, 8}, VW_Normal, true, "inside the cone moved 1 m in"},
      {{10, 10}, VW_Normal, false, "on the real edge, outside the narrowed cone"},
      {{10, 8}, VW_Narrow, false, "outside the narrow cone"},
      {{-10, 5}, VW_Wide, false, "behind even the wide cone"},
      {{2, 9}, VW_Wide, true, "beside, inside the wide cone"},
      {{-1, 0}, VW_Normal, true, "behind but within half the feel distance"},
      {{-1.2f, -1.0f}, VW_Normal, false, "behind, beyond half the feel distance"},
      {{45, 0}, VW_Normal, false, "beyond the far length"},
  };
  for (const Case& c : cases) {
    MobileObject o;
    o.set_objtype(OBJ_Player);
    o.set_speed_param(1.0f, 0.4f);
    Perceptron::sensory.ViewWidth = c.width;
    see(o, c.where.mod(), c.where.Angle(), 100);
    step(o, 100, 100);
    step(o, 101, 101);
    EXPECT_EQ(o.Isforgot(), c.forgotten) << c.what;
  }
}

TEST_F(MobileObjectTest, ClockStoppedUsesOnlyTheSightOfTheCycle) {
  see(player, 10, 0, 100);
  step(player, 100, 100);
  // With the clock stopped, only the sight of the update's own cycle is used and the one waiting
  // from 101 is skipped.
  wm::situation.ClockStopped = true;
  see(player, 12, 0, 101);
  see(player, 14, 0, 102);
  step(player, 102, 102);
  EXPECT_EQ(player.Pos(102), Vector(14, 0));
  EXPECT_NE(player.Pos(101), Vector(12, 0)) << "the waiting sight of another cycle is skipped";
}

TEST_F(MobileObjectTest, PredictionFollowsDecay) {
  player.pos = Vector(1, 2);
  player.global_vel = Vector(0.5f, 0);
  EXPECT_EQ(player.PredictPos(0), Vector(1, 2));
  // The velocity is added and then decayed each cycle: x = 1 + 0.5 + 0.5 × 0.4 after two cycles.
  // The array form holds cycles 1 to n.
  EXPECT_EQ(player.PredictPos(2), Vector(1 + 0.5f + 0.5f * 0.4f, 2));
  Vector path[3];
  player.PredictPos(path, 3);
  EXPECT_EQ(path[0], Vector(1.5f, 2));
  EXPECT_EQ(path[1], player.PredictPos(2));
  EXPECT_EQ(path[2], player.PredictPos(3));
  // The two-argument form moves by the given velocity, not the object's own 0.5 along x.
  EXPECT_EQ(player.PredictPos(1, Vector(0, 1)), Vector(1, 3));
}

TEST_F(MobileObjectTest, VelocityDecaysAndIsCappedWhilePredicted) {
  // A cap of 2 and a decay of 0.5; the seen velocity of 3 exceeds the cap.
  ball.set_speed_param(2.0f, 0.5f);
  see(ball, 10, 0, 100);
  ball.set_chinfo(3.0f, 0, 100);
  step(ball, 100, 100);
  EXPECT_NEAR(ball.global_vel.x, 3.0f, 1e-5) << "a seen velocity is taken as it is";
  step(ball, 101);
  EXPECT_NEAR(ball.global_vel.x, 1.0f, 1e-5) << "capped to 2, then decayed";
  EXPECT_NEAR(ball.pos.x, 12.0f, 1e-4) << "moved by the capped velocity";
  EXPECT_NEAR(ball.speed_conf, ClientParam::conf_decay, 1e-6);
}

TEST_F(MobileObjectTest, AgentCorrectionMovesTrackedObjects) {
  see(player, 10, 0, 100);
  step(player, 100, 100);
  // The agent finds itself 1 m further along x at 101 than it thought.
  wm::Self.pos_gap.Setdata(Vector(1, 0), 101);
  step(player, 101, 101);
  EXPECT_EQ(player.Pos(101), Vector(11, 0));
  EXPECT_EQ(player.coordinate_time, 101);
  step(player, 102);
  EXPECT_EQ(player.Pos(102), Vector(11, 0));
}

TEST_F(MobileObjectTest, HeardPositionAnchorsAnUnseenPlayer) {
  TimedData<NoiseVector> heard(NoiseVector(5, 5, 1.0f), 98);
  player.Parse_HearPos(heard);
  // The second hearing is from the same cycle with a larger error, so it loses; the third is from
  // an older cycle and is dropped.
  player.Parse_HearPos(TimedData<NoiseVector>(NoiseVector(6, 6, 2.0f), 98));
  player.Parse_HearPos(TimedData<NoiseVector>(NoiseVector(7, 7, 3.0f), 97));
  EXPECT_EQ(player.heardpos_info.data.mean, Vector(5, 5)) << "same cycle: the smaller error; older: dropped";
  player.Parse_HearPos(TimedData<NoiseVector>(NoiseVector(4, 4, 3.0f), 99));
  EXPECT_EQ(player.heardpos_info.data.mean, Vector(4, 4)) << "a newer cycle wins";

  // The heard cycle 99 becomes the anchor, and the position is then carried forward to 100.
  step(player, 100);
  EXPECT_TRUE(player.Updated_pos());
  EXPECT_EQ(player.Pos(99), Vector(4, 4));
  EXPECT_FLOAT_EQ(player.ActiveRadius(99), 3.2f);
  EXPECT_EQ(player.Pos(100), Vector(4, 4)) << "no velocity, so it stays";
  EXPECT_TRUE(player.IsValidObject());
  EXPECT_EQ(player.original_postime, 99);
  EXPECT_FALSE(player.heard_pos) << "cleared at the end of the cycle";

  // A heard cycle ahead of the model anchors nothing.
  player.Parse_HearPos(TimedData<NoiseVector>(NoiseVector(9, 9, 1.0f), 150));
  step(player, 101);
  EXPECT_NE(player.pos, Vector(9, 9));
}

TEST_F(MobileObjectTest, PlayerErrorRadiusGrowsByTopSpeed) {
  player.pos_delta_valid = true;
  player.pos_deltas.Setdata(0.5f, 100);
  player.pos_delta_time = 100;
  // The radius grows by the top speed of 1 per cycle: 0.5 at 100, 1.5 at 101 and 3.5 at 103. A gap
  // of about 100000 cycles still grows linearly.
  player.estimate_pos_delta(103);
  EXPECT_FLOAT_EQ(player.ActiveRadius(101), 1.5f);
  EXPECT_FLOAT_EQ(player.ActiveRadius(103), 3.5f);
  EXPECT_EQ(player.pos_delta_time, 103);
  player.estimate_pos_delta(100000);
  EXPECT_FLOAT_EQ(player.ActiveRadius(100000), 3.5f + (100000 - 103));
}

TEST_F(MobileObjectTest, CachesStayAtTheLatestSightUntilTheEndOfTheUpdate) {
  see(player, 10, 0, 100);
  player.set_chinfo(0.5f, 0, 100);
  step(player, 100, 100);
  wm::situation.CurrentTime = 102;
  Perceptron::sensory.NewSight = false;
  // The steps are split by hand so that pos can be read between update and update_end.
  player.Prior_update();
  player.update(102);
  EXPECT_EQ(player.pos, player.Pos(100)) << "for matching against the sight of cycle 100";
  EXPECT_FLOAT_EQ(player.distance, 10);
  player.update_end();
  EXPECT_EQ(player.pos, player.Pos(102));
  // update_end moves the cache to cycle 102, and the seen velocity of 0.5 carries x past 10.5.
  EXPECT_GT(player.pos.x, 10.5f);
}

TEST_F(MobileObjectTest, DomainBoundsThePlayer) {
  wm::situation.CurrentTime = 100;
  player.pos = Vector(10, 0);
  player.pos_delta = 2;
  EXPECT_FLOAT_EQ(player.Min_posx(), 8) << "without a domain, the error radius alone";
  EXPECT_FLOAT_EQ(player.Max_posx(), 12);
  // With no domain the nearest approach to (20,0) is the distance 10 minus the radius 2. With the
  // domain it is 20 minus the outer edge at 11.
  EXPECT_FLOAT_EQ(player.MinDist(Vector(20, 0)), 8);

  RingSector dom;
  dom.Set(10, 1, 0, 5);  // 9 to 11 m, bearing -5 to 5 degrees
  player.domain.Setdata(dom, 100);
  EXPECT_NEAR(player.Min_posx(), 9 * std::cos(5 * M_PI / 180), 1e-4);
  EXPECT_FLOAT_EQ(player.Max_posx(), 11);
  EXPECT_NEAR(player.MinDist(Vector(20, 0)), 9, 1e-4);

  // A cached place outside the domain is pulled into it at the end of the
  // cycle; the histories keep the estimate.
  RingSector tight;
  // The tight domain spans 9.5 to 10.5 m; the sight at 15 m and 20 degrees lies outside it on both
  // counts.
  tight.Set(10, 0.5f, 0, 5);
  see(player, 15, 20, 100);
  step(player, 100, 100);
  player.domain.Setdata(tight, 100);
  player.update_end();
  EXPECT_NEAR(player.distance, 10.5f, 1e-4);
  EXPECT_NEAR(player.global_angle, 5, 1e-3);
  EXPECT_NEAR(player.pos.x, 10.5f * std::cos(5 * M_PI / 180), 1e-3);
  EXPECT_EQ(player.Pos(100), Polar2Vector(15, 20));
}

TEST_F(MobileObjectTest, LongAbsenceIsBridgedInBoundedSteps) {
  see(player, 10, 0, 100);
  step(player, 100, 100);
  // Gaps of 1900 and about 2e9 cycles both arrive at pos_time t, unmoved, because the velocity is
  // zero and the confidence drains to near zero.
  for (Time t : {2000, 2000000000}) {
    step(player, t);
    EXPECT_EQ(player.pos_time, t);
    EXPECT_EQ(player.pos, Vector(10, 0));
    EXPECT_LT(player.pos_conf, 1e-6f);
    EXPECT_FALSE(player.pos_valid());
  }
}

TEST_F(MobileObjectTest, InvalidationAndFullState) {
  see(player, 10, 0, 100);
  step(player, 100, 100);
  player.ForceInValid();
  EXPECT_FALSE(player.IsValidObject());
  EXPECT_FALSE(player.pos_valid());

  // FullSee writes exact position and velocity histories at the given cycle.
  player.FullSee(Vector(1, 2), Vector(0.1f, 0), 101);
  EXPECT_TRUE(player.IsSeen());
  EXPECT_EQ(player.acc_pos.ChkData(101), Vector(1, 2));
  EXPECT_EQ(player.acc_vel.ChkData(101), Vector(0.1f, 0));
}

// A ring is untouched when every slot still has time -2, the mark of an unwritten slot.
template <class Ring>
bool untouched(const Ring& ring) {
  for (const auto& slot : ring.data) {
    if (slot.time != -2) return false;
  }
  return true;
}

// Every history of the player still empty and every estimate as a newly
// constructed player has it.
void expectAsConstructed(const Player& null) {
  // The reference is a newly constructed Player, so this check holds whatever the constructor
  // defaults are.
  const Player fresh;
  EXPECT_FALSE(null.seen);
  EXPECT_EQ(null.seentime, fresh.seentime);
  EXPECT_TRUE(null.seen_times.IsEmpty());
  EXPECT_TRUE(untouched(null.seenposinfo));
  EXPECT_TRUE(untouched(null.seenchinfo));
  EXPECT_TRUE(untouched(null.gpos));
  EXPECT_TRUE(untouched(null.gvel));
  EXPECT_TRUE(untouched(null.pos_deltas));
  EXPECT_TRUE(untouched(null.domain));
  EXPECT_TRUE(untouched(null.acc_pos));
  EXPECT_TRUE(untouched(null.bodyfc));
  EXPECT_TRUE(untouched(null.headfc));
  EXPECT_TRUE(untouched(null.seenarm));
  EXPECT_EQ(null.fcinfo.time, fresh.fcinfo.time);
  EXPECT_FALSE(null.heard_pos);
  EXPECT_EQ(null.heardpos_info.time, fresh.heardpos_info.time);
  EXPECT_EQ(null.pos, fresh.pos);
  EXPECT_EQ(null.rel_pos, fresh.rel_pos);
  EXPECT_EQ(null.global_vel, fresh.global_vel);
  EXPECT_EQ(null.global_angle, fresh.global_angle);
  EXPECT_EQ(null.pos_conf, fresh.pos_conf);
  EXPECT_EQ(null.speed_conf, fresh.speed_conf);
  EXPECT_EQ(null.pos_time, fresh.pos_time);
  EXPECT_EQ(null.vel_time, fresh.vel_time);
  EXPECT_EQ(null.update_seen_time, fresh.update_seen_time);
  EXPECT_EQ(null.pos_delta_valid, fresh.pos_delta_valid);
  EXPECT_EQ(null.forgot, fresh.forgot);
  EXPECT_EQ(null.objtype, fresh.objtype);
  EXPECT_EQ(null.max_conf, fresh.max_conf);
  EXPECT_EQ(null.max_speed, fresh.max_speed);
  EXPECT_EQ(null.InsideNO, fresh.InsideNO);
  EXPECT_EQ(null.side, fresh.side);
  EXPECT_EQ(null.Is_goalie, fresh.Is_goalie);
  EXPECT_EQ(null.Iscontrolball, fresh.Iscontrolball);
  EXPECT_EQ(null.bodyfacing, fresh.bodyfacing);
  EXPECT_FALSE(null.pos_valid());
}

// Numbers outside every range give the placeholder player; nothing the
// model does writes into it.
TEST_F(MobileObjectTest, PlaceholderPlayerStaysUntouched) {
  // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
  // int before negation.
  for (int number : {0, -1, 78, 1000, -2147483647 - 1}) {
    Player& p = wm::GetPlayer(number);
    ASSERT_EQ(&p, &wm::NULLPLAYER);
    p.set_polar(10, 5, 100);
    p.set_polar(10, 101);
    p.set_chinfo(1, 1, 100);
    p.Parse_HearPos(TimedData<NoiseVector>(NoiseVector(1, 1, 1), 100));
    p.Parse_HearVel(TimedData<NoiseVector>(NoiseVector(1, 1, 1), 100));
    p.FullSee(Vector(1, 1), Vector(1, 1), 100);
    p.set_conf_param(0, 0, 0);
    p.set_speed_param(9, 9);
    p.set_objtype(OBJ_Ball);
    p.set_pos(3, 3, false);
    p.set_global_angle(30, true);
    // The full update and estimate paths also run on the placeholder, not only the setters.
    step(p, 100, 100);
    p.estimate(105);
    p.estimate_pos_delta(105);
    p.forget();
    p.ForceInValid();
  }
  expectAsConstructed(wm::NULLPLAYER);
}

// A few cycles of the real model update on sights, full states and
// hearings that name players outside every range: the placeholder player
// still looks as constructed.
TEST(PlaceholderPlayer, ModelUpdatesNeverWriteIntoIt) {
  testsupport::ResetModel('l', 5, "TeamA");
  for (int cycle = 1; cycle <= 6; ++cycle) {
    const std::string c = std::to_string(cycle);
    testsupport::Feed("(sense_body " + c +
                      " (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) (kick 0) (dash 0) "
                      "(turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0) (arm (movable 0) "
                      "(expires 0) (target 0 0) (count 0)) (focus (target r 99) (count 0)) (tackle (expires 0) "
                      "(count 0)))");
    // The sight names players 0 and 12 of the agent's team, 99 and -3 of the other, and the
    // agent's own number 5, alongside a valid ball and flags.
    testsupport::Feed("(see " + c +
                      " ((f c) 10 0) ((p \"TeamA\" 0) 5 10 0 0 0 0) ((p \"TeamA\" 12) 5 10 0 0 0 0) "
                      "((p \"TeamB\" 99) 6 -10 0 0 0 0) ((p \"TeamB\" -3) 6 -10) ((p \"TeamA\" 5) 2 3 0 0 0 0) "
                      "((b) 4 0) ((l r) 50 90))");
    // The fullstate names player 15 of side r, outside the team size.
    testsupport::Feed("(fullstate " + c + " (ball 0 0 0 0) (l 0 1 2 0 0 0 0 8000 1 1) (r 15 3 4 0 0 0 0 8000 1 1))");
    testsupport::Feed("(hear " + c + " 30 our 40 \"abcdefghij\")");
    testsupport::UpdateModel();
  }
  expectAsConstructed(wm::NULLPLAYER);
  // The agent's own record shows that the sights were taken, so the placeholder staying as
  // constructed is not just the result of every message being ignored.
  EXPECT_EQ(wm::Self.update_seen_time, 6) << "the sights were taken";
}

}  // namespace
