#pragma once

#include "base/timed_data.h"
#include "base/utils.h"
#include "base/vector.h"
#include "worldmodel/audio_datamap.h"
#include "worldmodel/c_parse_bit.h"

// Why the last block was refused.
enum Audio_Pack_Err {
  AudioPack_InValid_Num = 0,
  AudioPack_Inaccurate = 1,
  AudioPack_Oversize = 2,
};

// One block of a team message in field values: what the writer encodes and
// the reader decodes. The block kinds and their fields, in stream order:
//   ball   (type 1): x, y, age, velocity, controller (number), offside line
//   holder (type 2, sub 0): x, y (the speaker), offside line
//   pass   (type 2, sub 1): flag, receiver (number), x, y, velocity,
//                           offside line, tactics
//   player (type 3): number, x, y
struct TeamMsgBlock {
  int type = 0;
  int sub = 0;
  int number = 0;
  int flag = 0;
  int age = 0;
  int tactics = 0;
  Vector pos;
  Vector vel;
  float offside = 0;
};

// The team message builder and reader.
class CBitAuditory : public AudioDatamap {
 public:
  // A ball position older than this many cycles minus one is not said.
  static constexpr int CAudio_max_accuracy = 4;
  // Block types (2 bits) and the widths of the fields.
  static constexpr int kTypeEnd = 0;
  static constexpr int kTypeBall = 1;
  static constexpr int kTypeCtrl = 2;
  static constexpr int kTypePlayer = 3;
  static constexpr int kTypeBits = 2;
  static constexpr int kSubHolder = 0;
  static constexpr int kSubPass = 1;
  static constexpr int kOffsideBits = 4;
  static constexpr int kNumberBits = 5;
  static constexpr int kReceiverBits = 4;
  static constexpr int kTacticsBits = 4;
  static constexpr int kAgeBits = 2;
  static constexpr int kSpeedBits = 8;
  // The reader takes at most this many blocks of one message.
  static constexpr int kMaxBlocks = 6;
  // The error radius of every heard position.
  static constexpr float kHeardDelta = 1.5f;

  int x_range_exp = 8;
  int x_rec_range_exp = 8;
  int y_range_exp = 7;
  int y_rec_range_exp = 7;
  int range_exp = 7;
  int rec_range_exp = 7;
  CParseBit msg;
  Audio_Pack_Err pack_err_type = AudioPack_InValid_Num;
  int parse_time = 0;
  bool heardpass = false;
  bool heardnewinfo = false;
  int heard_receiver = -1;
  Vector heard_ballpos;
  Vector heard_ballvel;
  bool sayed = false;
  bool saypassed = false;

  // Writing: each Say appends one whole block to msg or nothing.
  void InitSay();
  bool SayBall();
  bool SayCtrl();
  bool SayPass();
  bool SayFastDribble();
  bool SayHeardPass();
  bool SayTacticsPass();
  bool SayTactics(int type, const Vector& desire_pos, int desire_player);
  bool SayPlayer(int num);
  // Appends a block given in field values; refused (with pack_err_type) for
  // a number outside its range, a value that is not a finite number, or a
  // block that does not fit.
  bool AddBlock(const TeamMsgBlock& block);

  // Operations of the format that nothing in the player says or reads.
  //
  // The older pass block: type 3, the ball's position and the ball's
  // velocity plus the effect of the kick of `kick_cycle` (34 bits). Its type
  // is the player block's, so a team-mate reads it as a player block.
  bool SayPass(Time kick_cycle);
  // A player block of `num` at the agent's own position: where it wants
  // the ball.
  bool SayPassRequest(int num);
  // An explicit end: a type 0 of two bits.
  bool AddEnd();
  // One block of a 2-bit type, a 2-bit age (0 to 3) and a velocity.
  bool AddVelMsg(int type, int age, const Vector& vel);
  // The older position block: the kind (kinds 0 to 2 in two bits; kinds 15
  // to 18 as the two-bit value 3, then the kind minus 15 in two bits; other
  // kinds are refused), a 2-bit accuracy (0 to 3), then the f2c_x and f2c_y
  // codes. The first two forms append to msg, the third writes into `out`.
  bool AddPosMsg(int type, int acu, const Vector& pos);
  bool AddPosMsg(int type, int acu, float x, float y);
  bool AddPosMsg(CParseBit& out, int type, int acu, const Vector& pos);
  // Reads an older position block, decoding its codes near `ref`; false when
  // the bits end inside it.
  static bool DecodePosMsg(CParseBit& in, const Vector& ref, int& type, int& acu, Vector& pos);
  // The older extension block, after its type: a team-mate's number (1 to
  // 11) in four bits, then the fields of a player block, applied as a player
  // block is. False when the bits end inside it; a number outside 1 to 11 is
  // read past and nothing is applied.
  bool ParseMsg_Extend(CParseBit& in);

  // The field writers of a block, into `out`.
  bool AddMyPos(CParseBit& out, const Vector& position);
  bool AddVelMsg(CParseBit& out, const Vector& velocity);
  bool AddOffddsideLineMsg(CParseBit& out, float line);
  bool AddPassInfo(CParseBit& out, int flag, int receiver, const Vector& position,
                   const Vector& velocity);
  bool AddPlayerPosMsg(CParseBit& out, int num, const Vector& position);

  // Pure coding of one block; the type is read or written first. Reading
  // fails, and the block must not be used, when the bits end inside it.
  bool EncodeBlock(CParseBit& out, const TeamMsgBlock& block);
  bool DecodeBlock(CParseBit& in, TeamMsgBlock& block);
  // Decodes a whole message text as the reader does, without touching the
  // model: the number of whole blocks, at most `capacity`.
  int DecodeMsg(const char* text, TeamMsgBlock* blocks, int capacity);

  // Reading into the model.
  void ProcessMsg(const char* text, int speaker, Time hear_time);
  bool ParseMsg_Ball(CParseBit& in);
  bool ParseMsg_Ctrl(CParseBit& in, int speaker);
  bool ParseMsg_Player(CParseBit& in);
  void ParseCoachProcess(const char* text);
  void HearBallPos(const Vector& position, float delta, Time time);
  void HearBallVel(const Vector& velocity, float delta, Time time);
  void HearPlayerPos(int num, const Vector& position, float delta, Time time);
  void HearPass(Time cycle);
  void HearBallController(int num);
  void HearReceiver(int num);
  void HearNewPassInfo(bool flag);
  void HearOffsideLine(float line, Time cycle);
  void SetPassRequest(const Vector& position);
  void SetTacticsNo(int speaker, int type, int receiver, const Vector& position);

  // Number ranges of the fields.
  static bool IsSayablePlayer(int num) { return num >= 1 && num <= 22; }
  static bool IsTeammateNo(int num) { return num >= 1 && num <= 11; }
  static bool IsControllerCode(int num) { return num >= 0 && num <= 22; }

 protected:
  // Whether a per-cycle flag is set for the current cycle.
  static bool IsCurrent(const TimedData<bool>& flag);

 private:
  // Appends the block built in block_ to msg, or records why it did not fit.
  bool appendBlock();
  // A ball or control block: appended, the message says something; refused
  // for its size, it does not. Returns ok.
  bool noteSaid(bool ok);
  // A player block of num at position; it clears `sayed` either way.
  bool sayPlayerAt(int num, const Vector& position);
  bool parseBlock(CParseBit& in, int type, int speaker);
  bool applyBall(const TeamMsgBlock& b);
  bool applyCtrl(const TeamMsgBlock& b, int speaker);
  bool applyPlayer(const TeamMsgBlock& b);
  bool sayPassBlock(int flag, int receiver, const Vector& position, const Vector& velocity,
                    int tactics);

  // The scratch buffer in which a block is built before it is appended.
  CParseBit block_;
};
