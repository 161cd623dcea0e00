/*
 * Builds the sorted lists of visible team-mates and opponents, then answers field questions from
 * them. The lists are ordered by x, y, distance to the agent, distance to the ball, danger and
 * distance to each team-mate. The questions are guarded list lookups, counts within radii,
 * sectors, cones and rectangles, blocking tests, offside lines and the zones a play mode forbids.
 * Every reader and count uses the lists and counts left by the last SetArounds, so that call must
 * come first in each cycle. Players are UNum numbers: team-mates 1..11, identified opponents
 * 12..22, then unknown team-mates from 23, unknown opponents from 45 and teamless players from 67.
 */
#include "worldmodel/field.h"

#include <cmath>

#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// An exchange sort of a list of player numbers on keys computed once per
// entry: entries i < j are exchanged when key j is strictly better
// (before(key j, key i)). Equal keys keep their order unless before is
// inclusive.
template <class Before>
void exchangeSort(UNum* list, float* keys, int n, Before before) {
  // Each pass i leaves the best remaining key at position i; when n is below 2 the list stays as
  // it is.
  for (int i = 0; i < n - 1; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (before(keys[j], keys[i])) {
        Swap(list[i], list[j]);
        Swap(keys[i], keys[j]);
      }
    }
  }
}

// Copies the first n numbers of from into to and sorts them by key(player).
template <class Key, class Before>
void sortedCopy(const UNum* from, UNum* to, int n, Key key, Before before) {
  // The keys are computed once per entry rather than once per comparison; n must not exceed
  // kTeamList.
  float keys[Field::kTeamList];
  for (int i = 0; i < n; ++i) {
    to[i] = from[i];
    keys[i] = key(wm::GetPlayer(from[i]));
  }
  exchangeSort(to, keys, n, before);
}

void reversedCopy(const UNum* from, UNum* to, int n) {
  for (int i = 0; i < n; ++i) to[i] = from[n - 1 - i];
}

const auto kSmaller = [](float a, float b) { return a < b; };
const auto kLarger = [](float a, float b) { return a > b; };
const auto kSmallerOrEqual = [](float a, float b) { return a <= b; };
const auto kLargerOrEqual = [](float a, float b) { return a >= b; };

// Merges two lists sorted by key, ascending: the team-mate goes first only
// when strictly smaller, so ties go to the opponent.
template <class Key>
int mergeLists(const UNum* mine, int nmine, const UNum* theirs, int ntheirs, UNum* out, int capacity, Key key) {
  int i = 0;
  int j = 0;
  int n = 0;
  while (n < capacity && (i < nmine || j < ntheirs)) {
    // Once one list is used up, the rest of the other follows. For example, keys mine {2, 5} and
    // theirs {2, 3} merge as theirs 2, mine 2, theirs 3, mine 5. Reaching capacity drops the
    // farthest entries.
    if (j >= ntheirs || (i < nmine && key(wm::GetPlayer(mine[i])) < key(wm::GetPlayer(theirs[j]))))
      out[n++] = mine[i++];
    else
      out[n++] = theirs[j++];
  }
  return n;
}

// Whether a direction lies within half of width from direction.
bool inCone(AngleDeg angle, AngleDeg direction, float width) {
  // The edge is inclusive: with a width of 60, a direction exactly 30 degrees off the axis counts.
  return width / 2 >= std::fabs(NormalizeAngle(angle - direction));
}

// How a direction is compared with the cone's axis: the normalised
// difference counts across the +-180 seam, the plain one does not (179 and
// -179 then lie 358 apart).
enum class Seam { kWrap, kPlain };

bool inConeFrom(const Vector& where, const Vector& pos, AngleDeg direction, float dist, float width,
                Seam seam = Seam::kWrap) {
  const Vector d = where - pos;
  // The point must lie strictly inside the radius; the negated test also rejects a NaN squared
  // distance.
  if (!(d.mod2() < dist * dist)) return false;
  if (seam == Seam::kWrap) return inCone(d.Angle(), direction, width);
  // Example: with direction 179 and width 10, an angle of -179 differs by 358 here and falls
  // outside, while the wrapped form puts it 2 away.
  return width / 2 >= std::fabs(d.Angle() - direction);
}

// A list entry, or 0 (the placeholder player's number) for a position past
// the list's count: the entries beyond it are left from earlier cycles and
// name players that are not visible now.
UNum entry(const UNum* list, int count, int capacity, int i) {
  return (i >= 0 && i < count && i < capacity) ? list[i] : 0;
}

}  // namespace

void Field::Initialize() {
  DirectionDanger::Initialize();
  const float L = ServerParam::semi_pitch_length;
  const float W = ServerParam::semi_pitch_width;
  // The shootable area is the strip from max_shoot_distance in front of the opponents' goal line
  // up to that line, across the full pitch width.
  shootablearea = Rect(L - ClientParam::max_shoot_distance, L, -W, W);
  // -1 marks the opponents' goalkeeper as unknown; IsValidtheirgoalie accepts only 1..11.
  theirgoalie = -1;
  // When the agent is not the goalkeeper, a configured goalkeeper number equal to its own number
  // is treated as unknown (-1).
  if (wm::Self.Is_goalie)
    mygoalie = Agent::MyNumber;
  else
    mygoalie = FieldParam::FP_goalie_number == Agent::MyNumber ? -1 : FieldParam::FP_goalie_number;
}

bool Field::IsValidmygoalie() const { return mygoalie >= 1 && mygoalie <= 11; }

bool Field::IsValidtheirgoalie() const { return theirgoalie >= 1 && theirgoalie <= 11; }

bool Field::WithInShootableArea(const Vector& position) const { return shootablearea.IsWithin(position); }

// ---------------------------------------------------------------------------
// Building the lists.

void Field::SetArounds() {
  // Both counts restart at zero, so array entries past them are leftovers from earlier cycles that
  // the readers below never return.
  num_my_visible_players = 0;
  num_their_visible_players = 0;

  // An opponents' goalkeeper not yet told apart is assumed in its goal
  // once nothing is known of opponent 1.
  if (!IsValidtheirgoalie() && wm::TheirPlayer(1).pos_conf < 0.1f) wm::TheirPlayer(1).pos = Vector(40.0f, 0.0f);

  // Numbers beyond kTeamList are dropped without notice, which keeps every later loop over these
  // counts inside the arrays.
  const auto addMine = [this](UNum no) {
    if (num_my_visible_players < kTeamList) MyVisiblePlayers[num_my_visible_players++] = no;
  };
  const auto addTheirs = [this](UNum no) {
    if (num_their_visible_players < kTeamList) TheirVisiblePlayers[num_their_visible_players++] = no;
  };
  for (int no = 1; no <= wm::kTeamSize; ++no) {
    if (no != Agent::MyNumber) {
      Player& mate = wm::MyPlayer(no);
      // A team-mate is listed when its position is valid or Isupdate_heard holds; the agent itself
      // is never listed.
      if (mate.pos_valid() || mate.Isupdate_heard()) addMine(no);
    }
    Player& opp = wm::TheirPlayer(no);
    // An opponent marked as goalkeeper is listed while it is a valid object, even without a valid
    // position.
    if (opp.pos_valid() || (opp.Is_goalie && opp.IsValidObject()) || opp.Isupdate_heard()) addTheirs(no + 11);
  }
  for (int k = 0; k < UnknownPlayerList::kCapacity; ++k) {
    if (wm::UnknownMyPlayerList.IsIdxValid(k)) addMine(23 + k);
  }
  for (int k = 0; k < UnknownPlayerList::kCapacity; ++k) {
    if (wm::UnknownTheirPlayerList.IsIdxValid(k)) addTheirs(45 + k);
  }
  for (int k = 0; k < UnknownPlayerList::kCapacity; ++k) {
    if (wm::TeamlessPlayerList.IsIdxValid(k)) addTheirs(67 + k);
  }

  const int nm = num_my_visible_players;
  const int nt = num_their_visible_players;
  const auto x = [](const Player& p) { return p.pos.x; };
  const auto y = [](const Player& p) { return p.pos.y; };
  const auto toMe = [](const Player& p) { return p.distance; };
  const auto toBall = [](const Player& p) { return p.balldist; };
  const auto danger = [](Player& p) { return p.GetDefsensitivity(); };

  // InFront sorts by descending x, Close2Me and Close2Ball by ascending distance, and Danger by
  // descending GetDefsensitivity.
  sortedCopy(MyVisiblePlayers, MyPlayers_InFront, nm, x, kLarger);
  sortedCopy(MyVisiblePlayers, MyPlayers_Close2Me, nm, toMe, kSmaller);
  sortedCopy(MyVisiblePlayers, MyPlayers_Close2Ball, nm, toBall, kSmaller);
  sortedCopy(TheirVisiblePlayers, TheirPlayers_InFront, nt, x, kLarger);
  sortedCopy(TheirVisiblePlayers, TheirPlayers_Close2Me, nt, toMe, kSmaller);
  sortedCopy(TheirVisiblePlayers, TheirPlayers_Close2Ball, nt, toBall, kSmaller);
  sortedCopy(TheirVisiblePlayers, TheirPlayers_Danger, nt, danger, kLarger);

  // The behind lists are the front lists reversed, so equal x values also appear in reverse order
  // there.
  reversedCopy(MyPlayers_InFront, MyPlayers_InBehind, nm);
  reversedCopy(TheirPlayers_InFront, TheirPlayers_InBehind, nt);
  // The merged lists hold at most kMergedList numbers, and so many count.
  num_visible_players = Min(nm + nt, static_cast<int>(kMergedList));

  // The merged lists stop at kMergedList entries, the same cap applied to num_visible_players.
  mergeLists(MyPlayers_Close2Me, nm, TheirPlayers_Close2Me, nt, Players_Close2Me, kMergedList, toMe);
  mergeLists(MyPlayers_Close2Ball, nm, TheirPlayers_Close2Ball, nt, Players_Close2Ball, kMergedList, toBall);

  // Left uses an inclusive comparison, so entries with equal y may change places; Right is its
  // exact reverse.
  sortedCopy(MyVisiblePlayers, MyPlayers_InLeft, nm, y, kSmallerOrEqual);
  sortedCopy(TheirVisiblePlayers, TheirPlayers_InLeft, nt, y, kSmallerOrEqual);
  reversedCopy(MyPlayers_InLeft, MyPlayers_InRight, nm);
  reversedCopy(TheirPlayers_InLeft, TheirPlayers_InRight, nt);

  // Opponents ahead of and behind the agent, their goalkeeper left out.
  const Vector me = wm::Self.pos;
  const float bally = wm::ball.pos.y;
  num_frontofme = num_behindofme = num_frontomeinleft = num_fronttomeinright = 0;
  num_frontballinleft = num_frontballinright = 0;
  // With theirgoalie at -1 this is 10, a team-mate number that no opponent list holds, so no one
  // is skipped.
  const UNum goalie = theirgoalie + 11;
  for (int i = 0; i < nt; ++i) {
    const UNum no = TheirPlayers_Close2Me[i];
    if (no == goalie) continue;
    const Vector p = wm::GetPlayer(no).pos;
    // An opponent level with the agent in x goes to neither list; of those ahead, an opponent with
    // equal y goes to the right list.
    if (p.x < me.x) {
      TheirPlayers_Behindofme[num_behindofme++] = no;
    } else if (p.x > me.x) {
      TheirPlayers_InFrontofme[num_frontofme++] = no;
      if (p.y < me.y)
        TheirPlayers_InFrontOfmeInLeft[num_frontomeinleft++] = no;
      else
        TheirPlayers_InFrontOfmeInRight[num_fronttomeinright++] = no;
      // Counts an opponent whose y lies strictly between the agent's and the ball's. For example,
      // with the agent's y at 0, the ball's at 10 and the opponent's at 5, the left count rises.
      if (me.y < p.y && p.y < bally) ++num_frontballinleft;
      if (bally < p.y && p.y < me.y) ++num_frontballinright;
    }
  }
  // Both side lists start with the opponent nearest to the agent's y.
  float keys[kTeamList];
  // keys is reused for both side lists; each fills only its own count before its sort.
  for (int i = 0; i < num_frontomeinleft; ++i) keys[i] = wm::GetPlayer(TheirPlayers_InFrontOfmeInLeft[i]).pos.y;
  exchangeSort(TheirPlayers_InFrontOfmeInLeft, keys, num_frontomeinleft, kLargerOrEqual);
  for (int i = 0; i < num_fronttomeinright; ++i)
    keys[i] = wm::GetPlayer(TheirPlayers_InFrontOfmeInRight[i]).pos.y;
  exchangeSort(TheirPlayers_InFrontOfmeInRight, keys, num_fronttomeinright, kSmallerOrEqual);

  TheirPlayer_FrontOfMe = -1;
  TheirPlayer_BehindOfMe = -1;
  for (int i = 0; i < nt; ++i) {
    const UNum no = TheirPlayers_Close2Me[i];
    const float px = wm::GetPlayer(no).pos.x;
    // The list runs by distance, so each side takes the nearest qualifying opponent. One level
    // with the agent in x fills both, the goalkeeper is not skipped, and -1 remains when no
    // opponent qualifies.
    if (TheirPlayer_FrontOfMe < 0 && px >= me.x) TheirPlayer_FrontOfMe = no;
    if (TheirPlayer_BehindOfMe < 0 && px <= me.x) TheirPlayer_BehindOfMe = no;
  }

  // Both helpers read the lists built above, so they must run after them.
  SetBallInf();
  SortPlayer_Close2Player();
}

void Field::SetBallInf() {
  const Time now = wm::situation.CurrentTime;
  // 100 is the distance to beat when no team-mate is listed; an opponent replaces the team-mate
  // only when it is strictly nearer to the ball.
  float nearest = 100.0f;
  if (num_my_visible_players > 0) {
    const UNum no = MyPlayers_Close2Ball[0];
    const Player& p = wm::GetPlayer(no);
    wm::ball.Setball_CPlayer(no, p.pos, now);
    nearest = p.balldist;
  }
  if (num_their_visible_players > 0) {
    const UNum no = TheirPlayers_Close2Ball[0];
    const Player& p = wm::GetPlayer(no);
    if (p.balldist < nearest) wm::ball.Setball_CPlayer(no, p.pos, now);
  }
}

void Field::SortPlayer_Close2Player() {
  for (int no = 1; no <= wm::kTeamSize; ++no) {
    // Row no - 1 belongs to team-mate no, and each row has as many meaningful entries as the
    // visible count of its team.
    UNum* mine = MyPlayers_Close2Player[no - 1];
    UNum* theirs = TheirPlayers_Close2Player[no - 1];
    const Player& pivot = wm::MyPlayer(no);
    // Without a valid position for the pivot, the row keeps the unsorted visible order.
    if (!pivot.pos_valid()) {
      for (int i = 0; i < num_my_visible_players; ++i) mine[i] = MyVisiblePlayers[i];
      for (int i = 0; i < num_their_visible_players; ++i) theirs[i] = TheirVisiblePlayers[i];
      continue;
    }
    const Vector at = pivot.pos;
    const auto toPivot = [at](const Player& p) { return p.pos.dist(at); };
    sortedCopy(MyVisiblePlayers, mine, num_my_visible_players, toPivot, kSmaller);
    sortedCopy(TheirVisiblePlayers, theirs, num_their_visible_players, toPivot, kSmaller);
  }
}

// ---------------------------------------------------------------------------
// List readers. A position past a list's count gives 0, the placeholder
// player's number, whatever the storage holds there.

int Field::Num_MyVisiblePlayers() const { return num_my_visible_players; }
int Field::Num_TheirVisiblePlayers() const { return num_their_visible_players; }
int Field::Num_VisiblePlayers() const { return num_visible_players; }

UNum Field::myEntry(const UNum* list, int i) const { return entry(list, num_my_visible_players, kTeamList, i); }
UNum Field::theirEntry(const UNum* list, int i) const {
  return entry(list, num_their_visible_players, kTeamList, i);
}
UNum Field::mergedEntry(const UNum* list, int i) const { return entry(list, num_visible_players, kMergedList, i); }

Player& Field::MyPlayer_Close2Me(int i) { return wm::MyPlayer(myEntry(MyPlayers_Close2Me, i)); }
Player& Field::TheirPlayer_Close2Me(int i) { return wm::TheirPlayer(theirEntry(TheirPlayers_Close2Me, i)); }
Player& Field::GetPlayer_Close2Me(int i) { return wm::GetPlayer(mergedEntry(Players_Close2Me, i)); }
UNum Field::MyPlayer_Close2Me2(int i) const { return myEntry(MyPlayers_Close2Me, i); }
UNum Field::NOoftheirplayercloseme(int i) const { return theirEntry(TheirPlayers_Close2Me, i); }

Player& Field::MyPlayer_Close2Ball(int i) { return wm::MyPlayer(myEntry(MyPlayers_Close2Ball, i)); }
Player& Field::TheirPlayer_Close2Ball(int i) { return wm::TheirPlayer(theirEntry(TheirPlayers_Close2Ball, i)); }
Player& Field::GetPlayer_Close2Ball(int i) { return wm::GetPlayer(mergedEntry(Players_Close2Ball, i)); }
UNum Field::NoOfTheirPlayerClose2Ball(int i) const { return theirEntry(TheirPlayers_Close2Ball, i); }

Player& Field::MyPlayer_InFront(int i) { return wm::MyPlayer(myEntry(MyPlayers_InFront, i)); }
Player& Field::TheirPlayer_InFront(int i) { return wm::TheirPlayer(theirEntry(TheirPlayers_InFront, i)); }
Player& Field::MyPlayer_InBehind(int i) { return wm::MyPlayer(myEntry(MyPlayers_InBehind, i)); }
Player& Field::TheirPlayer_InBehind(int i) { return wm::TheirPlayer(theirEntry(TheirPlayers_InBehind, i)); }
Player& Field::MyPlayer_InLeft(int i) { return wm::MyPlayer(myEntry(MyPlayers_InLeft, i)); }
Player& Field::TheirPlayer_InLeft(int i) { return wm::TheirPlayer(theirEntry(TheirPlayers_InLeft, i)); }
Player& Field::MyPlayer_InRight(int i) { return wm::MyPlayer(myEntry(MyPlayers_InRight, i)); }
Player& Field::TheirPlayer_InRight(int i) { return wm::TheirPlayer(theirEntry(TheirPlayers_InRight, i)); }

// The rows belong to team-mates 1..11; any other number has none.
Player& Field::MyPlayer_Close2Player(int number, int i) {
  if (number < 1 || number > wm::kTeamSize) return wm::NULLPLAYER;
  return wm::GetPlayer(myEntry(MyPlayers_Close2Player[number - 1], i));
}
Player& Field::TheirPlayer_Close2Player(int number, int i) {
  if (number < 1 || number > wm::kTeamSize) return wm::NULLPLAYER;
  return wm::GetPlayer(theirEntry(TheirPlayers_Close2Player[number - 1], i));
}
Player& Field::GetPlayer_Close2Player(int number, int i) {
  if (number < 1 || number > wm::kTeamSize) return wm::NULLPLAYER;
  return wm::GetPlayer(entry(GetPlayers_Close2Player[number - 1], num_visible_players, kTeamList, i));
}

namespace {
constexpr int kInterceptionList = 22;
}  // namespace

// The interception module sorts the visible players of each team; its
// lists count as far as the field analysis' visible counts.
Player& Field::MyPlayer_CtrlOfBall(int i) { return wm::GetPlayer(MyPlayerNum_CtrlOfBall(i)); }
Player& Field::TheirPlayer_CtrlOfBall(int i) { return wm::GetPlayer(TheirPlayerNum_CtrlOfBall(i)); }
UNum Field::MyPlayerNum_CtrlOfBall(int i) const {
  // Entries past the visible count of that team read as 0, even when the interception list holds
  // more.
  return entry(Skill::interception.MyPlayers_Interception, num_my_visible_players, kInterceptionList, i);
}
UNum Field::TheirPlayerNum_CtrlOfBall(int i) const {
  return entry(Skill::interception.TheirPlayers_Interception, num_their_visible_players, kInterceptionList, i);
}

// ---------------------------------------------------------------------------
// Counts.

int Field::NumOpponentsWithin(float r) {
  int n = 0;
  while (n < num_their_visible_players && wm::GetPlayer(TheirPlayers_Close2Me[n]).distance <= r) ++n;
  return n;
}

int Field::NumTeammatesWithin(float r) {
  int n = 0;
  while (n < num_my_visible_players && wm::GetPlayer(MyPlayers_Close2Me[n]).distance <= r) ++n;
  return n;
}

int Field::NumOpponentsWithin(float r, const Vector& position) {
  int n = 0;
  for (int i = 0; i < num_their_visible_players; ++i) {
    // Unlike the one-argument form, this scans the unsorted list and needs a strictly smaller
    // distance, compared squared so no square root is taken.
    if (wm::GetPlayer(TheirVisiblePlayers[i]).pos.dist2(position) < r * r) ++n;
  }
  return n;
}

int Field::NumTeammatesWithin(float r, const Vector& position) {
  int n = 0;
  for (int i = 0; i < num_my_visible_players; ++i) {
    if (wm::GetPlayer(MyVisiblePlayers[i]).pos.dist2(position) < r * r) ++n;
  }
  return n;
}

namespace {

// Over the leading part of a by-distance list within ofDist: the players
// beyond Dist on the counter-clockwise arc from angle to ofangle.
int countInSector(const UNum* list, int count, float Dist, AngleDeg angle, float ofDist, AngleDeg ofangle) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Player& p = wm::GetPlayer(list[i]);
    // The list runs by distance, so the first player beyond ofDist ends the scan; a distance equal
    // to Dist does not count.
    if (p.distance > ofDist) break;
    if (p.distance > Dist && Angle_between(p.global_angle, angle, ofangle)) ++n;
  }
  return n;
}

// Over the leading part of a by-distance list within dist: the players
// strictly within half of width from direction.
int countInOwnCone(const UNum* list, int count, AngleDeg direction, float dist, float width) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const Player& p = wm::GetPlayer(list[i]);
    if (p.distance > dist) break;
    // The edge is strict here, unlike inCone, and the direction is measured from the agent through
    // global_angle rather than from a position.
    if (width / 2 > std::fabs(NormalizeAngle(p.global_angle - direction))) ++n;
  }
  return n;
}

// The listed players, up to two numbers skipped, in the cone from position.
int countInCone(const UNum* list, int count, UNum skip, const Vector& position, AngleDeg direction, float dist,
                float width, UNum skip2 = 0, Seam seam = Seam::kWrap) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    // skip2 defaults to 0, the placeholder number, which no visible list holds.
    if (list[i] == skip || list[i] == skip2) continue;
    if (inConeFrom(wm::GetPlayer(list[i]).pos, position, direction, dist, width, seam)) ++n;
  }
  return n;
}

}  // namespace

int Field::NumOpponentsWithin(float Dist, AngleDeg angle, float ofDist, AngleDeg ofangle) {
  return countInSector(TheirPlayers_Close2Me, num_their_visible_players, Dist, angle, ofDist, ofangle);
}

int Field::NumTeammatesWithin(float Dist, AngleDeg angle, float ofDist, AngleDeg ofangle) {
  return countInSector(MyPlayers_Close2Me, num_my_visible_players, Dist, angle, ofDist, ofangle);
}

int Field::NumOpponentsInCone(AngleDeg direction, float dist, float width) {
  return countInOwnCone(TheirPlayers_Close2Me, num_their_visible_players, direction, dist, width);
}

int Field::NumTeammatesInCone(AngleDeg direction, float dist, float width) {
  return countInOwnCone(MyPlayers_Close2Me, num_my_visible_players, direction, dist, width);
}

int Field::NumOpponentsInCone(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(TheirVisiblePlayers, num_their_visible_players, 0, position, direction, dist, width);
}

int Field::NumTeammatesInCone(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(MyVisiblePlayers, num_my_visible_players, 0, position, direction, dist, width);
}

int Field::NumNoneGoalieOpponentsInCone(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(TheirVisiblePlayers, num_their_visible_players, FieldParam::FP_goalie_number + 11, position,
                     direction, dist, width);
}

int Field::NumNoneGoalieTeammatesInCone(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(MyVisiblePlayers, num_my_visible_players, FieldParam::FP_goalie_number, position, direction,
                     dist, width);
}

int Field::NumNoneGoalieTeammatesInCone(const Vector& from, const Vector& to, float width) {
  const Vector d = to - from;
  // The cone reaches exactly to the target: its axis is the direction from the first point to the
  // second and its length their distance.
  return NumNoneGoalieTeammatesInCone(from, d.Angle(), d.mod(), width);
}

int Field::NumOpponentsInConePlain(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(TheirVisiblePlayers, num_their_visible_players, 0, position, direction, dist, width, 0,
                     Seam::kPlain);
}

int Field::NumTeammatesInConePlain(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(MyVisiblePlayers, num_my_visible_players, 0, position, direction, dist, width, 0, Seam::kPlain);
}

int Field::NumNoneGoalieOpponentsInConePlain(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(TheirVisiblePlayers, num_their_visible_players, FieldParam::FP_goalie_number + 11, position,
                     direction, dist, width, 0, Seam::kPlain);
}

int Field::NumNoneGoalieTeammatesInConePlain(const Vector& position, AngleDeg direction, float dist, float width) {
  return countInCone(MyVisiblePlayers, num_my_visible_players, FieldParam::FP_goalie_number, position, direction,
                     dist, width, 0, Seam::kPlain);
}

int Field::NumNoneGoalieTeammatesInConePlain(const Vector& from, const Vector& to, float width) {
  const Vector d = to - from;
  return NumNoneGoalieTeammatesInConePlain(from, d.Angle(), d.mod(), width);
}

int Field::NumOppWithin(const Rect& rect) {
  int n = 0;
  while (n < num_their_visible_players && rect.IsWithin(wm::GetPlayer(TheirPlayers_Close2Me[n]).pos)) ++n;
  return n;
}

// The opponent counts as free when no visible team-mate stands strictly within 3 of it.
bool Field::opplayerfree(UNum number) { return NumTeammatesWithin(3.0f, wm::TheirPlayer(number).pos) == 0; }

bool Field::BallInCone(const Vector& position, AngleDeg direction, float dist, float width) {
  return inConeFrom(wm::ball.pos, position, direction, dist, width);
}

UNum Field::OppInMyCone(AngleDeg direcangle, AngleDeg rangeangle) {
  for (int i = 0; i < num_frontofme; ++i) {
    const UNum no = TheirPlayers_InFrontofme[i];
    // Only identified opponents are considered; the list runs nearest first, so the nearest one in
    // the cone is returned, and -1 when none is.
    if (no > 22) continue;
    if (inCone(wm::GetPlayer(no).global_angle, direcangle, rangeangle)) return no;
  }
  return -1;
}

bool Field::IsBlocked(UNum number) {
  // Only identified opponents (12..22) are renumbered 1..11; an
  // unidentified one keeps its number, which the opponent lookup takes.
  if (Player::IsTheirPlayer(number))
    return IsBlocked(wm::situation.TheirSide, number <= 22 ? number - 11 : number);
  if (Player::IsMyPlayer(number)) return IsBlocked(wm::situation.MySide, number);
  return false;
}

bool Field::IsBlocked(char side, UNum number) {
  const Pitch& pitch = wm::PitchInfo;
  if (side == wm::situation.TheirSide) {
    const Vector p = wm::TheirPlayer(number).pos;
    const AngleDeg a1 = (pitch.l_mygoalpost - p).Angle();
    const AngleDeg a2 = (pitch.r_mygoalpost - p).Angle();
    // The cone runs from the opponent toward our goal, with its axis at MidAngle2 of the two post
    // directions and its width AngleDif of them. Any visible team-mate inside it within block_dist
    // counts as a block.
    return NumTeammatesInCone(p, MidAngle2(a1, a2), ClientParam::block_dist, AngleDif(a1, a2)) > 0;
  }
  if (side != wm::situation.MySide) return false;
  const Player& mate = wm::MyPlayer(number);
  // A team-mate without a valid position is never reported as blocked.
  if (!mate.pos_valid()) return false;
  // The team-mate itself stands at the apex of its cone and never blocks it.
  return countInCone(MyVisiblePlayers, num_my_visible_players, FieldParam::FP_goalie_number, mate.pos,
                     (pitch.theirgoal - mate.pos).Angle(), ClientParam::block_dist, 120.0f, number) > 0;
}

float Field::FitPosDegree(const Vector& position, const Vector& target, float radius) {
  // Example: with radius 2 and distance 4, k = 1 and the degree is 1 / 5 = 0.2; inside the radius
  // the degree is 1.
  if (radius < 1.0f) radius = 1.0f;
  const float d = target.dist(position);
  if (d < radius) return 1.0f;
  const float k = d / radius - 1.0f;
  return 1.0f / (4.0f * k * k + 1.0f);
}

float Field::FitPosDegree(UNum number, const Vector& target, float radius) {
  return FitPosDegree(wm::MyPlayer(number).pos, target, radius);
}

float Field::CalcThreat(UNum number) {
  if (!Player::IsTheirPlayer(number)) return 0.0f;
  return wm::TheirPlayer(number).GetDefsensitivity();
}

// A net that is not loaded (or made for other sizes) writes nothing: the
// last output stands.
float Field::GetDefensiveSensitivity(const Vector& position) {
  sensitivity_input[0] = position.x / 52.5;
  sensitivity_input[1] = std::fabs(position.y) / 34.0;
  DF_SensitivityNet.SimulateNet(sensitivity_input, 2, &sensitivity_output, 1);
  // Rescales the net output so that 0.1 maps to 0 and 0.9 maps to 1.
  return static_cast<float>((sensitivity_output - 0.1) * 1.25);
}

float Field::GetOffensiveSensitivity(const Vector& position) {
  sensitivity_input[0] = position.x / 52.5;
  sensitivity_input[1] = std::fabs(position.y) / 35.0;
  OffSensitivityNet.SimulateNet(sensitivity_input, 2, &sensitivity_output, 1);
  // Maps an output of 0 to 0.5 and an output of 0.9 to about 1.0.
  return static_cast<float>(sensitivity_output * 0.5 * 1.111 + 0.5);
}

// ---------------------------------------------------------------------------
// Offside lines and restricted zones.

float Field::GetOffsideLine() {
  const Time now = wm::situation.CurrentTime;
  // The line is cached per cycle, so later calls in the same cycle reuse the first result.
  if (offsideline.IsDataKnown(now)) return offsideline.Data(now);

  float deepest = 0;
  int idx = -1;
  // Opponent 1 is taken as the goalkeeper while theirgoalie is unknown.
  const int goalie = IsValidtheirgoalie() ? theirgoalie : 1;
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    if (i == goalie) continue;
    Player& p = wm::TheirPlayer(i);
    // The search starts from 0, so opponents in the agent's half never set the line, and idx stays
    // -1 when no opponent is beyond 0.
    if ((p.pos_valid() || p.Isupdate_heard()) && p.pos.x > deepest) {
      deepest = p.pos.x;
      idx = i;
    }
  }
  float b = wm::ball.pos.x;
  // While the ball is free and its position is valid, its next controllable position can push the
  // line further.
  if (wm::situation.BallFree && wm::ball.pos_valid() && wm::ball.IsValidObject())
    b = Max(b, wm::situation.NextControlBallPos().x);
  const float line = Max(deepest, b);
  offsideline.Setdata(line, now);
  // Behindestopp is set only when an opponent was found, so its being known this cycle tells
  // whether there was one.
  if (idx > 0) Behindestopp.Setdata(idx, now);
  return line;
}

// This allows one metre of margin: with the line at 30, any x above 29 counts as offside.
bool Field::IsOffside() { return wm::Self.pos.x > GetOffsideLine() - 1.0f; }

int Field::GuessOffside() {
  const Time now = wm::situation.CurrentTime;
  const float mx = wm::Self.pos.x;
  // There is no suspect while the agent stands in its own half or behind the ball; -1 means none.
  if (mx <= 0 || wm::ball.pos.x > mx) return -1;

  int s = -1;
  if (Behindestopp.IsDataKnown(now)) {
    s = Behindestopp.Data(now);
    const Player& p = wm::TheirPlayer(s);
    // A Min_posx ahead of the agent means that opponent surely stands in front, which clears the
    // agent; a Max_posx at or behind the agent drops the cached suspect.
    if (p.Min_posx() > mx) return -1;
    if (p.Max_posx() <= mx) s = -1;
  }
  const UNum goalie = (IsValidtheirgoalie() ? theirgoalie : 1) + 11;
  for (int i = 0; i < num_their_visible_players; ++i) {
    const UNum no = TheirPlayers_InFront[i];
    if (no == goalie) continue;
    const Player& p = wm::GetPlayer(no);
    // TheirPlayers_InFront runs by descending x, so once an opponent is more than 10 behind the
    // agent, every remaining one is too.
    if (p.pos.x < mx - 10.0f) break;
    if (p.Min_posx() > mx) return -1;
    if (p.Max_posx() > mx && s < 0) s = no;
  }
  // Without a suspect from the scan, the deepest opponent found by GetOffsideLine is returned; the
  // call also fills Behindestopp for this cycle when needed.
  if (s < 0) {
    GetOffsideLine();
    if (Behindestopp.IsDataKnown(now)) return Behindestopp.Data(now);
  }
  return s;
}

bool Field::Maybeoffside() {
  if (IsOffside()) return true;
  const Time now = wm::situation.CurrentTime;
  // The guess is made at most once per cycle, and a positive number counts as a suspect.
  if (!Susoffsideopp.IsDataKnown(now)) Susoffsideopp.Setdata(GuessOffside(), now);
  return Susoffsideopp.Data(now) > 0;
}

bool Field::Willoffside() {
  const Time now = wm::situation.CurrentTime;
  // Never offside in the first cycles, and not while the ball's confidence is at its maximum and
  // the ball is ahead of the agent.
  if (now <= 4) return false;
  if (wm::ball.pos_conf == ClientParam::conf_max && wm::ball.pos.x > wm::Self.pos.x) return false;
  const float line = GetOffsideLine();
  return line - wm::Self.Pos(now - 1).x < 2.0f && line - wm::Self.pos.x < 2.0f;
}

namespace {

// The second-largest of the values offered, from a floor.
class SecondLargest {
 public:
  explicit SecondLargest(float floor) : first_(floor), second_(floor) {}
  void Offer(float x) {
    // A value equal to the second is ignored, and a larger one becomes the second and moves up if
    // it beats the first. Offering 3, 7 and 5 leaves 7 first and 5 second; offering 7 twice makes
    // both 7.
    if (x > second_) {
      second_ = x;
      if (second_ > first_) Swap(first_, second_);
    }
  }
  float Value() const { return second_; }

 private:
  float first_;
  float second_;
};

constexpr float kNoLine = -65535.0f;

}  // namespace

float Field::getOppOffsideLine() {
  // When a seen opponent is marked as goalkeeper, the line is the largest x of the other seen
  // opponents; otherwise it is the second-largest x of all seen opponents.
  bool goalieSeen = false;
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    const Player& p = wm::TheirPlayer(i);
    if (p.pos_valid() && p.Is_goalie) goalieSeen = true;
  }
  float line = kNoLine;
  if (goalieSeen) {
    for (int i = 1; i <= wm::kTeamSize; ++i) {
      const Player& p = wm::TheirPlayer(i);
      if (p.pos_valid() && !p.Is_goalie) line = Max(line, p.pos.x);
    }
  } else {
    SecondLargest pair(kNoLine);
    for (int i = 1; i <= wm::kTeamSize; ++i) {
      const Player& p = wm::TheirPlayer(i);
      if (p.pos_valid()) pair.Offer(p.pos.x);
    }
    line = pair.Value();
  }
  // Negative results become 0, and so does kNoLine when too few opponents are seen.
  return line < 0 ? 0.0f : line;
}

float Field::Getoffsideline1() {
  // The opponents' part is their last-defender line: the second-largest x
  // of the valid opponents, not below 0.
  SecondLargest pair(0.0f);
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    const Player& p = wm::TheirPlayer(i);
    if (p.pos_valid()) pair.Offer(p.pos.x);
  }
  const float m = pair.Value();
  float line = (wm::ball.pos_valid() && wm::ball.pos.x > m) ? wm::ball.pos.x : m;
  // On our kick-in, with the ball at x of -10 or more, the line is raised to at least 45.
  if (wm::situation.playmode == PM_My_Kick_In && wm::ball.pos.x >= -10.0f && line < 45.0f) line = 45.0f;
  offsideline1.Setdata(line, wm::situation.CurrentTime);
  return line;
}

bool Field::IsInvalidZone(const Vector& position) {
  const Ball& ball = wm::ball;
  const float buffer = ServerParam::free_kick_buffer;
  switch (wm::situation.playmode) {
    case PM_My_Kick_Off:
      return position.x > 0;
    case PM_Their_Kick_Off:
      // During their kick-off, a valid ball also rules out the free_kick_buffer circle around it.
      return position.x > 0 || (ball.pos_valid() && position.dist(ball.pos) < buffer);
    case PM_Their_Kick_In:
    case PM_Their_Corner_Kick:
    case PM_Their_Free_Kick:
    case PM_Their_Offside_Kick:
      // For these restarts the ball position is used whether or not it is valid.
      return position.dist(ball.pos) < buffer;
    case PM_Their_Goal_Kick:
      // During their goal kick, the whole of their penalty area is forbidden.
      return wm::PitchInfo.their_penaltyarea.IsWithin(position);
    default:
      return false;
  }
}
