#pragma once

#include "base/utils.h"

#include <cmath>

// A two-dimensional vector: metres, or metres per cycle, in the own team's
// frame. Every operation returns a new value unless it is a compound
// assignment or Normalize.
template <class T>
class TVector {
 public:
  T x;
  T y;

  TVector() : x(0), y(0) {}
  TVector(T xx, T yy) : x(xx), y(yy) {}

  // Sets both coordinates to v.
  TVector& operator=(T v) {
    x = v;
    y = v;
    return *this;
  }

  TVector operator+(const TVector& a) const { return TVector(x + a.x, y + a.y); }
  TVector operator-(const TVector& a) const { return TVector(x - a.x, y - a.y); }
  TVector operator-() const { return TVector(-x, -y); }
  TVector operator*(T a) const { return TVector(x * a, y * a); }
  TVector operator/(T a) const { return TVector(x / a, y / a); }

  TVector& operator+=(const TVector& a) {
    x += a.x;
    y += a.y;
    return *this;
  }
  TVector& operator-=(const TVector& a) {
    x -= a.x;
    y -= a.y;
    return *this;
  }
  TVector& operator*=(T a) {
    x *= a;
    y *= a;
    return *this;
  }
  TVector& operator/=(T a) {
    x /= a;
    y /= a;
    return *this;
  }

  // Exact comparison; != is also true when a coordinate is not a number.
  bool operator==(const TVector& a) const { return x == a.x && y == a.y; }
  bool operator!=(const TVector& a) const { return x != a.x || y != a.y; }

  // Length, evaluated in double precision.
  T mod() const {
    const double dx = x;
    const double dy = y;
    return static_cast<T>(std::sqrt(dx * dx + dy * dy));
  }
  T mod2() const { return x * x + y * y; }
  T dist(const TVector& a) const { return (*this - a).mod(); }
  T dist2(const TVector& a) const { return (*this - a).mod2(); }

  // Unit length; a zero vector stays zero.
  void Normalize() {
    if (mod2() != 0) *this /= mod();
  }

  // Direction in degrees, in [-180, 180].
  AngleDeg Angle() const { return ATan2(static_cast<float>(x), static_cast<float>(y)); }

  // A copy turned by ang degrees.
  TVector Rotate(AngleDeg ang) const {
    const T s = Sin(ang);
    const T c = Cos(ang);
    return TVector(x * c - y * s, x * s + y * c);
  }

  // The larger of the per-axis distances.
  T disvelmar(const TVector& a) const {
    const T dx = std::fabs(x - a.x);
    const T dy = std::fabs(y - a.y);
    return dx > dy ? dx : dy;
  }
};

using Vector = TVector<float>;

// (dist cos ang, dist sin ang).
inline Vector Polar2Vector(float dist, AngleDeg ang) { return Vector(dist * Cos(ang), dist * Sin(ang)); }
