#pragma once

#include <cstdint>

// Shared scalar types.
using Time = int;        // a server cycle
using UNum = int;        // a player number
using AngleDeg = float;  // degrees

// ---------------------------------------------------------------------------
// Angles. Every conversion goes through the truncated factors below; they are
// part of the behaviour (results differ from exact conversion in the sixth
// significant digit) and must not be replaced by exact values.
constexpr double kRad2DegFactor = 57.2958;
constexpr double kDeg2RadFactor = 0.0174532;

// Brings ang into [min, min + 360). Angles within a few turns are reduced by
// repeated steps of 360 in float; farther ones by a remainder first, so the
// cost stays bounded. A not-a-number or infinite angle (or bound) yields min.
// The result is always inside the half-open range: a step that rounds up to
// min + 360 gives min.
AngleDeg NormalizeAngle(AngleDeg ang, AngleDeg min = -180.0f);

float Rad2Deg(float x);
float Deg2Rad(float x);
float Sin(AngleDeg deg);
float Cos(AngleDeg deg);
AngleDeg ATan(float x);
AngleDeg ASin(float x);  // no clamping: outside [-1, 1] gives not-a-number
AngleDeg ACos(float x);  // no clamping: outside [-1, 1] gives not-a-number
// Direction of the point (x, y); the x component comes FIRST.
AngleDeg ATan2(float x, float y);

// |NormalizeAngle(a - b)|, in [0, 180].
AngleDeg AngleDif(AngleDeg a, AngleDeg b);
AngleDeg AngleDifference(AngleDeg a, AngleDeg b);
// Bisector of the counter-clockwise arc from a to b.
AngleDeg MidAngle(AngleDeg a, AngleDeg b);
// Bisector of the smaller arc between a and b.
AngleDeg MidAngle2(AngleDeg a, AngleDeg b);
// Whether ang lies on the counter-clockwise arc from low to up.
bool Angle_between(AngleDeg ang, AngleDeg low, AngleDeg up);

// ---------------------------------------------------------------------------
// Numbers. On equality both Min and Max give the second argument.
template <class T>
inline T Min(T x, T y) {
  return x < y ? x : y;
}
template <class T>
inline T Max(T x, T y) {
  return x > y ? x : y;
}
template <class T>
inline void Swap(T& x, T& y) {
  T t = x;
  x = y;
  y = t;
}

// Clamps x in place to max, then to min (min wins when min > max).
void pose_limitation(float& x, float min, float max);
void pose_limitation(int& x, int min, int max);

// x raised to the power t.
float Exp(float x, float t);
float priority_sum(float p1, float p2);
float priority_sub(float p1, float p2);

// Roots of a x^2 + b x + c = 0; returns how many were written (0, 1 or 2).
// With a = 0 the linear equation is solved instead (one root when b != 0,
// none otherwise), so nothing is divided by zero.
int QuadraticFormula(float a, float b, float c, float& s1, float& s2);

float HighPassFilter(float cut, float pass, float v);
float LowPassFilter(float pass, float cut, float v);

// Reproducible draws: a 32-bit xorshift generator of our own, started from
// kRandomSeed, so every run draws the same sequence. Safe to call from any
// thread (the state is updated atomically).
constexpr std::uint32_t kRandomSeed = 2463534242u;
void SeedRandom(std::uint32_t seed = kRandomSeed);  // 0 selects kRandomSeed
float random0_1();  // in [0, 1)
bool chance(float p);

// ---------------------------------------------------------------------------
// Text scanners over a NUL-terminated buffer. The forms taking a pointer to
// the cursor advance it past what they consumed; the forms taking a plain
// pointer scan a copy. No scanner ever moves past the terminating NUL.
//
// get_float: skips to a digit, '-' or '.', then reads up to ')', a blank, a
// tab, a carriage return, a newline, a comma or the end. A '-' anywhere in
// the token negates; a token with an 'e' (an exponent) reads as 0.
float get_float(const char** str_ptr);
float get_float(char** str_ptr);
float get_float(const char* str);
// get_int: skips to a digit or '-', takes one leading '-', reads digits;
// values past the int range saturate.
int get_int(const char** str_ptr);
int get_int(char** str_ptr);
int get_int(const char* str);
// get_double: get_float in double precision, without the exponent rule.
double get_double(const char** str_ptr);
double get_double(char** str_ptr);
double get_double(const char* str);
// Skips to the next letter.
void get_word(const char** str_ptr);
void get_word(char** str_ptr);
// Skips the letters of the current word, then to the next letter.
void get_next_word(const char** str_ptr);
void get_next_word(char** str_ptr);
// Advances to the next c (or the end) and returns the character reached.
char advance_to(char c, const char** str_ptr);
char advance_to(char c, char** str_ptr);
void advance_past_space(const char** str_ptr);
void advance_past_space(char** str_ptr);
// Skips white space, then moves to the next white space or the end.
void get_token(const char** str_ptr);
void get_token(char** str_ptr);
// Advance to the next '(' or ')'; return it, or 0 at the end.
char get_to_left_blanket(const char** str_ptr);
char get_to_left_blanket(char** str_ptr);
char get_to_right_blanket(const char** str_ptr);
char get_to_right_blanket(char** str_ptr);
