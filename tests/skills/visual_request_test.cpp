/*
 * These tests cover how the mediator turns enrolled look requests into windows of nearby
 * directions, scores them per view width and picks the one the neck aims at. They also cover how
 * it asks for a view width through the sensory desire_viewidth. Each test starts a decision scene
 * for agent 7 at cycle 100. The order of steps matters: the buffers are reset, a body command is
 * enrolled, SetViewRange fixes the reachable look range, and only then are looks enrolled.
 * SetVisualRequests then fills visualrequests and returns the index of the best window, or -1.
 */
#include "skills/visual_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "tests/support/decision_scene.h"
#include "worldmodel/wm.h"

namespace {

constexpr int kMe = 7;
constexpr Time kNow = 100;

// A look request as enrolled: raw priority and direction.
struct Look {
  float raw;
  float angle;
};

// The dash enrolled in enrol keeps the body facing 0, so in these tests the look range depends
// only on the width.
class LookWindows : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::StartDecision(kMe, kNow); }
  void TearDown() override { testsupport::EndDecision(); }

  // The cycle's buffers cleared, a dash queued (so the body cannot help),
  // the look range computed, the looks enrolled.
  void enrol(const std::vector<Look>& looks) {
    m.ResetBuffer();
    Command dash;
    dash.dash(10);
    m.enroll(dash, Action_run, 1.0f);
    // The range must be fixed after the body command and before the looks, because the looks are
    // judged against it.
    m.SetViewRange();
    for (const Look& l : looks) m.enroll(l.raw, l.angle);
  }

  Mediator& m = Agent::mediator;
};

// The constructor wraps 190 to -170. A narrow width raises the requested priority by a factor of
// 1.1 (2 to 2.2). The middle of 170 and -170 is taken across the seam, giving 180 or -180.
TEST(VisualRequest, RequestedPriorityAndMiddle) {
  VisualRequest r(2.0f, 190.0f);
  EXPECT_FLOAT_EQ(r.angle, -170.0f);
  r.view_width = VW_Normal;
  EXPECT_FLOAT_EQ(r.RequestedPriority(), 2.0f);
  r.view_width = VW_Narrow;
  EXPECT_FLOAT_EQ(r.RequestedPriority(), 2.2f);
  r.angle = 170;
  r.angle_inf = -170;
  EXPECT_FLOAT_EQ(std::fabs(r.RequestedAngle_()), 180.0f) << "the middle across the seam";
}

TEST_F(LookWindows, WindowsOfOneWidth) {
  // Raw 2.5 maps to 1.0; raw 1 to 0.4.
  struct Case {
    std::vector<Look> looks;
    int windows;
    int best;
    float first, last, score;
    const char* what;
  };
  const float root2 = std::sqrt(2.0f);
  const Case cases[] = {
      {{{1, 40}}, 1, 0, 40, 40, 0.4f, "one request; its backward window repeats it"},
      {{{1, -170}, {1, 170}}, 3, 1, 170, -170, 0.4f * root2, "a window across the seam holds both"},
      {{{2.5f, 0}, {2.5f, 50}, {2.5f, 100}}, 4, 0, 0, 50, root2, "the first of two equal best"},
  };
  for (const Case& c : cases) {
    enrol(c.looks);
    int total = 0;
    const int best = m.SetVisualRequests(m.visualrequests, total, VW_Normal, Mediator::kMaxWindows);
    EXPECT_EQ(total, c.windows) << c.what;
    ASSERT_EQ(best, c.best) << c.what;
    const VisualRequest& w = m.visualrequests[best];
    EXPECT_FLOAT_EQ(w.angle, c.first) << c.what;
    EXPECT_FLOAT_EQ(w.angle_inf, c.last) << c.what;
    EXPECT_NEAR(w.priority, c.score, 1e-5f) << c.what;
    EXPECT_EQ(w.view_width, VW_Normal) << c.what;
    EXPECT_TRUE(w.valid) << c.what;
  }
  // The three at 0, 50 and 100: [0, 50], [50, 100], [100], then [0] from
  // the backward pass; the neck aims at 25.
  const float scores[] = {root2, root2, 1, 1};
  // Only windows 0 and 1 hold two requests; the lone 100 and the repeated 0 score 1.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(m.visualrequests[i].priority, scores[i], 1e-5f) << "window " << i;
  EXPECT_FLOAT_EQ(m.visualrequests[3].angle, 0);
  EXPECT_FLOAT_EQ(m.visualrequests[3].angle_inf, 0);
  EXPECT_FLOAT_EQ(m.visualrequests[0].RequestedAngle_(), 25);
}

// With nothing enrolled, both overloads return -1 and no window is counted.
TEST_F(LookWindows, EmptyQueueHasNoWindow) {
  enrol({});
  int total = 0;
  EXPECT_EQ(m.SetVisualRequests(m.visualrequests, total, VW_Normal, Mediator::kMaxWindows), -1);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(m.SetVisualRequests(), -1);
}

// Vang_inf is the lower bound of the range and Vang_sup its span, twice the half-cone (270 for
// normal, 225 for narrow). A turn of 60 moves the bound to -135 + 60 = -75. An idle body at speed
// 1 widens it by 30 on each side: -165 and 330. When a width is designated, a sight still to come
// decides the cone. With nothing designated, the cone stays normal.
TEST_F(LookWindows, LookRangeFollowsTheBodyAndTheWidth) {
  constexpr int kNone = -1;
  struct Case {
    CMDType body;  // CMD_dash, CMD_turn (by 60 at rest) or CMD_none
    float speed;
    int designated;  // a VIEWWIDTH or kNone
    int coming;      // the width of a sight still to come, or kNone
    float inf, sup;
    const char* what;
  };
  const Case cases[] = {
      {CMD_dash, 0, kNone, kNone, -135, 270, "a dash: the normal cone around the body"},
      {CMD_turn, 0, kNone, kNone, -75, 270, "a turn: around the facing after it"},
      {CMD_none, 1, kNone, kNone, -165, 330, "an idle body adds one turn each way (30 at speed 1)"},
      {CMD_dash, 0, VW_Narrow, kNone, -112.5f, 225, "narrow designated"},
      {CMD_dash, 0, VW_Narrow, VW_Normal, -135, 270, "narrow designated, a normal sight still to come"},
      {CMD_dash, 0, VW_Normal, VW_Narrow, -112.5f, 225, "normal designated, a narrow sight still to come"},
      {CMD_dash, 0, kNone, VW_Narrow, -135, 270, "nothing designated: the normal cone"},
  };
  for (const Case& c : cases) {
    testsupport::SetBody(0, 0, Vector(c.speed, 0));
    if (c.coming == kNone) {
      // A next sight at the current cycle means no sight is still to come; one at kNow + 1 is
      // pending.
      testsupport::SetNextSight(kNow, VW_Normal);
    } else {
      testsupport::SetNextSight(kNow + 1, static_cast<VIEWWIDTH>(c.coming));
    }
    m.ResetBuffer();
    Command body;
    if (c.body == CMD_dash) body.dash(10);
    if (c.body == CMD_turn) body.turn(60);
    m.enroll(body, Action_other, 1.0f);
    // Cleared by hand, because the designated width is reset apart from the buffers, as
    // ClearMediator in the view scene also does.
    m.designated_viewwidth = TimedData<VIEWWIDTH>();
    if (c.designated != kNone) m.SetViewWidth(static_cast<VIEWWIDTH>(c.designated));
    m.SetViewRange();
    EXPECT_FLOAT_EQ(m.Vang_inf, c.inf) << c.what;
    EXPECT_FLOAT_EQ(m.Vang_sup, c.sup) << c.what;
  }
}

// With no width designated, narrow windows are kept from slot 0 onward and compete with normal
// ones. A request at 130 lies outside the narrow range, so the normal window wins. A pending
// narrow sight makes its window the one looked at, while normal is asked for. Requests at 0 and 10
// fit one narrow window, whose extra 1.1 makes it win, with the middle at 5.
TEST_F(LookWindows, NarrowAndNormalCompeteWhenNoWidthIsDesignated) {
  // Body facing 0 with a dash: a narrow cone fits for directions in
  // [-112.5, 112.5).
  struct Case {
    std::vector<Look> looks;
    VIEWWIDTH next_sight;
    VIEWWIDTH desired;
    float narrow_first;  // the narrow window kept in slot 0
    float looked_at;     // the middle of the window returned
    const char* what;
  };
  const Case cases[] = {
      {{{1, 0}, {2.5f, 130}},
       VW_Normal,
       VW_Normal,
       0,
       130,
       "a request outside the narrow range: only the normal windows count it"},
      {{{1, 0}, {2.5f, 130}},
       VW_Narrow,
       VW_Normal,
       0,
       0,
       "the narrow sight still to come: its window is looked at"},
      {{{1, 0}, {1, 10}}, VW_Normal, VW_Narrow, 0, 5, "both fit a narrow cone: narrow weighs more"},
  };
  for (const Case& c : cases) {
    testsupport::SetNextSight(c.next_sight == VW_Narrow ? kNow + 1 : kNow, c.next_sight);
    enrol(c.looks);
    const int w = m.SetVisualRequests();
    ASSERT_NE(w, -1) << c.what;
    EXPECT_EQ(Perceptron::sensory.desire_viewidth.load(), c.desired) << c.what;
    EXPECT_EQ(m.visualrequests[0].view_width, VW_Narrow) << c.what;
    EXPECT_FLOAT_EQ(m.visualrequests[0].angle, c.narrow_first) << c.what;
    EXPECT_NEAR(m.visualrequests[w].RequestedAngle_(), c.looked_at, 1e-4f) << c.what;
  }
}

// The narrow window counts only the request at 0, scoring 0.4 * 1.1 = 0.44.
TEST_F(LookWindows, ValidNarrowRequestsBeyondSkippedOnesKeepTheirWindows) {
  // Facing 0 with a dash the narrow cone fits only for [-112.5, 112.5): the
  // first and the last request do not count for it, the one between does.
  enrol({{1, -120}, {1, 0}, {1, 120}});
  m.SetVisualRequests();
  EXPECT_EQ(m.visualrequests[0].view_width, VW_Narrow);
  EXPECT_FLOAT_EQ(m.visualrequests[0].angle, 0);
  EXPECT_NEAR(m.visualrequests[0].priority, 0.4f * 1.1f, 1e-5f);
  EXPECT_EQ(Perceptron::sensory.desire_viewidth.load(), VW_Narrow);
}

// Requests 60 degrees apart do not share a narrow window, so each has its own. Once a normal sight
// is pending, planning uses normal windows, and both fit one with its middle at 30, while narrow
// is still asked for.
TEST_F(LookWindows, DesignatedWidthIsAskedForAndPlansWithTheComingSight) {
  enrol({{1, 0}, {1, 60}});
  m.SetViewWidth(VW_Narrow);
  int w = m.SetVisualRequests();
  EXPECT_EQ(Perceptron::sensory.desire_viewidth.load(), VW_Narrow);
  EXPECT_EQ(m.visualrequests[w].view_width, VW_Narrow);
  EXPECT_FLOAT_EQ(m.visualrequests[w].angle_inf, m.visualrequests[w].angle) << "60 apart: one each";

  testsupport::SetNextSight(kNow + 1, VW_Normal);  // the normal sight still to come
  w = m.SetVisualRequests();
  EXPECT_EQ(Perceptron::sensory.desire_viewidth.load(), VW_Narrow);
  EXPECT_EQ(m.visualrequests[w].view_width, VW_Normal);
  EXPECT_FLOAT_EQ(m.visualrequests[w].RequestedAngle_(), 30) << "both in one normal window";
}

}  // namespace
