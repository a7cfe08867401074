#include "silhouette.h"

#include <cmath>

#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

namespace vemra {

TarrayD silhouettes(std::int32_t n, const TarrayI& c, std::int32_t nc, const Trowdistances& rowdistances) {
  TarrayI size(nc + 1);
  for (std::int32_t i = 1; i <= n; ++i) ++size[c[i]];
  TarrayD s(n + 1);
  parallelfor(1, n, [&](std::int64_t row) {
    const auto i = static_cast<std::int32_t>(row);
    if (size[c[i]] < 2) return;  // alone in its cluster: 0
    TarrayD d(n + 1), sums(nc + 1);
    rowdistances(i, d);
    for (std::int32_t j = 1; j <= n; ++j)
      if (j != i) sums[c[j]] += d[j];
    const double a = sums[c[i]] / (size[c[i]] - 1);
    // The nearest other cluster with rows, whatever its distance; without
    // one b is +infinity, beyond any distance.
    double b = HUGE_VAL;
    bool other = false;
    for (std::int32_t k = 1; k <= nc; ++k)
      if (k != c[i] && size[k] > 0 && (!other || sums[k] / size[k] < b)) {
        b = sums[k] / size[k];
        other = true;
      }
    // Mean distances equal in exact arithmetic differ by their rounding
    // (differencewithoutresidue): the width is 0.
    const double gap = std::isfinite(b) ? differencewithoutresidue(b, a) : b;
    if (gap > 0)
      s[i] = 1.0 - a / b;
    else if (gap < 0)
      s[i] = b / a - 1.0;
  });
  return s;
}

double averagesilhouette(const TarrayD& s, std::int32_t n) {
  double sum = 0;
  for (std::int32_t i = 1; i <= n; ++i) sum += s[i];
  return sum / n;
}

}  // namespace vemra
