/*
 * Holds a cubic y = a x³ + b x² + c x + d, which is either set directly or fitted through four
 * points. GetOutput evaluates it in Horner form and can pass the result through pose_limitation
 * with the stored inf and sup.
 */
#include "base/the3rd_curve.h"

#include "base/utils.h"

void The3rdCurve::SetABCD(float a_, float b_, float c_, float d_) {
  a = a_;
  b = b_;
  c = c_;
  d = d_;
}

void The3rdCurve::SetInfSup(float inf_, float sup_) {
  inf = inf_;
  sup = sup_;
}

bool The3rdCurve::Interpolation(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                                float y3) {
  // The four x values must all differ; otherwise the call returns false and leaves the
  // coefficients unchanged.
  if (x0 == x1 || x0 == x2 || x0 == x3 || x1 == x2 || x1 == x3 || x2 == x3) return false;
  // Lagrange weights.
  const float w0 = y0 / ((x0 - x1) * (x0 - x2) * (x0 - x3));
  const float w1 = y1 / ((x1 - x0) * (x1 - x2) * (x1 - x3));
  const float w2 = y2 / ((x2 - x0) * (x2 - x1) * (x2 - x3));
  const float w3 = y3 / ((x3 - x0) * (x3 - x1) * (x3 - x2));
  // Expanding Σ wi ∏(x − xj) gives the coefficients. Example: the points (0,0), (1,1), (2,8) and
  // (3,27) give w = 0, 0.5, -4, 4.5, so a = 1 and b = c = d = 0.
  a = w0 + w1 + w2 + w3;
  b = -(w0 * (x1 + x2 + x3) + w1 * (x0 + x2 + x3) + w2 * (x0 + x1 + x3) + w3 * (x0 + x1 + x2));
  c = w0 * (x1 * x2 + x1 * x3 + x2 * x3) + w1 * (x0 * x2 + x0 * x3 + x2 * x3) +
      w2 * (x0 * x1 + x0 * x3 + x1 * x3) + w3 * (x0 * x1 + x0 * x2 + x1 * x2);
  d = -(w0 * x1 * x2 * x3 + w1 * x0 * x2 * x3 + w2 * x0 * x1 * x3 + w3 * x0 * x1 * x2);
  return true;
}

float The3rdCurve::GetOutput(float x, bool limited) const {
  float y = ((a * x + b) * x + c) * x + d;
  if (limited) pose_limitation(y, inf, sup);
  return y;
}
