#pragma once

// The cubic a x^3 + b x^2 + c x + d with output limits [inf, sup].
class The3rdCurve {
 public:
  float a;
  float b;
  float c;
  float d;
  float inf;
  float sup;

  The3rdCurve(float a_ = 0, float b_ = 0, float c_ = 0, float d_ = 0, float inf_ = 0, float sup_ = 0)
      : a(a_), b(b_), c(c_), d(d_), inf(inf_), sup(sup_) {}

  void SetABCD(float a_, float b_, float c_, float d_);
  void SetInfSup(float inf_, float sup_);

  // Fits the cubic through four points; false (coefficients unchanged) when
  // two x values are equal.
  bool Interpolation(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

  // The cubic at x, clamped to [inf, sup] when limited.
  float GetOutput(float x, bool limited) const;
};
