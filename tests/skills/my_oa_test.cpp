#include "skills/my_oa.h"

#include "runtime/server_param.h"
#include "tests/support/field_scene.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kPlaces = MyOA::kPlaces;

class MyOATest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartScene(7, 100);
    oa = std::make_unique<MyOA>();
  }
  void TearDown() override {
    for (const std::string& path : files) std::remove(path.c_str());
    testsupport::EndScene();
  }

  // A weight file of the test's own with the given text.
  std::string File(const std::string& text) {
    const std::string path = testsupport::UniqueTempPath("kick_oa");
    std::FILE* f = std::fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (f != nullptr) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
    }
    files.push_back(path);
    return path;
  }

  // A whole file: Tvel, then q(from, to) for every pair of places by grid
  // index.
  template <class Q>
  std::string WholeFile(float tx, float ty, Q q) {
    std::string text = std::to_string(tx) + " " + std::to_string(ty) + "\n";
    for (int from = 0; from < kPlaces; ++from) {
      for (int to = 0; to < kPlaces; ++to) {
        char number[32];
        std::snprintf(number, sizeof number, "%g ", static_cast<double>(q(from, to)));
        text += number;
      }
      text += "\n";
    }
    return File(text);
  }

  static int Index(const kpos* p) { return p->idx_dis * MyOA::kDirections + p->idx_agl; }
  kpos& Place(int index) { return oa->oapos[index / MyOA::kDirections][index % MyOA::kDirections]; }

  // Only the listed places may be used.
  void OnlyEnable(std::initializer_list<int> places) {
    for (int k = 0; k < kPlaces; ++k) Place(k).enabled = false;
    for (int k : places) Place(k).enabled = true;
  }

  struct Sel {
    int from, to, depth;
  };
  void ExpectSelected(const Sel* want, int n, const char* what) {
    ASSERT_GE(oa->closedcount, n + 1) << what;
    for (int k = 0; k < n; ++k) {
      const auto& node = oa->closelist[k + 1];
      EXPECT_EQ(Index(node.d.p_pos), want[k].from) << what << ", selection " << k + 1;
      EXPECT_EQ(Index(node.d.pos), want[k].to) << what << ", selection " << k + 1;
      EXPECT_EQ(node.d.depth, want[k].depth) << what << ", selection " << k + 1;
    }
  }

  std::unique_ptr<MyOA> oa;
  std::vector<std::string> files;
};

TEST_F(MyOATest, GridPlacesAndTheNearestPlace) {
  oa->Initvpos(nullptr);
  const float inner = ServerParam::ball_size + ServerParam::player_size;
  const kpos& p = oa->oapos[3][5];
  EXPECT_EQ(p.idx_dis, 3);
  EXPECT_EQ(p.idx_agl, 5);
  EXPECT_NEAR(p.pos.mod(), 3.5f * ServerParam::kickable_margin / 5 + inner, 1e-5f);
  EXPECT_NEAR(p.pos.Angle(), 75, 1e-3f);

  struct Case {
    float dist, dir;
    int dis, agl;
    const char* what;
  };
  const Case cases[] = {
      {inner + 0.15f, 7.4f, 1, 0, "0.15 past the body, below half a step"},
      {inner + 0.69f, 7.5f, 4, 1, "last ring; half a step rounds away from zero"},
      {inner - 0.2f, -7.5f, 0, 0, "inside the body: ring 0; 352.5 rounds to 24, which is 0"},
      {50.0f, 181, 4, 12, "far away: the last ring"},
      {NAN, NAN, 0, 0, "no number: the first place"},
      {1e30f, 725, 4, 0, "beyond every ring; two turns and 5 degrees"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MyOA::getdisidx(c.dist), c.dis) << c.what;
    EXPECT_EQ(MyOA::getaglidx(c.dir), c.agl) << c.what;
  }
}

TEST_F(MyOATest, CanReachBoundsByKickableMarginSpeedCapAndKickPower) {
  oa->Initvpos(nullptr);
  const Vector ahead(0.5f, 0);  // 0.115 past the body, straight ahead
  const float power = ServerParam::max_power * ServerParam::kick_power_rate *
                      (1 - 0.25f * 0.115f / ServerParam::kickable_margin);
  struct Case {
    Vector bpos, bvel, next_bvel;
    bool reach;
    const char* what;
  };
  const Case cases[] = {
      {ahead, {}, Vector(power - 0.01f, 0), true, "just within the kick"},
      {ahead, {}, Vector(power + 0.01f, 0), false, "just beyond it"},
      {ahead, {1, 0}, Vector(1 + power - 0.01f, 0), true, "a moving ball adds its speed"},
      {{1.2f, 0}, {}, {}, false, "outside the kickable margin"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(oa->Canreachvel(c.bpos, c.bvel, 0, c.next_bvel, nullptr), c.reach) << c.what;
  }
  float effort = 0;
  EXPECT_TRUE(oa->Canreachvel(ahead, {}, 0, Vector(power / 2, 0), &effort));
  EXPECT_NEAR(effort, 0.5f, 1e-4f);
  // One cycle's move longer than the top speed is refused before the kick.
  EXPECT_FALSE(oa->Canreachpos(ahead, Vector(ServerParam::ball_speed_max, 0), 0,
                               ahead + Vector(ServerParam::ball_speed_max + 0.01f, 0), nullptr));
}

TEST_F(MyOATest, NoUsableFileGivesGridOrderAndZeroValues) {
  const std::string empty = File("");
  for (const char* name : {static_cast<const char*>(nullptr), "", "no/such/kick_oa_file", empty.c_str()}) {
    oa->Initvpos(name);
    EXPECT_EQ(oa->Tvel, Vector(0, 0));
    for (int from : {0, 57, kPlaces - 1}) {
      for (int k = 0; k < kPlaces; ++k) {
        ASSERT_EQ(Index(Place(from).pts[k]), k);
        ASSERT_EQ(Place(from).qvalue[k], 0);
      }
      EXPECT_EQ(Place(from).pts[kPlaces], nullptr);
    }
  }
}

TEST_F(MyOATest, FileValuesOrderEachPlacesSuccessorsBestFirst) {
  // q(from, to) = 1000 from + to: every place tries the last grid place
  // first, and each value stays paired with its move.
  oa->Initvpos(WholeFile(0.25f, -0.5f, [](int from, int to) { return 1000.0f * from + to; }).c_str());
  EXPECT_EQ(oa->Tvel, Vector(0.25f, -0.5f));
  for (int from : {0, 77, kPlaces - 1}) {
    for (int k = 0; k < kPlaces; ++k) {
      const int to = Index(Place(from).pts[k]);
      ASSERT_EQ(to, kPlaces - 1 - k);
      ASSERT_EQ(Place(from).qvalue[k], 1000.0f * from + to);
    }
  }

  // Ties keep their places except where the selection swapped: the one best
  // value changes places with the first.
  oa->Initvpos(WholeFile(0, 0, [](int from, int to) { return from == 0 && to == 5 ? 1.0f : 0.0f; }).c_str());
  EXPECT_EQ(Index(Place(0).pts[0]), 5);
  EXPECT_EQ(Index(Place(0).pts[5]), 0);
  for (int k : {1, 4, 6, kPlaces - 1}) EXPECT_EQ(Index(Place(0).pts[k]), k);
}

TEST_F(MyOATest, ShortOrBrokenFilesRepeatTheLastNumberReadAndLongFilesStopAtTheirSize) {
  // Three values for the first place, then the end: every later value is
  // the last one read, so the worst move drifts to the end of the list.
  oa->Initvpos(File("1.5 2.5 -1 2 0.5").c_str());
  EXPECT_EQ(oa->Tvel, Vector(1.5f, 2.5f));
  EXPECT_EQ(Index(Place(0).pts[0]), 1);
  EXPECT_EQ(Place(0).qvalue[0], 2);
  for (int k = 1; k < kPlaces - 1; ++k) {
    ASSERT_EQ(Index(Place(0).pts[k]), k + 1);
    ASSERT_EQ(Place(0).qvalue[k], 0.5f);
  }
  EXPECT_EQ(Index(Place(0).pts[kPlaces - 1]), 0);
  EXPECT_EQ(Place(kPlaces - 1).qvalue[kPlaces - 1], 0.5f);

  // A word that is no finite number ends the numbers like the end of file.
  for (const char* text : {"0.1 0.2 0.3 abc 0.9", "0.1 0.2 0.3 nan 0.9", "0.1 0.2 0.3 inf 0.9"}) {
    oa->Initvpos(File(text).c_str());
    EXPECT_EQ(Place(0).qvalue[0], 0.3f) << text;
    EXPECT_EQ(Place(kPlaces - 1).qvalue[0], 0.3f) << text;
  }

  // Numbers after the last value of the format are never taken.
  std::string text = "0 0\n";
  for (int k = 0; k < kPlaces * kPlaces; ++k) text += k == kPlaces * kPlaces - 1 ? "7 " : "0 ";
  text += "99 99 99\n";
  oa->Initvpos(File(text).c_str());
  EXPECT_EQ(Place(kPlaces - 1).qvalue[0], 7) << "the last move of the last place is the file's last value";
  EXPECT_EQ(Place(kPlaces - 1).qvalue[1], 0);
}

// Three neighbouring places of the inner ring, A (0 degrees), B (15) and C
// (30), are the only usable ones and reach each other with one kick; the
// wish is out of reach, so the search runs its course.
class SearchOrderTest : public MyOATest {
 protected:
  static constexpr int A = 0, B = 1, C = 2;
  void Start(const char* file) {
    oa->Initvpos(file);
    OnlyEnable({A, B, C});
    oa->SetInitState(Place(A).pos, {}, {}, 0);
    oa->SetDesirevel({10, 0});
    EXPECT_FALSE(oa->FindOptimalway());
  }
};

TEST_F(SearchOrderTest, WithoutFileDeeperNodesComeFirst) {
  Start(nullptr);
  // Every value is -0.09 x depth. Each step offers the selected node's next
  // sibling and its first child; an equal node already open gives way to a
  // deeper one; a state selected once is never offered again.
  const Sel want[] = {{A, A, 1}, {A, B, 2}, {B, A, 3}, {A, C, 4}, {C, A, 5},
                      {C, B, 5}, {C, C, 5}, {B, B, 3}, {B, C, 4}};
  ExpectSelected(want, 9, "no file");
  EXPECT_EQ(oa->closedcount, 10) << "the open list ran dry at the tenth step";
  for (int k = 1; k < oa->closedcount; ++k) {
    EXPECT_FLOAT_EQ(oa->closelist[k].GetValue(), -0.09f * oa->closelist[k].d.depth);
  }
}

TEST_F(SearchOrderTest, WithFileBestValuedSuccessorsAreOfferedFirstAndLowestValuesSelected) {
  // Moving into C is worth 1, into B 0.5, into A 0, anything else -1.
  Start(WholeFile(0, 0, [](int, int to) { return to == C ? 1.0f : to == B ? 0.5f : to == A ? 0.0f : -1.0f; })
            .c_str());
  const Sel want[] = {{A, C, 1}, {A, B, 1}, {A, A, 1}, {C, C, 2}, {C, B, 3}};
  ExpectSelected(want, 5, "with file");
  const auto& last = oa->closelist[5];
  EXPECT_FLOAT_EQ(last.GetValue(), -0.09f * 3 + 0.5f) << "the value of exactly that move";
}

TEST_F(SearchOrderTest, SearchStopsAfterTenSelections) {
  oa->Initvpos(nullptr);
  oa->SetInitState(Vector(-0.6f, 0.2f), {}, {}, 0);
  oa->SetDesirevel({10, 0});
  EXPECT_FALSE(oa->FindOptimalway());
  EXPECT_EQ(oa->closedcount, 1 + oa->maxscounts);
  EXPECT_EQ(oa->maxscounts, 10);
}

TEST_F(SearchOrderTest, FirstKickLeadsToTheFirstPlannedPlace) {
  oa->Initvpos(nullptr);
  const Vector start(-0.6f, 0.2f), vel(0.1f, -0.05f), agent(0.2f, 0.1f);
  oa->SetInitState(start, vel, agent, 0);
  oa->SetDesirevel({2.5f, 0});
  ASSERT_TRUE(oa->FindOptimalway());
  // The ball moves by its new velocity while the agent moves by its own.
  const Vector next = start + vel + oa->Getfirstkick() - agent;
  EXPECT_NEAR(next.x, oa->Getnextpos().x, 1e-5f);
  EXPECT_NEAR(next.y, oa->Getnextpos().y, 1e-5f);
  EXPECT_GE(oa->Getneedkicks(), 1);

  // The plan goes on from the velocity that kick leaves the ball with.
  const MyOA::Node* first = oa->p_sel;
  while (!oa->Parent(*first)->IsRoot()) first = oa->Parent(*first);
  Vector pos, ball_vel;
  oa->GetNode_PosVel(*first, pos, ball_vel);
  const Vector want = (vel + oa->Getfirstkick()) * ServerParam::ball_decay;
  EXPECT_NEAR(ball_vel.x, want.x, 1e-5f);
  EXPECT_NEAR(ball_vel.y, want.y, 1e-5f);
}

}  // namespace
