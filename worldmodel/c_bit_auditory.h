#pragma once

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

 private:
  bool parseBlock(CParseBit& in, int type, int speaker);
  bool applyBall(const TeamMsgBlock& b);
  bool applyCtrl(const TeamMsgBlock& b, int speaker);
  bool applyPlayer(const TeamMsgBlock& b);
  bool sayPassBlock(int flag, int receiver, const Vector& position, const Vector& velocity,
                    int tactics);

  // The scratch buffer in which a block is built before it is appended.
  CParseBit block_;
};
