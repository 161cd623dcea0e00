/*
 * Plans multi-kick ball paths on a polar grid of places around the agent. Initvpos builds the grid
 * and fills each place's successor list and values from the weight file, sorted best first;
 * without it the lists stay empty and the search finds nothing. SetInitState then seeds the search
 * root from the ball's real state, SetDesirevel sets the goal velocity, and FindOptimalway
 * alternates ExtendSel and Select until a selected node can reach that velocity with one kick.
 * Getnextpos and Getfirstkick read the plan back by walking parent indices in the closed list.
 */
#include "skills/my_oa.h"

#include "runtime/server_param.h"
#include "worldmodel/wm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Reads whitespace-separated numbers from a weight file. A file that ends
// early, or a word that is not a finite number, ends the numbers: every
// value asked for after that repeats the last one read (0 before any).
class NumberReader {
 public:
  // A reader of no file has ended before the first number.
  explicit NumberReader(std::FILE* file) : file_(file), ended_(file == nullptr) {}

  // Once a read fails the file is never read again, so a file "1.5 x 2" yields 1.5 for that and
  // every later call.
  float next() {
    if (!ended_ && !readOne()) ended_ = true;
    return last_;
  }

 private:
  bool readOne() {
    char word[64];
    // The width of 63 leaves room for the terminator in the 64-byte buffer.
    if (std::fscanf(file_, "%63s", word) != 1) return false;
    char* end = nullptr;
    const float v = std::strtof(word, &end);
    // This rejects a word with trailing text such as "2abc", a word with no number, and inf or
    // nan.
    if (end == word || *end != '\0' || !std::isfinite(v)) return false;
    last_ = v;
    return true;
  }

  std::FILE* file_;
  float last_ = 0;
  bool ended_;
};

}  // namespace

// explored_nodes is the cursor into pos's list; each call advances it once, so a state tries at
// most kSuccessors places.
kpos* kstate::go_next(float* paired_q) {
  if (pos == nullptr || explored_nodes >= kpos::kSuccessors) return nullptr;
  const int k = explored_nodes++;
  if (paired_q != nullptr) *paired_q = pos->qvalue[k];
  return pos->pts[k];
}

MyOA::MyOA() {
  maxdepth = kMaxDepth;
  // This caps FindOptimalway at ten extend-and-select rounds, well below the base default of 100.
  maxscounts = 10;
}

bool MyOA::inGrid(int disidx, int aglidx) {
  return disidx >= 0 && disidx < kDistances && aglidx >= 0 && aglidx < kDirections;
}

void MyOA::buildGrid() {
  const float margin = ServerParam::kickable_margin;
  const float inner = ServerParam::ball_size + ServerParam::player_size;
  for (int i = 0; i < kDistances; ++i) {
    for (int j = 0; j < kDirections; ++j) {
      kpos& place = oapos[i][j];
      place.idx_dis = i;
      place.idx_agl = j;
      place.enabled = true;
      // Band i sits at the middle of the i-th fifth of the kickable margin beyond touching
      // distance: i = 0 lies 0.1 margin out and i = 4 lies 0.9 margin out. Directions run 0, 15,
      // ..., 345 degrees.
      place.pos = Polar2Vector((static_cast<float>(i) + 0.5f) * margin / 5 + inner, 15.0f * static_cast<float>(j));
    }
  }
}

void MyOA::Initvpos(const char* filename) {
  buildGrid();
  std::FILE* file = nullptr;
  if (filename != nullptr && filename[0] != '\0') file = std::fopen(filename, "r");

  // Without a file every value is 0 and the successors stay in grid order.
  // The reader takes at most the numbers the file format holds.
  NumberReader reader(file);
  Tvel.x = reader.next();
  Tvel.y = reader.next();
  for (auto& row : oapos) {
    for (kpos& place : row) {
      for (int k = 0; k < kPlaces; ++k) {
        // k runs row-major, so k = 25 is oapos[1][1]. The file's values are read in the same
        // order, one block of 120 per place.
        place.pts[k] = &oapos[k / kDirections][k % kDirections];
        place.qvalue[k] = reader.next();
      }
      place.pts[kPlaces] = nullptr;
    }
  }
  if (file == nullptr) return;
  std::fclose(file);

  // Best value first: a selection sort that takes the first of equal values.
  for (auto& row : oapos) {
    for (kpos& place : row) {
      for (int k = 0; k < kPlaces - 1; ++k) {
        int best = k;
        for (int m = k + 1; m < kPlaces; ++m) {
          if (place.qvalue[m] > place.qvalue[best]) best = m;
        }
        if (best == k) continue;
        Swap(place.qvalue[k], place.qvalue[best]);
        Swap(place.pts[k], place.pts[best]);
      }
    }
  }
}

int MyOA::getdisidx(float dist) {
  const float margin = ServerParam::kickable_margin;
  if (!(margin > 0)) return 0;
  // Band i covers fifths [i, i+1) of the margin. A ball 2.5 fifths out gives x = 2.5 and index 2;
  // NaN or negative x gives 0.
  const float x = (dist - ServerParam::ball_size - ServerParam::player_size) / margin * 5;
  // Limited before it becomes an int, so no distance leaves the grid.
  if (!(x >= 0)) return 0;
  if (!(x < kDistances - 1)) return kDistances - 1;
  return static_cast<int>(x);
}

int MyOA::getaglidx(float dir) {
  const float x = NormalizeAngle(dir, 0.0f) / 15.0f;
  // Rounds to the nearest 15 degrees: 352.6 gives 23.5 + 0.5 = 24, which wraps to 0.
  return static_cast<int>(std::floor(x + 0.5f)) % kDirections;
}

Vector MyOA::getkickpos(int disidx, int aglidx) const {
  return inGrid(disidx, aglidx) ? oapos[disidx][aglidx].pos : Vector(0, 0);
}

void MyOA::Enable(int disidx, int aglidx) {
  if (inGrid(disidx, aglidx)) oapos[disidx][aglidx].enabled = true;
}

void MyOA::Disable(int disidx, int aglidx) {
  if (inGrid(disidx, aglidx)) oapos[disidx][aglidx].enabled = false;
}

void MyOA::Enableall() {
  for (auto& row : oapos) {
    for (kpos& place : row) place.enabled = true;
  }
}

void MyOA::SetInitState(Vector pos, Vector vel, Vector pvel, float bodyfacing) {
  s_pos = pos;
  s_vel = vel;
  p_vel[0] = pvel;
  // p_vel[i] is the body velocity after i cycles of player decay; it shifts each planned place
  // into the frame the agent will have moved to.
  for (int i = 1; i < kMaxDepth; ++i) p_vel[i] = p_vel[i - 1] * wm::Self.player_decay;
  bdfacing = bodyfacing;

  kstate root;
  // Only the root's successor list is taken from the snapped place; GetNode_PosVel still uses the
  // real s_pos for it.
  root.pos = &oapos[getdisidx(pos.mod())][getaglidx(pos.Angle())];
  root.p_pos = nullptr;
  root.depth = 0;
  root.explored_nodes = 0;
  SetInitial(root);
}

bool MyOA::Canreachvel(const Vector& bpos, const Vector& bvel, float facing, const Vector& next_bvel,
                       float* effort) const {
  const float margin = wm::Self.kickable_margin;
  const float dist = bpos.mod() - wm::Self.player_size - ServerParam::ball_size;
  if (!(margin > 0) || dist > margin) return false;
  const float dir = Deg2Rad(std::fabs(NormalizeAngle(bpos.Angle() - facing)));
  // Kick power falls by a quarter for a ball straight behind and by another quarter at the far
  // edge of the margin: ahead and touching gives full power, behind at the edge gives half.
  const float power = ServerParam::max_power * ServerParam::kick_power_rate *
                      (1 - 0.25f * dir / 3.14159f - 0.25f * dist / margin);
  const float gap = (next_bvel - bvel).mod();
  if (effort != nullptr) *effort = power != 0 ? gap / power : gap;
  return gap <= power;
}

bool MyOA::Canreachpos(const Vector& bpos, const Vector& bvel, float facing, const Vector& next_bpos,
                       float* effort) const {
  const Vector v = next_bpos - bpos;
  if (v.mod() > ServerParam::ball_speed_max) return false;
  return Canreachvel(bpos, bvel, facing, v, effort);
}

void MyOA::GetNode_PosVel(const Node& node, Vector& pos, Vector& vel) {
  if (node.IsRoot() || node.d.pos == nullptr) {
    pos = s_pos;
    vel = s_vel;
    return;
  }
  // A child of the root left from where the ball really is.
  const int depth = node.d.depth;
  const Vector previous = (depth <= 1 || node.d.p_pos == nullptr) ? s_pos : node.d.p_pos->pos;
  const Vector carried = depth >= 1 && depth <= kMaxDepth ? p_vel[depth - 1] : Vector(0, 0);
  pos = node.d.pos->pos;
  // The ball must cover the step from the previous place to the new one plus the body's movement;
  // ball decay turns that step into the velocity left after the cycle.
  vel = (pos + carried - previous) * ServerParam::ball_decay;
}

void MyOA::Extend(Node& node) {
  if (node.d.depth >= maxdepth || node.d.depth >= kMaxDepth) return;
  Vector bpos;
  Vector bvel;
  GetNode_PosVel(node, bpos, bvel);
  // Extend returns early at kMaxDepth, so this index stays in range.
  const Vector carried = p_vel[node.d.depth];
  for (;;) {
    float q = 0;
    kpos* next = node.d.go_next(&q);
    if (next == nullptr) return;
    // A disabled place still uses up its successor slot.
    if (!next->enabled) continue;
    if (!Canreachpos(bpos, bvel, bdfacing, next->pos + carried, nullptr)) continue;
    Node child;
    child.d.p_pos = node.d.pos;
    child.d.pos = next;
    child.d.depth = node.d.depth + 1;
    child.d.explored_nodes = 0;
    child.d.q = q;
    child.p_idx = node.c_idx;
    if (InClosed(child.d)) continue;
    TryNode(child);
    return;
  }
}

void MyOA::ExtendSel() {
  if (p_sel == nullptr) return;
  if (!p_sel->IsRoot()) {
    // Extending the parent as well offers the next sibling of the selected node, since Extend adds
    // only one child per call.
    Node* parent = Parent(*p_sel);
    if (parent != nullptr) Extend(*parent);
  }
  Extend(*p_sel);
}

bool MyOA::IsTarget() {
  if (p_sel == nullptr) return false;
  Vector bpos;
  Vector bvel;
  GetNode_PosVel(*p_sel, bpos, bvel);
  return Canreachvel(bpos, bvel, bdfacing, dvel, nullptr);
}

bool MyOA::FindOptimalway() {
  if (p_sel == nullptr) return false;
  for (int step = 0; step < maxscounts; ++step) {
    ExtendSel();
    if (!Select()) return false;
    if (IsTarget()) return true;
  }
  return false;
}

Vector MyOA::Getnextpos() {
  const Node* node = p_sel;
  if (node == nullptr || node->IsRoot()) return Vector(0, 0);
  // Up to the child of the root; the walk cannot exceed the closed list.
  for (int guard = 0; guard < kClosedCapacity; ++guard) {
    const Node* parent = Parent(*node);
    if (parent == nullptr || parent->IsRoot()) break;
    node = parent;
  }
  return node->d.pos != nullptr ? node->d.pos->pos : Vector(0, 0);
}

// This is the velocity change that takes the ball from s_pos, moving at s_vel, to the first place,
// shifted by this cycle's body movement.
Vector MyOA::Getfirstkick() { return Getnextpos() + p_vel[0] - s_pos - s_vel; }

int MyOA::Getneedkicks() const { return p_sel != nullptr ? p_sel->d.depth : 0; }
