#include "circtwo.h"

#include <cmath>
#include <limits>
#include <numbers>

#include <numerics/angles.h>
#include <numerics/mathfunctions.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>

#include "circone.h"

namespace vemra {

namespace {

constexpr double circtwonan = std::numeric_limits<double>::quiet_NaN();

double circtworadians(double degrees, bool axial) { return (axial ? 2 : 1) * degrees * std::numbers::pi / 180.0; }

double circtwodegrees(double radians, bool axial) { return radians * 180.0 / std::numbers::pi / (axial ? 2 : 1); }

struct Tcircsums {
  double s = 0, c = 0;
};

Tcircsums circsums(const TarrayD& v, std::int32_t n, bool axial) {
  Tcircsums t;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double a = circtworadians(v[i], axial);
    t.s += std::sin(a);
    t.c += std::cos(a);
  }
  return t;
}

// Whether the angles (axes) v[1..n] are one direction: their values brought
// into one turn (half a turn for axes) equal within rounding of the values
// they were brought from (10 beside 370, 0.3 beside 0.1 + 0.2).
bool onedirection(const TarrayD& v, std::int32_t n, bool axial) {
  Troundingspread spread;
  for (std::int32_t i = 1; i <= n; ++i) spread.add(intoturn(v[i], axial ? 180.0 : 360.0), v[i]);
  return spread.none();
}

// The resultant length of the sums t of the angles v[1..n]: n for angles of
// one direction, whose sines and cosines leave it a few eps short.
double resultantlength(const Tcircsums& t, const TarrayD& v, std::int32_t n, bool axial) {
  return onedirection(v, n, axial) ? n : std::sqrt(t.s * t.s + t.c * t.c);
}

// The Watson-Williams F corrected by the common concentration, and its p;
// NaN when F or its correction divides by zero.
void watsonwilliams(Tcirctwo& t, std::int32_t n) {
  constexpr double k = 2;
  const double denominator = n - t.r1 - t.r2;
  const double rn = t.r / n;
  if (denominator == 0 || (t.kappa == 0 && rn < 0.95)) {
    t.f = t.fp = circtwonan;
    return;
  }
  t.f = (n - k) * (t.r1 + t.r2 - t.r) / ((k - 1) * denominator);
  if (rn < 0.45)
    t.f /= 1 - t.kappa * t.kappa / 8 + k / (2 * n * t.kappa * t.kappa);
  else if (rn < 0.95)
    t.f *= 1 + 3 / (8 * t.kappa);
  t.fp = incbeta((n - k) / 2, (k - 1) / 2, (n - k) / ((n - k) + (k - 1) * t.f));
}

// Uniform scores of the pooled angles, sorted with their sample labels.
void mardiawatsonwheeler(Tcirctwo& t, const TarrayD& vec1, const TarrayD& vec2, bool axial) {
  const std::int32_t n = t.n1 + t.n2;
  TarrayD a;
  TarrayI label;
  a.setlength(n + 1);
  label.setlength(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double x = i <= t.n1 ? circtworadians(vec1[i], axial) : circtworadians(vec2[i - t.n1], axial);
    a[i] = belowturn(x, 2 * std::numbers::pi);
    label[i] = i <= t.n1 ? 0 : 1;
  }
  heapsort2(n, a, label);
  double ca[2] = {0, 0}, sb[2] = {0, 0};
  for (std::int32_t i = 1; i <= n; ++i) {
    const double score = 2 * std::numbers::pi * i / n;
    ca[label[i]] += std::cos(score);
    sb[label[i]] += std::sin(score);
  }
  // Sums of scores that cancel (samples interleaved symmetrically) leave
  // rounding of cos(pi/2) and the like, at most n eps; they are 0.
  const double n1 = t.n1, n2 = t.n2;
  for (int j = 0; j < 2; ++j) {
    ca[j] = withoutresidue(ca[j], j == 0 ? n1 : n2);
    sb[j] = withoutresidue(sb[j], j == 0 ? n1 : n2);
  }
  t.w = 2 * ((ca[0] * ca[0] + sb[0] * sb[0]) / n1 + (ca[1] * ca[1] + sb[1] * sb[1]) / n2);
  t.wp = gammq(1, t.w / 2);
}

}  // namespace

Tcirctwo circtwo(const TarrayD& vec1, std::int32_t n1, const TarrayD& vec2, std::int32_t n2, bool axial) {
  Tcirctwo t;
  t.n1 = n1;
  t.n2 = n2;
  const std::int32_t n = n1 + n2;
  const Tcircsums a = circsums(vec1, n1, axial), b = circsums(vec2, n2, axial);
  t.r1 = resultantlength(a, vec1, n1, axial);
  t.r2 = resultantlength(b, vec2, n2, axial);
  t.mean1 = circtwodegrees(circular::meandirection(a.s, a.c), axial);
  t.mean2 = circtwodegrees(circular::meandirection(b.s, b.c), axial);
  t.kappa = circular::rtbis(0.0001, 2000, 0.0001, (t.r1 + t.r2) / n, n);
  const double half = n / 2.0;
  if (half <= 15 && t.kappa >= 2) t.kappa = (half - 1) * (half - 1) * (half - 1) * t.kappa / (half * half * half + 1);
  t.r = std::sqrt((a.s + b.s) * (a.s + b.s) + (a.c + b.c) * (a.c + b.c));
  watsonwilliams(t, n);
  mardiawatsonwheeler(t, vec1, vec2, axial);
  return t;
}

Tcirccorr circcorr(const TarrayD& vec1, const TarrayD& vec2, std::int32_t n, bool axial) {
  Tcirccorr t;
  t.n = n;
  const Tcircsums a = circsums(vec1, n, axial), b = circsums(vec2, n, axial);
  const double ma = circular::meandirection(a.s, a.c), mb = circular::meandirection(b.s, b.c);
  t.mean1 = circtwodegrees(ma, axial);
  t.mean2 = circtwodegrees(mb, axial);
  double sst = 0, ss = 0, tt = 0, sstt = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double s = std::sin(circtworadians(vec1[i], axial) - ma);
    const double u = std::sin(circtworadians(vec2[i], axial) - mb);
    sst += s * u;
    ss += s * s;
    tt += u * u;
    sstt += s * s * u * u;
  }
  // A column of one angle (or axis) has no deviations but rounding: the
  // sines, at most 1 each, are then within rounding of zero.
  if (zerowithinrounding(std::sqrt(ss / n), 1) || zerowithinrounding(std::sqrt(tt / n), 1)) {
    t.r = t.t = t.p = circtwonan;
    return t;
  }
  t.r = sst / std::sqrt(ss * tt);
  t.t = t.r * std::sqrt(n * (ss / n) * (tt / n) / (sstt / n));
  t.p = erfcomp(std::fabs(t.t) / std::sqrt(2.0));
  return t;
}

}  // namespace vemra
