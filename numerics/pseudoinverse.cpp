/*
 * Inverts a square matrix through its singular values, so that a singular one still gets a result:
 * negligible values are dropped and the others divided into V before the product with the
 * transposed U.
 */
#include "pseudoinverse.h"

#include <algorithm>
#include <limits>

#include "svd.h"

namespace vemra {

bool pseudoinverse(TarrayDD& a, std::int32_t n, TarrayDD& ainv, std::int32_t& rank) {
  ainv = TarrayDD(n + 1, n + 1);
  TarrayD w(n + 1);
  TarrayDD v(n + 1, n + 1);
  std::int32_t err = 0;
  svd(a, n, n, w, v, err);
  if (err != 0) {
    ainv = TarrayDD();
    return false;
  }
  double wmax = 0.0;
  for (std::int32_t j = 1; j <= n; ++j) wmax = std::max(wmax, w[j]);
  // For n = 3 and wmax = 2, cut is about 1.3E-15; a zero matrix gives cut 0, and the <= below
  // still drops every value.
  const double cut = n * std::numeric_limits<double>::epsilon() * wmax;
  rank = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    if (w[j] <= cut) w[j] = 0.0;
    else ++rank;
  }
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) v[i][j] = w[j] != 0.0 ? v[i][j] / w[j] : 0.0;
  for (std::int32_t i = 1; i <= n; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      double s = 0.0;
      for (std::int32_t t = 1; t <= n; ++t) s += v[i][t] * a[j][t];
      ainv[i][j] = s;
    }
  return true;
}

}  // namespace vemra
