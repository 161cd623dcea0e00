/*
 * Decides what a player tells its team-mates, when it may speak and which team-mate it listens to,
 * reading the shared world model. The CanSay predicates gate the parts of a message; SumMsg packs
 * the bit message into saybuffer and SendMsg sends it at most once a cycle, tracked in
 * LastSpeakingTime, while Make_attention limits attention commands the same way through
 * attention_time_. Clear resets the heard flags in the world model and the ball handler. The older
 * protocol adds pass requests, a parity speaking schedule, a stamina message and a packing of
 * short texts into the six-bit alphabet.
 */
#include "worldmodel/auditory_process_v7.h"

#include "decision/shoot.h"
#include "runtime/agent.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/tactics_type.h"
#include "worldmodel/wm.h"

#include <cmath>
#include <cstdio>

namespace {

// The usable length of a list of the field analysis.
int listLength(int count) {
  // Clamps a count to [0, kTeamList], so a negative or oversized count never indexes past the
  // field lists.
  if (count < 0) return 0;
  return count < Field::kTeamList ? count : Field::kTeamList;
}

bool isAgent(int num) { return CBitAuditory::IsTeammateNo(num) && num == Agent::MyNumber; }

// Only full confidence counts, so an object remembered from an earlier cycle is never reported.
bool seenNow(const Object& p) { return p.pos_conf == 1.0f; }

// A team-mate the server can be asked to attend to.
bool isAttendable(int num) { return CBitAuditory::IsTeammateNo(num) && num != Agent::MyNumber; }

}  // namespace

bool AuditoryProcessV7::CanSayHeardPassInfo() {
  // A held ball also drops a heard pass, as a side effect of the check.
  if (!wm::situation.BallFree) {
    heardpass = false;
    return false;
  }
  // Passes the heard pass on only within 12 m of the ball, only when it is new this cycle, and
  // never when this player is the receiver.
  return wm::Self.balldist <= 12.0f && heardpass && heardnewinfo &&
         heard_receiver != Agent::MyNumber;
}

bool AuditoryProcessV7::SelfCtrl() {
  return isAgent(wm::situation.ballcontroller) && !wm::situation.BallFree;
}

bool AuditoryProcessV7::CanSayBall() {
  if (!seenNow(wm::ball)) return false;
  // If the own team holds the ball, IsTheirPlayer fails and nothing is said; an opponent's ball is
  // reported up to 20 m away, a free ball up to 15 m.
  if (!wm::situation.BallFree) {
    return Player::IsTheirPlayer(wm::situation.ballcontroller) && wm::Self.balldist < 20.0f;
  }
  return wm::Self.balldist < 15.0f;
}

bool AuditoryProcessV7::CanSayGoalie() {
  const UNum goalie = wm::FieldInfo.theirgoalie;
  if (!IsTeammateNo(goalie)) return false;  // the opponents' goalie is unknown
  const Player& g = wm::TheirPlayer(goalie);
  return seenNow(g) && g.distance < 20.0f && wm::PitchInfo.their_penaltyarea.IsWithin(wm::ball.pos);
}

bool AuditoryProcessV7::CanSayAround() {
  return sayed || (!wm::situation.BallFree && Player::IsMyPlayer(wm::situation.ballcontroller));
}

bool AuditoryProcessV7::CanSayLackofStamina() {
  return wm::situation.playmode != PM_Play_On &&
         wm::Self.Stamina(wm::situation.CurrentTime) < 3000.0f;
}

bool AuditoryProcessV7::SayAround() {
  const UNum holder = wm::situation.ballcontroller;
  // The ball holder must be a team-mate number whose entry says IsMyside; the row then lists
  // opponents in order of nearness to that holder.
  if (!IsTeammateNo(holder) || !wm::MyPlayer(holder).IsMyside()) return false;
  const UNum* row = wm::FieldInfo.TheirPlayers_Close2Player[holder - 1];
  const int n = listLength(wm::FieldInfo.num_their_visible_players);
  bool said = false;
  for (int i = 0; i < n; ++i) {
    const UNum opp = row[i];
    if (opp == -1) continue;
    const Player& p = wm::GetPlayer(opp);
    if (!seenNow(p) || p.distance > 20.0f) continue;
    // Only numbers 12 to 22 are sent as opponents.
    if (opp < 12 || opp > 22) continue;
    // Stops at the first opponent SayPlayer refuses; the ones already added stay in the message.
    if (!SayPlayer(opp)) break;
    said = true;
  }
  return said;
}

bool AuditoryProcessV7::SumMsg() {
  // An empty bit message leaves saybuffer untouched and reports nothing to say.
  if (msg.GetTotalBits() <= 0) return false;
  msg.TransferToChar(saybuffer);
  return true;
}

void AuditoryProcessV7::SendMsg() {
  const Time now = wm::situation.CurrentTime;
  // A second call in the same cycle sends nothing, so at most one say command goes out per cycle.
  if (LastSpeakingTime == now) return;
  Skill::action.say(saybuffer);
  LastSpeakingTime = now;
}

int AuditoryProcessV7::AttentionTarget() {
  const int target = attentionChoice();
  // Turns the choice into 0 unless it is another team-mate's number, so the agent never attends to
  // itself.
  return isAttendable(target) ? target : 0;
}

int AuditoryProcessV7::attentionChoice() {
  const Situation& s = wm::situation;
  const Time now = s.CurrentTime;
  const int me = Agent::MyNumber;
  // Outside play on only player 1 attends, by the cycle: cycle 6 gives 2, cycle 9 gives 3, cycle
  // 25 gives 5, cycle 7 gives nothing.
  if (s.playmode != PM_Play_On) {
    if (me != 1) return 0;
    if (now % 2 == 0) return 2;
    if (now % 3 == 0) return 3;
    if (now % 5 == 0) return 5;
    return 0;
  }

  const Vector self = wm::Self.pos;
  // In the attacking third, while this player holds the ball or is the most promising controller,
  // the forwards attend to 6 every third cycle and otherwise to a neighbour on their side.
  if (self.x > 34.0f && (isAgent(s.ballcontroller) || isAgent(s.most_promising_controller))) {
    const bool third = now % 3 == 0;
    switch (me) {
      case 10:
        if (third) return 6;
        if (self.y > 3.0f) return 11;
        if (self.y < -3.0f) return 9;
        return 0;
      case 11:
        if (third) return 6;
        if (self.y < -8.5f && self.y < wm::MyPlayer(10).pos.y) return 10;
        return 0;
      case 9:
        if (third) return 6;
        if (self.y > 8.5f && self.y > wm::MyPlayer(10).pos.y) return 10;
        return 0;
      case 6: {
        // Example: 6 at y = 7 while 10's position confidence is 0.5 attends to 10; with 10 seen
        // well it tries 11 on that side.
        const bool lost10 = wm::MyPlayer(10).pos_conf < 0.7f;
        if (lost10 && self.y > 5.5f) return 10;
        if (wm::MyPlayer(11).pos_conf < 0.7f && self.y > 5.5f) return 11;
        if (lost10 && self.y < -5.5f) return 10;
        if (wm::MyPlayer(9).pos_conf < 0.7f && self.y < -5.5f) return 9;
        return 0;
      }
      default:
        return 0;
    }
  }

  // Team-mates beyond this distance are not heard well enough.
  const float reach = 0.9f * ServerParam::audio_cut_dist;
  const UNum* by_ball = wm::FieldInfo.MyPlayers_Close2Ball;
  const int n = listLength(wm::FieldInfo.num_my_visible_players);
  const UNum holder = s.ballcontroller;
  if (!s.BallFree && isAgent(holder)) {
    // The holder at x >= 30 attends to 10 without a reach check; below that to the nearest
    // team-mate to the ball, at any distance.
    if (self.x >= 30.0f) return 10;
    for (int i = 0; i < n; ++i) {
      if (isAttendable(by_ball[i])) return by_ball[i];
    }
    return 0;
  }
  if (!s.BallFree && Player::IsMyPlayer(holder)) {
    if (isAttendable(holder) && wm::MyPlayer(holder).distance <= reach) return holder;
    // The server keeps only the last attention of a cycle: the last
    // team-mate within reach, in the order nearest to the ball first.
    int last = 0;
    for (int i = 0; i < n; ++i) {
      if (isAttendable(by_ball[i]) && wm::MyPlayer(by_ball[i]).distance <= reach) last = by_ball[i];
    }
    return last;
  }
  // With a free ball or an opponent in possession, the team-mate nearest the ball within reach.
  for (int i = 0; i < n; ++i) {
    if (isAttendable(by_ball[i]) && wm::MyPlayer(by_ball[i]).distance <= reach) return by_ball[i];
  }
  return 0;
}

void AuditoryProcessV7::Make_attention() {
  // One command at most: the server keeps only the last attention anyway.
  const Time now = wm::situation.CurrentTime;
  // attention_time_ is set only when a command goes out, so a cycle that found no target can try
  // again later in the same cycle.
  if (attention_time_ == now) return;
  const int target = AttentionTarget();
  if (target == 0) return;
  Skill::action.Attentionto(target);
  attention_time_ = now;
}

void AuditoryProcessV7::Clear() {
  heardnewinfo = false;
  heardpass = false;
  // The heard receiver survives while the ball is free; the heard controller is always cleared.
  if (!wm::situation.BallFree) wm::Self.hearreceiver = -1;
  wm::Self.heardcontroller = -1;
  Handleball& hb = Agent::handleball;
  hb.pass.passrequest = false;
  hb.heardnewtactics = false;
  hb.heardtacticsreceiver = 0;
  hb.usetactics = TACTICS_NONE;
  hb.dotactics = false;
  wm::Self.selfRBneed = true;
  wm::ball.hear_holder = false;
  wm::ball.heardjust_passout = false;
}

void AuditoryProcessV7::ResetBuffer() { p_auditorybuffer = 0; }

// ---- The older protocol ----------------------------------------------------

namespace {

// Speed of the imagined pass; passCycles and opponentsInterception both start the ball at it.
constexpr float kRequestPassSpeed = 2.5f;
// Greater than any cycle count the callers compare against, so it reads as no interception.
constexpr int kNoInterception = 1000;

// Inside the opponents' penalty area as the pass request sees it.
bool inRequestArea(Vector pos) { return pos.x >= 25.0f && std::fabs(pos.y) <= 20.0f; }

// Cycles a pass of kRequestPassSpeed from the ball needs to cover dist; -1
// when the decaying ball never gets there.
int passCycles(float dist) {
  const float decay = ServerParam::ball_decay;
  if (dist <= 0.0f) return 0;
  if (!(decay > 0.0f && decay < 1.0f)) return -1;
  // The ball covers v(1 - d^k)/(1 - d) in k cycles, so d^k = left. Example with decay 0.94 and
  // dist 10: left = 0.76, log ratio 4.4, so 5 cycles; beyond 2.5 / 0.06, about 41.7 m, left is not
  // positive and -1 follows.
  const float left = 1.0f - dist * (1.0f - decay) / kRequestPassSpeed;
  if (!(left > 0.0f)) return -1;
  return static_cast<int>(std::ceil(std::log(left) / std::log(decay)));
}

// The first cycle, up to cycles, in which a visible opponent can be at the
// ball of the pass from from to to: its run at top speed plus its reach
// against the ball's way; kNoInterception when none can.
int opponentsInterception(Vector from, Vector to, int cycles) {
  const Vector way = to - from;
  const float length = way.mod();
  if (!(length > 0.0f)) return kNoInterception;
  const Vector dir = way / length;
  const float decay = ServerParam::ball_decay;
  const float reach = ServerParam::kickable_area;
  const float run = ServerParam::player_speed_max;
  const int n = Field::kTeamList < wm::FieldInfo.Num_TheirVisiblePlayers() ? Field::kTeamList
                                                                           : wm::FieldInfo.Num_TheirVisiblePlayers();
  float travelled = 0.0f, speed = kRequestPassSpeed;
  for (int k = 1; k <= cycles; ++k) {
    // The ball stops at the target, so later cycles test the same end point.
    travelled = Min(travelled + speed, length);
    speed *= decay;
    const Vector ball = from + dir * travelled;
    for (int i = 0; i < n; ++i) {
      const Player& opp = wm::FieldInfo.TheirPlayer_Close2Ball(i);
      // An opponent counts as intercepting once the ball is within its kickable area plus k cycles
      // of running at top speed.
      if (opp.pos.dist(ball) <= reach + run * static_cast<float>(k)) return k;
    }
  }
  return kNoInterception;
}

// The open width of the goal for a shot from pos once a pass gets there; 0
// outside the area, out of the pass's range or when an opponent gets to the
// pass first.
float requestWidth(Vector pos) {
  if (!inRequestArea(pos)) return 0.0f;
  const Vector ball = wm::ball.pos;
  const int cycles = passCycles(ball.dist(pos));
  // opponentsInterception returns only k <= cycles or kNoInterception, so any interception along
  // the way closes the request.
  if (cycles < 0 || opponentsInterception(ball, pos, cycles) <= cycles) return 0.0f;
  return Agent::handleball.shoot.GuessShoot(pos, cycles);
}

}  // namespace

bool AuditoryProcessV7::CanSayPassRequest(int& no) {
  no = 0;
  const Situation& s = wm::situation;
  // Requests need the ball seen with confidence of at least 0.87, held by a team-mate number and
  // within 20 m.
  if (wm::ball.pos_conf < 0.87f || s.BallFree || !IsTeammateNo(s.ballcontroller) ||
      wm::ball.distance > 20.0f)
    return false;
  const float own = requestWidth(wm::Self.pos);
  const UNum* by_ball = wm::FieldInfo.MyPlayers_Close2Ball;
  const int n = listLength(wm::FieldInfo.num_my_visible_players);
  for (int i = 0; i < n; ++i) {
    const UNum mate = by_ball[i];
    if (!isAttendable(mate) || mate == s.ballcontroller) continue;
    const Player& p = wm::MyPlayer(mate);
    // Only team-mates ahead of this player are candidates, checked in order of nearness to the
    // ball.
    if (p.pos.x <= wm::Self.pos.x) continue;
    const float width = requestWidth(p.pos);
    // Example: with an own width of 4, a team-mate at 4.5 is requested; any team-mate above 7 is
    // requested even when the own width is larger.
    if (width > 7.0f || width > own) {
      no = mate;
      return true;
    }
  }
  // With no better team-mate, the player asks for the ball itself once its own width is above 5.
  if (own > 5.0f) {
    no = Agent::MyNumber;
    return true;
  }
  return false;
}

bool AuditoryProcessV7::AttentionBall() {
  const float reach = 0.9f * ServerParam::audio_cut_dist;
  const UNum* by_ball = wm::FieldInfo.MyPlayers_Close2Ball;
  const int n = listLength(wm::FieldInfo.num_my_visible_players);
  for (int i = 0; i < n; ++i) {
    const UNum mate = by_ball[i];
    if (isAttendable(mate) && wm::MyPlayer(mate).distance < reach) {
      // Sends at once and does not touch attention_time_, so the once-per-cycle guard of
      // Make_attention does not apply.
      Skill::action.Attentionto(mate);
      return true;
    }
  }
  return false;
}

bool AuditoryProcessV7::CanSpeak(bool is_begin) {
  if (IsCurrent(Agent::mediator.PassOut)) return true;
  if (is_begin) return false;
  if (SelfCtrl()) return true;
  const int me = Agent::MyNumber;
  // Captains speak on cycles whose parity matches their number, others on the other parity.
  // Example at cycle 10: captain 6 speaks, and non-captain 3 speaks too.
  return SideSpeak(me, wm::situation.CurrentTime) == IsCaptain(me);
}

bool AuditoryProcessV7::IsCaptain(int num) {
  if (!IsTeammateNo(num)) return false;
  // The goalie number is always a captain; others only with a known midfield role.
  if (num == FieldParam::FP_goalie_number) return true;
  const Player& mate = wm::GetPlayer(num);
  return mate.IsRoleKnown() && mate.IsMidFielder();
}

void AuditoryProcessV7::SaySubstitute() {
  // The stamina as four digits; a value that is not a number says 0.
  float stamina = wm::Self.Stamina(wm::situation.CurrentTime);
  // Clamped to 0..9999 so the number fits the four-digit field.
  if (!(stamina > 0)) stamina = 0;
  if (stamina > 9999) stamina = 9999;
  std::snprintf(saybuffer, sizeof saybuffer, "01 %4d", static_cast<int>(stamina));
}

namespace {

// The characters of the packing, in code order from 1.
constexpr char kCipherChars[] = "0123456789.() -";
// Fifteen characters, codes 1..15, so each fits four bits with 0 left for the terminator and
// unknown characters.
constexpr int kCipherCodes = sizeof kCipherChars - 1;

// The length of a text of at most `len` characters: it ends at its
// terminator even when `len` says more.
int textLength(const char* text, int len) {
  int n = 0;
  while (n < len && text[n] != '\0') ++n;
  return n;
}

}  // namespace

int AuditoryProcessV7::ciphertext(char c) {
  if (c == '\0') return 0;
  for (int i = 0; i < kCipherCodes; ++i) {
    if (kCipherChars[i] == c) return i + 1;
  }
  return 0;
}

char AuditoryProcessV7::deciphertext(int code) {
  if (code < 1 || code > kCipherCodes) return '\0';
  return kCipherChars[code - 1];
}

int AuditoryProcessV7::encipher(const char* text, int len, char* out, int capacity) {
  if (out == nullptr || capacity <= 0) return -1;
  out[0] = '\0';
  if (text == nullptr || len < 0) return -1;
  len = textLength(text, len);
  const int whole = len / 3;
  const int rest = len % 3;
  // Three four-bit codes fill twelve bits, two six-bit characters; one leftover character needs
  // one, two leftovers need two.
  const int needed = whole * 2 + rest;
  // The +1 keeps room for the terminator.
  if (needed + 1 > capacity) return -1;
  int n = 0;
  for (int i = 0; i < len; i += 3) {
    const int left = len - i;
    const int c1 = ciphertext(text[i]);
    const int c2 = left > 1 ? ciphertext(text[i + 1]) : 0;
    const int c3 = left > 2 ? ciphertext(text[i + 2]) : 0;
    // Example "12.": codes 2, 3 and 11 give 2 * 4 + 0 = 8, written '8', and 3 * 16 + 11 = 59,
    // written 'X'.
    out[n++] = map_into_printablechar(c1 * 4 + c2 / 4);
    if (left > 1) out[n++] = map_into_printablechar((c2 % 4) * 16 + c3);
  }
  out[n] = '\0';
  return n;
}

int AuditoryProcessV7::decipher(const char* text, int len, char* out, int capacity) {
  if (out == nullptr || capacity <= 0) return -1;
  out[0] = '\0';
  if (text == nullptr || len < 0) return -1;
  len = textLength(text, len);
  int n = 0;
  auto put = [&](int code) {
    const char c = deciphertext(code);
    // Code 0, the padding of a short last group, is skipped without writing.
    if (c == '\0') return true;
    // Keeps one byte for the terminator; running out fails the whole text.
    if (n + 1 >= capacity) return false;
    out[n++] = c;
    return true;
  };
  for (int i = 0; i < len; i += 2) {
    const int v1 = map_from_printablechar(text[i]);
    const int v2 = i + 1 < len ? map_from_printablechar(text[i + 1]) : 0;
    // Any character outside the six-bit alphabet fails the text and leaves out empty.
    bool ok = v1 <= 63 && v2 <= 63 && put(v1 / 4);
    // A lone last character carries only its first code, as encipher wrote it.
    if (ok && i + 1 < len) ok = put((v1 % 4) * 4 + v2 / 16) && put(v2 % 16);
    if (!ok) {
      out[0] = '\0';
      return -1;
    }
  }
  out[n] = '\0';
  return n;
}
