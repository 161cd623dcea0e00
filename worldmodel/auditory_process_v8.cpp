/*
 * Runs the per-cycle say step. It starts a say, adds the tactics requests, then the control, pass,
 * ball, goalie and surroundings items, each when its test allows, and sends the summed message
 * before attention and Clear. UseTactics chooses between a stamina request outside play-on and the
 * attack requests once the ball is past x 32. forwardRequest asks for the ball just ahead of the
 * agent when no opponent blocks it. centreRequest, helped by expectedController and freePoint,
 * asks for a point on the agent's own line beside the holder when no team-mate ahead is free.
 */
#include "worldmodel/auditory_process_v8.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "skills/skill.h"
#include "worldmodel/tactics_type.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// Keeps a visible-player count within 0 to Field::kTeamList so the lists are never read past their
// end; for example, -1 gives 0.
int listLength(int count) {
  if (count < 0) return 0;
  return count < Field::kTeamList ? count : Field::kTeamList;
}

// Opponents are numbered 12 to 22 here, so their goalie 1 matches opponent 12.
bool isTheirGoalie(UNum opponent) {
  const UNum g = wm::FieldInfo.theirgoalie;
  return g >= 1 && g <= 11 && opponent == g + 11;
}

// Where a pass request is answered: ahead of the ball, before the goal.
constexpr float kAttackLineX = 32.0f;

}  // namespace

void AuditoryProcessV8::CommunicationV8() {
  InitSay();
  UseTactics();
  if (CanSayHeardPassInfo()) SayCtrl();
  if (SelfCtrl()) SayCtrl();
  // The heard receiver's nearest opponent is said only when no pass of ours was said; the length
  // check guards the [0] read.
  if (saypassed) SayPlayer(Agent::handleball.logpass.MostDangerOpponent());
  if (!saypassed && CanSayHeardPassInfo() && IsTeammateNo(heard_receiver) &&
      listLength(wm::FieldInfo.num_their_visible_players) > 0) {
    SayPlayer(wm::FieldInfo.TheirPlayers_Close2Player[heard_receiver - 1][0]);
  }
  if (CanSayBall()) SayBall();
  if (CanSayGoalie()) SayPlayer(wm::FieldInfo.theirgoalie + 11);
  if (CanSayAround()) SayAround();
  if (SumMsg()) SendMsg();
  Make_attention();
  Clear();
}

void AuditoryProcessV8::UseTactics() {
  // Outside play-on, a stamina shortage sends a request at the origin and skips both attack
  // requests.
  if (wm::situation.playmode != PM_Play_On && CanSayLackofStamina()) {
    SayTactics(TACTICS_PASSREQUEST, Vector(0, 0), Agent::MyNumber);
    return;
  }
  if (wm::ball.pos.x <= kAttackLineX) return;
  const int me = Agent::MyNumber;
  const Vector self = wm::Self.pos;
  // centreRequest runs whenever the ball is past the line, whatever this test gives.
  const bool midfielder = self.x > kAttackLineX && (me == 6 || me == 7 || me == 8);
  const bool forward = self.x > 36.5f && (me == 9 || me == 10 || me == 11) &&
                       wm::situation.ballcontroller != me;
  if (midfielder || forward) forwardRequest();
  centreRequest();
}

void AuditoryProcessV8::forwardRequest() {
  const Vector self = wm::Self.pos;
  const Vector ball = wm::ball.pos;
  const bool fast = wm::Self.Speed(wm::situation.CurrentTime) > 0.4f;
  // For example, a slow agent at (40,10) with the ball at (45,5) gets p = (41,9).
  const Vector p(self.x + (fast ? 2.5f : 1.0f), self.y + (self.y > ball.y ? -1.0f : 1.0f));
  const float d = p.dist(ball);
  const AngleDeg to_ball = (ball - p).Angle();
  const AngleDeg from_ball = (p - ball).Angle();

  // The x of the opponent nearest to the ball, their goalie aside.
  bool known_k = false;
  float kx = 0;
  const UNum* by_ball = wm::FieldInfo.TheirPlayers_Close2Ball;
  const int n = listLength(wm::FieldInfo.num_their_visible_players);
  if (n > 0) {
    // When only their goalie is visible, idx 1 equals n and kx stays unknown.
    int idx = isTheirGoalie(by_ball[0]) ? 1 : 0;
    if (idx < n) {
      known_k = true;
      kx = wm::GetPlayer(by_ball[idx]).pos.x;
    }
  }

  Field& f = wm::FieldInfo;
  // A far point (17 or more) is checked with a wider cone, 75 degrees.
  const int in_path = f.NumOpponentsInCone(p, to_ball, d, d < 17.0f ? 40.0f : 75.0f);
  const int near = f.NumOpponentsWithin(3.0f, p);
  const int at_ball = f.NumOpponentsInCone(ball, from_ball, d, fast ? 35.0f : 20.0f);
  if (in_path != 0 || near != 0 || at_ball != 0) return;
  // The request goes out only when the ball is at most 3.7 ahead in x, or the nearest field
  // opponent stands within 2 of p in x.
  if (ball.x - self.x <= 3.7f || (known_k && std::fabs(kx - p.x) <= 2.0f)) {
    SayPassRequestTime[0] = wm::situation.CurrentTime;
    SayTactics(TACTICS_PASSREQUEST, p, Agent::MyNumber);
  }
}

int AuditoryProcessV8::expectedController() {
  const Situation& s = wm::situation;
  // A team-mate holding the ball wins; otherwise the side whose first control-list entry is nearer
  // the ball gives its first interceptor.
  if (!s.BallFree && IsTeammateNo(s.ballcontroller)) return s.ballcontroller;
  const Interception& it = Skill::interception;
  Field& f = wm::FieldInfo;
  if (f.MyPlayer_CtrlOfBall(0).balldist < f.TheirPlayer_CtrlOfBall(0).balldist) {
    return it.MyPlayers_Interception[0];
  }
  return it.TheirPlayers_Interception[0];
}

bool AuditoryProcessV8::freePoint(float x0, float y0, Vector& point) {
  const UNum g = wm::FieldInfo.theirgoalie;
  float x1 = wm::PitchInfo.theirgoal.x;
  float span = 10.0f;
  if (g >= 1 && g <= 11 && wm::TheirPlayer(g).pos_valid()) {
    x1 = wm::TheirPlayer(g).pos.x;
    span = 7.0f;
  }
  // For example, x0 30 and goalie x 45 give a start of 35; the loop then steps back toward x0,
  // trying the farthest point first.
  x1 = x1 - x0 > span ? x0 + (x1 - x0) / 3.0f : x0;
  const Vector ball = wm::ball.pos;
  // Steps of 2 m over at most a third of the pitch.
  for (int k = 0; k < 64; ++k) {
    const float x = x1 - 2.0f * static_cast<float>(k);
    if (!(x >= x0)) break;
    const Vector q(x, y0);
    const int in_way =
        wm::FieldInfo.NumNoneGoalieOpponentsInCone(ball, (q - ball).Angle(), ball.dist(q), 40.0f);
    if (in_way == 0) {
      point = q;
      return true;
    }
  }
  return false;
}

void AuditoryProcessV8::centreRequest() {
  const Vector self = wm::Self.pos;
  const float conf = Perceptron::visualsystem.Predictconf(0);
  // Acts only while the ball confidence lies in [0.7, 0.8) and the agent is past x 25.
  if (!(conf >= 0.7f && conf < 0.8f) || self.x <= 25.0f) return;

  Field& f = wm::FieldInfo;
  const int c = expectedController();
  const Vector cpos = wm::GetPlayer(c).pos;
  bool can_ask = false;
  bool mate_free = false;
  const int n = listLength(f.num_my_visible_players);
  for (int i = 0; i < n; ++i) {
    const UNum m_no = f.MyPlayers_InFront[i];
    const Vector m = wm::GetPlayer(m_no).pos;
    // Any listed team-mate on or behind the attack line ends the whole request.
    if (m.x <= kAttackLineX) return;
    if (IsTeammateNo(c) && m_no == c) {
      // The agent stands 10 to 18 m inside the holder: it may ask.
      if ((m.y < 0 && self.y > m.y + 10.0f && self.y < m.y + 18.0f) ||
          (m.y >= 0 && self.y > m.y - 18.0f && self.y < m.y - 10.0f)) {
        can_ask = true;
      }
      continue;
    }
    // A central team-mate ahead with at most one field opponent toward the goal, standing more
    // than 10 inside the holder and having a free point, blocks the agent's own request.
    if (std::fabs(m.y) < 11.0f && m.x > self.x &&
        f.NumNoneGoalieOpponentsInCone(m, 0, 30.0f, 140.0f) <= 1) {
      if (std::fabs(cpos.y) < 11.0f) return;
      const bool inside = cpos.y < 0 ? m.y > cpos.y + 10.0f : m.y < cpos.y - 10.0f;
      if (!inside) continue;
      Vector q;
      if (freePoint(m.x, m.y, q)) mate_free = true;
    }
  }
  // The agent asks only beside the holder, central, past the line, and with at most one field
  // opponent ahead.
  if (mate_free || !can_ask || self.x <= kAttackLineX || std::fabs(self.y) >= 11.0f ||
      f.NumNoneGoalieOpponentsInCone(self, 0, 30.0f, 140.0f) > 1) {
    return;
  }
  Vector q;
  if (freePoint(self.x, self.y, q)) SayTactics(TACTICS_PASSREQUEST, q, Agent::MyNumber);
}
