/*
 * Checks the free helpers of base/utils: angle wrapping and trigonometry in degrees, min/max/clamp
 * and small numeric formulas, the seeded random source, and the cursor-based scanners that read
 * numbers and words out of parenthesised text. Most tests build a table of labelled cases, run the
 * helper on each row and print the label on failure. The scanner tests pass a pointer to the text
 * pointer and compare how far it moved, so they pin both the value read and where the cursor
 * stops.
 */
#include "base/utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Non-finite inputs are used below to show that NormalizeAngle returns the lower bound rather than
// propagating infinity or NaN.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(NormalizeAngle, MapsIntoHalfOpenRange) {
  // Each row gives the input angle, the lower bound of the half-open range [min, min + 360), the
  // expected result and a label.
  struct Case { float in, min, out; const char* what; };
  // Worked rows: 725 from 0 loses two turns, 725 - 720 = 5; 7200.5 is twenty turns plus 0.5; 1e9 +
  // 180 is 100 past a multiple of 360, so -180 + 100 = -80.
  const Case cases[] = {
      {180.f, -180.f, -180.f, "upper bound wraps to lower"},
      {-180.f, -180.f, -180.f, "lower bound stays"},
      {360.f, 0.f, 0.f, "full turn from zero"},
      {-0.5f, 0.f, 359.5f, "just below zero"},
      {-540.f, -180.f, -180.f, "several turns"},
      {725.f, 0.f, 5.f, "range starting at zero"},
      {179.5f, -180.f, 179.5f, "already inside"},
      {7200.5f, -180.f, 0.5f, "twenty turns, reduced by remainder"},
      {1e9f, -180.f, -80.f, "huge angle: 1e9 + 180 is 100 past a turn"},
  };
  // EXPECT_FLOAT_EQ accepts a difference of up to four units in the last place, so rows with large
  // inputs may differ by float rounding.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(NormalizeAngle(c.in, c.min), c.out) << c.what;
}

TEST(NormalizeAngle, ResultNeverReachesUpperBound) {
  // -1e-10 + 360 rounds to exactly 360 in float; the result must still lie
  // in [0, 360), since callers index direction sectors with it.
  const float tiny[] = {-1e-10f, -1e-6f, -std::numeric_limits<float>::denorm_min()};
  for (float t : tiny) {
    const float r = NormalizeAngle(t, 0.f);
    EXPECT_GE(r, 0.f) << t;
    EXPECT_LT(r, 360.f) << t;
  }
}

// Huge finite angles are checked as well as non-finite ones, because at those magnitudes one turn
// of 360 is below float resolution.
TEST(NormalizeAngle, TerminatesOnNonFiniteAndHugeValues) {
  struct Case { float in, min, out; const char* what; };
  const Case cases[] = {
      {kNaN, -180.f, -180.f, "not a number gives the lower bound"},
      {kInf, -180.f, -180.f, "+inf gives the lower bound"},
      {-kInf, 0.f, 0.f, "-inf gives the lower bound"},
      {5.f, kInf, kInf, "infinite bound gives the bound"},
  };
  // Exact equality is used here: the result must be the bound itself, not merely close to it.
  for (const auto& c : cases) EXPECT_EQ(NormalizeAngle(c.in, c.min), c.out) << c.what;
  // A NaN bound cannot be checked with EXPECT_EQ because NaN never equals itself, so isnan is
  // used.
  EXPECT_TRUE(std::isnan(NormalizeAngle(5.f, kNaN)));

  // Each of these values has a float spacing wider than 360, so subtracting single turns cannot
  // change it; the result only has to land in [-180, 180).
  for (float huge : {3.4e38f, -3.4e38f, 1e20f, 16777217.f * 360.f}) {
    const float r = NormalizeAngle(huge, -180.f);
    EXPECT_GE(r, -180.f) << huge;
    EXPECT_LT(r, 180.f) << huge;
  }
  // A bound so large that adding 360 does not change it.
  EXPECT_EQ(NormalizeAngle(1e30f, 1e30f), 1e30f);
}

// The conversions multiply by the truncated factors 57.2958 and 0.0174532. The equalities are
// exact, so replacing either factor with the precise value of 180/pi or pi/180 fails these checks.
TEST(AngleConversion, UsesTruncatedFactors) {
  EXPECT_EQ(Rad2Deg(1.f), static_cast<float>(57.2958));
  EXPECT_EQ(Deg2Rad(180.f), static_cast<float>(180 * 0.0174532));
  // 180 * 0.0174532 = 3.141576, about 1.67e-5 below pi. It therefore differs from pi as a float,
  // and Sin(180) comes out near 1.67e-5 instead of zero.
  EXPECT_NE(Deg2Rad(180.f), static_cast<float>(std::numbers::pi));
  // The truncated factor leaves sin 180 visibly above zero.
  EXPECT_GT(Sin(180.f), 1e-5f);
  EXPECT_LT(Sin(180.f), 2e-5f);
  // The inverse functions return degrees, and the loose tolerances absorb the truncated conversion
  // factor.
  EXPECT_NEAR(Cos(60.f), 0.5f, 1e-5f);
  EXPECT_NEAR(ATan(1.f), 45.f, 1e-3f);
  EXPECT_NEAR(ASin(1.f), 90.f, 1e-3f);
  EXPECT_NEAR(ACos(0.f), 90.f, 1e-3f);
  EXPECT_TRUE(std::isnan(ASin(1.5f))) << "no clamping of the argument";
  EXPECT_TRUE(std::isnan(ACos(-2.f)));
}

// ATan2 takes x before y, the reverse of std::atan2, so (0, 1) points along +y and gives 90.
TEST(ATan2, TakesXFirst) {
  EXPECT_NEAR(ATan2(0.f, 1.f), 90.f, 1e-3f);
  // pi/2 * 57.2958 is about 90.00003, a few float steps above 90.
  EXPECT_NE(ATan2(0.f, 1.f), 90.f) << "converted with the truncated factor";
  EXPECT_FLOAT_EQ(ATan2(1.f, 0.f), 0.f);
  EXPECT_NEAR(ATan2(-1.f, 0.f), 180.f, 1e-3f);
  // With x = 1 and y = -1 the direction is below the x axis, so the result is -45.
  EXPECT_NEAR(ATan2(1.f, -1.f), -45.f, 1e-3f);
}

// AngleDif and AngleDifference give the unsigned shortest separation across the ±180 seam: 170 and
// -170 are 20 apart, not 340.
TEST(AngleArithmetic, DifferencesAndBisectors) {
  EXPECT_FLOAT_EQ(AngleDif(170.f, -170.f), 20.f);
  EXPECT_FLOAT_EQ(AngleDifference(-170.f, 170.f), 20.f);
  EXPECT_FLOAT_EQ(AngleDif(0.f, 180.f), 180.f);
  // MidAngle bisects the counter-clockwise arc from the first angle to the second. From 170 that
  // arc runs 20 degrees to -170, so its middle is 180, reported as -180.
  EXPECT_FLOAT_EQ(MidAngle(170.f, -170.f), -180.f);
  EXPECT_FLOAT_EQ(MidAngle(-170.f, 170.f), 0.f) << "ccw arc of 340 degrees";
  EXPECT_FLOAT_EQ(MidAngle2(170.f, -170.f), -180.f) << "smaller arc";
  EXPECT_FLOAT_EQ(MidAngle2(10.f, 50.f), 30.f);
  EXPECT_FLOAT_EQ(MidAngle2(0.f, 180.f), -90.f) << "on equality the opposite of the mean";
}

TEST(AngleArithmetic, AngleBetweenFollowsCounterClockwiseArc) {
  // The arc runs counter-clockwise from low to up. For example, the arc from 340 through 0 to 10
  // is 30 wide and holds 5.
  struct Case { float ang, low, up; bool in; const char* what; };
  const Case cases[] = {
      {10.f, 0.f, 20.f, true, "inside"},
      {0.f, 0.f, 20.f, true, "lower end counts"},
      {20.f, 0.f, 20.f, false, "upper end does not"},
      {0.f, 0.f, 0.f, false, "empty arc"},
      {5.f, 340.f, 10.f, true, "arc across zero"},
      {-175.f, 170.f, -170.f, true, "arc across 180"},
      {30.f, 0.f, 20.f, false, "outside"},
  };
  for (const auto& c : cases) EXPECT_EQ(Angle_between(c.ang, c.low, c.up), c.in) << c.what;
}

// Signed zeros compare equal, so the sign bit shows which argument Min and Max returned; on a tie
// both return the second.
TEST(Numbers, MinMaxGiveSecondArgumentOnEquality) {
  EXPECT_TRUE(std::signbit(Min(0.0f, -0.0f)));
  EXPECT_FALSE(std::signbit(Min(-0.0f, 0.0f)));
  EXPECT_TRUE(std::signbit(Max(0.0f, -0.0f)));
  EXPECT_FALSE(std::signbit(Max(-0.0f, 0.0f)));
  EXPECT_EQ(Min(3, 7), 3);
  EXPECT_EQ(Max(3.0, 7.0), 7.0);
  int a = 1, b = 2;
  Swap(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

// pose_limitation clamps in place through a reference. The min > max row shows that the lower
// bound is applied last, and the int call shows that it is a template over the value type.
TEST(Numbers, PoseLimitationClampsMinLast) {
  struct Case { float x, min, max, out; const char* what; };
  const Case cases[] = {
      {5.f, 0.f, 3.f, 3.f, "above"},
      {-1.f, 0.f, 3.f, 0.f, "below"},
      {2.f, 0.f, 3.f, 2.f, "inside"},
      {1.f, 3.f, 0.f, 3.f, "min wins when min > max"},
  };
  for (const auto& c : cases) {
    float x = c.x;
    pose_limitation(x, c.min, c.max);
    EXPECT_EQ(x, c.out) << c.what;
  }
  int i = 9;
  pose_limitation(i, 0, 4);
  EXPECT_EQ(i, 4);
}

// The expected values follow the 3-4-5 triangle: priority_sum(3, 4) = 5 and priority_sub(5, 4) =
// 3, while a larger second argument gives 0 rather than a negative or NaN.
TEST(Numbers, PowersAndPriorities) {
  EXPECT_FLOAT_EQ(Exp(2.f, 3.f), 8.f);
  EXPECT_FLOAT_EQ(priority_sum(3.f, 4.f), 5.f);
  EXPECT_FLOAT_EQ(priority_sub(5.f, 4.f), 3.f);
  EXPECT_FLOAT_EQ(priority_sub(4.f, 5.f), 0.f);
}

TEST(QuadraticFormula, RootsAndDegenerateCases) {
  struct Case { float a, b, c; int n; float s1, s2; const char* what; };
  // s1 matches (-b + sqrt(D)) / (2a): for a = 1, c = -4 that is 4 / 2 = 2, and for a = -1 it is 4
  // / -2 = -2. With a = 0 the linear root is -c / b = 4 / 2 = 2.
  const Case cases[] = {
      {1, 0, -4, 2, 2, -2, "two roots, larger first"},
      {1, 2, 1, 1, -1, 99, "double root"},
      {1, 0, 4, 0, 99, 99, "no real root writes nothing"},
      {-1, 0, 4, 2, -2, 2, "negative a: s1 is the smaller"},
      {0, 2, -4, 1, 2, 99, "a = 0 solves the linear equation"},
      {0, 0, 1, 0, 99, 99, "a = b = 0 has no root"},
      {1, kNaN, 1, 0, 99, 99, "not-a-number discriminant"},
  };
  for (const auto& c : cases) {
    // Both outputs start at 99, so a slot the function did not write keeps 99 and the test can
    // tell how many roots were stored.
    float s1 = 99, s2 = 99;
    EXPECT_EQ(QuadraticFormula(c.a, c.b, c.c, s1, s2), c.n) << c.what;
    EXPECT_FLOAT_EQ(s1, c.s1) << c.what;
    EXPECT_FLOAT_EQ(s2, c.s2) << c.what;
  }
}

TEST(Numbers, SmoothSteps) {
  struct Case { float lo, hi, v, high, low; const char* what; };
  const Case cases[] = {
      {0, 10, -1, 0, 1, "below the band"},
      {0, 10, 0, 0, 1, "at the lower end"},
      {0, 10, 10, 1, 0, "at the upper end"},
      {0, 10, 5, 0.5f, 0.5f, "middle"},
      {5, 5.0005f, 5.0001f, 0, 0, "band narrower than 0.001"},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(HighPassFilter(c.lo, c.hi, c.v), c.high, 1e-4f) << c.what;
    EXPECT_NEAR(LowPassFilter(c.lo, c.hi, c.v), c.low, 1e-4f) << c.what;
  }
}

TEST(Random, FixedSeedGivesReproducibleDraws) {
  SeedRandom();
  // First output of 32-bit xorshift (13, 17, 5) from 2463534242 is 723471715.
  EXPECT_FLOAT_EQ(random0_1(), static_cast<float>((723471715u >> 1) / 2147483648.0));
  float first[50];
  for (float& f : first) f = random0_1();
  // Reseeding with kRandomSeed must replay the default sequence. One draw is skipped to line up
  // with the draw taken before the loop above, and the next 50 must then match.
  SeedRandom(kRandomSeed);
  random0_1();
  bool varied = false;
  for (float f : first) {
    const float again = random0_1();
    EXPECT_EQ(again, f);
    EXPECT_GE(again, 0.f);
    EXPECT_LT(again, 1.f);
    // A generator stuck on one value would pass every equality check above, so at least one draw
    // must differ from the first.
    varied = varied || again != first[0];
  }
  EXPECT_TRUE(varied);
  SeedRandom(0);  // 0 would stall xorshift; it selects the default seed
  EXPECT_FLOAT_EQ(random0_1(), static_cast<float>((723471715u >> 1) / 2147483648.0));
}

TEST(Random, ChanceAtTheEnds) {
  SeedRandom();
  for (int i = 0; i < 100; ++i) {
    // Over 100 draws, probability 1 must always succeed and probability 0 must never succeed.
    EXPECT_TRUE(chance(1.f));
    EXPECT_FALSE(chance(0.f));
  }
}

// --- text scanners ---------------------------------------------------------

TEST(GetFloat, ReadsTokensAndLeavesCursorOnTerminator) {
  // Each row gives the text, the value read and the cursor offset afterwards: the scanner skips
  // text up to the first number and stops on the character that ended it.
  struct Case { const char* text; float value; int stop; const char* what; };
  const Case cases[] = {
      {"-12.5)", -12.5f, 5, "stops on the parenthesis"},
      {"1e-05 x", 0.f, 5, "an exponent reads as 0"},
      {"(see 3.25,7", 3.25f, 9, "skips to the number, stops on a comma"},
      {"12-)", -12.f, 3, "a stray '-' negates"},
      {".5\n", 0.5f, 2, "leading dot"},
      {"7\t8", 7.f, 1, "tab ends a number"},
      {"abc", 0.f, 3, "no number: cursor at the end"},
      {"", 0.f, 0, "empty text"},
  };
  for (const auto& c : cases) {
    const char* p = c.text;
    EXPECT_FLOAT_EQ(get_float(&p), c.value) << c.what;
    EXPECT_EQ(p - c.text, c.stop) << c.what;
  }
}

TEST(GetFloat, ExponentKeepsSignBeforeE) {
  const char* p = "-3e2)";
  EXPECT_TRUE(std::signbit(get_float(&p)));
  EXPECT_EQ(*p, ')');
}

TEST(TextScanners, NeverStepPastTerminatingNul) {
  // What follows the NUL would change the result if it were read.
  struct Case { char text[6]; int stop; const char* what; };
  // Each buffer has a NUL in its first bytes followed by more digits or letters. A scanner that
  // stepped over the NUL would read what lies behind it and stop at a later offset.
  const Case cases[] = {
      {{'-', '\0', '7', ')', '\0', '\0'}, 1, "ends after a sign"},
      {{'5', '.', '\0', '9', ')', '\0'}, 2, "ends after a dot"},
      {{'1', 'e', '\0', '4', ')', '\0'}, 2, "ends inside an exponent"},
      {{'x', '\0', '8', ')', '\0', '\0'}, 1, "no number before the end"},
  };
  for (const auto& c : cases) {
    const char* p = c.text;
    const float f = get_float(&p);
    EXPECT_EQ(p - c.text, c.stop) << "get_float " << c.what;
    EXPECT_NE(f, 7.f);
    p = c.text;
    // get_double must stop at the same NUL as get_float.
    get_double(&p);
    EXPECT_EQ(p - c.text, c.stop) << "get_double " << c.what;
  }

  // With only a sign before the NUL, get_int returns 0 and leaves the cursor on the NUL, just
  // after the sign.
  const char sign_only[] = {'-', '\0', '4', '2', '\0'};
  const char* p = sign_only;
  EXPECT_EQ(get_int(&p), 0);
  EXPECT_EQ(p, sign_only + 1);

  // The word, delimiter and space movers are checked against a NUL followed by more letters. Each
  // must stop on the NUL at offset 2, and advance_to returns the NUL because 'c' lies beyond it.
  const char word[] = {'a', 'b', '\0', 'c', '\0'};
  p = word;
  get_next_word(&p);
  EXPECT_EQ(p, word + 2) << "get_next_word inside a word";
  p = word + 2;
  get_word(&p);
  EXPECT_EQ(p, word + 2) << "get_word at the end";
  p = word;
  EXPECT_EQ(advance_to('c', &p), '\0');
  EXPECT_EQ(p, word + 2) << "advance_to";
  p = word;
  get_token(&p);
  EXPECT_EQ(p, word + 2) << "get_token";
  p = word;
  EXPECT_EQ(get_to_right_blanket(&p), '\0');
  EXPECT_EQ(p, word + 2);
  const char spaces[] = {' ', ' ', '\0', ' ', '\0'};
  p = spaces;
  advance_past_space(&p);
  EXPECT_EQ(p, spaces + 2) << "advance_past_space";
}

TEST(GetInt, ReadsFirstNumberAndSaturates) {
  struct Case { const char* text; int value; int stop; const char* what; };
  // The first row is a body-sense message: the scanner skips "(sense_body " and stops on the space
  // after 123, at offset 15. The saturating rows still consume every digit, which is why their
  // cursors end past all eleven.
  const Case cases[] = {
      {"(sense_body 123 (view_mode high normal) (stamina 8000 1))", 123, 15, "cycle of a body sense"},
      {"-42)", -42, 3, "negative"},
      {"x", 0, 1, "no number"},
      {"7.5", 7, 1, "stops at the first non-digit"},
      {"99999999999 ", INT_MAX, 11, "saturates high"},
      {"-99999999999 ", INT_MIN, 12, "saturates low"},
      {"2147483647", INT_MAX, 10, "largest int"},
      {"-2147483648", INT_MIN, 11, "smallest int"},
  };
  for (const auto& c : cases) {
    const char* p = c.text;
    EXPECT_EQ(get_int(&p), c.value) << c.what;
    EXPECT_EQ(p - c.text, c.stop) << c.what;
  }
}

TEST(TextScanners, CursorFormsAdvancePlainFormsDoNot) {
  char text[] = "(see 12 3.5)";
  char* cursor = text;
  // "(see 12" ends at offset 7, the space after the 12, so the next get_float skips to 3.5 from
  // there.
  EXPECT_EQ(get_int(&cursor), 12);
  EXPECT_EQ(cursor, text + 7);
  EXPECT_FLOAT_EQ(get_float(&cursor), 3.5f);
  EXPECT_EQ(*cursor, ')');

  // The overloads that take the pointer by value read the first number, 12, every time and leave
  // the caller's pointer unchanged.
  const char* plain = text;
  EXPECT_EQ(get_int(plain), 12);
  EXPECT_FLOAT_EQ(get_float(plain), 12.f);
  EXPECT_DOUBLE_EQ(get_double(plain), 12.0);
  EXPECT_EQ(plain, text);
}

TEST(TextScanners, WordAndDelimiterMoves) {
  const char* text = "(hear 12 referee play_on)";
  const char* p = text;
  get_word(&p);
  EXPECT_EQ(p - text, 1) << "to the first letter";
  get_next_word(&p);
  EXPECT_EQ(p - text, 9) << "past 'hear' and the number to 'referee'";
  get_next_word(&p);
  EXPECT_EQ(p - text, 17) << "to 'play'";
  get_next_word(&p);
  EXPECT_EQ(p - text, 22) << "'_' ends a word: to 'on'";
  // From 'on' the cursor moves to the closing parenthesis, and the call returns the character it
  // stopped on.
  EXPECT_EQ(get_to_right_blanket(&p), ')');
  p = text + 1;
  // No '(' follows offset 1, so the search runs to the end and returns the NUL.
  EXPECT_EQ(get_to_left_blanket(&p), '\0');
  p = text;
  EXPECT_EQ(advance_to('r', &p), 'r');
  EXPECT_EQ(p - text, 4);
  EXPECT_EQ(advance_to('r', &p), 'r') << "already on it: stays";
  EXPECT_EQ(p - text, 4);
  // get_token skips the leading spaces and the token "ab", then stops on the space before "cd".
  p = "  ab cd";
  get_token(&p);
  EXPECT_STREQ(p, " cd");
  EXPECT_DOUBLE_EQ(get_double("-0.125)"), -0.125);
}

}  // namespace
