/*
 * Implements the helpers declared in base/utils.h: angle arithmetic in degrees built on
 * NormalizeAngle, small numeric helpers, one shared xorshift random generator, and cursor-based
 * text scanners. AngleDif, MidAngle, MidAngle2 and Angle_between all reduce differences through
 * NormalizeAngle, so its range rule decides their results. SeedRandom resets the single
 * process-wide atomic state, and random0_1 advances it with a compare-and-swap loop. Each const
 * char** scanner does the real work; the char** and plain-pointer overloads wrap it through
 * viaConst, viaConstVoid or onCopy.
 */
#include "base/utils.h"

#include <atomic>
#include <climits>
#include <cmath>

// ---------------------------------------------------------------------------
// Angles

AngleDeg NormalizeAngle(AngleDeg ang, AngleDeg min) {
  // A non-finite value has no place on the circle, so min is the defined answer.
  if (!std::isfinite(ang) || !std::isfinite(min)) return min;
  // Within a few turns the float steps are exact and cheap; beyond that (or
  // when min + 360 is no longer distinct from min) reduce by a remainder so
  // the loops below run at most once each.
  constexpr float kLoopSpan = 3600.0f;
  // Example: ang 77000, min 0 is farther than the span, so fmod gives 77000 - 213 * 360 = 320.
  if (std::fabs(ang - min) >= kLoopSpan || std::fabs(min) >= kLoopSpan) {
    double r = std::fmod(static_cast<double>(ang) - min, 360.0);
    // fmod keeps the sign of its first operand: ang -4000, min 0 gives -40, which is shifted up to
    // 320.
    if (r < 0) r += 360.0;
    ang = static_cast<float>(min + r);
  }
  // Each loop also stops once a step of 360 no longer changes the float. Example: ang 540, min
  // -180 steps to 180, which still equals upper, and then to -180.
  const float upper = min + 360.0f;
  while (ang >= upper && ang - 360.0f < ang) ang -= 360.0f;
  while (ang < min && ang + 360.0f > ang) ang += 360.0f;
  // A tiny negative offset from min rounds up to min + 360 on the way back.
  if (ang >= upper || ang < min) ang = min;
  return ang;
}

// The factor is a double, so the product is formed in double and narrowed to float.
float Rad2Deg(float x) { return static_cast<float>(x * kRad2DegFactor); }
float Deg2Rad(float x) { return static_cast<float>(x * kDeg2RadFactor); }

// The radian value is rounded to float by Deg2Rad before the double-precision sine or cosine.
float Sin(AngleDeg deg) { return static_cast<float>(std::sin(static_cast<double>(Deg2Rad(deg)))); }
float Cos(AngleDeg deg) { return static_cast<float>(std::cos(static_cast<double>(Deg2Rad(deg)))); }

AngleDeg ATan(float x) { return Rad2Deg(static_cast<float>(std::atan(static_cast<double>(x)))); }
AngleDeg ASin(float x) { return Rad2Deg(static_cast<float>(std::asin(static_cast<double>(x)))); }
AngleDeg ACos(float x) { return Rad2Deg(static_cast<float>(std::acos(static_cast<double>(x)))); }

// std::atan2 takes y first, so ATan2(1, 0) is 0 and ATan2(0, 1) is about 90.
AngleDeg ATan2(float x, float y) {
  return Rad2Deg(static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))));
}

// Example: a 170, b -170 gives a - b = 340, normalized to -20, so the result is 20.
AngleDeg AngleDif(AngleDeg a, AngleDeg b) { return std::fabs(NormalizeAngle(a - b, -180.0f)); }
AngleDeg AngleDifference(AngleDeg a, AngleDeg b) { return AngleDif(a, b); }

// Example: a 170, b -170 gives a counter-clockwise gap of 20, half of it 10, and 180 normalized to
// -180.
AngleDeg MidAngle(AngleDeg a, AngleDeg b) {
  return NormalizeAngle(a + NormalizeAngle(b - a, 0.0f) / 2, -180.0f);
}

// The plain average and its opposite both lie on the bisecting line, and the one closer to a wins.
// Example: a 170, b -170 gives m 0 at 170 from a and opposite 180 at 10 from a, so the result is
// -180. On a tie the comparison is strict, so the opposite is chosen.
AngleDeg MidAngle2(AngleDeg a, AngleDeg b) {
  const float m = (a + b) / 2;
  const float opposite = m + 180.0f;
  if (std::fabs(NormalizeAngle(opposite - a, -180.0f)) > std::fabs(NormalizeAngle(m - a, -180.0f)))
    return NormalizeAngle(m, -180.0f);
  return NormalizeAngle(opposite, -180.0f);
}

// ang equal to low is inside unless up equals low, which leaves an empty arc; ang equal to up is
// outside. Example: low 170, up -170, ang 180 gives 10 < 20, so true.
bool Angle_between(AngleDeg ang, AngleDeg low, AngleDeg up) {
  return NormalizeAngle(up - low, 0.0f) > NormalizeAngle(ang - low, 0.0f);
}

// ---------------------------------------------------------------------------
// Numbers

void pose_limitation(float& x, float min, float max) {
  x = Min(x, max);
  x = Max(x, min);
}

void pose_limitation(int& x, int min, int max) {
  x = Min(x, max);
  x = Max(x, min);
}

float Exp(float x, float t) { return std::pow(x, t); }

// Combines like the sides of a right triangle: 3 and 4 give 5.
float priority_sum(float p1, float p2) { return std::sqrt(p1 * p1 + p2 * p2); }

// Undoes priority_sum: 5 and 4 give 3.
float priority_sub(float p1, float p2) {
  if (p2 > p1) return 0.0f;
  return std::sqrt(p1 * p1 - p2 * p2);
}

int QuadraticFormula(float a, float b, float c, float& s1, float& s2) {
  if (a == 0.0f) {
    if (b == 0.0f) return 0;
    s1 = -c / b;
    return 1;
  }
  const float d = static_cast<float>(static_cast<double>(b) * b - 4.0 * a * c);
  // A discriminant within 0.001 of zero counts as one double root: a 1, b 2, c 1 gives s1 -1.
  if (std::fabs(d) < 0.001f) {
    s1 = -b / (2 * a);
    return 1;
  }
  if (!(d > 0.0f)) return 0;  // negative, or not a number
  const float root = std::sqrt(d);
  // Example: a 1, b -3, c 2 gives d 1, s1 2 and s2 1. s2 is left untouched whenever fewer than two
  // roots are returned.
  s1 = (root - b) / (2 * a);
  s2 = (-b - root) / (2 * a);
  return 2;
}

// A raised-cosine ramp from 0 at cut to 1 at pass: cut 0, pass 10, v 5 gives about 0.5.
float HighPassFilter(float cut, float pass, float v) {
  if (cut >= v) return 0.0f;
  if (v >= pass) return 1.0f;
  // A span narrower than 0.001 is not divided by.
  if (pass - cut < 0.001f) return 0.0f;
  return (1 - Cos(180.0f * (v - cut) / (pass - cut))) / 2;
}

// The mirror ramp, from 1 at pass down to 0 at cut.
float LowPassFilter(float pass, float cut, float v) {
  if (pass >= v) return 1.0f;
  if (v >= cut) return 0.0f;
  if (cut - pass < 0.001f) return 0.0f;
  return (Cos(180.0f * (v - pass) / (cut - pass)) + 1) * 0.5f;
}

namespace {

std::atomic<std::uint32_t> random_state{kRandomSeed};

std::uint32_t xorshift32(std::uint32_t s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

}  // namespace

void SeedRandom(std::uint32_t seed) {
  // Zero is a fixed point of xorshift32, so every later draw would be 0.
  random_state.store(seed == 0 ? kRandomSeed : seed, std::memory_order_relaxed);
}

float random0_1() {
  std::uint32_t old = random_state.load(std::memory_order_relaxed);
  std::uint32_t next = xorshift32(old);
  // When another thread moved the state first, compare_exchange_weak reloads old and the step is
  // recomputed, so each successful exchange advances the shared state by exactly one step.
  while (!random_state.compare_exchange_weak(old, next, std::memory_order_relaxed))
    next = xorshift32(old);
  // 31 bits over 2^31, computed in double so the float result stays below 1.
  const double r = static_cast<double>(next >> 1) / 2147483648.0;
  const float f = static_cast<float>(r);
  // A value near 1 can round to 1.0f: next >> 1 equal to 2^31 - 1 gives 1 - 2^-31, so the largest
  // float below 1 is returned.
  return f < 1.0f ? f : 0.99999994f;
}

// The draw lies in [0, 1), so p <= 0 never succeeds and p >= 1 always does.
bool chance(float p) { return p > random0_1(); }

// ---------------------------------------------------------------------------
// Text scanners

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool endsNumber(char c) {
  return c == '\0' || c == ')' || c == ' ' || c == '\n' || c == ',' || c == '\t' || c == '\r';
}
bool startsNumber(char c) { return isDigit(c) || c == '-' || c == '.'; }

// Shared body of the float and double scanners; Real is the accumulator.
template <class Real>
Real scanReal(const char** str_ptr, bool exponent_is_zero) {
  const char* p = *str_ptr;
  while (*p != '\0' && !startsNumber(*p)) ++p;
  if (*p == '\0') {
    *str_ptr = p;
    return 0;
  }
  Real r = 0;
  // f divides the next fraction digit: "12.5" builds 1, then 12, then adds 5 / 10.
  Real f = 10;
  bool negative = false;
  bool fraction = false;
  for (; !endsNumber(*p); ++p) {
    const char c = *p;
    if (c == '.') {
      fraction = true;
    } else if (c == '-') {
      // The minus sign is noted wherever it appears, so "3-2" reads as -32.
      negative = true;
    } else if (exponent_is_zero && c == 'e') {
      while (!endsNumber(*p)) ++p;
      *str_ptr = p;
      // The rest of the token is skipped; a '-' seen before the 'e' gives negative zero.
      return negative ? -Real(0) : Real(0);
    } else {
      // Any other character counts as a digit: malformed numbers give
      // garbage values, never a read past the token.
      const Real d = static_cast<Real>(c - '0');
      if (fraction) {
        r += d / f;
        f *= 10;
      } else {
        r = 10 * r + d;
      }
    }
  }
  *str_ptr = p;
  return negative ? -r : r;
}

template <class Fn>
auto onCopy(const char* str, Fn fn) {
  const char* p = str;
  return fn(&p);
}

// Moves the mutable cursor by the distance the const scanner moved its copy.
template <class R, class Fn>
R viaConst(char** str_ptr, Fn fn) {
  const char* p = *str_ptr;
  R r = fn(&p);
  *str_ptr += p - *str_ptr;
  return r;
}

template <class Fn>
void viaConstVoid(char** str_ptr, Fn fn) {
  const char* p = *str_ptr;
  fn(&p);
  *str_ptr += p - *str_ptr;
}

}  // namespace

float get_float(const char** str_ptr) { return scanReal<float>(str_ptr, true); }
float get_float(char** str_ptr) {
  return viaConst<float>(str_ptr, [](const char** p) { return get_float(p); });
}
float get_float(const char* str) {
  return onCopy(str, [](const char** p) { return get_float(p); });
}

// Without the exponent rule, an 'e' is taken as a digit like any other character.
double get_double(const char** str_ptr) { return scanReal<double>(str_ptr, false); }
double get_double(char** str_ptr) {
  return viaConst<double>(str_ptr, [](const char** p) { return get_double(p); });
}
double get_double(const char* str) {
  return onCopy(str, [](const char** p) { return get_double(p); });
}

int get_int(const char** str_ptr) {
  const char* p = *str_ptr;
  while (*p != '\0' && !isDigit(*p) && *p != '-') ++p;
  if (*p == '\0') {
    *str_ptr = p;
    return 0;
  }
  bool negative = false;
  // Only one sign is taken: "--3" stops at the second '-' and returns 0.
  if (*p == '-') {
    negative = true;
    ++p;
  }
  // Accumulate the magnitude as a negative number, whose range is the
  // larger one, and saturate instead of overflowing.
  int r = 0;
  bool saturated = false;
  for (; isDigit(*p); ++p) {
    const int d = *p - '0';
    // Digits after saturation are still consumed, so the cursor ends past the whole number.
    if (saturated) continue;
    // True exactly when 10 * r - d would pass INT_MIN. With a 32-bit int, "2147483648" reaches
    // INT_MIN exactly, while one more unit saturates.
    if (r < (INT_MIN + d) / 10) {
      saturated = true;
      r = INT_MIN;
    } else {
      r = 10 * r - d;
    }
  }
  *str_ptr = p;
  if (negative) return r;
  // INT_MIN cannot be negated, so a positive number that reached it gives INT_MAX.
  return r == INT_MIN ? INT_MAX : -r;
}
int get_int(char** str_ptr) {
  return viaConst<int>(str_ptr, [](const char** p) { return get_int(p); });
}
int get_int(const char* str) {
  return onCopy(str, [](const char** p) { return get_int(p); });
}

void get_word(const char** str_ptr) {
  const char* p = *str_ptr;
  while (*p != '\0' && !isLetter(*p)) ++p;
  *str_ptr = p;
}
void get_word(char** str_ptr) {
  viaConstVoid(str_ptr, [](const char** p) { get_word(p); });
}

// Off a letter, the first loop does nothing and this acts as get_word.
void get_next_word(const char** str_ptr) {
  const char* p = *str_ptr;
  while (isLetter(*p)) ++p;
  *str_ptr = p;
  get_word(str_ptr);
}
void get_next_word(char** str_ptr) {
  viaConstVoid(str_ptr, [](const char** p) { get_next_word(p); });
}

// Returns '\0' when c does not occur.
char advance_to(char c, const char** str_ptr) {
  const char* p = *str_ptr;
  while (*p != '\0' && *p != c) ++p;
  *str_ptr = p;
  return *p;
}
char advance_to(char c, char** str_ptr) {
  return viaConst<char>(str_ptr, [c](const char** p) { return advance_to(c, p); });
}

void advance_past_space(const char** str_ptr) {
  const char* p = *str_ptr;
  while (isSpace(*p)) ++p;
  *str_ptr = p;
}
void advance_past_space(char** str_ptr) {
  viaConstVoid(str_ptr, [](const char** p) { advance_past_space(p); });
}

// The cursor ends just past the token, so a caller needing its start must call advance_past_space
// first.
void get_token(const char** str_ptr) {
  advance_past_space(str_ptr);
  const char* p = *str_ptr;
  while (*p != '\0' && !isSpace(*p)) ++p;
  *str_ptr = p;
}
void get_token(char** str_ptr) {
  viaConstVoid(str_ptr, [](const char** p) { get_token(p); });
}

char get_to_left_blanket(const char** str_ptr) { return advance_to('(', str_ptr); }
char get_to_left_blanket(char** str_ptr) { return advance_to('(', str_ptr); }
char get_to_right_blanket(const char** str_ptr) { return advance_to(')', str_ptr); }
char get_to_right_blanket(char** str_ptr) { return advance_to(')', str_ptr); }
