#include "linedetrend.h"

#include <algorithm>
#include <cmath>

#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// The largest magnitude the line's values line[i] = a + b x[i], i = 1..n,
// were formed from: |a| + |b x[i]|, at most |a + b x[i]| + 2 |b x[i]|, with
// b x largest at the earliest or the latest time.
double linemagnitude(const TarrayD& x, const TarrayD& line, std::int32_t n) {
  std::int32_t earliest = 1, latest = 1;
  for (std::int32_t i = 2; i <= n; ++i) {
    if (x[i] < x[earliest]) earliest = i;
    if (x[i] > x[latest]) latest = i;
  }
  // |b| max |x| as the rise of the line times a ratio of times, which
  // neither overflows nor underflows where a slope of values near 1E140
  // over times near 1E-300 would.
  const double span = x[latest] - x[earliest];
  const double reach = span > 0 ? std::fmax(std::fabs(x[earliest]), std::fabs(x[latest])) / span : 0.0;
  const double product = std::fabs(line[latest] - line[earliest]) * reach;
  double largest = 0;
  for (std::int32_t i = 1; i <= n; ++i) largest = std::fmax(largest, std::fabs(line[i]));
  return largest + 2 * product;
}

}  // namespace

bool detrendwithoutresidue(const TarrayD& x, TarrayD& y, std::int32_t n, double size) {
  TarrayD line(y);  // the values, then less their residues: the line's values
  detrendlinear(x, y, n);
  double largest = size;
  for (std::int32_t i = 1; i <= n; ++i) {
    largest = std::fmax(largest, std::fabs(line[i]));
    line[i] -= y[i];
  }
  largest = std::fmax(largest, linemagnitude(x, line, n));
  Troundingspread residues;
  for (std::int32_t i = 1; i <= n; ++i) residues.add(y[i], largest);
  if (!residues.none()) return false;
  std::fill(y.begin() + 1, y.begin() + n + 1, 0.0);
  return true;
}

}  // namespace vemra
