#pragma once
// Confidence intervals for the ratio of counts r = (a + c) / (b + c): a
// parametric interval simulated on the arcsine scale and a simple and a
// percentile bootstrap interval from multinomial resampling of the counts.

#include <QString>

#include <cstdint>

namespace vemra {

struct Tcountratio {
  double r = 0;
  std::int64_t n = 0;                          // a + b + c
  double paramlower = 0, paramupper = 0;       // parametric
  double simplelower = 0, simpleupper = 0;     // basic bootstrap; NaN when a replicate could not be drawn
  double pctlower = 0, pctupper = 0;           // percentile bootstrap; NaN likewise
};

struct Tcountratioinput {
  std::int32_t a = 0, b = 0, c = 0;
  QString refusal;  // why the counts cannot be used; empty when all are sound
};

// The three counts from the edit texts, checked in the order a, b, c: a text
// that is not a non-negative integer gives the refusal "Invalid value for a"
// (b, c); b + c = 0 gives "b+c must be > 0".
Tcountratioinput countratioinput(const QString& atext, const QString& btext, const QString& ctext);

// With N = a + b + c and 99999 replicates each, from the program's generator
// in this order:
// parametric: ta = asin(sqrt(a/N)), tc = asin(sqrt(c/N)), sd = sqrt(1/(4N));
//   per replicate z1 then z2 (randomnormal), pa = sin^2(ta + z1 sd),
//   pc = sin^2(tc + z2 sd), value (pa + pc)/(1 - pa);
// bootstrap: a* = binomial(N, a/N), b* = binomial(N - a*, (b/N)/(1 - a/N)),
//   c* = N - a* - b*, redrawn from a* while b* + c* = 0, value
//   (a* + c*)/(b* + c*). A replicate still without b* + c* > 0 after 1000
//   redraws ends the bootstrap: both its intervals are NaN.
// Each set is sorted (heapsort); with q1, q2 its values 2500 and 97500 the
// parametric and percentile intervals are (q1, q2), the simple one
// (2r - q2, 2r - q1) (Davison & Hinkley, Bootstrap Methods, ch. 5).
Tcountratio countratio(std::int32_t a, std::int32_t b, std::int32_t c);

}  // namespace vemra
