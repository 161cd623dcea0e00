#pragma once

#include "base/vector.h"

#include <array>

// The multi-kick planner: when one kick cannot give the ball the wished
// velocity, it searches a short sequence of ball places around the agent
// from which the last kick can. Everything is in the kick frame: the wished
// kick direction is 0 degrees and places are relative to the agent.

// One grid place of a planner.
struct kpos {
  static constexpr int kSuccessors = 120;

  Vector pos;
  int idx_dis = 0;
  int idx_agl = 0;
  bool enabled = true;
  // The value of moving the ball from here to pts[k].
  std::array<float, kSuccessors> qvalue{};
  // Every grid place, in the order the search tries them; the last entry
  // stays none so a walk over the list always ends.
  std::array<kpos*, kSuccessors + 1> pts{};
};

// A search state: the ball moved from p_pos to pos with depth kicks.
class kstate {
 public:
  kpos* p_pos = nullptr;
  kpos* pos = nullptr;
  int depth = 0;
  int explored_nodes = 0;
  // The value p_pos pairs with pos in its successor list, taken when the
  // state is made from that list, so that the search never looks it up.
  float q = 0;

  bool IsRoot() const { return p_pos == nullptr; }
  // The next untried successor of pos and the value pos pairs with it;
  // none once the list is exhausted.
  kpos* go_next(float* paired_q = nullptr);
  float cost() const { return -0.09f * static_cast<float>(depth); }
  float hvalue() const { return IsRoot() ? 0.0f : q; }
  float GetValue() const { return cost() + hvalue(); }

  bool operator==(const kstate& other) const { return p_pos == other.p_pos && pos == other.pos; }
  // The greater value orders first; the search itself compares values.
  bool operator<(const kstate& other) const { return GetValue() > other.GetValue(); }
};

// A list of at most N elements kept ascending by GetValue(); an element of
// equal value goes after those already held. An element offered to a full
// list is refused.
template <class T, int N>
class priority_list {
 public:
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  T& operator[](int i) { return items_[i]; }
  const T& operator[](int i) const { return items_[i]; }
  void clear() { count_ = 0; }

  bool oinsert(const T& item) {
    if (count_ >= N) return false;
    const float value = item.GetValue();
    int at = 0;
    while (at < count_ && !(items_[at].GetValue() > value)) ++at;
    for (int i = count_; i > at; --i) items_[i] = items_[i - 1];
    items_[at] = item;
    ++count_;
    return true;
  }

  void erase(int i) {
    if (i < 0 || i >= count_) return;
    for (int k = i; k + 1 < count_; ++k) items_[k] = items_[k + 1];
    --count_;
  }

 private:
  std::array<T, N> items_{};
  int count_ = 0;
};

// A best-first search over states of type State: the open list is kept
// ascending by value and its first node is selected next; selected nodes
// stay in the closed list, where children name their parents by index.
template <class State>
class Astar {
 public:
  struct Node {
    State d;
    int p_idx = -1;
    int c_idx = -1;

    bool IsRoot() const { return p_idx < 0; }
    float GetValue() const { return d.GetValue(); }
    bool operator==(const Node& other) const { return d == other.d; }
    bool operator<(const Node& other) const { return d < other.d; }
  };

  // The root plus one hundred selections; each selection offers at most
  // two nodes, so the open list never needs more than twice that.
  static constexpr int kClosedCapacity = 101;
  static constexpr int kOpenCapacity = 2 * kClosedCapacity;

  virtual ~Astar() = default;

  // Offers the successors of the selected node to the open list.
  virtual void ExtendSel() {}
  // Empties both lists; the root becomes the selected first closed node.
  virtual void SetInitial(State& root) {
    openlist.clear();
    closedcount = 0;
    scounts = 0;
    p_sel = nullptr;
    Node node;
    node.d = root;
    node.p_idx = -1;
    node.c_idx = 0;
    closelist[0] = node;
    closedcount = 1;
    p_sel = &closelist[0];
  }
  virtual bool IsTarget() { return false; }

  priority_list<Node, kOpenCapacity> openlist;
  std::array<Node, kClosedCapacity> closelist{};
  int closedcount = 0;
  Node* p_sel = nullptr;
  int maxscounts = 100;
  int scounts = 0;

  // Moves the first (lowest-valued) open node to the end of the closed list
  // and selects it; false when the open list is empty or the closed list
  // full.
  bool Select() {
    if (openlist.empty() || closedcount >= kClosedCapacity) return false;
    Node node = openlist[0];
    openlist.erase(0);
    node.c_idx = closedcount;
    closelist[closedcount] = node;
    p_sel = &closelist[closedcount];
    ++closedcount;
    ++scounts;
    return true;
  }

  // Of two equal nodes the one with the smaller value stays open.
  void TryNode(const Node& node) {
    for (int i = 0; i < openlist.size(); ++i) {
      if (!(openlist[i] == node)) continue;
      if (openlist[i].GetValue() > node.GetValue()) {
        openlist.erase(i);
        openlist.oinsert(node);
      }
      return;
    }
    openlist.oinsert(node);
  }

  bool InClosed(const State& state) const {
    for (int i = 0; i < closedcount; ++i) {
      if (closelist[i].d == state) return true;
    }
    return false;
  }

  Node* Parent(const Node& node) {
    if (node.p_idx < 0 || node.p_idx >= closedcount) return nullptr;
    return &closelist[node.p_idx];
  }
};

class MyOA : public Astar<kstate> {
 public:
  static constexpr int kDistances = 5;
  static constexpr int kDirections = 24;
  static constexpr int kPlaces = kDistances * kDirections;
  static constexpr int kMaxDepth = 5;
  // Tvel and one value per pair of places.
  static constexpr int kFileNumbers = 2 + kPlaces * kPlaces;

  Vector s_pos;
  Vector s_vel;
  std::array<Vector, kMaxDepth> p_vel{};
  float bdfacing = 0;
  kpos oapos[kDistances][kDirections];
  Vector Tvel;
  Vector dvel;
  int maxdepth = kMaxDepth;
  float stepcost = -0.09f;

  MyOA();
  MyOA(const MyOA&) = delete;
  MyOA& operator=(const MyOA&) = delete;

  // Builds the grid and the successor lists, reading the weight file when
  // one is named and can be opened.
  void Initvpos(const char* filename);
  void SetInitState(Vector pos, Vector vel, Vector pvel, float bodyfacing);
  void SetDesirevel(Vector vel) { dvel = vel; }
  // Runs the search; true when a node was selected from which one kick
  // gives the wished velocity.
  bool FindOptimalway();
  // The velocity change of the first kick of the plan.
  Vector Getfirstkick();
  // The first planned ball place; (0, 0) without a plan.
  Vector Getnextpos();
  // The depth of the selected node; 0 without one.
  int Getneedkicks() const;

  bool Canreachvel(const Vector& bpos, const Vector& bvel, float bdfacing, const Vector& next_bvel,
                   float* effort) const;
  bool Canreachpos(const Vector& bpos, const Vector& bvel, float bdfacing, const Vector& next_bpos,
                   float* effort) const;

  Vector getkickpos(int disidx, int aglidx) const;
  void Enable(int disidx, int aglidx);
  void Disable(int disidx, int aglidx);
  void Enableall();

  bool IsTarget() override;
  void ExtendSel() override;

  // The grid place nearest a ball position.
  static int getdisidx(float dist);
  static int getaglidx(float dir);
  // The ball's position and velocity at a node.
  void GetNode_PosVel(const Node& node, Vector& pos, Vector& vel);

 private:
  // Offers the node's next usable successor; at most one per call.
  void Extend(Node& node);
  void buildGrid();
  static bool inGrid(int disidx, int aglidx);
};
