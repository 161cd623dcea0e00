#include "skills/charge_geometry.h"

#include <gtest/gtest.h>

namespace {

// The referee's charge test, limit by limit: the tackler at the origin
// with the ball 1.5 m ahead along +x unless a case says otherwise, bodies of
// 0.3 m and the default reach of 1.085 m. Every case changes one quantity
// just inside or just outside its limit.
TEST(ChargeGeometry, RefereeLimits) {
  struct Case {
    Vector opponent;
    AngleDeg body;
    bool charge;
    const char* what;
    Vector ball = {1.5f, 0};
    Vector tackler = {0, 0};
    float opponent_size = 0.3f;
    bool body_known = true;
    float margin = 0;
  };
  const Vector kSeam(10, -5);
  const Vector kSeamBall = kSeam + Polar2Vector(1.5f, 170);
  const Case cases[] = {
      {{0.8f, 0}, 0, true, "straight through his back"},
      {{0.8f, 0}, 90, true, "facing square to the line"},
      {{0.8f, 0}, -90, true, "facing square the other way"},
      {{0.8f, 0}, 90.5f, false, "facing a little toward me"},
      {{0.8f, 0}, -90.5f, false, "the same on the other side"},
      {{0.8f, 0}, 180, false, "facing me: a tackle from the front"},
      {{0.8f, 0}, 180, true, "facing unknown", {1.5f, 0}, {0, 0}, 0.3f, false},
      {{0.5f, 0}, 0, true, "ball at the edge of his reach", {1.58f, 0}},
      {{0.5f, 0}, 0, false, "ball just beyond his reach", {1.59f, 0}},
      {{1.49f, 0.1f}, 0, true, "just nearer than the ball", {1.5f, 0.1f}},
      {{1.51f, 0.1f}, 0, false, "just beyond the ball", {1.5f, 0.1f}},
      {{0.01f, 0.3f}, 0, true, "level with me, just in front", {0.8f, 0}},
      {{-0.01f, 0.3f}, 0, false, "level with me, just behind", {0.8f, 0}},
      {{0.8f, 0.59f}, 0, true, "within the two bodies to the left"},
      {{0.8f, -0.59f}, 0, true, "within the two bodies to the right"},
      {{0.8f, 0.61f}, 0, false, "beside the line to the left"},
      {{0.8f, -0.61f}, 0, false, "beside the line to the right"},
      {{0.8f, 0.64f}, 0, true, "his larger body widens the strip", {1.5f, 0}, {0, 0}, 0.35f},
      {{0.8f, 0.66f}, 0, false, "beyond the wider strip", {1.5f, 0}, {0, 0}, 0.35f},
      {{0.8f, 0.69f}, 0, true, "a margin widens the strip", {1.5f, 0}, {0, 0}, 0.3f, true, 0.1f},
      {{0.8f, 0}, 0, true, "a margin widens the reach", {1.95f, 0}, {0, 0}, 0.3f, true, 0.1f},
      {{0.8f, 0}, 0, false, "not beyond reach and margin", {1.95f, 0}, {0, 0}, 0.3f, true, 0.05f},
      // The line from (10, -5) toward the ball points at 170 degrees: the
      // body limits lie across the +-180 seam.
      {kSeam + Polar2Vector(0.8f, 170), -100.5f, true, "line at 170, body 89.5 off across the seam", kSeamBall, kSeam},
      {kSeam + Polar2Vector(0.8f, 170), -99.5f, false, "line at 170, body 90.5 off", kSeamBall, kSeam},
      {kSeam + Polar2Vector(0.8f, 170), 80.5f, true, "line at 170, body 89.5 off the other way", kSeamBall, kSeam},
      {kSeam + Polar2Vector(0.8f, 170), 79.5f, false, "line at 170, body 90.5 off the other way", kSeamBall, kSeam},
  };
  for (const Case& c : cases) {
    ChargeScene scene;
    scene.tackler = c.tackler;
    scene.tackler_size = 0.3f;
    scene.ball = c.ball;
    scene.opponent = c.opponent;
    scene.opponent_size = c.opponent_size;
    scene.opponent_reach = 1.085f;
    scene.opponent_body = c.body;
    scene.body_known = c.body_known;
    EXPECT_EQ(IsChargeGeometry(scene, c.margin), c.charge) << c.what;
  }
}

}  // namespace
