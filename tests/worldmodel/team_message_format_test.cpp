// The team message as a wire format: team-mates running either program read
// each other's messages only through these bits and characters.
#include "worldmodel/c_bit_auditory.h"

#include "runtime/server_param.h"
#include "worldmodel/tactics_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

class TeamMessageFormat : public ::testing::Test {
 protected:
  void SetUp() override { ServerParam::RestoreDefaults(); }
  void TearDown() override { ServerParam::RestoreDefaults(); }

  static std::string Text(CBitAuditory& a) {
    char text[CParseBit::kMaxChars + 1] = {};
    a.msg.TransferToChar(text);
    return text;
  }

  // The field codes of a text, read with the given widths in order.
  static std::vector<int> Codes(const std::string& text, const std::vector<int>& widths) {
    CParseBit in;
    in.LoadFromChar(text.c_str());
    std::vector<int> codes;
    for (int w : widths) {
      int v = -1;
      if (!in.GetValue(w, v)) break;
      codes.push_back(v);
    }
    return codes;
  }

  static TeamMsgBlock Holder(Vector pos, float offside) {
    return {.type = CBitAuditory::kTypeCtrl, .sub = CBitAuditory::kSubHolder, .pos = pos,
            .vel = Vector(), .offside = offside};
  }
  static TeamMsgBlock Ball(Vector pos, int age, Vector vel, int controller, float offside) {
    return {.type = CBitAuditory::kTypeBall, .number = controller, .age = age, .pos = pos,
            .vel = vel, .offside = offside};
  }
  static TeamMsgBlock PassBlock(int flag, int receiver, Vector pos, Vector vel, float offside,
                                int tactics) {
    return {.type = CBitAuditory::kTypeCtrl, .sub = CBitAuditory::kSubPass, .number = receiver,
            .flag = flag, .tactics = tactics, .pos = pos, .vel = vel, .offside = offside};
  }
  static TeamMsgBlock PlayerBlock(int num, Vector pos) {
    return {.type = CBitAuditory::kTypePlayer, .number = num, .pos = pos, .vel = Vector(), .offside = 0};
  }
};

// Characters map to values and back in a fixed order: digits 0–9, lower case 10–35, upper case
// 36–61, then punctuation up to '_' at 72. An out-of-range value such as -1 is written as '_' and
// reads back as 72, so it does not survive the round trip.
TEST_F(TeamMessageFormat, CharacterAlphabet) {
  struct Case { int value; char c; int back; };
  const Case cases[] = {
      {0, '0', 0},   {9, '9', 9},   {10, 'a', 10}, {35, 'z', 35}, {36, 'A', 36},
      {61, 'Z', 61}, {62, '(', 62}, {63, ')', 63}, {64, '.', 64}, {71, '>', 71},
      {72, '_', 72}, {-1, '_', 72},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AudioDatamap::map_into_printablechar(c.value), c.c) << c.value;
    EXPECT_EQ(AudioDatamap::map_from_printablechar(c.c), c.back) << c.c;
  }
  // Only the low six bits of a character's value enter the stream.
  EXPECT_EQ(Codes(".", {6}), std::vector<int>{0});
  EXPECT_EQ(Codes("#", {6}), std::vector<int>{8});
}

// Both writing and reading proceed in stream order. Each Add appends only the requested number of
// bits, and each GetValue consumes the next field in the order it was written.
TEST_F(TeamMessageFormat, BitsAreStoredLeastSignificantFirst) {
  CParseBit b;
  const unsigned char three_bits[] = {0xfd};  // only the low 3 bits (101) count
  ASSERT_TRUE(b.Add(three_bits, 3));
  // Nine bits are taken from this array: all eight of 0x01 and the lowest bit of 0xff. The value
  // is therefore 0x101, with bits 0 and 8 set, and these land at stream bits 3 and 11.
  const unsigned char nine_bits[] = {0x01, 0xff};
  ASSERT_TRUE(b.Add(nine_bits, 9));
  EXPECT_EQ(b.GetTotalBits(), 12);
  EXPECT_EQ(b.buffer[0], 0x0d);  // 101 then bit 0 of 0x01 at stream bit 3
  EXPECT_EQ(b.buffer[1], 0x08);  // bit 8 of the 9-bit value at stream bit 11
  int v = 0;
  ASSERT_TRUE(b.GetValue(3, v));
  EXPECT_EQ(v, 5);
  ASSERT_TRUE(b.GetValue(9, v));
  EXPECT_EQ(v, 0x101);
  // Twelve bits were written and twelve have been read. A further read of even one bit is refused
  // instead of returning padding.
  EXPECT_FALSE(b.GetValue(1, v)) << "reading past the end";
}

// x spans 105 m in 8 bits. For 0, the value 52.5 × 255 / 105 = 127.5 rounds to 128. y spans 64 m
// in 7 bits, so 0 gives 32 × 127 / 64 = 63.5, which rounds to 64.
TEST_F(TeamMessageFormat, FieldCodes) {
  struct Case { float value; int code; const char* what; };
  const Case x[] = {
      {0.f, 128, "centre rounds half up"},
      {52.5f, 255, "goal line"},
      {-52.5f, 0, "own goal line"},
      {53.f, 255, "beyond the goal line clamps, does not wrap to the other end"},
      {-60.f, 0, "behind the own goal line clamps"},
  };
  for (const auto& c : x) EXPECT_EQ(AudioDatamap::my_f2c_x(c.value, 8), c.code) << c.what;
  const Case y[] = {
      {0.f, 64, "centre"}, {33.f, 127, "y 33 is said as 32"}, {-40.f, 0, "clamped low"},
  };
  for (const auto& c : y) EXPECT_EQ(AudioDatamap::my_f2c_y(c.value, 7), c.code) << c.what;
  EXPECT_EQ(AudioDatamap::my_f2c_x(std::nanf(""), 8), 0) << "not a number has no wrap either";
  // Decoding the centre code 128 gives 52.706 − 52.5 ≈ 0.206. A player said at x = 0 is therefore
  // heard 0.206 m off centre, and y code 64 likewise lands about 0.252 m off.
  EXPECT_NEAR(AudioDatamap::my_c2f_x(128, 8), 128 * 105.f / 255 - 52.5f, 1e-5);
  EXPECT_NEAR(AudioDatamap::my_c2f_y(64, 7), 64 * 64.f / 127 - 32, 1e-5);
  // With 4 bits the step is 105 / 15 = 7 m, so code 3 decodes to 21 − 52.5 = −31.5.
  EXPECT_FLOAT_EQ(AudioDatamap::my_c2f_x(3, 4), 7 * 3 - 52.5f);
  EXPECT_FLOAT_EQ(AudioDatamap::accuracy_2_delta(0), 1.f);
}

// A holder block takes 22 bits: a 2-bit type 2, a 1-bit sub 0, x code 128, y code 64 and a 4-bit
// offside code. Those 22 bits need four 6-bit characters. An offside of −51.5 is said as code 0
// and heard as −52.5.
TEST_F(TeamMessageFormat, HolderBlockVector) {
  CBitAuditory a;
  ASSERT_TRUE(a.AddBlock(Holder(Vector(0, 0), -51.5f)));
  EXPECT_EQ(a.msg.GetTotalBits(), 22);
  const std::string text = Text(a);
  EXPECT_EQ(text, "2gw0");
  EXPECT_EQ(Codes(text, {2, 1, 8, 7, 4}), (std::vector<int>{2, 0, 128, 64, 0}));

  TeamMsgBlock got[CBitAuditory::kMaxBlocks];
  ASSERT_EQ(a.DecodeMsg(text.c_str(), got, CBitAuditory::kMaxBlocks), 1);
  EXPECT_EQ(got[0].type, CBitAuditory::kTypeCtrl);
  EXPECT_EQ(got[0].sub, CBitAuditory::kSubHolder);
  EXPECT_NEAR(got[0].pos.x, 0.206f, 1e-3);
  EXPECT_NEAR(got[0].pos.y, 0.252f, 1e-3);
  EXPECT_FLOAT_EQ(got[0].offside, -52.5f);
}

// A ball block takes 45 bits, or eight characters. Its fields are read here with the widths 2, 8,
// 7, 2, 2, 7, 8, 5, 4. The 8-bit field that carries the speed, the one the speed test below reads,
// holds 86 for a speed of 1.
TEST_F(TeamMessageFormat, BallBlockVector) {
  CBitAuditory a;
  ASSERT_TRUE(a.AddBlock(Ball(Vector(0, 0), 0, Vector(1, 0), 0, -51.5f)));
  EXPECT_EQ(a.msg.GetTotalBits(), 45);
  const std::string text = Text(a);
  EXPECT_EQ(text, "18g2Gl00");
  EXPECT_EQ(Codes(text, {2, 8, 7, 2, 2, 7, 8, 5, 4}),
            (std::vector<int>{1, 128, 64, 0, 1, 80, 86, 0, 0}));

  TeamMsgBlock got[CBitAuditory::kMaxBlocks];
  ASSERT_EQ(a.DecodeMsg(text.c_str(), got, CBitAuditory::kMaxBlocks), 1);
  EXPECT_NEAR(got[0].vel.x, 1.0f, 1e-5);
  EXPECT_NEAR(got[0].vel.y, 0.0f, 1e-5);
  EXPECT_EQ(got[0].number, 0);
}

// Two 22-bit blocks make 44 bits. A third player block would need 66 bits, over the 60 bits of the
// default ten characters.
TEST_F(TeamMessageFormat, HolderThenPlayerFillsTheBudget) {
  CBitAuditory a;
  ASSERT_TRUE(a.AddBlock(Holder(Vector(0, 0), -51.5f)));
  ASSERT_TRUE(a.AddBlock(PlayerBlock(14, Vector(10, -5))));
  EXPECT_EQ(a.msg.GetTotalBits(), 44);
  EXPECT_EQ(Text(a), "2gwMecJ1");
  // A refused block sets pack_err_type to AudioPack_Oversize and leaves the stream exactly as it
  // was. The earlier blocks are therefore still sent intact.
  EXPECT_FALSE(a.AddBlock(PlayerBlock(15, Vector(10, -5)))) << "a third block does not fit 60 bits";
  EXPECT_EQ(a.pack_err_type, AudioPack_Oversize);
  EXPECT_EQ(a.msg.GetTotalBits(), 44) << "nothing of the refused block went in";
  EXPECT_EQ(Text(a), "2gwMecJ1");
}

// Speed is clamped to the range 0.14–2.69 in an 8-bit code. Each code step is (2.69 − 0.14) / 255
// = 0.01, so speed 1.0 gives (1.0 − 0.14) / 0.01 = 86. Only the 8-bit speed field, the last of the
// widths read, is compared here.
TEST_F(TeamMessageFormat, SpeedsAreClampedNotWrapped) {
  struct Case { Vector vel; int code; float heard; const char* what; };
  const Case cases[] = {
      {Vector(0, 0), 0, 0.14f, "a ball at rest is heard at 0.14"},
      {Vector(0.1f, 0), 0, 0.14f, "below 0.14 is 0"},
      {Vector(2.69f, 0), 255, 2.69f, "the top code"},
      {Vector(3.0f, 0), 255, 2.69f, "beyond the top clamps"},
  };
  for (const auto& c : cases) {
    CBitAuditory a;
    ASSERT_TRUE(a.AddBlock(Ball(Vector(0, 0), 0, c.vel, 0, 0))) << c.what;
    const std::string text = Text(a);
    EXPECT_EQ(Codes(text, {2, 8, 7, 2, 2, 7, 8}).back(), c.code) << c.what;
    TeamMsgBlock got[1];
    ASSERT_EQ(a.DecodeMsg(text.c_str(), got, 1), 1);
    EXPECT_NEAR(got[0].vel.mod(), c.heard, 1e-4) << c.what;
  }
}

// Each block is encoded alone, its text is checked against ceil(bits / 6) characters, and it is
// decoded back. Numbers and flags must come back exactly. Positions may be off by up to half a
// code step: 105/255/2 ≈ 0.206 in x and 64/127/2 ≈ 0.252 in y.
TEST_F(TeamMessageFormat, EveryBlockRoundTripsThroughText) {
  const TeamMsgBlock blocks[] = {
      Ball(Vector(-30.2f, 17.9f), 3, Vector(-1.2f, 0.7f), 17, 12.f),
      Ball(Vector(51.f, -31.f), 0, Vector(0.3f, -2.2f), 4, 40.f),
      Holder(Vector(22.4f, -8.8f), 0.f),
      PassBlock(1, 9, Vector(35.f, 10.f), Vector(2.f, -0.5f), 30.f, TACTICS_NONE),
      PassBlock(0, 7, Vector(34.f, -6.f), Vector(33.f, -7.f), 3.f, TACTICS_PASSREQUEST),
      PlayerBlock(1, Vector(-50.f, 0.f)),
      PlayerBlock(22, Vector(47.f, 25.f)),
  };
  // Half a code step of each field.
  const float dx = 105.f / 255 / 2 + 1e-4f;
  const float dy = 64.f / 127 / 2 + 1e-4f;
  for (const TeamMsgBlock& b : blocks) {
    CBitAuditory a;
    ASSERT_TRUE(a.AddBlock(b)) << "type " << b.type << " number " << b.number;
    const std::string text = Text(a);
    ASSERT_EQ(static_cast<int>(text.size()), (a.msg.GetTotalBits() + 5) / 6);
    TeamMsgBlock got[CBitAuditory::kMaxBlocks];
    ASSERT_EQ(a.DecodeMsg(text.c_str(), got, CBitAuditory::kMaxBlocks), 1) << text;
    const TeamMsgBlock& g = got[0];
    EXPECT_EQ(g.type, b.type) << text;
    EXPECT_EQ(g.sub, b.sub) << text;
    EXPECT_EQ(g.number, b.number) << text;
    EXPECT_EQ(g.flag, b.flag) << text;
    EXPECT_EQ(g.age, b.age) << text;
    EXPECT_EQ(g.tactics, b.tactics) << text;
    EXPECT_NEAR(g.pos.x, b.pos.x, dx) << text;
    EXPECT_NEAR(g.pos.y, b.pos.y, dy) << text;
    const bool has_vel = b.type == CBitAuditory::kTypeBall || b.sub == CBitAuditory::kSubPass;
    // Velocity is compared only for blocks that carry one and only below the 2.69 clamp. The
    // second pass block, at about 33.7 m/s, is therefore skipped. The speed tolerance of 0.0051 is
    // half a 0.01 code step.
    if (has_vel && b.vel.mod() < 2.69f) {
      EXPECT_NEAR(g.vel.mod(), b.vel.mod(), 0.0051f) << text;
      EXPECT_NEAR(AngleDif(g.vel.Angle(), b.vel.Angle()), 0.f, 0.51f) << text;
    }
    if (b.type != CBitAuditory::kTypePlayer) {
      // The offside line is heard one metre behind what was said, within half of the 7 m offside
      // step. For example, 12 is heard near 11. Player blocks carry no offside, so they are left
      // out of this check.
      EXPECT_NEAR(g.offside, b.offside - 1, 105.f / 15 / 2 + 1e-4f) << text;
    }
  }
}

// Each invalid block is refused before any of its bits enter the stream, and its error is
// recorded. An age of 4 is too old, while 3 still round-trips in the test above. Controllers above
// 22, players outside 1–22, receivers outside 1–11 and tactics codes at or beyond TACTICS_MAX are
// refused. So are positions or speeds that are not finite.
TEST_F(TeamMessageFormat, RefusedBlocks) {
  struct Case { TeamMsgBlock block; Audio_Pack_Err err; const char* what; };
  const Case cases[] = {
      {Ball(Vector(0, 0), 4, Vector(0, 0), 0, 0), AudioPack_Inaccurate, "ball 4 cycles old"},
      {Ball(Vector(0, 0), 0, Vector(0, 0), 23, 0), AudioPack_InValid_Num, "controller 23"},
      {PlayerBlock(0, Vector(0, 0)), AudioPack_InValid_Num, "player 0"},
      {PlayerBlock(23, Vector(0, 0)), AudioPack_InValid_Num, "unidentified player"},
      {PassBlock(1, 0, Vector(0, 0), Vector(1, 0), 0, 0), AudioPack_InValid_Num, "receiver 0"},
      {PassBlock(1, 12, Vector(0, 0), Vector(1, 0), 0, 0), AudioPack_InValid_Num, "receiver 12"},
      {PassBlock(0, 5, Vector(0, 0), Vector(1, 0), 0, TACTICS_MAX), AudioPack_InValid_Num,
       "tactics beyond the known types"},
      {PlayerBlock(5, Vector(std::nanf(""), 0)), AudioPack_Inaccurate, "position not a number"},
      {Ball(Vector(0, 0), 0, Vector(INFINITY, 0), 0, 0), AudioPack_Inaccurate, "infinite speed"},
  };
  for (const auto& c : cases) {
    CBitAuditory a;
    EXPECT_FALSE(a.AddBlock(c.block)) << c.what;
    EXPECT_EQ(a.pack_err_type, c.err) << c.what;
    EXPECT_EQ(a.msg.GetTotalBits(), 0) << c.what;
  }
}

// say_msg_size sets the character budget. Ten characters give 60 bits. Five characters give 30
// bits, which is too few for the 45-bit ball but enough for a 22-bit block. Zero or a negative
// size admits nothing, and 40 is capped at the 13 characters the buffer holds.
TEST_F(TeamMessageFormat, MessageNeverExceedsTheServerSize) {
  struct Case { int say_msg_size; int max_chars; bool ball_fits; };
  const Case cases[] = {
      {10, 10, true},
      {5, 5, false},   // 30 bits: only the 22-bit blocks fit
      {0, 0, false},
      {-3, 0, false},
      {40, 13, true},  // more than the buffer holds is capped
  };
  for (const auto& c : cases) {
    ServerParam::say_msg_size = c.say_msg_size;
    CBitAuditory a;
    EXPECT_EQ(a.AddBlock(Ball(Vector(0, 0), 0, Vector(1, 0), 0, 0)), c.ball_fits) << c.say_msg_size;
    // Player blocks are added until one is refused, so the text is as long as the budget allows.
    while (a.AddBlock(PlayerBlock(14, Vector(1, 1)))) {
    }
    const std::string text = Text(a);
    EXPECT_LE(static_cast<int>(text.size()), c.max_chars) << c.say_msg_size;
    EXPECT_LE(a.msg.GetTotalBits(), CParseBit::kBufferBytes * 8);

    // The reader takes no more characters than the budget either.
    CParseBit in;
    // This input is longer than any budget. The reader keeps only max_chars characters of it, for
    // example 13 × 6 = 78 bits in the capped case, and none when the budget is zero or negative.
    in.LoadFromChar("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\"");
    EXPECT_EQ(in.GetTotalBits(), c.max_chars * 6) << c.say_msg_size;
  }
}

// A block is returned only if all of its bits are present. Seven characters give 42 bits, which is
// two short of the 44 needed. A closing quote ends the text early, and a type code of 0 ends the
// message.
TEST_F(TeamMessageFormat, TruncatedBlocksAreNotDecoded) {
  CBitAuditory a;
  ASSERT_TRUE(a.AddBlock(Holder(Vector(0, 0), -51.5f)));
  ASSERT_TRUE(a.AddBlock(PlayerBlock(14, Vector(10, -5))));
  const std::string full = Text(a);  // "2gwMecJ1"
  struct Case { std::string text; int blocks; };
  const Case cases[] = {
      {full, 2},
      {full.substr(0, 7), 1},  // the player block loses its last bits
      {full.substr(0, 3), 0},  // 18 of the holder's 22 bits
      {full.substr(0, 4) + "\"" + full.substr(4), 1},  // the closing quote ends the text
      {"", 0},
      {"0000", 0},  // type 0 ends the message
  };
  for (const auto& c : cases) {
    TeamMsgBlock got[CBitAuditory::kMaxBlocks];
    EXPECT_EQ(a.DecodeMsg(c.text.c_str(), got, CBitAuditory::kMaxBlocks), c.blocks) << c.text;
  }
}

}  // namespace
