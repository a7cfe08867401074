/*
 * Interpolates tabulated functions at a date with an 8-point polynomial. Ttelor gathers the
 * records around the date from the stored blocks and hands them through pint to neville, once per
 * function. It keeps both the window and the result, so a repeated date costs nothing and a new
 * date between the same two records only repeats the polynomial step.
 */
#include "orbitalinterp.h"

#include <cmath>
#include <vector>

namespace vemra {

double neville(const double* xa, const double* ya, std::int32_t n, double x, double zeroden, bool nonpositive,
               double* error) {
  std::vector<double> c(ya, ya + n), d(ya, ya + n);
  std::int32_t ns = 0;
  double nearest = std::fabs(x - xa[0]);
  for (std::int32_t i = 1; i < n; ++i)
    if (std::fabs(x - xa[i]) < nearest) {
      ns = i;
      nearest = std::fabs(x - xa[i]);
    }
  double y = ya[ns];
  double dy = 0.0;
  // When the nearest point is the first, ns becomes -1; the test below then picks c[0], so d is
  // not read at -1.
  --ns;  // 0-based: the point left of the start
  for (std::int32_t m = 1; m < n; ++m) {
    // Rising i lets both tables be overwritten in place: c[i + 1] still holds the previous order's
    // value when it is read.
    for (std::int32_t i = 0; i < n - m; ++i) {
      const double ho = xa[i] - x, hp = xa[i + m] - x;
      double den = ho - hp;
      if (den == 0.0 || (nonpositive && den < 0.0)) den = zeroden;
      const double w = (c[static_cast<std::size_t>(i + 1)] - d[static_cast<std::size_t>(i)]) / den;
      d[static_cast<std::size_t>(i)] = hp * w;
      c[static_cast<std::size_t>(i)] = ho * w;
    }
    // In 1-based terms: c[ns + 1] when 2 ns < n - m, else d[ns] and ns - 1.
    if (2 * (ns + 1) < n - m) {
      dy = c[static_cast<std::size_t>(ns + 1)];
    } else {
      dy = d[static_cast<std::size_t>(ns)];
      --ns;
    }
    y += dy;
  }
  if (error) *error = dy;
  return y;
}

void pint(const double* xa, const double* const* ya, std::int32_t n, double x, std::int32_t nf, double* y) {
  for (std::int32_t f = 0; f < nf; ++f) y[f] = neville(xa, ya[f], n, x, 1e-7, false);
}

Ttelor::Ttelor(const Torbitalblocks& blocks, double step)
    : blocks_(blocks),
      step_(step),
      itdebut_(static_cast<std::int32_t>(std::trunc(blocks.binfile[1][1][1] * 1000.0 / step))) {}

const std::array<double, 4>& Ttelor::elements(double t) {
  const double v = t / step_;
  if (v == ttprev_) return y_;
  ttprev_ = v;
  // Floor, not truncation, keeps the window placed alike for negative dates: -1.5 gives record -2,
  // hence records -5 to 2.
  const auto r = static_cast<std::int32_t>(std::floor(v));
  if (r != ittprev_) {
    ittprev_ = r;
    for (std::int32_t i = 0; i < 8; ++i) {
      // With S = -1 and 1000-year steps itdebut_ is -1099; at t = -1000000 q runs from 96 to 103,
      // that is rows 97 to 100 of block 1 and rows 1 to 4 of block 2.
      const std::int32_t q = r - 3 + i - itdebut_;
      const Torbitalblock& block = blocks_.binfile[static_cast<std::size_t>(q / 100 + 1)];
      const auto row = static_cast<std::size_t>(q % 100 + 1);
      ta_[i] = block[1][row] * 1000.0;
      for (std::size_t f = 0; f < 4; ++f) ya_[f][i] = block[f + 2][row];
    }
  }
  const double* rows[4] = {ya_[0], ya_[1], ya_[2], ya_[3]};
  pint(ta_, rows, 8, t, 4, y_.data());
  return y_;
}

}  // namespace vemra
