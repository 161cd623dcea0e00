#include "worldmodel/situation.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/client_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/wm.h"

namespace {

// The own goal area as the restarts see it: a set play with the ball here
// is the goalkeeper's.
bool inOwnGoalArea(const Vector& p) { return std::fabs(p.y) < 20.0f && p.x > -52.5f && p.x < -36.0f; }

// Every identified team-mate and opponent drops its estimate. The agent is
// its own object, outside these arrays, so it keeps its position and its
// confidence; RestoreValid keeps its estimate flagged as usable.
void forgetAll() {
  for (int i = 0; i < wm::kTeamSize; ++i) {
    for (Player* p : {&wm::MyTeam[i], &wm::TheirTeam[i]}) {
      p->ForceInValid();
      p->pos_conf = 0;
    }
  }
  wm::Self.RestoreValid();
}

// Only players near the ball are asked whether they control it: the walk
// over a by-ball list (nearest first) stops at the first one beyond reach.
// At most five are kept, the nearest.
int collectControllers(const UNum* close2ball, int count, UNum (&controllers)[5]) {
  constexpr float kControlReach = 4.0f;
  int n = 0;
  count = Min(count, static_cast<int>(Field::kTeamList));
  for (int i = 0; i < count; ++i) {
    const Player& p = wm::GetPlayer(close2ball[i]);
    if (p.balldist > kControlReach) break;
    if (p.Iscontrolball && n < 5) controllers[n++] = close2ball[i];
  }
  return n;
}

// The ball is near enough, or seen well enough, that the players at it
// are known.
bool ballWatched() { return wm::ball.distance < 30.0f || wm::ball.pos_conf > 0.9f; }

// The restarts whose first kick makes its player the taker for the referee:
// the own restarts and the goalkeeper's free kick after a catch.
bool isTakersRestart(PlayMode mode) { return IsOwnRestart(mode) || mode == PM_My_Goalie_Free_Kick; }

// A tackle reaches this far: a player this near the ball may have touched it
// unseen.
constexpr float kTouchReach = 2.0f;
// The ball's way is traced back at most this many cycles.
constexpr int kBackTrace = 10;
// A ball this fast is on its way from a kick.
constexpr float kMovingBall = 0.2f;
// A sight of the ball errs by up to this share of its distance.
constexpr float kSightError = 0.1f;
// The server's noise on the ball's motion moves it off its course by up to
// this share of its way, and changes its velocity by up to this share.
constexpr float kCourseNoise = 0.25f;
// The ball's motion read from a sight errs by up to this share of its
// distance.
constexpr float kSightVelError = 0.02f;
// A change in the ball's velocity this much beyond the noise and the
// sight's error is a touch.
constexpr float kVelChange = 0.15f;

// The ball's motion after a touch is known from the sights within this many
// cycles of it.
constexpr int kMotionShows = 3;
// Faster than this, the ball left a touch with a kick behind it, not a
// dribble's nudge.
constexpr float kKickedBall = 1.0f;
// The server shows a player's tackle mark in every sight for the cycles
// his tackle holds him.
constexpr int kTackleMarkCycles = 10;
// The goal posts: their radius, and how near the ball's way must pass one
// for a change in its motion to be the post's (the sights' error near the
// goal).
constexpr float kPostRadius = 0.06f;
constexpr float kPostReach = 1.0f;

// Whether the ball, as seen now, runs fast for the own goal's mouth: toward
// the goal line within the width of the goal area.
bool headsForOwnGoal() {
  const Ball& ball = wm::ball;
  if (!ball.speed_valid() || !(ball.speed > kKickedBall)) return false;
  const Vector v = ball.global_vel;
  if (!(v.x < 0)) return false;
  const float goal_line = -ServerParam::semi_pitch_length;
  const float y = ball.pos.y + v.y * (goal_line - ball.pos.x) / v.x;
  return std::fabs(y) <= ServerParam::goal_area_width / 2;
}

// Who besides the agent stands within a tackle's reach of the ball:
// team-mates, identified opponents, players of unknown side.
struct AtBall {
  bool mates = false;
  bool opponents = false;
  bool unknown = false;
};
AtBall playersAtBall() {
  AtBall at;
  Field& field = wm::FieldInfo;
  for (int i = 0; i < field.Num_MyVisiblePlayers(); ++i) {
    if (field.MyPlayer_Close2Ball(i).balldist < kTouchReach) at.mates = true;
  }
  for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
    const UNum no = field.NoOfTheirPlayerClose2Ball(i);
    if (wm::GetPlayer(no).balldist < kTouchReach) (no >= 67 ? at.unknown : at.opponents) = true;
  }
  return at;
}

// Whose reach a trace of the ball's way asks about: team-mates, identified
// or not, with the players of unknown side; everybody; or the opponents
// with the players of unknown side.
enum class Reach { kMates, kAll, kOpponents };

// Whether a player other than the agent, of those `who` names, may have
// stood within a tackle's reach of the ball somewhere on its way here: its
// course is traced back cycle by cycle as far as a kick could have sent it,
// and a player may have run a cycle's full speed since each of those
// cycles, at most `cycles` back. The agent's own kicks are counted apart.
bool someoneMayHaveTouched(Reach who, int cycles = kBackTrace) {
  const Ball& ball = wm::ball;
  if (!ball.speed_valid()) return true;
  Field& field = wm::FieldInfo;
  const auto near = [&field, who](const Vector& p, float reach) {
    if (who != Reach::kOpponents) {
      for (int i = 0; i < field.Num_MyVisiblePlayers(); ++i) {
        if (field.MyPlayer_Close2Ball(i).MinDist(p) < reach) return true;
      }
    }
    for (int i = 0; i < field.Num_TheirVisiblePlayers(); ++i) {
      const UNum no = field.NoOfTheirPlayerClose2Ball(i);
      if ((who != Reach::kMates || no >= 67) && wm::GetPlayer(no).MinDist(p) < reach) return true;
    }
    return false;
  };
  const float decay = ServerParam::ball_decay;
  Vector p = ball.pos;
  Vector v = ball.global_vel;
  for (int k = 0; k <= cycles; ++k) {
    if (near(p, kTouchReach + static_cast<float>(k) * ServerParam::player_speed_max)) return true;
    if (!(decay > 0)) break;
    v = v / decay;
    // Faster than any kick sends it: the kick was later than this.
    if (v.mod() > ServerParam::ball_speed_max) break;
    p -= v;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Play mode and time.

void Situation::HearMode(PlayMode mode) {
  // A full queue restarts with the newest mode: what was heard before it is
  // outdated by the time the update runs.
  if (num_hearmodes < 0 || num_hearmodes >= kHearModes) num_hearmodes = 0;
  heardmode[num_hearmodes++] = mode;
}

void Situation::UpdateMode() {
  const int n = num_hearmodes < 0 ? 0 : Min(num_hearmodes, kHearModes);
  for (int i = 0; i < n; ++i) {
    refereemode = heardmode[i];
    SetPlayMode(heardmode[i]);
  }
  num_hearmodes = 0;
}

void Situation::SetPlayMode(PlayMode mode) {
  if (mode != playmode) Lastplaymode = playmode;
  playmode = mode;
  OnChangeMode(playmode);
}

void Situation::OnChangeMode(PlayMode mode) {
  ModeChangedTime = CurrentTime;
  // The goalkeeper's catch puts the ball in his hands for the free kick
  // that follows it; any other mode takes it out. In his hands at once: the
  // free kick heard with the catch judges whose restart it is by where the
  // ball lies, and the estimate may have run on past the goal line.
  if (mode == PM_My_Goalie_Free_Kick) {
    ball_in_hands = ClientParam::goalie;
    in_hands_since = CurrentTime;
    kicks_at_catch = sensedKicks();
    UpdateBallInHands();
  } else if (mode != PM_My_Free_Kick) {
    ball_in_hands = false;
  }
  if (mode != PM_Play_On) {
    forgetAll();
    // Every stop of play starts the count of kicks afresh, and ends the
    // rule of the last restart's taker.
    StopTime = CurrentTime;
    lastkicker = LastKicker::kNone;
    taker_bound = false;
  }

  switch (mode) {
    // The wait after the opponents' catch fault is an own restart like the
    // waits after a back pass or a free-kick fault: the set play starts
    // afresh, or it would go on from the state the last one left.
    case PM_Before_Kick_Off:
    case PM_My_Offside_Kick:
    case PM_My_Free_Kick_Fault:
    case PM_My_BackPass:
    case PM_My_indirect_free_kick:
    case PM_My_catchfault_kick:
      IsGoalieKick = false;
      SetPlayState = SPST_Initialize;
      break;
    case PM_My_Goalie_Free_Kick:
      IsGoalieKick = true;
      Agent::setplay.goaliesetplay.movecount = ServerParam::goalie_max_moves;
      break;
    case PM_My_Goal_Kick:
    case PM_My_Kick_Off:
    case PM_My_Kick_In:
    case PM_My_Corner_Kick:
    case PM_My_Free_Kick:
      if (mode == PM_My_Goal_Kick) IsGoalieKick = true;
      SetPlayState = SPST_Initialize;
      if (inOwnGoalArea(wm::ball.pos)) {
        IsGoalieKick = true;
        Agent::setplay.goaliesetplay.movecount = ServerParam::goalie_max_moves;
      } else if (mode != PM_My_Goal_Kick && ballcontroller != 1) {
        IsGoalieKick = false;
      }
      break;
    case PM_Drop_Ball:
      SetPlayState = SPST_AfterExec;
      wm::ball.forget();
      IsGoalieKick = false;
      break;
    default:
      break;
  }
}

void Situation::UpdateTime(Time time) { CurrentTime = time; }

Time Situation::LastCycle() const {
  return (ClockStopped && ClockStoppedTime != 0) ? CurrentTime : CurrentTime - 1;
}

void Situation::UpdateScore(char side) {
  if (side == MySide)
    ++MyScore;
  else
    ++TheirScore;
}

void Situation::SetKickOffMode(KickOff_Mode mode) { kickoff_mode = mode; }

// ---------------------------------------------------------------------------
// Set play.

bool Situation::IsSetPlay() const { return SetPlayState != SPST_AfterExec; }

bool Situation::IsSetPlayState(SP_State state) const { return SetPlayState == state; }

void Situation::ChangeSetPlay(SP_State state) { SetPlayState = state; }

// ---------------------------------------------------------------------------
// Ball control.

void Situation::JudgeSituation() {
  Field& field = wm::FieldInfo;
  num_my_ballcontrollers = 0;
  num_their_ballcontrollers = 0;

  if (ballWatched()) {
    num_my_ballcontrollers =
        collectControllers(field.MyPlayers_Close2Ball, field.num_my_visible_players, My_Ballcontrollers);
    num_their_ballcontrollers =
        collectControllers(field.TheirPlayers_Close2Ball, field.num_their_visible_players, Their_Ballcontrollers);
  }
  num_ballcontrollers = num_my_ballcontrollers + num_their_ballcontrollers;

  const bool kickable = wm::ball.kickable();
  if (num_their_ballcontrollers > 0) {
    ballcontroller = Their_Ballcontrollers[0];
    if (ballcontroller >= 1 && ballcontroller <= 11) ballcontroller += 11;
  } else if (num_my_ballcontrollers > 0) {
    ballcontroller = My_Ballcontrollers[0];
  } else if (kickable) {
    ballcontroller = Agent::MyNumber;
  } else {
    ballcontroller = -1;
  }
  BallFree = ballcontroller == -1;
  conf_of_control = wm::ball.pos_conf;

  if (!BallFree) {
    if (num_their_ballcontrollers == 0)
      Team_Control = 1.0f;
    else if (num_my_ballcontrollers > 0 || kickable)
      Team_Control = 0.5f;
    else
      Team_Control = 0.0f;
    IT_continue = false;
  } else {
    // A kick breaks the ball's path: the estimate starts afresh.
    if (IT_continue && wm::ball.Find_Kick()) IT_continue = false;
    Skill::interception.SetInterceptionInfo(!IT_continue);
    IT_continue = true;
  }

  IsAttack = wm::Self.attackness > 0.5f ? Team_Control >= 0.5f : Team_Control >= 0.6f;

  if (!BallFree) {
    most_promising_controller = ballcontroller;
    min_IT_cycles = 0;
  }

  if (Player::IsMyPlayer(ballcontroller) || Player::IsMyPlayer(most_promising_controller)) myside_c = true;
  if (Player::IsTheirPlayer(ballcontroller) || Player::IsTheirPlayer(most_promising_controller)) myside_c = false;

  Skill::interception.SetLast();
  noteLastKicker();

  if (CurrentTime <= 20 && !Perceptron::Identified) Identify();
}

int Situation::sensedKicks() {
  Sensory& sensory = Perceptron::sensory;
  if (sensory.LastSenseTime < 0) return -1;
  return sensory.GetSenseBodyInfo(sensory.LastSenseTime).kicks;
}

bool Situation::noteOwnKick() {
  // The server counts only the kicks that reached the ball, so the count
  // tells a kick that took effect from one the ball was out of reach for.
  Sensory& sensory = Perceptron::sensory;
  if (sensory.LastSenseTime < 0) return false;
  const SenseBodyInfo& sense = sensory.GetSenseBodyInfo(sensory.LastSenseTime);
  const bool kicked = sensed_kicks >= 0 && sense.kicks > sensed_kicks;
  sensed_kicks = sense.kicks;
  sensed_dashes = sense.dashes;
  return kicked;
}

void Situation::UpdateBallInHands() {
  if (ball_in_hands && sensedKicks() > kicks_at_catch) ball_in_hands = false;
  if (!ball_in_hands) return;
  wm::Self.TakeHoldingSteps(CurrentTime, in_hands_since == CurrentTime);
  wm::ball.KeepInHands(CurrentTime);
}

namespace {

// How far inside his penalty area a dash may leave the ball in the
// goalkeeper's hands: a turn after it still moves the ball by up to twice
// its distance from him, and the estimate of his own position errs too.
constexpr float kHeldBallMargin = 1.0f;

}  // namespace

bool Situation::DashKeepsBallInArea(float power) const {
  if (!ball_in_hands) return true;
  const MySelf& self = wm::Self;
  // The dash's cycle, then the run it leaves him with, which decays each
  // cycle after it.
  const Vector first = self.PredictPos(power < 0 ? power * ServerParam::back_dash_rate : power, 1);
  const float decay = self.speed_decay;
  const Vector stop = first + (first - self.pos) * (decay < 1 ? decay / (1 - decay) : 0.0f);
  const Vector ball = stop + Polar2Vector(self.player_size + ServerParam::ball_size, self.bodyfacing);
  const Rect& area = wm::PitchInfo.my_penaltyarea;
  return ball.x > area.LeftX() + kHeldBallMargin && ball.x < area.RightX() - kHeldBallMargin &&
         ball.y > area.TopY() + kHeldBallMargin && ball.y < area.BottomY() - kHeldBallMargin;
}

void Situation::noteLastKicker() {
  const PlayMode kicked_in = mode_at_last_command;
  mode_at_last_command = refereemode;
  // A kick that took effect before a stop heard in this cycle belongs to
  // the play before it.
  const bool own_kick = noteOwnKick() && StopTime != CurrentTime;
  // While the referee holds the ball nobody else kicks it: the restart's
  // kick puts it in play. The ball that moves meanwhile is placed by the
  // referee or carried in the goalkeeper's hands. The own goal kick the
  // referee keeps until the ball has left the area, but once the agent
  // kicked it, the others in the area may play it: a team-mate who does so
  // frees the taker.
  bool away = false;
  const bool in_play = playmode == PM_Play_On || (playmode == PM_My_Goal_Kick && own_kick_time > StopTime);
  const Touch touch = own_kick ? Touch::kOwn : in_play ? othersTouch(away) : Touch::kHeld;
  noteKicker(touch, away);
  noteTaker(touch, own_kick && isTakersRestart(kicked_in), away);
  if (own_kick) own_kick_time = CurrentTime;
  ball_sight = wm::ball.Last_seen_time();
  const AtBall at = playersAtBall();
  mate_at_ball = ballWatched() && num_my_ballcontrollers > 0;
  mates_alone_at_ball = mate_at_ball && !at.opponents && !at.unknown;
  opponents_alone_sight = ballWatched() && ball_sight == CurrentTime && at.opponents && !at.mates && !at.unknown
                              ? CurrentTime
                              : -1;
  noteLook();
}

void Situation::noteLook() {
  Field& field = wm::FieldInfo;
  // The players' tackle marks, for telling a new tackle from one the server
  // still shows.
  for (const bool mine : {true, false}) {
    const UNum* near = mine ? field.MyPlayers_Close2Ball : field.TheirPlayers_Close2Ball;
    const int count = mine ? field.Num_MyVisiblePlayers() : field.Num_TheirVisiblePlayers();
    for (int i = 0; i < Min(count, static_cast<int>(Field::kTeamList)); ++i) {
      const UNum no = mine ? near[i] : field.NoOfTheirPlayerClose2Ball(i);
      const int unum = mine ? no : no - 11;
      if (unum < 1 || unum > 11) continue;
      const Player& p = wm::GetPlayer(no);
      if (!p.seentackle.IsDataKnown(CurrentTime)) continue;
      if (newTackleMark(mine, no)) mark_since[mine ? 0 : 1][unum] = CurrentTime;
      player_seen[mine ? 0 : 1][unum] = CurrentTime;
      if (p.seentackle.Data(CurrentTime)) player_marked[mine ? 0 : 1][unum] = CurrentTime;
    }
  }
  const Ball& ball = wm::ball;
  if (!ballWatched() || ball.Last_seen_time() != CurrentTime) return;
  reach_sight = CurrentTime;
  num_kick_reach = Min(num_their_ballcontrollers, 5);
  for (int i = 0; i < num_kick_reach; ++i) kick_reach[i] = Their_Ballcontrollers[i];
  unnamed_tackle_reach = false;
  num_tackle_reach = 0;
  for (int i = 0; i < Min(field.Num_TheirVisiblePlayers(), static_cast<int>(Field::kTeamList)); ++i) {
    const UNum no = field.NoOfTheirPlayerClose2Ball(i);
    if (!(wm::GetPlayer(no).balldist < kTouchReach)) break;
    if (no >= 12 && no <= 22 && num_tackle_reach < 11) {
      tackle_reach[num_tackle_reach++] = no;
    } else {
      unnamed_tackle_reach = true;
    }
  }
}

bool Situation::newTackleMark(bool mine, UNum no) const {
  const int unum = mine ? no : no - 11;
  if (unum < 1 || unum > 11 || !wm::GetPlayer(no).seentackle.ChkData(CurrentTime)) return false;
  // The mark stays for the cycles the tackle holds him: it is new when the
  // sight of him before showed none, or came before this tackle could have
  // been made.
  const Time seen = player_seen[mine ? 0 : 1][unum];
  return player_marked[mine ? 0 : 1][unum] != seen || CurrentTime - seen > kTackleMarkCycles;
}

bool Situation::tackledAtBall(bool mine) const {
  Field& field = wm::FieldInfo;
  // A tackle acts where the ball lay in the cycle before its change shows;
  // a won tackle has sent it on since.
  const Vector before = wm::ball.Pos(LastCycle());
  const int count = mine ? field.Num_MyVisiblePlayers() : field.Num_TheirVisiblePlayers();
  for (int i = 0; i < Min(count, static_cast<int>(Field::kTeamList)); ++i) {
    const UNum no = mine ? field.MyPlayers_Close2Ball[i] : field.NoOfTheirPlayerClose2Ball(i);
    const Player& p = wm::GetPlayer(no);
    if (!(p.balldist < kTouchReach) && !(p.pos.dist(before) < kTouchReach)) continue;
    if (newTackleMark(mine, no)) return true;
  }
  return false;
}

bool Situation::heldByTackle(bool mine, UNum no) const {
  const int unum = mine ? no : no - 11;
  if (unum < 1 || unum > 11 || ball_sight != LastCycle()) return false;
  const int side = mine ? 0 : 1;
  return player_marked[side][unum] == LastCycle() && mark_since[side][unum] < LastCycle();
}

bool Situation::opponentMayHaveKicked() const {
  // A player of unknown side or number is not followed from look to look,
  // so no mark of his is known to be new: he may have kicked it.
  const auto may_have_kicked = [this](UNum no) {
    return no < 12 || no > 22 || (!newTackleMark(false, no) && !heldByTackle(false, no));
  };
  for (int i = 0; i < Min(num_their_ballcontrollers, 5); ++i) {
    if (may_have_kicked(Their_Ballcontrollers[i])) return true;
  }
  if (reach_sight != LastCycle()) return false;
  for (int i = 0; i < num_kick_reach; ++i) {
    if (may_have_kicked(kick_reach[i])) return true;
  }
  return false;
}

bool Situation::bouncedOffPost() const {
  const Ball& ball = wm::ball;
  // Only a look at the ball in the cycle before tells where the change was
  // made: with an older one, a kick toward the post in the cycles unseen
  // shows the same.
  if (ball_sight < 0 || ball_sight != LastCycle()) return false;
  // The ball's way since then, as it ran and as it would have run on: a
  // post it met lies on the second, whatever it did after.
  const Vector from = ball.Pos(ball_sight);
  const Vector ways[] = {ball.pos - from, ball.Vel(ball_sight)};
  for (const float side : {-1.0f, 1.0f}) {
    const Vector post(-ServerParam::semi_pitch_length + kPostRadius, side * (ServerParam::goal_width / 2 + kPostRadius));
    for (const Vector& way : ways) {
      const float length2 = way.x * way.x + way.y * way.y;
      float share = length2 > 0 ? ((post.x - from.x) * way.x + (post.y - from.y) * way.y) / length2 : 0;
      share = Max(0.0f, Min(1.0f, share));
      if (post.dist(from + way * share) < kPostReach) return true;
    }
  }
  return false;
}

bool Situation::opponentCouldHaveTouched(bool away) const {
  // Seen at the ball: an opponent, or a player who may be one, stands there.
  if (!away || tackledAtBall(false)) return true;
  // A kick or tackle acts where the ball lay in the cycle before the change.
  // Seen there, the players at it tell: one with the ball in his kick's
  // reach could have kicked it; one within a tackle's reach could have
  // tackled it unless this look shows him without a tackle's mark; one
  // held by an earlier tackle did neither.
  if (reach_sight != LastCycle() || wm::ball.Last_seen_time() != CurrentTime) {
    return someoneMayHaveTouched(Reach::kOpponents, cyclesUnseen());
  }
  if (unnamed_tackle_reach) return true;
  for (int i = 0; i < num_kick_reach; ++i) {
    if (!heldByTackle(false, kick_reach[i])) return true;
  }
  for (int i = 0; i < num_tackle_reach; ++i) {
    const Player& p = wm::GetPlayer(tackle_reach[i]);
    if (heldByTackle(false, tackle_reach[i])) continue;
    if (!p.seentackle.IsDataKnown(CurrentTime) || p.seentackle.Data(CurrentTime)) return true;
  }
  return false;
}

Situation::Touch Situation::othersTouch(bool& away) const {
  away = false;
  if (!ballWatched()) return Touch::kUnwatched;
  // A kick is known once a player held the ball since an earlier cycle or
  // its motion changed at his feet, and a ball at the agent's own feet is
  // held by nobody else. A ball that runs through a player's reach with no
  // change seen is no touch: the referee counts only kicks and tackles, and
  // a kick that turns a fast ball too little to show cannot be told from
  // none.
  const Ball& ball = wm::ball;
  const bool kicked = ball.Find_Kick();
  // A player held by his tackle touched nothing (heldByTackle).
  const auto free_at = [this](const UNum* controllers, int count, bool mine) {
    for (int i = 0; i < Min(count, 5); ++i) {
      if (!heldByTackle(mine, controllers[i])) return true;
    }
    return false;
  };
  const bool mate_at = free_at(My_Ballcontrollers, num_my_ballcontrollers, true);
  const bool opponent_at = free_at(Their_Ballcontrollers, num_their_ballcontrollers, false);
  // A player seen without his team may be a team-mate.
  bool teamless_at = false;
  for (int i = 0; i < Min(num_their_ballcontrollers, 5); ++i) {
    if (Their_Ballcontrollers[i] >= 67) teamless_at = true;
  }
  const auto held = [this, &ball](UNum controller) {
    return !ball.kickable() && lastballctrlinfo.lastballcontroller == controller &&
           lastballctrlinfo.starttime < CurrentTime;
  };
  if (ball.heardpass.data && ball.heardpass.time >= LastCycle()) return Touch::kMate;
  // A new tackle mark shows that the player tackled, not that he won the
  // ball: the server marks a missed tackle the same, and the referee
  // counts only a won one, which changes the ball's motion. A team-mate's
  // mark with a change seen is his tackle. So is an opponent's, unless a
  // team-mate had the ball at his feet, now or in the last cycle: were the
  // tackle missed, the team-mate's kick stays the last, so the mark tells
  // nothing and the touch is his; or of unknown side where another player
  // who may be an opponent had the ball within his kick's reach too.
  if (kicked && tackledAtBall(true)) return Touch::kMate;
  if (kicked && tackledAtBall(false)) {
    if (!mate_at && !mate_at_ball) return Touch::kOpponent;
    return opponentMayHaveKicked() ? Touch::kSomebody : Touch::kMate;
  }
  // A kick or tackle acts on the ball where it lay at the cycle before the
  // change shows, so the players at it then made it, not those it has run
  // to since: with the ball seen in both cycles and only opponents within
  // reach of it then, the touch is theirs. At the agent's own feet a slow
  // ball may have run into him instead; a collision leaves it slow.
  const bool opponents_alone_before = opponents_alone_sight == LastCycle() && ball.Last_seen_time() == CurrentTime;
  const bool no_collision = !ball.kickable() || (ball.speed_valid() && ball.speed > kKickedBall);
  if (kicked && opponents_alone_before && no_collision) return Touch::kOpponent;
  if (mate_at && !opponent_at && (kicked || held(My_Ballcontrollers[0]))) return Touch::kMate;
  if (opponent_at && !mate_at && !teamless_at && (kicked || held(ballcontroller))) return Touch::kOpponent;
  if ((mate_at && opponent_at && kicked) || (teamless_at && (kicked || held(ballcontroller)))) {
    return Touch::kSomebody;
  }
  // A change at the agent's own feet may be its own touch (a collision),
  // and so may one at the first sight since its own kick; one away from it
  // with nobody at the ball is somebody's kick in the cycles since the ball
  // was seen before: where a team-mate may have stood within reach of its
  // way in those cycles, his when team-mates alone stood at the ball in the
  // last cycle (the ball seen only once it had left his foot), else not
  // known; else an opponent's.
  // A change where the ball meets a post of the own goal is the post's,
  // unless a team-mate had the ball at his feet in the last cycle: his kick
  // toward the post shows the same (bouncedOffPost: only with the ball seen
  // in the last cycle).
  if (!kicked || ball.kickable() || own_kick_time > ball_sight || (!mate_at_ball && bouncedOffPost())) {
    return Touch::kNone;
  }
  away = true;
  if (!someoneMayHaveTouched(Reach::kMates, cyclesUnseen())) return Touch::kOpponent;
  return mates_alone_at_ball ? Touch::kMate : Touch::kSomebody;
}

int Situation::cyclesUnseen() const {
  const Time unseen = ball_sight < 0 ? kBackTrace : CurrentTime - ball_sight;
  return Max(1, Min(static_cast<int>(unseen), kBackTrace));
}

void Situation::noteKicker(Touch touch, bool away) {
  const Ball& ball = wm::ball;
  // A touch whose side is not known, this cycle or in the cycles after it
  // while its motion shows.
  if (touch != Touch::kNone) unknown_touch_time = touch == Touch::kSomebody ? CurrentTime : -1;
  if (touch == Touch::kSomebody) unknown_touch_by_opponent = opponentCouldHaveTouched(away);
  const bool unknown_since = unknown_touch_time >= 0 && CurrentTime - unknown_touch_time <= kMotionShows;
  // A touch of unknown side after which the ball, seen moving, runs fast
  // for the own goal's mouth is taken for an opponent's where an opponent
  // could have made it: such a touch is a tussle of both sides at the
  // ball, whose kicks in one cycle clear the referee's record as an
  // opponent's would, or a shot whose estimate is settling as it nears the
  // keeper. A team-mate who stood alone at the ball before it left made the
  // touch his own (othersTouch): a back dribbling out of pressure or
  // blocking a shot sends it there too; and one with only team-mates in
  // reach of the ball where it was kicked from is no opponent's.
  const bool opponents_shot =
      unknown_since && unknown_touch_by_opponent && ball.IsSeenMoving(CurrentTime) && headsForOwnGoal();
  switch (touch) {
    case Touch::kOwn:
      // The referee's exception: the goalkeeper's own kick after an
      // opponent's, however often he kicks it again; only after a kick seen
      // as the opponent's, since after an inferred one his own kick is a
      // back pass whenever the inference was wrong. A team-mate who had the
      // ball at his feet as the agent kicked may have kicked it in the same
      // cycle, and the referee may take his kick for the last.
      lastkicker = (lastkicker == LastKicker::kOther || lastkicker == LastKicker::kOwnAfterOther) && !mate_at_ball
                       ? LastKicker::kOwnAfterOther
                       : LastKicker::kMine;
      mate_touch_time = -1;
      break;
    case Touch::kMate:
      lastkicker = LastKicker::kMine;
      mate_touch_time = CurrentTime;
      break;
    // Seen at the ball, or inferred from a change seen with nobody at it.
    case Touch::kOpponent: lastkicker = away ? LastKicker::kOtherInferred : LastKicker::kOther; break;
    // Not known, unless the ball shows the opponent's shot (above). Both
    // sides touching the ball in one cycle would clear the referee's record
    // and allow the catch, but whether both touched it or one only cannot
    // be seen; and a player of unknown side, or one near the ball's way
    // before it was seen again, may be ours. A touch read as a team-mate's
    // is not undone by a change seen with nobody at the ball while his
    // kick's motion still shows: the estimate settling after his kick shows
    // as one. (After the agent's own kick the first sight's change is
    // already no touch.) A change seen later is somebody's new touch.
    case Touch::kSomebody:
      if (away && lastkicker == LastKicker::kMine && mate_touch_time >= 0 &&
          CurrentTime - mate_touch_time <= kMotionShows) {
        unknown_touch_time = -1;
        break;
      }
      lastkicker = opponents_shot ? LastKicker::kOtherInferred : LastKicker::kNone;
      break;
    case Touch::kUnwatched: lastkicker = LastKicker::kNone; break;
    case Touch::kHeld: break;
    case Touch::kNone:
      if (lastkicker != LastKicker::kNone) break;
      // A ball of unknown last touch comes from an opponent's kick where it
      // shows his shot (above), or is seen on its way from where no
      // team-mate could have touched it.
      if (opponents_shot ||
          (ball.speed_valid() && ball.speed > kMovingBall && !someoneMayHaveTouched(Reach::kMates))) {
        lastkicker = LastKicker::kOtherInferred;
      }
      break;
  }
}

void Situation::noteTaker(Touch touch, bool restart_kick, bool away) {
  const Ball& ball = wm::ball;
  switch (touch) {
    case Touch::kOwn:
      if (restart_kick) {
        taker_bound = true;
        taker_dashes = sensed_dashes;
      }
      course_pos = ball.pos;
      course_vel = ball.global_vel;
      course_time = CurrentTime;
      course_sight = ball.Last_seen_time();
      break;
    // Another player's touch ends the rule of the restart's taker, but only
    // one that the model can tell from his own kick. A change in the ball's
    // motion seen with nobody at it is one only where another player may
    // have stood within reach of the ball's way since it was seen before:
    // else it may be the estimate settling after his own kick (the server's
    // noise on the kick against what was booked, the sights' error). At
    // another player's feet, a change seen while his kick's motion still
    // settles may be his kick's, and a player who merely stands with the
    // ball in reach (a team-mate beside the ball at a goal kick) has not
    // touched it: only a pass heard, or a change seen once his kick's
    // motion has shown, frees him. Else only a ball off his kick's course.
    // A change only heard, a team-mate's word of the ball off the estimate
    // while the taker looks elsewhere, frees nobody: the words' error shows
    // as one.
    case Touch::kMate:
    case Touch::kOpponent:
    case Touch::kSomebody:
      if (away ? ball.Last_seen_time() == CurrentTime && someoneMayHaveTouched(Reach::kAll, cyclesUnseen())
               : touchToldFromOwnKick()) {
        taker_bound = false;
        break;
      }
      [[fallthrough]];
    case Touch::kNone:
      if (taker_bound && offTakersCourse()) taker_bound = false;
      break;
    case Touch::kUnwatched:
    case Touch::kHeld: break;
  }
}

bool Situation::touchToldFromOwnKick() const {
  const Ball& ball = wm::ball;
  if (ball.heardpass.data && ball.heardpass.time >= LastCycle()) return true;
  return ball.Find_Kick() && ball.Last_seen_time() == CurrentTime && CurrentTime - own_kick_time > kMotionShows;
}

bool Situation::offTakersCourse() {
  const Ball& ball = wm::ball;
  // Each sight is judged once, in the cycle it is taken in: the estimate
  // carried on from it in the cycles after is no sight.
  if (ball.Last_seen_time() <= course_sight) return false;
  course_sight = ball.Last_seen_time();
  const float decay = ServerParam::ball_decay;
  const int cycles = CurrentTime - course_time;
  const float travel = decay < 1 ? (1 - std::pow(decay, static_cast<float>(cycles))) / (1 - decay)
                                 : static_cast<float>(cycles);
  const Vector expected = course_pos + course_vel * travel;
  // The agent's own body may have moved a ball near it; away from it, the
  // sight's error and the noise on the ball's motion over its way explain a
  // gap up to this much.
  const float allowed = kTouchReach + kSightError * ball.distance + kCourseNoise * course_vel.mod() * travel;
  if (ball.distance > kTouchReach && ball.pos.dist(expected) > allowed) return true;
  // Only a sight that showed the ball's motion, in agreement with the
  // estimate, settles the course: a velocity taken from two positions, or
  // from a sight whose change the estimate is still settling after, would
  // carry its error along the whole way. A settled motion far from the
  // course's is a touch.
  if (!ball.IsSeenMoving(ball.Last_seen_time()) || ball.Find_Kick()) return false;
  const float slowed = std::pow(decay, static_cast<float>(cycles));
  const float allowed_change = kVelChange + kSightVelError * ball.distance + kCourseNoise * course_vel.mod();
  if (ball.distance > kTouchReach && ball.global_vel.dist(course_vel * slowed) > allowed_change) return true;
  course_pos = ball.pos;
  course_vel = ball.global_vel;
  course_time = CurrentTime;
  return false;
}

Vector Situation::NextControlBallPos() const {
  if (BallFree && wm::ball.speed_conf >= 0.8f && Player::IsValidNo(most_promising_controller))
    return next_interception_point;
  return wm::ball.pos;
}

bool Situation::IsControllerOrFutureController(UNum number) const {
  return number > 0 && (number == ballcontroller || number == most_promising_controller);
}

bool Situation::IsControllerOrFutureController(char side, UNum number) const {
  if (side == TheirSide && number >= 1 && number <= 11) number += 11;
  return IsControllerOrFutureController(number);
}

void Situation::ClearLastInfo() { SetLastInfo(-1, -1, -1); }

void Situation::SetLastInfo(UNum controller, Time starttime, Time endtime) {
  lastballctrlinfo.lastballcontroller = controller;
  lastballctrlinfo.starttime = starttime;
  lastballctrlinfo.endtime = endtime;
}

bool Situation::Ballwithincontrol(char side, UNum number) const {
  const Player& p = wm::GetPlayer(side, number);
  if (wm::ball.pos_conf < 0.85f || p.pos_conf < 0.8f) return false;
  return p.balldist < ClientParam::control_margin;
}

// ---------------------------------------------------------------------------
// Game state.

GameState Situation::JudgeGameState() {
  const Ball& ball = wm::ball;
  const Field& field = wm::FieldInfo;
  const auto executorIsGoalie = [] { return Agent::setplay.newsetplay.JudgeExecutor() == 1; };

  // The own set play is over once play resumed and the ball is loose or an
  // opponent is on it, or once the goalkeeper's ball was seen out of its
  // area after play resumed. While the referee still holds an own restart
  // it runs: the ball of a free kick for a foul in the own area is placed at
  // the area's corner, out of the goalkeeper's area before anybody kicked
  // it, and a set play ended there would leave the team-mates nothing to do
  // until play on.
  bool ended = false;
  if (IsSetPlay() && playmode == PM_Play_On &&
      (SetPlayState == SPST_ExecWait || SetPlayState == SPST_Executing)) {
    const bool opponentNear = ball.pos_valid() && field.num_their_visible_players > 0 &&
                              wm::GetPlayer(field.TheirPlayers_Close2Ball[0]).balldist < 7.0f;
    ended = BallFree || opponentNear;
  }
  if (!ended && ball.pos_conf == ClientParam::conf_max && playmode == PM_Play_On &&
      (ball.pos.x > -36.0f || std::fabs(ball.pos.y) > 20.0f)) {
    ended = executorIsGoalie();
  }
  if (ended) endSetPlay();

  GameState state = GS_Other;
  switch (playmode) {
    case PM_Before_Kick_Off:
    case PM_Half_Time:
      state = GS_Before_Kick_Off;
      break;
    case PM_Their_Kick_Off:
    case PM_Their_Kick_In:
    case PM_Their_Corner_Kick:
    case PM_Their_Goal_Kick:
    case PM_Their_Free_Kick:
    case PM_Their_catchfault_kick:
    case PM_Their_Indirect_free_kick_Off:
    case PM_Their_indirect_free_kick:
      state = GS_Their_PlaceKick;
      endSetPlay();
      break;
    case PM_My_Kick_Off:
    case PM_My_Kick_In:
    case PM_My_Corner_Kick:
    case PM_My_Free_Kick:
    case PM_My_catchfault_kick:
    case PM_My_Goal_Kick:
      state = IsSetPlay() ? GS_My_PlaceKick : GS_Playing;
      if (ballcontroller == 1 && ball.pos.x <= -36.0f && std::fabs(ball.pos.y) < 20.0f && executorIsGoalie() &&
          ball.distance < 2.0f) {
        state = GS_My_PlaceKick;
        IsGoalieKick = true;
        ismygoaliekick = true;
      }
      break;
    case PM_My_Indirect_free_kick_Off:
    case PM_My_indirect_free_kick:
      state = IsSetPlay() ? GS_My_PlaceKick : GS_Playing;
      break;
    case PM_My_Offside_Kick:
    case PM_My_Free_Kick_Fault:
      if (wm::PitchInfo.my_penaltyarea.IsWithin(ball.pos)) {
        state = GS_My_PlaceKick;
        IsGoalieKick = true;
      } else {
        state = GS_Other;
      }
      break;
    case PM_Play_On:
      state = GS_Playing;
      if (!IsGoalieKick) ChangeSetPlay(SPST_AfterExec);
      break;
    case PM_PenaltySetup_My:
      state = GS_PenaltySetup_My;
      break;
    case PM_PenaltyReady_My:
      state = GS_PenaltyReady_My;
      break;
    case PM_PenaltyTaken_My:
    case PM_PenaltyTaken_Their:
      state = GS_Playing;
      endSetPlay();
      break;
    case PM_PenaltySetup_Their:
      state = GS_PenaltySetup_Their;
      break;
    case PM_PenaltyReady_Their:
      state = GS_PenaltyReady_Their;
      break;
    case PM_Penalty_Onfield_My:
      state = GS_Other;
      PenaltySide = MySide;
      PenaltyPos = Vector(-41.5f, 0.0f);
      PenaltygoaliePos = Vector(-48.0f, 0.0f);
      break;
    case PM_Penalty_Onfield_Their:
      state = GS_Other;
      PenaltySide = TheirSide;
      PenaltyPos = Vector(41.5f, 0.0f);
      PenaltygoaliePos = Vector(48.0f, 0.0f);
      break;
    default:
      state = GS_Other;
      break;
  }
  gamestate = state;
  return state;
}

void Situation::endSetPlay() {
  ChangeSetPlay(SPST_AfterExec);
  IsGoalieKick = false;
}

void Situation::LogGameState() {
  // Nothing is logged: the game state is visible through gamestate.
}

// ---------------------------------------------------------------------------
// Opponent identification.

int Situation::InitTheirTeamList(const char* filename) {
  use_bits = 0;
  max_teams = 0;
  std::memset(theirteam, 0, sizeof theirteam);
  if (filename == nullptr) return 0;
  std::FILE* file = std::fopen(filename, "r");
  if (file == nullptr) return 0;

  // A count that is not a number refuses the file; a file that ends before
  // a count leaves it 0 and is accepted.
  int bits = 0;
  int teams = 0;
  if (std::fscanf(file, "%d", &bits) == 0 || std::fscanf(file, "%d", &teams) == 0 || bits < 0) {
    std::fclose(file);
    return 0;
  }
  use_bits = bits;
  max_teams = teams < 0 ? 0 : Min(teams, static_cast<int>(kMaxTeams));

  // At most kMaxTeams names of at most kTeamNameSize - 1 characters: a longer
  // name is cut and the rest of its word skipped, so it never spills into
  // the next row.
  char format[16];
  std::snprintf(format, sizeof format, "%%%ds", kTeamNameSize - 1);
  for (int i = 0; i < max_teams; ++i) {
    const int got = std::fscanf(file, format, theirteam[i]);
    if (got == EOF) break;
    if (got != 1) {
      std::fclose(file);
      return 0;
    }
    int c = std::fgetc(file);
    while (c != EOF && !std::isspace(c)) c = std::fgetc(file);
  }
  std::fclose(file);
  return 1;
}

void Situation::Identify() {
  // Lower-case letters, spaces removed; the length is checked before it
  // bounds the copy since the parser stored it from a message.
  char name[Perceptron::kTeamNameSize] = {};
  int len = Perceptron::TheirTeamNameLen;
  if (len < 0) len = 0;
  if (len > Perceptron::kTeamNameSize - 1) len = Perceptron::kTeamNameSize - 1;
  int n = 0;
  for (int i = 0; i < len && Perceptron::TheirTeamName[i] != '\0'; ++i) {
    char c = Perceptron::TheirTeamName[i];
    if (c == ' ') continue;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    name[n++] = c;
  }
  if (n == 0) return;

  const int rows = max_teams < 0 ? 0 : Min(max_teams, static_cast<int>(kMaxTeams));
  const std::size_t bits = use_bits < 0 ? 0 : static_cast<std::size_t>(use_bits);
  for (int j = 0; j < rows; ++j) {
    if (std::strncmp(name, theirteam[j], bits) == 0) {
      Perceptron::Identified = true;
      Perceptron::TheirTeamid = j;
      return;
    }
  }
}
