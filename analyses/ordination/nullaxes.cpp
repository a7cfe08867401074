#include "nullaxes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/roundingzero.h>

namespace vemra {

namespace {

// v less its projections on the columns of V listed, taken twice so that
// the rounding of the first pass is removed by the second.
void orthogonalise(std::vector<double>& v, const TarrayDD& V, std::int32_t p, const std::vector<std::int32_t>& columns) {
  for (int pass = 0; pass < 2; ++pass)
    for (const std::int32_t k : columns) {
      double product = 0.0;
      for (std::int32_t j = 1; j <= p; ++j) product += v[j] * V[j][k];
      for (std::int32_t j = 1; j <= p; ++j) v[j] -= product * V[j][k];
    }
}

// The part of the first unit vector after `unit` that the columns listed
// leave, into v; its length, or 0 when every unit vector up to e_p lies
// within rounding in their span. unit becomes the one taken.
double nextdirection(std::vector<double>& v, std::int32_t& unit, const TarrayDD& V, std::int32_t p,
                     const std::vector<std::int32_t>& columns) {
  while (unit < p) {
    ++unit;
    std::fill(v.begin(), v.end(), 0.0);
    v[unit] = 1.0;
    orthogonalise(v, V, p, columns);
    double squares = 0.0;
    for (std::int32_t j = 1; j <= p; ++j) squares += v[j] * v[j];
    const double length = std::sqrt(squares);
    if (!zerowithinrounding(length, 1.0)) return length;
  }
  return 0.0;
}

}  // namespace

void completenullaxes(const TarrayD& d, TarrayDD& V, std::int32_t p, std::int32_t q) {
  std::vector<std::int32_t> made, nulls;
  for (std::int32_t k = 1; k <= q; ++k) (d[k] == 0.0 ? nulls : made).push_back(k);
  std::vector<double> v(p + 1);
  std::int32_t unit = 0;
  for (const std::int32_t k : nulls) {
    const double length = nextdirection(v, unit, V, p, made);
    if (length == 0.0) return;  // no direction left: the columns stay as they are
    for (std::int32_t j = 1; j <= p; ++j) V[j][k] = withoutresidue(v[j] / length, 1.0);
    made.push_back(k);
  }
}

}  // namespace vemra
