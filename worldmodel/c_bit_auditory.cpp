/*
 * Builds the team's say messages as bit streams of typed blocks and reads heard messages back into
 * the world model. On the writing side, each Say method fills a TeamMsgBlock from the model.
 * AddBlock checks its numbers and values, EncodeBlock writes it into the scratch block_, and
 * appendBlock moves it into msg only whole. On the reading side, ProcessMsg reads a 2-bit type and
 * then the whole block through readFields before the apply methods pass its values to the Hear
 * methods. Those write into the ball, the players, the offside line and Agent::handleball, all
 * dated from parse_time. DecodeMsg runs the same decoding without touching the model, and the
 * older block writers share block_ and msg.
 */
#include "worldmodel/c_bit_auditory.h"

#include "base/noise_data.h"
#include "base/timed_data.h"
#include "runtime/agent.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "worldmodel/tactics_type.h"
#include "worldmodel/wm.h"

#include <cmath>

namespace {

// Speeds below this are sent as code 0, and the reader adds it back, so code 0 reads as this
// speed, not as rest; a speed of 0.5 gives (0.5 - 0.14) * 100 = 36, read back as 0.36 + 0.14 =
// 0.5.
constexpr float kMinSaidSpeed = 0.14f;
// The 0..360 angle code is split into hundreds (0 to 3) and the remainder (0 to 99). For example,
// -30 degrees gives code 150, sent as 1 and 50, and the reader computes 100 + 50 - 180 = -30.
constexpr int kAngleHundredsBits = 2;
constexpr int kAngleRestBits = 7;

// Lets AddBlock and the older writers refuse NaN or infinite values on either axis before anything
// is coded.
bool finite(float v) { return std::isfinite(v); }
bool finite(const Vector& v) { return finite(v.x) && finite(v.y); }

// The velocity's direction as 0..360 (degrees + 180, rounded half up).
int angleCode(const Vector& v) {
  return AudioDatamap::RoundCode(v.Angle() + 180.0f, 360);
}

int speedCode(const Vector& v) {
  const float s = v.mod();
  if (s < kMinSaidSpeed) return 0;
  return AudioDatamap::RoundCode((s - kMinSaidSpeed) * 100.0f, AudioDatamap::MaxCode(8));
}

}  // namespace

// A flag set in an earlier cycle counts as unset, so SayCtrl reacts only to a pass or dribble of
// this cycle.
bool CBitAuditory::IsCurrent(const TimedData<bool>& flag) {
  return flag.data && flag.time == wm::situation.CurrentTime;
}

// ---- Writing ---------------------------------------------------------------

void CBitAuditory::InitSay() {
  // Every Say appends to msg, so this must run before the first Say of a message, or blocks of an
  // earlier message stay in front.
  msg.Clear();
  sayed = false;
  saypassed = false;
}

bool CBitAuditory::AddMyPos(CParseBit& out, const Vector& position) {
  // The && chain stops at the first field that does not fit. A partly written block stays in the
  // scratch buffer and reaches msg only through appendBlock.
  return out.AddValue(static_cast<unsigned>(my_f2c_x(position.x, x_range_exp)), x_range_exp) &&
         out.AddValue(static_cast<unsigned>(my_f2c_y(position.y, y_range_exp)), y_range_exp);
}

bool CBitAuditory::AddVelMsg(CParseBit& out, const Vector& velocity) {
  const int a = angleCode(velocity);
  // 2 + 7 + 8 = 17 bits; readVel reads the same three widths in the same order.
  return out.AddValue(static_cast<unsigned>(a / 100), kAngleHundredsBits) &&
         out.AddValue(static_cast<unsigned>(a % 100), kAngleRestBits) &&
         out.AddValue(static_cast<unsigned>(speedCode(velocity)), kSpeedBits);
}

bool CBitAuditory::AddOffddsideLineMsg(CParseBit& out, float line) {
  return out.AddValue(static_cast<unsigned>(my_f2c_x(line - 1.0f, kOffsideBits)), kOffsideBits);
}

bool CBitAuditory::AddPassInfo(CParseBit& out, int flag, int receiver, const Vector& position,
                               const Vector& velocity) {
  // The sub bit is written here, so EncodeBlock writes it itself only for the holder form. Any
  // nonzero flag is sent as 1.
  return out.AddValue(kSubPass, 1) && out.AddValue(flag != 0 ? 1u : 0u, 1) &&
         out.AddValue(static_cast<unsigned>(receiver), kReceiverBits) && AddMyPos(out, position) &&
         AddVelMsg(out, velocity);
}

bool CBitAuditory::AddPlayerPosMsg(CParseBit& out, int num, const Vector& position) {
  return out.AddValue(kTypePlayer, kTypeBits) &&
         out.AddValue(static_cast<unsigned>(num), kNumberBits) && AddMyPos(out, position);
}

// The field order must match readFields field for field, or every later field and block is read
// shifted. Returns false for an unknown type or a field that does not fit.
bool CBitAuditory::EncodeBlock(CParseBit& out, const TeamMsgBlock& b) {
  switch (b.type) {
    case kTypeBall:
      return out.AddValue(kTypeBall, kTypeBits) && AddMyPos(out, b.pos) &&
             out.AddValue(static_cast<unsigned>(b.age), kAgeBits) && AddVelMsg(out, b.vel) &&
             out.AddValue(static_cast<unsigned>(b.number), kNumberBits) &&
             AddOffddsideLineMsg(out, b.offside);
    case kTypeCtrl:
      if (!out.AddValue(kTypeCtrl, kTypeBits)) return false;
      if (b.sub == kSubHolder) {
        return out.AddValue(kSubHolder, 1) && AddMyPos(out, b.pos) &&
               AddOffddsideLineMsg(out, b.offside);
      }
      return AddPassInfo(out, b.flag, b.number, b.pos, b.vel) &&
             AddOffddsideLineMsg(out, b.offside) &&
             out.AddValue(static_cast<unsigned>(b.tactics), kTacticsBits);
    case kTypePlayer:
      return AddPlayerPosMsg(out, b.number, b.pos);
    default:
      return false;
  }
}

// Checks run in a fixed order: a ball block's age first, then the numbers, then finiteness, then
// size. A ball block with a bad age and a bad number is therefore reported as
// AudioPack_Inaccurate.
bool CBitAuditory::AddBlock(const TeamMsgBlock& b) {
  bool numbers_ok = false;
  switch (b.type) {
    case kTypeBall:
      numbers_ok = IsControllerCode(b.number);
      // Ages 0 to 3 fit the 2 age bits; SayBall clamps only negative delays, so older positions
      // are refused here.
      if (b.age < 0 || b.age >= CAudio_max_accuracy) {
        pack_err_type = AudioPack_Inaccurate;
        return false;
      }
      break;
    case kTypeCtrl:
      // A holder block carries no number. A pass block's receiver must be 1 to 11 to fit the 4
      // receiver bits.
      numbers_ok = b.sub == kSubHolder ||
                   (b.sub == kSubPass && IsTeammateNo(b.number) && b.tactics >= 0 &&
                    b.tactics < TACTICS_MAX);
      break;
    case kTypePlayer:
      numbers_ok = IsSayablePlayer(b.number);
      break;
    default:
      break;
  }
  if (!numbers_ok) {
    pack_err_type = AudioPack_InValid_Num;
    return false;
  }
  // A value that is not a number has no code; it must not reach team-mates
  // as the corner of the field.
  if (!finite(b.pos) || !finite(b.vel) || !finite(b.offside)) {
    pack_err_type = AudioPack_Inaccurate;
    return false;
  }
  // Clearing the buffer drops any leftover of a refused block, so only this block is appended.
  block_.Clear();
  if (!EncodeBlock(block_, b)) {
    pack_err_type = AudioPack_Oversize;
    return false;
  }
  return appendBlock();
}

bool CBitAuditory::appendBlock() {
  // The whole scratch block is handed to msg at once, so msg gets the block or nothing.
  if (!msg.Add(block_.GetBufHead(), block_.GetTotalBits())) {
    pack_err_type = AudioPack_Oversize;
    return false;
  }
  return true;
}

bool CBitAuditory::SayBall() {
  TeamMsgBlock b;
  b.type = kTypeBall;
  b.pos = wm::ball.pos;
  const Time delay = wm::ball.PosDelay();
  // A negative delay is sent as age 0. A delay of 4 or more passes through unchanged and makes
  // AddBlock refuse the block.
  b.age = delay < 0 ? 0 : static_cast<int>(delay);
  b.vel = wm::ball.global_vel;
  const UNum controller = wm::situation.ballcontroller;
  // Controller 0 stands for none: it is sent when the ball is free or the controller number is
  // outside 1 to 22.
  b.number = !wm::situation.BallFree && IsSayablePlayer(controller) ? controller : 0;
  b.offside = wm::FieldInfo.GetOffsideLine();
  return noteSaid(AddBlock(b));
}

bool CBitAuditory::sayPassBlock(int flag, int receiver, const Vector& position,
                                const Vector& velocity, int tactics) {
  TeamMsgBlock b;
  b.type = kTypeCtrl;
  b.sub = kSubPass;
  b.flag = flag;
  b.number = receiver;
  b.pos = position;
  b.vel = velocity;
  b.offside = wm::FieldInfo.GetOffsideLine();
  b.tactics = tactics;
  return AddBlock(b);
}

bool CBitAuditory::SayPass() {
  const PassInfo& pass = Agent::handleball.logpass;
  const Vector v = Polar2Vector(pass.PassSpeed(), pass.PassAngle());
  const float decay = ServerParam::ball_decay;
  // The position is one cycle ahead of the kick, and the velocity is decayed twice; with decay d,
  // a kick speed of 2 is said as 2 * d * d.
  return sayPassBlock(1, pass.Receiver(), wm::ball.pos + v, v * decay * decay, TACTICS_NONE);
}

bool CBitAuditory::SayFastDribble() {
  const FastDribbleInfo& plan = Agent::handleball.logfddribble;
  const Vector v = Polar2Vector(plan.fd_speed, plan.fd_angle);
  // The receiver is the agent itself, and applyCtrl on the team-mate's side reads that as a fast
  // dribble rather than a pass.
  return sayPassBlock(1, Agent::MyNumber, wm::ball.pos + v, v * ServerParam::ball_decay,
                      TACTICS_NONE);
}

bool CBitAuditory::SayHeardPass() {
  const Vector v = wm::ball.global_vel;
  // Passes a heard pass on with flag 0, so listeners do not mark a fresh pass-out. The current
  // velocity is decayed once.
  return sayPassBlock(0, heard_receiver, wm::ball.pos + v, v * ServerParam::ball_decay,
                      TACTICS_NONE);
}

bool CBitAuditory::SayTacticsPass() {
  const Handleball& hb = Agent::handleball;
  // Unlike the other pass blocks, this one says the current ball position and an undecayed
  // velocity.
  return sayPassBlock(1, hb.heardtacticsreceiver, wm::ball.pos,
                      Polar2Vector(hb.tactics_pass2midspeed, hb.tactics_pass2midangle),
                      TACTICS_NONE);
}

bool CBitAuditory::SayTactics(int type, const Vector& desire_pos, int desire_player) {
  // The velocity fields carry the speaker's own position; no reader uses
  // them.
  const bool ok = sayPassBlock(0, desire_player, desire_pos, wm::Self.pos, type);
  // Sets sayed only on success and does not go through noteSaid, so a refusal leaves sayed as it
  // was.
  if (ok) sayed = true;
  return ok;
}

// The branches are tried in priority order: own pass this cycle, own fast dribble this cycle,
// relay of a heard new pass, tactics pass, and otherwise a holder block at the agent's position.
// Only the tactics branch leaves saypassed untouched.
bool CBitAuditory::SayCtrl() {
  bool ok;
  if (IsCurrent(Agent::mediator.PassOut)) {
    ok = SayPass();
    saypassed = true;
  } else if (IsCurrent(Agent::mediator.FastDrOut)) {
    ok = SayFastDribble();
    saypassed = true;
  } else if (heardpass && heardnewinfo) {
    ok = SayHeardPass();
    saypassed = false;
  } else if (Agent::handleball.dotactics) {
    ok = SayTacticsPass();
  } else {
    TeamMsgBlock b;
    b.type = kTypeCtrl;
    b.sub = kSubHolder;
    b.pos = wm::Self.pos;
    b.offside = wm::FieldInfo.GetOffsideLine();
    ok = AddBlock(b);
  }
  return noteSaid(ok);
}

bool CBitAuditory::SayPlayer(int num) {
  // Rejects the number before wm::GetPlayer is called with it.
  if (!IsSayablePlayer(num)) {
    sayed = false;
    pack_err_type = AudioPack_InValid_Num;
    return false;
  }
  return sayPlayerAt(num, wm::GetPlayer(num).pos);
}

bool CBitAuditory::sayPlayerAt(int num, const Vector& position) {
  // Clears sayed even when the block is appended.
  sayed = false;
  TeamMsgBlock b;
  b.type = kTypePlayer;
  b.number = num;
  b.pos = position;
  return AddBlock(b);
}

// Only a refusal for size clears sayed. A refusal for a bad number or an inaccurate value leaves
// the previous state.
bool CBitAuditory::noteSaid(bool ok) {
  if (ok) {
    sayed = true;
  } else if (pack_err_type == AudioPack_Oversize) {
    sayed = false;
  }
  return ok;
}

// ---- The older blocks ------------------------------------------------------

bool CBitAuditory::SayPass(Time kick_cycle) {
  const Vector vel = wm::ball.global_vel + Skill::action.KickEffect(kick_cycle);
  // The check runs before block_ is cleared, so a refusal leaves the scratch buffer as it was.
  if (!finite(wm::ball.pos) || !finite(vel)) {
    pack_err_type = AudioPack_Inaccurate;
    return false;
  }
  block_.Clear();
  return noteSaid(block_.AddValue(kTypePlayer, kTypeBits) && AddMyPos(block_, wm::ball.pos) &&
                  AddVelMsg(block_, vel) && appendBlock());
}

bool CBitAuditory::SayPassRequest(int num) { return sayPlayerAt(num, wm::Self.pos); }

bool CBitAuditory::AddEnd() {
  block_.Clear();
  // The result of AddValue is not checked; appendBlock decides. Both readers stop at a type 0, so
  // nothing after it is read.
  block_.AddValue(kTypeEnd, kTypeBits);
  return appendBlock();
}

bool CBitAuditory::AddVelMsg(int type, int age, const Vector& vel) {
  // Types 0 to 3 are the values the 2 type bits can hold.
  if (type < 0 || type > kTypePlayer) {
    pack_err_type = AudioPack_InValid_Num;
    return false;
  }
  if (age < 0 || age >= CAudio_max_accuracy || !finite(vel)) {
    pack_err_type = AudioPack_Inaccurate;
    return false;
  }
  block_.Clear();
  return block_.AddValue(static_cast<unsigned>(type), kTypeBits) &&
         block_.AddValue(static_cast<unsigned>(age), kAgeBits) && AddVelMsg(block_, vel) &&
         appendBlock();
}

namespace {

// Kinds of the older position block: 0 to 2 in one 2-bit field, 15 to 18
// behind the escape value 3.
constexpr int kPosKindEscape = 3;
constexpr int kFirstEscapedKind = 15;
constexpr int kLastEscapedKind = kFirstEscapedKind + 3;
constexpr int kAccuracyBits = 2;
constexpr int kMaxAccuracy = 3;

}  // namespace

bool CBitAuditory::AddPosMsg(CParseBit& out, int type, int acu, const Vector& pos) {
  // Type 17 is written as 3 and then 2, and DecodePosMsg reads 3, then 2, and adds 15. A plain
  // type of 3 is refused, so 3 always means the escape.
  const bool escaped = type >= kFirstEscapedKind && type <= kLastEscapedKind;
  if (!escaped && (type < 0 || type >= kPosKindEscape)) {
    pack_err_type = AudioPack_InValid_Num;
    return false;
  }
  if (acu < 0 || acu > kMaxAccuracy || !finite(pos)) {
    pack_err_type = AudioPack_Inaccurate;
    return false;
  }
  const int kind = escaped ? type - kFirstEscapedKind : type;
  const bool ok = (!escaped || out.AddValue(kPosKindEscape, kTypeBits)) &&
                  out.AddValue(static_cast<unsigned>(kind), kTypeBits) &&
                  out.AddValue(static_cast<unsigned>(acu), kAccuracyBits) &&
                  out.AddValue(static_cast<unsigned>(f2c_x(pos.x)), kOldCodeBits) &&
                  out.AddValue(static_cast<unsigned>(f2c_y(pos.y)), kOldCodeBits);
  // The flag is set even when the escape or kind bits were what failed, because they are part of
  // the same chain.
  if (!ok) pack_err_type = AudioPack_Oversize;
  return ok;
}

bool CBitAuditory::AddPosMsg(int type, int acu, const Vector& pos) {
  block_.Clear();
  return AddPosMsg(block_, type, acu, pos) && appendBlock();
}

bool CBitAuditory::AddPosMsg(int type, int acu, float x, float y) {
  return AddPosMsg(type, acu, Vector(x, y));
}

// type, acu and pos are written only after every field has been read, so on false the caller's
// values are unchanged.
bool CBitAuditory::DecodePosMsg(CParseBit& in, const Vector& ref, int& type, int& acu, Vector& pos) {
  int kind = 0;
  if (!in.GetValue(kTypeBits, kind)) return false;
  if (kind == kPosKindEscape) {
    if (!in.GetValue(kTypeBits, kind)) return false;
    kind += kFirstEscapedKind;
  }
  int a = 0;
  int cx = 0;
  int cy = 0;
  if (!in.GetValue(kAccuracyBits, a) || !in.GetValue(kOldCodeBits, cx) ||
      !in.GetValue(kOldCodeBits, cy)) {
    return false;
  }
  type = kind;
  acu = a;
  pos = Vector(c2f_x(cx, ref.x), c2f_y(cy, ref.y));
  return true;
}

// ---- Decoding --------------------------------------------------------------

namespace {

// pos is assigned only when both codes were read.
bool readPos(CParseBit& in, int x_bits, int y_bits, Vector& pos) {
  int cx = 0;
  int cy = 0;
  if (!in.GetValue(x_bits, cx) || !in.GetValue(y_bits, cy)) return false;
  pos = Vector(AudioDatamap::my_c2f_x(cx, x_bits), AudioDatamap::my_c2f_y(cy, y_bits));
  return true;
}

bool readVel(CParseBit& in, Vector& vel) {
  int hundreds = 0;
  int rest = 0;
  int speed = 0;
  if (!in.GetValue(kAngleHundredsBits, hundreds) || !in.GetValue(kAngleRestBits, rest) ||
      !in.GetValue(CBitAuditory::kSpeedBits, speed)) {
    return false;
  }
  const float angle = static_cast<float>(hundreds * 100 + rest - 180);
  vel = Polar2Vector(static_cast<float>(speed) / 100.0f + kMinSaidSpeed, angle);
  return true;
}

bool readOffside(CParseBit& in, float& line) {
  int c = 0;
  if (!in.GetValue(CBitAuditory::kOffsideBits, c)) return false;
  line = AudioDatamap::my_c2f_x(c, CBitAuditory::kOffsideBits);
  return true;
}

// The fields after the type; false when the bits end inside the block.
bool readFields(CParseBit& in, int x_bits, int y_bits, TeamMsgBlock& b) {
  switch (b.type) {
    case CBitAuditory::kTypeBall:
      return readPos(in, x_bits, y_bits, b.pos) && in.GetValue(CBitAuditory::kAgeBits, b.age) &&
             readVel(in, b.vel) && in.GetValue(CBitAuditory::kNumberBits, b.number) &&
             readOffside(in, b.offside);
    case CBitAuditory::kTypeCtrl:
      if (!in.GetValue(1, b.sub)) return false;
      if (b.sub == CBitAuditory::kSubHolder) {
        return readPos(in, x_bits, y_bits, b.pos) && readOffside(in, b.offside);
      }
      return in.GetValue(1, b.flag) && in.GetValue(CBitAuditory::kReceiverBits, b.number) &&
             readPos(in, x_bits, y_bits, b.pos) && readVel(in, b.vel) &&
             readOffside(in, b.offside) && in.GetValue(CBitAuditory::kTacticsBits, b.tactics);
    case CBitAuditory::kTypePlayer:
      return in.GetValue(CBitAuditory::kNumberBits, b.number) &&
             readPos(in, x_bits, y_bits, b.pos);
    default:
      return false;
  }
}

}  // namespace

bool CBitAuditory::DecodeBlock(CParseBit& in, TeamMsgBlock& b) {
  // The reset leaves every field that a block kind does not carry at its default. A type 0 ends
  // decoding just as a truncated block does.
  b = TeamMsgBlock();
  if (!in.GetValue(kTypeBits, b.type) || b.type == kTypeEnd) return false;
  return readFields(in, x_rec_range_exp, y_rec_range_exp, b);
}

int CBitAuditory::DecodeMsg(const char* text, TeamMsgBlock* blocks, int capacity) {
  CParseBit in;
  in.LoadFromChar(text);
  int n = 0;
  while (n < kMaxBlocks && n < capacity && DecodeBlock(in, blocks[n])) ++n;
  return n;
}

// ---- Reading into the model ------------------------------------------------

void CBitAuditory::ProcessMsg(const char* text, int speaker, Time hear_time) {
  // Only a team-mate's voice is a team message; the agent's own is not
  // heard back.
  if (text == nullptr || !IsTeammateNo(speaker) || speaker == Agent::MyNumber) return;
  // Heard positions and controllers are dated one cycle before hearing, and the offside line at
  // parse_time + 1. Hearing at cycle 100 dates the ball at 99 and the line at 100.
  parse_time = hear_time - 1;
  CParseBit in;
  in.LoadFromChar(text);
  // At most kMaxBlocks blocks are read. A truncated block ends the loop, but blocks applied before
  // it stay applied.
  for (int i = 0; i < kMaxBlocks; ++i) {
    int type = kTypeEnd;
    if (!in.GetValue(kTypeBits, type) || type == kTypeEnd) return;
    if (!parseBlock(in, type, speaker)) return;
  }
}

// Each ParseMsg reads its whole block before anything is applied; the result
// says whether the block was whole (a whole block with a number outside its
// range is read past but not applied).
bool CBitAuditory::parseBlock(CParseBit& in, int type, int speaker) {
  TeamMsgBlock b;
  b.type = type;
  // The whole block is read before anything is applied, so a truncated block changes nothing in
  // the model.
  if (!readFields(in, x_rec_range_exp, y_rec_range_exp, b)) return false;
  switch (type) {
    case kTypeBall: applyBall(b); break;
    case kTypeCtrl: applyCtrl(b, speaker); break;
    // Type 0 never reaches this switch from ProcessMsg, so the default branch gets only player
    // blocks there.
    default: applyPlayer(b); break;
  }
  return true;
}

// Only control blocks use the speaker, so the ball and player readers pass 0.
bool CBitAuditory::ParseMsg_Ball(CParseBit& in) { return parseBlock(in, kTypeBall, 0); }

bool CBitAuditory::ParseMsg_Ctrl(CParseBit& in, int speaker) {
  return parseBlock(in, kTypeCtrl, speaker);
}

bool CBitAuditory::ParseMsg_Player(CParseBit& in) { return parseBlock(in, kTypePlayer, 0); }

bool CBitAuditory::ParseMsg_Extend(CParseBit& in) {
  // Two bits cannot carry a team-mate's number; it takes the four of every
  // other team-mate number.
  int sender = 0;
  if (!in.GetValue(kReceiverBits, sender)) return false;
  TeamMsgBlock b;
  b.type = kTypePlayer;
  if (!readFields(in, x_rec_range_exp, y_rec_range_exp, b)) return false;
  if (IsTeammateNo(sender)) applyPlayer(b);
  return true;
}

// Controller 0 clears every heard holder through HearBallController without setting a new one. The
// velocity is heard with no error radius.
bool CBitAuditory::applyBall(const TeamMsgBlock& b) {
  if (!IsControllerCode(b.number)) return false;
  HearBallPos(b.pos, kHeardDelta, parse_time);
  HearBallVel(b.vel, 0, parse_time);
  HearBallController(b.number);
  HearOffsideLine(b.offside, parse_time + 1);
  return true;
}

bool CBitAuditory::applyCtrl(const TeamMsgBlock& b, int speaker) {
  if (b.sub == kSubHolder) {
    // The speaker holds the ball, so the ball is placed one kickable_area along +x from the
    // speaker's said position, at rest.
    HearBallController(speaker);
    HearPlayerPos(speaker, b.pos, kHeardDelta, parse_time);
    const float reach = wm::MyPlayer(speaker).kickable_area;
    HearBallPos(b.pos + Vector(reach, 0), kHeardDelta, parse_time);
    HearBallVel(Vector(0, 0), 0, parse_time);
    HearOffsideLine(b.offside, parse_time + 1);
    return true;
  }
  // An out-of-range receiver or tactics value applies nothing, although ProcessMsg still goes on
  // to the next block.
  if (!IsTeammateNo(b.number) || b.tactics < 0 || b.tactics >= TACTICS_MAX) return false;
  // A block whose receiver is its speaker is the speaker's own fast dribble.
  const bool fastdribble = b.number == speaker;
  // A fast dribble ignores the flag, sets no pass state and keeps the current controller.
  const int flag = fastdribble ? 0 : b.flag;
  if (!fastdribble) {
    if (flag != 0) wm::ball.heardjust_passout = true;
    heardpass = true;
    HearPass(parse_time);
    HearBallController(0);
  }
  // For a tactics block, the pass was already recorded above; only the tactics are set, and the
  // ball fields are not applied.
  if (b.tactics != TACTICS_NONE) {
    SetTacticsNo(speaker, b.tactics, b.number, b.pos);
    return true;
  }
  if (!fastdribble) {
    HearNewPassInfo(flag != 0);
    HearReceiver(b.number);
  }
  HearBallPos(b.pos, kHeardDelta, parse_time);
  heard_ballpos = b.pos;
  HearBallVel(b.vel, 0, parse_time);
  heard_ballvel = b.vel;
  HearOffsideLine(b.offside, parse_time + 1);
  return true;
}

bool CBitAuditory::applyPlayer(const TeamMsgBlock& b) {
  // The agent knows where it is better than any team-mate does.
  if (!IsSayablePlayer(b.number) || b.number == Agent::MyNumber) return false;
  // During play on, a player block whose number Player::IsMyPlayer accepts is read as a pass
  // request at that position, not as that player's position.
  if (wm::situation.playmode == PM_Play_On && Player::IsMyPlayer(b.number)) {
    SetPassRequest(b.pos);
  } else {
    HearPlayerPos(b.number, b.pos, kHeardDelta, parse_time);
  }
  return true;
}

void CBitAuditory::ParseCoachProcess(const char* text) {
  // Eleven digits, one player type per opponent; anything shorter or not
  // made of digits is not such an announcement.
  if (text == nullptr) return;
  // A shorter string fails on its terminator, since '\0' is not a digit, so nothing past it is
  // read and no type is changed.
  for (int i = 0; i < wm::kTeamSize; ++i) {
    if (text[i] < '0' || text[i] > '9') return;
  }
  for (int i = 0; i < wm::kTeamSize; ++i) wm::TheirTeam[i].ChangeType(text[i] - '0');
}

void CBitAuditory::HearBallPos(const Vector& position, float delta, Time time) {
  wm::ball.Parse_HearPos(TimedData<NoiseVector>(NoiseVector(position.x, position.y, delta), time));
}

void CBitAuditory::HearBallVel(const Vector& velocity, float delta, Time time) {
  wm::ball.Parse_HearVel(TimedData<NoiseVector>(NoiseVector(velocity.x, velocity.y, delta), time));
}

void CBitAuditory::HearPlayerPos(int num, const Vector& position, float delta, Time time) {
  // Also guards direct callers, such as applyCtrl's holder branch, against the agent's own number
  // and numbers outside 1 to 22.
  if (!IsSayablePlayer(num) || num == Agent::MyNumber) return;
  wm::GetPlayer(num).Parse_HearPos(
      TimedData<NoiseVector>(NoiseVector(position.x, position.y, delta), time));
}

void CBitAuditory::HearPass(Time cycle) { wm::ball.heardpass.Setdata(true, cycle); }

void CBitAuditory::HearBallController(int num) {
  // Every player's heard flag is first cleared at parse_time, so at most one player holds the ball
  // afterwards. Any number still reaches heardcontroller.
  for (int i = 1; i <= wm::kTeamSize; ++i) {
    wm::MyPlayer(i).heard_iscontrolball.Setdata(false, parse_time);
    wm::TheirPlayer(i).heard_iscontrolball.Setdata(false, parse_time);
  }
  if (IsSayablePlayer(num)) {
    wm::GetPlayer(num).heard_iscontrolball.Setdata(true, parse_time);
    wm::ball.hear_holder = true;
  }
  wm::Self.heardcontroller = num;
}

void CBitAuditory::HearReceiver(int num) {
  heard_receiver = num;
  wm::Self.hearreceiver = num;
}

void CBitAuditory::HearNewPassInfo(bool flag) { heardnewinfo = flag; }

void CBitAuditory::HearOffsideLine(float line, Time cycle) {
  // The line only moves forward: with a current line of 10, a heard 8 is dropped and a heard 12 is
  // kept.
  if (line > wm::FieldInfo.GetOffsideLine()) wm::FieldInfo.offsideline.Setdata(line, cycle);
}

void CBitAuditory::SetPassRequest(const Vector& position) {
  Agent::handleball.pass.passrequest = true;
  Agent::handleball.pass.desirepos = position;
}

void CBitAuditory::SetTacticsNo(int speaker, int type, int receiver, const Vector& position) {
  // The agent's own tactics and out-of-range types are ignored, so usetactics always holds a valid
  // TacticsType.
  if (speaker == Agent::MyNumber) return;
  if (type < 0 || type >= TACTICS_MAX) return;
  Handleball& hb = Agent::handleball;
  hb.heardnewtactics = true;
  hb.heardtacticsreceiver = receiver;
  hb.usetactics = static_cast<TacticsType>(type);
  hb.pass.desirepos = position;
}
