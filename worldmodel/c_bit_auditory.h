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

// The team message builder and reader.
class CBitAuditory : public AudioDatamap {
 public:
  // A ball position older than this many cycles minus one is not said.
  static constexpr int CAudio_max_accuracy = 4;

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

  // Writing.
  void InitSay();
  bool SayBall();
  bool SayCtrl();
  bool SayPass();
  bool SayFastDribble();
  bool SayHeardPass();
  bool SayTacticsPass();
  bool SayTactics(int type, const Vector& desire_pos, int desire_player);
  bool SayPlayer(int num);
  bool AddMyPos(const Vector& position);
  bool AddVelMsg(const Vector& velocity);
  bool AddOffddsideLineMsg();
  bool AddPassInfo(int flag, int receiver, const Vector& position, const Vector& velocity,
                   int tactics);
  bool AddPlayerPosMsg(int num, const Vector& position);

  // Reading.
  void ProcessMsg(const char* text, int speaker, Time hear_time);
  bool ParseMsg_Ball();
  bool ParseMsg_Ctrl(int bits, int speaker);
  bool ParseMsg_Player();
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
};
