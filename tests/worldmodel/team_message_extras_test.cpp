// Operations of the team message that the player itself never says or reads:
// the older position coding, the two-character numbers, the older blocks, the
// raw bit loader, the older speaking schedule and the text packing. They
// still have to code and decode what they promise, within their fields.
#include "worldmodel/auditory_process_v7.h"

#include "protocol/perceptron.h"
#include "runtime/agent.h"
#include "runtime/field_param.h"
#include "runtime/server_param.h"
#include "skills/skill.h"
#include "tests/support/decision_scene.h"
#include "tests/support/team_talk.h"
#include "worldmodel/wm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr Time kNow = 100;

// Half a step of the older full codes.
constexpr float kOldDx = AudioDatamap::kOldLengthX / 511 / 2 + 1e-4f;
// Both tolerances are half a code step plus 1e-4 of float slack, because rounding to the nearest
// code can move a value by at most half a step.
constexpr float kOldDy = AudioDatamap::kOldLengthY / 511 / 2 + 1e-4f;

// The values of consecutive fields of the given widths; fewer when the bits
// end.
std::vector<int> Fields(CParseBit bits, const std::vector<int>& widths) {
  // The bits are taken by value, so rewinding here starts the read at bit 0 without moving the
  // caller's read position.
  bits.Rewind();
  std::vector<int> values;
  for (int w : widths) {
    int v = 0;
    // A refused read ends the loop instead of pushing a zero, so a result shorter than the widths
    // shows that the message ran out of bits.
    if (!bits.GetValue(w, v)) break;
    values.push_back(v);
  }
  return values;
}

// Each case traces map: for 0 on a length of 105 with 9 bits, (0 + 52.5) / 105 * 511 = 255.5,
// which rounds up to 256. Values past either end clamp to 0 or to the top code, and NaN or a zero
// length give 0.
TEST(OlderPositionCoding, MapClampsAndRoundsHalfUp) {
  struct Case { float value; float length; int bits; int code; const char* what; };
  const Case cases[] = {
      {0.f, 105.f, 9, 256, "centre: 255.5 rounds up"},
      {-52.5f, 105.f, 9, 0, "one end"},
      {52.5f, 105.f, 9, 511, "the other end"},
      {80.f, 105.f, 9, 511, "beyond the end clamps"},
      {-80.f, 105.f, 7, 0, "before the start clamps"},
      {std::nanf(""), 105.f, 9, 0, "not a number"},
      {10.f, 0.f, 9, 0, "no length"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AudioDatamap::map(c.value, c.length, c.bits), c.code) << c.what;
  }
  // Decoding each code must bring the value back within half a step, across the whole field from
  // end to end.
  for (float v : {-52.5f, -17.3f, 0.f, 0.1f, 33.3f, 52.5f}) {
    EXPECT_NEAR(AudioDatamap::antimap(AudioDatamap::map(v, 105.f, 9), 105.f, 9), v, kOldDx) << v;
  }
  // antimap clamps a code above 511 to the far end, 52.5, rather than placing it past the field.
  EXPECT_FLOAT_EQ(AudioDatamap::antimap(600, 105.f, 9), 52.5f) << "a code past the field";
}

// Only the low bits go out; the reader's reference gives the rest, as long
// as it lies within Max_ref_delta codes of the value.
TEST(OlderPositionCoding, CodesDecodeNearTheirReference) {
  struct Case { float value; float ref; bool x; const char* what; };
  const Case cases[] = {
      {12.3f, 12.3f, true, "reference on the value"},
      {12.3f, 18.5f, true, "reference 6 m ahead"},
      {12.3f, 6.0f, true, "reference 6 m behind"},
      {-52.5f, -49.f, true, "the own goal line"},
      {52.5f, 50.f, true, "the opponents' goal line"},
      {-34.f, -31.f, false, "the left touch line"},
      {34.f, 30.f, false, "the right touch line"},
      {-4.4f, 3.4f, false, "across the middle"},
  };
  // x cases use the x codes and the x tolerance, y cases the y ones; each reference is within a
  // few metres of its value, inside the window.
  for (const Case& c : cases) {
    if (c.x) {
      EXPECT_NEAR(AudioDatamap::c2f_x(AudioDatamap::f2c_x(c.value), c.ref), c.value, kOldDx) << c.what;
    } else {
      EXPECT_NEAR(AudioDatamap::c2f_y(AudioDatamap::f2c_y(c.value), c.ref), c.value, kOldDy) << c.what;
    }
    // Fewer than 128 means only seven low bits are produced, even for the goal lines.
    EXPECT_LT(AudioDatamap::f2c_x(c.value), 128) << c.what;
  }

  // The window, in full codes of x.
  const float step = AudioDatamap::kOldLengthX / 511;
  // The value at full code 256, the centre, makes the window test symmetric on both sides.
  const float value = AudioDatamap::antimap(256, AudioDatamap::kOldLengthX, 9);
  const int code = AudioDatamap::f2c_x(value);
  // Max_ref_delta(7) is 63, as the next test pins, so a reference 63 codes above or below still
  // gives the original value back.
  for (int apart : {AudioDatamap::Max_ref_delta(7), -AudioDatamap::Max_ref_delta(7)}) {
    EXPECT_NEAR(AudioDatamap::c2f_x(code, value + static_cast<float>(apart) * step), value, kOldDx)
        << apart << " codes apart still decodes";
  }
  // At 65 codes off, the reference's high bits win and the decode lands 128 codes, one span of
  // seven bits, above the value.
  EXPECT_NEAR(AudioDatamap::c2f_x(code, value + 65 * step), value + 128 * step, kOldDx)
      << "farther, the high bits are the reference's";
}

// The delta rows follow 2^(bits-1) - 1: 5 bits give 15 and 7 give 63. One bit or fewer gives 0,
// and 40 bits are capped at 32767, the result for 16 bits.
TEST(OlderPositionCoding, ReferenceWindowsAndAccuracies) {
  struct Delta { int bits; int max_delta; };
  for (const Delta& c : {Delta{5, 15}, Delta{6, 31}, Delta{7, 63}, Delta{2, 1}, Delta{1, 0},
                         Delta{0, 0}, Delta{-3, 0}, Delta{40, 32767}}) {
    EXPECT_EQ(AudioDatamap::Max_ref_delta(c.bits), c.max_delta) << c.bits;
  }
  struct Accuracy { float delta; int acu; };
  // Accuracy steps at 1, 3 and 7: a delta up to 1 is level 0, up to 3 level 1, up to 7 level 2,
  // and anything larger or NaN is level 3.
  for (const Accuracy& c : {Accuracy{0.f, 0}, Accuracy{1.f, 0}, Accuracy{1.5f, 1},
                            Accuracy{3.f, 1}, Accuracy{3.1f, 2}, Accuracy{7.f, 2},
                            Accuracy{7.5f, 3}, Accuracy{1000.f, 3}, Accuracy{std::nanf(""), 3}}) {
    EXPECT_EQ(AudioDatamap::delta_2_accuracy(c.delta), c.acu) << c.delta;
    // Level 3 has no upper bound, so only levels 0 to 2 must map back to a delta at least as large
    // as the one that chose them.
    if (c.acu < 3) {
      EXPECT_GE(AudioDatamap::accuracy_2_delta(c.acu), c.delta) << c.delta;
    }
  }
  struct Parity { int num; Time cycle; bool same; };
  // SideSpeak is true when the number and the cycle share parity, negative cycles included: 3 and
  // -1 are both odd, while 11 and 0 differ.
  for (const Parity& c : {Parity{2, 4, true}, Parity{3, 4, false}, Parity{3, -1, true},
                          Parity{0, -2, true}, Parity{11, 0, false}}) {
    EXPECT_EQ(AudioDatamap::SideSpeak(c.num, c.cycle), c.same) << c.num << " " << c.cycle;
  }
}

// Tenths from -204.8 to 204.7 are 4096 values with zero at 2048, so anything outside that range
// clamps to the lowest or the highest text.
TEST(TwoCharacterNumbers, RoundTripWithinATenth) {
  struct Case { float value; float heard; const char* text; const char* what; };
  const Case cases[] = {
      {0.f, 0.f, "0w", "zero: 2048 is 0 then 32"},
      {12.3f, 12.3f, nullptr, "a tenth"},
      {-7.06f, -7.1f, nullptr, "rounded half up to the tenth"},
      {-204.8f, -204.8f, "00", "the lowest"},
      {204.7f, 204.7f, "))", "the highest"},
      {300.f, 204.7f, "))", "beyond clamps"},
      {-1e30f, -204.8f, "00", "far below clamps"},
  };
  for (const Case& c : cases) {
    // Three zeroed bytes keep a terminator after the two characters, so EXPECT_STREQ can compare
    // them.
    char two[3] = {};
    ASSERT_TRUE(AudioDatamap::DualByteMap(c.value, two)) << c.what;
    if (c.text != nullptr) {
      EXPECT_STREQ(two, c.text) << c.what;
    }
    // The -1 preset means a decode that succeeded without writing would fail every case except one
    // expecting -1.
    float back = -1;
    ASSERT_TRUE(AudioDatamap::DualByteDemap(two, back)) << c.what;
    EXPECT_NEAR(back, c.heard, 1e-3f) << c.what;
  }
  char two[3] = "ab";
  // NaN is refused before anything is written, so the old "ab" stays.
  EXPECT_FALSE(AudioDatamap::DualByteMap(std::nanf(""), two));
  EXPECT_STREQ(two, "ab") << "nothing written";
  float v = 5;
  // Refused texts: empty, too short, containing a character the decoder does not take, and null.
  for (const char* bad : {"", "0", ".0", "0_", static_cast<const char*>(nullptr)}) {
    EXPECT_FALSE(AudioDatamap::DualByteDemap(bad, v)) << (bad ? bad : "null");
  }
  EXPECT_EQ(v, 5) << "a refused text leaves the value";
}

TEST(RawBits, LoadCopiesWhatFitsTheMessage) {
  ServerParam::RestoreDefaults();
  CParseBit b;
  const unsigned char bytes[] = {0xab, 0xff, 0x12};
  // With 12 bits loaded, the first 8 read 0xab and the next 4 read 0xf; the 1-bit read past the
  // end fails, so Fields returns two values.
  ASSERT_TRUE(b.Load(bytes, 12));
  EXPECT_EQ(b.GetTotalBits(), 12);
  EXPECT_EQ(Fields(b, {8, 4, 1}), (std::vector<int>{0xab, 0xf})) << "nothing past 12 bits";
  // Only the four loaded bits of the second byte survive: 0xff becomes 0x0f, so stale bits cannot
  // be read later.
  EXPECT_EQ(b.buffer[1], 0x0f) << "the bits past the end are clear";

  const unsigned char full[CParseBit::kBufferBytes] = {};
  // A refused load also empties the message: the total drops to 0 from the 12 loaded above.
  EXPECT_FALSE(b.Load(full, 61)) << "past the 60 bits of ten characters";
  EXPECT_EQ(b.GetTotalBits(), 0);
  EXPECT_FALSE(b.Load(nullptr, 4));
  EXPECT_FALSE(b.Load(bytes, -1));
  // Zero bits is an accepted, empty load, unlike a negative count or a null source.
  EXPECT_TRUE(b.Load(bytes, 0));
  EXPECT_EQ(b.GetTotalBits(), 0);
}

// Each test starts talk as agent 7 at kNow and clears the shared Skill::action before and after,
// so kicks and commands from one test cannot reach the next.
class OlderBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetTalk(7, kNow);
    Skill::action = Actions();
  }
  void TearDown() override {
    Skill::action = Actions();
    testsupport::EndTalk();
  }

  CBitAuditory a;
};

// Kinds 0 to 2 take 18 bits; the escaped kinds 15 to 18 take two more, 20.
TEST_F(OlderBlocks, PositionBlockRoundTrips) {
  struct Case { int type; int acu; Vector pos; int bits; const char* what; };
  const Case cases[] = {
      {0, 0, Vector(0, 0), 18, "kind 0 at the centre"},
      {2, 3, Vector(-52.5f, 34.f), 18, "kind 2 at a corner"},
      {15, 1, Vector(52.5f, -34.f), 20, "the first escaped kind"},
      {18, 2, Vector(-20.7f, 11.1f), 20, "the last escaped kind"},
  };
  for (const Case& c : cases) {
    a.InitSay();
    ASSERT_TRUE(a.AddPosMsg(c.type, c.acu, c.pos)) << c.what;
    EXPECT_EQ(a.msg.GetTotalBits(), c.bits) << c.what;
    // The other two forms write the same bits.
    CBitAuditory b;
    b.InitSay();
    ASSERT_TRUE(b.AddPosMsg(c.type, c.acu, c.pos.x, c.pos.y)) << c.what;
    CParseBit out;
    ASSERT_TRUE(b.AddPosMsg(out, c.type, c.acu, c.pos)) << c.what;
    EXPECT_EQ(testsupport::SaidText(b), testsupport::SaidText(a)) << c.what;
    EXPECT_EQ(std::memcmp(out.buffer, a.msg.buffer, sizeof out.buffer), 0) << c.what;

    int type = -1;
    int acu = -1;
    Vector pos;
    a.msg.Rewind();
    // The reference is offset by (3, -2) metres, inside the window. The second decode fails
    // because the read position is now past the only block.
    ASSERT_TRUE(CBitAuditory::DecodePosMsg(a.msg, c.pos + Vector(3, -2), type, acu, pos)) << c.what;
    EXPECT_EQ(type, c.type) << c.what;
    EXPECT_EQ(acu, c.acu) << c.what;
    EXPECT_NEAR(pos.x, c.pos.x, kOldDx) << c.what;
    EXPECT_NEAR(pos.y, c.pos.y, kOldDy) << c.what;
    EXPECT_FALSE(CBitAuditory::DecodePosMsg(a.msg, c.pos, type, acu, pos)) << "nothing after it";
  }
}

// Each case first adds an end block of 2 bits; a refused block must return false, set its error
// kind and leave those 2 bits as they were.
TEST_F(OlderBlocks, RefusedBlocksLeaveTheMessage) {
  struct Case { std::function<bool(CBitAuditory&)> say; Audio_Pack_Err err; const char* what; };
  const Case cases[] = {
      {[](CBitAuditory& b) { return b.AddPosMsg(3, 0, Vector()); }, AudioPack_InValid_Num,
       "kind 3 is the escape"},
      {[](CBitAuditory& b) { return b.AddPosMsg(14, 0, Vector()); }, AudioPack_InValid_Num,
       "kind 14 fits no field"},
      {[](CBitAuditory& b) { return b.AddPosMsg(19, 0, Vector()); }, AudioPack_InValid_Num,
       "past the escaped kinds"},
      {[](CBitAuditory& b) { return b.AddPosMsg(-1, 0, Vector()); }, AudioPack_InValid_Num,
       "a negative kind"},
      {[](CBitAuditory& b) { return b.AddPosMsg(1, 4, Vector()); }, AudioPack_Inaccurate,
       "accuracy past two bits"},
      {[](CBitAuditory& b) { return b.AddPosMsg(1, 0, std::nanf(""), 0.f); }, AudioPack_Inaccurate,
       "no position"},
      {[](CBitAuditory& b) { return b.AddVelMsg(4, 0, Vector(1, 0)); }, AudioPack_InValid_Num,
       "type past two bits"},
      {[](CBitAuditory& b) { return b.AddVelMsg(1, 4, Vector(1, 0)); }, AudioPack_Inaccurate,
       "age past two bits"},
      {[](CBitAuditory& b) { return b.AddVelMsg(1, -1, Vector(1, 0)); }, AudioPack_Inaccurate,
       "negative age"},
      {[](CBitAuditory& b) { return b.AddVelMsg(1, 0, Vector(INFINITY, 0)); }, AudioPack_Inaccurate,
       "no velocity"},
      {[](CBitAuditory& b) { return b.SayPassRequest(0); }, AudioPack_InValid_Num, "no player 0"},
      {[](CBitAuditory& b) { return b.SayPassRequest(23); }, AudioPack_InValid_Num,
       "an unidentified player"},
  };
  for (const Case& c : cases) {
    a.InitSay();
    ASSERT_TRUE(a.AddEnd());
    EXPECT_FALSE(c.say(a)) << c.what;
    EXPECT_EQ(a.pack_err_type, c.err) << c.what;
    EXPECT_EQ(a.msg.GetTotalBits(), 2) << c.what;
  }

  // A full message takes no further block, not even its end.
  a.InitSay();
  // Two velocity blocks of 21 bits each make 42, and a position block of 18 fills the 60 bits; the
  // 2-bit end no longer fits, so it is refused as oversize with nothing added.
  ASSERT_TRUE(a.AddVelMsg(1, 0, Vector(1, 1)));
  ASSERT_TRUE(a.AddVelMsg(2, 3, Vector(1, 1)));
  EXPECT_EQ(a.msg.GetTotalBits(), 42);
  ASSERT_TRUE(a.AddPosMsg(1, 0, Vector()));
  EXPECT_EQ(a.msg.GetTotalBits(), 60);
  EXPECT_FALSE(a.AddEnd());
  EXPECT_EQ(a.pack_err_type, AudioPack_Oversize);
  EXPECT_EQ(a.msg.GetTotalBits(), 60);
}

// The velocity block is type 2, age 2, angle hundreds 2, angle remainder 7 and speed 8 bits, then
// a zero 2-bit end: 23 in all. The angle is direction + 180, so (-0.5, 0.5) at 135 degrees is 315,
// split into 3 and 15.
TEST_F(OlderBlocks, VelocityBlockAndEnd) {
  struct Case { int type; int age; Vector vel; int angle; int speed; const char* what; };
  const Case cases[] = {
      {1, 0, Vector(1, 0), 180, 86, "straight ahead"},
      {2, 3, Vector(0, -2), 90, 186, "to the left, the oldest age"},
      {3, 1, Vector(-0.5f, 0.5f), 315, 57, "back and right"},
      {0, 2, Vector(0, 0), 180, 0, "at rest"},
  };
  for (const Case& c : cases) {
    a.InitSay();
    ASSERT_TRUE(a.AddVelMsg(c.type, c.age, c.vel)) << c.what;
    ASSERT_TRUE(a.AddEnd()) << c.what;
    EXPECT_EQ(a.msg.GetTotalBits(), 23) << c.what;
    EXPECT_EQ(Fields(a.msg, {2, 2, 2, 7, 8, 2}),
              (std::vector<int>{c.type, c.age, c.angle / 100, c.angle % 100, c.speed, 0}))
        << c.what;
  }
}

TEST_F(OlderBlocks, PassRequestAndOlderPass) {
  wm::Self.pos = Vector(30.2f, -12.4f);
  a.InitSay();
  // sayed is set beforehand to show that a pass request clears it like any player block.
  a.sayed = true;
  ASSERT_TRUE(a.SayPassRequest(9));
  EXPECT_FALSE(a.sayed) << "a player block, like every other";
  TeamMsgBlock got[CBitAuditory::kMaxBlocks];
  ASSERT_EQ(a.DecodeMsg(testsupport::SaidText(a).c_str(), got, CBitAuditory::kMaxBlocks), 1);
  EXPECT_EQ(got[0].type, CBitAuditory::kTypePlayer);
  EXPECT_EQ(got[0].number, 9);
  // The player block's position has 8 bits of x over 105 m and 7 bits of y over 64 m, so each
  // tolerance is half of that step.
  EXPECT_NEAR(got[0].pos.x, 30.2f, 105.f / 255 / 2 + 1e-4f);
  EXPECT_NEAR(got[0].pos.y, -12.4f, 64.f / 127 / 2 + 1e-4f);

  // The older pass: the ball's velocity plus the kick of the cycle.
  wm::ball.pos = Vector(10, 5);
  wm::ball.global_vel = Vector(0.5f, 0);
  // The kick effect of this cycle is added to the ball's (0.5, 0), which gives the (1, 1) velocity
  // the expected fields are built from.
  Skill::action.SetKickEffect(0.5f, 1.0f, 80, kNow);
  a.InitSay();
  ASSERT_TRUE(a.SayPass(kNow));
  EXPECT_TRUE(a.sayed);
  // 34 bits is type 2, x 8, y 7, angle 2 + 7 and speed 8.
  EXPECT_EQ(a.msg.GetTotalBits(), 34);
  // Direction 45 degrees (+180: 225), speed sqrt(2) (code 127.4: 127).
  const std::vector<int> expected = {CBitAuditory::kTypePlayer, AudioDatamap::my_f2c_x(10, 8),
                                     AudioDatamap::my_f2c_y(5, 7), 2, 25, 127};
  EXPECT_EQ(Fields(a.msg, {2, 8, 7, 2, 7, 8}), expected);
  a.InitSay();
  ASSERT_TRUE(a.SayPass(kNow - 1));
  // At kNow - 1 no kick effect applies, so only the ball's own speed of 0.5 is sent, coded 36.
  EXPECT_EQ(Fields(a.msg, {2, 8, 7, 2, 7, 8}).back(), 36) << "no kick that cycle: the ball's own 0.5";
}

TEST_F(OlderBlocks, ExtensionBlockIsAPlayerBlockFromATeammate) {
  struct Case { int sender; int bits; bool whole; bool heard; const char* what; };
  // The built block is a 4-bit sender, a 5-bit player number (14), then 8 bits of x and 7 of y: 24
  // bits. Senders 12 and 0 are read through but not applied; cutting at 23 or 3 bits fails the
  // parse.
  const Case cases[] = {
      {4, 24, true, true, "a team-mate's block"},
      {11, 24, true, true, "the last team-mate"},
      {12, 24, true, false, "no such team-mate: read past, not applied"},
      {0, 24, true, false, "nobody"},
      {4, 23, false, false, "cut inside the player block"},
      {4, 3, false, false, "cut inside the number"},
  };
  for (const Case& c : cases) {
    testsupport::ResetTalk(7, kNow);
    wm::situation.playmode = PM_My_Kick_In;
    CParseBit full;
    full.AddValue(static_cast<unsigned>(c.sender), 4);
    full.AddValue(14, 5);
    full.AddValue(static_cast<unsigned>(AudioDatamap::my_f2c_x(20, 8)), 8);
    full.AddValue(static_cast<unsigned>(AudioDatamap::my_f2c_y(-6, 7)), 7);
    CParseBit in;
    ASSERT_TRUE(in.Load(full.buffer, c.bits)) << c.what;
    // parse_time is one cycle back, and the heard time must copy it rather than the current cycle.
    a.parse_time = kNow - 1;
    EXPECT_EQ(a.ParseMsg_Extend(in), c.whole) << c.what;
    const Player& heard = wm::GetPlayer(14);
    EXPECT_EQ(heard.heard_pos, c.heard) << c.what;
    if (c.heard) {
      EXPECT_EQ(heard.heardpos_info.time, kNow - 1) << c.what;
      EXPECT_NEAR(heard.heardpos_info.data.mean.x, 20, 105.f / 255 / 2 + 1e-4f) << c.what;
      EXPECT_NEAR(heard.heardpos_info.data.mean.y, -6, 64.f / 127 / 2 + 1e-4f) << c.what;
    }
  }
}

TEST(TextPacking, CodesOfTheCharacters) {
  const std::string chars = "0123456789.() -";
  // The 15 characters of the alphabet code as 1 to 15 in order; 0 is left for every other
  // character.
  for (std::size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(AuditoryProcessV7::ciphertext(chars[i]), static_cast<int>(i) + 1) << chars[i];
    EXPECT_EQ(AuditoryProcessV7::deciphertext(static_cast<int>(i) + 1), chars[i]);
  }
  for (char c : {'a', '+', '\0', '"'}) EXPECT_EQ(AuditoryProcessV7::ciphertext(c), 0) << c;
  // Codes outside 1 to 15 decode to '\0'.
  for (int code : {0, 16, -1}) EXPECT_EQ(AuditoryProcessV7::deciphertext(code), '\0') << code;
}

TEST(TextPacking, PackedTextsComeBack) {
  struct Case { std::string text; std::string packed; std::string back; const char* what; };
  const Case cases[] = {
      {"", "", "", "nothing"},
      {"1", "8", "1", "one code: one character"},
      {"12", "8M", "12", "two codes: two characters"},
      {"123", "8Q", "123", "three codes: two characters"},
      {"(1.5 -2)", "", "(1.5 -2)", "the whole alphabet's kind"},
      {"01 3500", "", "01 3500", "a substitute's say"},
      {"a1b2", "", "12", "other characters do not come back"},
  };
  for (const Case& c : cases) {
    char packed[32];
    const int n = AuditoryProcessV7::encipher(c.text.c_str(), static_cast<int>(c.text.size()), packed,
                                              sizeof packed);
    ASSERT_GE(n, 0) << c.what;
    EXPECT_EQ(n, static_cast<int>(std::strlen(packed))) << c.what;
    // Every three characters pack into two and a leftover one or two keep one each: 3 gives 2 and
    // 4 gives 3. Characters outside the alphabet still count toward this length.
    EXPECT_EQ(n, static_cast<int>(c.text.size() / 3 * 2 + c.text.size() % 3)) << c.what;
    if (!c.packed.empty()) {
      EXPECT_EQ(std::string(packed), c.packed) << c.what;
    }
    char back[32];
    // "a1b2" packs into three characters, but only its two alphabet characters come back; the
    // decipher return is the length of the text that comes back.
    EXPECT_EQ(AuditoryProcessV7::decipher(packed, n, back, sizeof back),
              static_cast<int>(c.back.size()))
        << c.what;
    EXPECT_EQ(std::string(back), c.back) << c.what;
  }
}

TEST(TextPacking, NeverWritesPastItsBuffers) {
  char out[8];
  std::memset(out, 'x', sizeof out);
  // Six characters pack into four plus the terminator: five bytes.
  EXPECT_EQ(AuditoryProcessV7::encipher("123456", 6, out, 4), -1);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(out[4], 'x');
  EXPECT_EQ(AuditoryProcessV7::encipher("123456", 6, out, 5), 4);
  // Unpacking grows the text: four characters give six.
  std::memset(out, 'x', sizeof out);
  // Four packed characters unpack to six plus a terminator, so 6 bytes are too few and 7 suffice;
  // out[6] stays untouched on refusal.
  EXPECT_EQ(AuditoryProcessV7::decipher("8Q8Q", 4, out, 6), -1);
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(out[6], 'x');
  EXPECT_EQ(AuditoryProcessV7::decipher("8Q8Q", 4, out, 7), 6);
  EXPECT_STREQ(out, "123123");
  // A length past the terminator stops at it; a character outside the
  // alphabet is refused.
  EXPECT_EQ(AuditoryProcessV7::decipher("8Q", 40, out, 7), 3);
  EXPECT_EQ(AuditoryProcessV7::decipher("8.", 2, out, 7), -1);
  // Null input or null output is refused with -1.
  EXPECT_EQ(AuditoryProcessV7::encipher(nullptr, 3, out, 7), -1);
  EXPECT_EQ(AuditoryProcessV7::decipher("8Q", 2, nullptr, 7), -1);
}

// Talk is reset for agent 7 at kNow and the actions are cleared. The team name set here is emptied
// in TearDown so it does not reach later tests.
class OlderSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetTalk(7, kNow);
    Skill::action = Actions();
    std::strcpy(Perceptron::MyTeamName, "TeamA");
  }
  void TearDown() override {
    Skill::action = Actions();
    Perceptron::MyTeamName[0] = '\0';
    testsupport::EndTalk();
  }

  // Only the first role value, the attackness, varies; the other three stay at 0.5.
  static void SetAttack(int num, float attackness) {
    wm::GetPlayer(num).SetRole(attackness, 0.5f, 0.5f, 0.5f);
  }

  // The attention commands sent this cycle, by team-mate number.
  static std::vector<int> Attended() {
    std::vector<int> numbers;
    for (const Command& c : Skill::action.commands) {
      // Only attention commands stamped with kNow count; older ones in the list are ignored.
      if (c.type == CMD_attentionto && c.time == kNow) numbers.push_back(c.No);
    }
    return numbers;
  }

  AuditoryProcessV7 step;
};

// Attackness 0.55 and 0.6 are midfield and make captains, 0.9 and 0.3 do not. The goalie is a
// captain whatever its role, while numbers with no role, 0 and 12 are not.
TEST_F(OlderSchedule, CaptainsAreTheGoalieAndTheMidfielders) {
  SetAttack(3, 0.55f);
  SetAttack(9, 0.9f);
  SetAttack(2, 0.3f);
  SetAttack(7, 0.6f);  // the agent itself
  struct Case { int num; bool captain; const char* what; };
  const Case cases[] = {
      {FieldParam::FP_goalie_number, true, "the goalie, role or not"},
      {3, true, "a midfielder"},
      {7, true, "the agent as a midfielder"},
      {9, false, "a forward"},
      {2, false, "a back"},
      {5, false, "a role not known"},
      {0, false, "no team-mate"},
      {12, false, "an opponent's number"},
  };
  for (const Case& c : cases) EXPECT_EQ(step.IsCaptain(c.num), c.captain) << c.what;
}

TEST_F(OlderSchedule, WhoMaySpeak) {
  struct Case { Time cycle; float attack; bool pass; bool holds; bool begin; bool may; const char* what; };
  const Case cases[] = {
      {kNow, 0.9f, true, false, true, true, "a pass this cycle, even at the start"},
      {kNow, 0.9f, false, false, true, false, "the start of the cycle without a pass"},
      {kNow, 0.9f, false, true, false, true, "the holder"},
      {kNow + 1, 0.6f, false, false, false, true, "a captain on its parity (7 and 101)"},
      {kNow, 0.6f, false, false, false, false, "a captain off its parity"},
      {kNow, 0.9f, false, false, false, true, "a forward off the captains' parity"},
      {kNow + 1, 0.9f, false, false, false, false, "a forward on the captains' parity"},
  };
  // Each case resets talk at its own cycle. Captains speak when the cycle's parity matches their
  // number (7 and 101 are both odd), and the others speak on the opposite parity. A pass this
  // cycle or holding the ball allows speaking regardless.
  for (const Case& c : cases) {
    testsupport::ResetTalk(7, c.cycle);
    SetAttack(7, c.attack);
    if (c.pass) Agent::mediator.PassOut.Setdata(true, c.cycle);
    if (c.holds) {
      wm::situation.BallFree = false;
      wm::situation.ballcontroller = 7;
    }
    EXPECT_EQ(step.CanSpeak(c.begin), c.may) << c.what;
  }
  // encrypt and decrypt return their argument unchanged, and Communication returns its flag.
  EXPECT_EQ(AuditoryProcessV7::encrypt(-41), -41);
  EXPECT_EQ(AuditoryProcessV7::decrypt(17), 17);
  EXPECT_TRUE(AuditoryProcessV7::Communication(true));
  EXPECT_FALSE(AuditoryProcessV7::Communication(false));
}

TEST_F(OlderSchedule, SubstituteSaysTheStaminaInFourDigits) {
  struct Case { float stamina; const char* text; };
  // The say is "01 " and the stamina truncated and right-aligned to four places: 3500.4 gives
  // 3500, negatives and NaN give 0, and 20000 is capped at 9999.
  const Case cases[] = {{3500.4f, "01 3500"}, {12, "01   12"}, {-5, "01    0"},
                        {std::nanf(""), "01    0"}, {20000, "01 9999"}};
  for (const Case& c : cases) {
    wm::Self.stamina = c.stamina;
    wm::Self.stmn = TimedDataArray<float, 8>();
    step.SaySubstitute();
    EXPECT_STREQ(step.saybuffer, c.text) << c.stamina;
  }
}

TEST_F(OlderSchedule, AttentionToTheNumberedTeammateNearestTheBall) {
  struct Case { std::vector<std::pair<int, float>> by_ball; std::vector<int> sent; const char* what; };
  const Case cases[] = {
      {{{23, 5}, {7, 3}, {4, 44}, {2, 10}}, {4}, "unnumbered and the agent skipped"},
      {{{4, 45}, {2, 46}}, {}, "45 is not nearer than 0.9 of 50"},
      {{}, {}, "nobody visible"},
  };
  // The list of team-mates nearest the ball is filled in order; distances are set only for numbers
  // 1 to 11 other than the agent.
  for (const Case& c : cases) {
    testsupport::ResetTalk(7, kNow);
    Skill::action = Actions();
    Field& f = wm::FieldInfo;
    f.num_my_visible_players = 0;
    for (const auto& [num, dist] : c.by_ball) {
      f.MyPlayers_Close2Ball[f.num_my_visible_players++] = num;
      if (num >= 1 && num <= 11 && num != 7) wm::MyPlayer(num).distance = dist;
    }
    // The first usable entry is attended only if its distance is below 45: 4 at 44 passes after 23
    // and the agent are skipped, while 45 is refused.
    EXPECT_EQ(step.AttentionBall(), !c.sent.empty()) << c.what;
    EXPECT_EQ(Attended(), c.sent) << c.what;
  }
}

}  // namespace

// ---- the older pass request ----

namespace {

// Agent 7, the ball at (22, 0) held by team-mate 8, their goalie in goal;
// the scene's lists are built after the caller placed everybody.
struct RequestScene {
  // Agent 7 sits at me, and the ball is held by team-mate 8 at (21.5, 0) with their goalie at
  // (51.5, 0).
  RequestScene(const Vector& me) {
    testsupport::StartDecision(7, 100);
    testsupport::PlaceSelf(me);
    testsupport::PlaceBall({22, 0});
    testsupport::PlaceMate(8, testsupport::Someone({21.5f, 0}));
    testsupport::PlaceOpponent(1, testsupport::Someone({51.5f, 0}).Goalie());
    wm::situation.BallFree = false;
    wm::situation.ballcontroller = 8;
  }
  ~RequestScene() { testsupport::EndDecision(); }
  int ask() {
    // SetArounds runs here rather than in the constructor, so team-mates and opponents placed
    // after construction are included.
    wm::FieldInfo.SetArounds();
    // -5 is no player number, so a call that left it unwritten would still have to agree with the
    // return checked below.
    int no = -5;
    const bool worth = Perceptron::auditorysystem.CanSayPassRequest(no);
    EXPECT_EQ(worth, no != 0);
    return no;
  }
};

}  // namespace

// Each scene sits in its own scope, so its destructor ends the decision before the next scene
// starts.
TEST(OlderPassRequest, AsksForTheOpenShooterAheadInTheArea) {
  {
    RequestScene s({20, 5});
    testsupport::PlaceMate(9, testsupport::Someone({36, -4}));
    EXPECT_EQ(s.ask(), 9) << "a free mate ahead in the area";
  }
  {
    RequestScene s({20, 5});
    testsupport::PlaceMate(9, testsupport::Someone({36, -4}));
    testsupport::PlaceOpponent(4, testsupport::Someone({28, -1.7f}));
    EXPECT_EQ(s.ask(), 0) << "an opponent on the way gets the pass first; the agent is outside the area";
  }
  {
    RequestScene s({36, 4});
    EXPECT_EQ(s.ask(), 7) << "the agent alone in the area, with the goal open";
  }
  {
    RequestScene s({36, 4});
    testsupport::PlaceMate(9, testsupport::Someone({30, -4}));
    EXPECT_EQ(s.ask(), 7) << "a mate behind the agent is not asked for";
  }
}

TEST(OlderPassRequest, OnlyWithTheBallNearAndHeldByATeamMate) {
  struct Case { void (*spoil)(); const char* what; };
  // Each spoiler breaks one precondition after the scene is built. From (42, 18) the ball at (22,
  // 0) is about 26.9 away, past 20, whereas from (36, 4) it is about 14.6.
  const Case cases[] = {
      {[] { wm::situation.BallFree = true; }, "ball free"},
      {[] { wm::situation.ballcontroller = 14; }, "held by an opponent"},
      {[] { testsupport::PlaceBall({22, 0}, 0.8f); }, "ball not seen well"},
      {[] { testsupport::PlaceSelf({42, 18}); }, "ball farther than 20"},
  };
  for (const Case& c : cases) {
    RequestScene s({36, 4});
    c.spoil();
    EXPECT_EQ(s.ask(), 0) << c.what;
  }
}
