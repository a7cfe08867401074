/*
 * Validates a two-column selection in one serial pass, then computes the limits of each row in
 * parallel. The result arrays are sized only after the whole selection has passed, so a refused
 * one comes back with m = 0 and its text. Each row writes just its own index of the shared arrays,
 * so the pieces need no locking.
 */
#include "multipleprop.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/fquantile.h>
#include <numerics/parallel.h>
#include <numerics/truncate.h>

namespace vemra {

Tmultipleprop multipleprops(const Tmyarray& arr) {
  Tmultipleprop r;
  const auto refused = [&r](const char* text) {
    r.refusal = QString::fromLatin1(text);
    return r;
  };
  if (arr.numcolumns != 2) return refused("Two columns (proportions and N) must be selected");
  const std::int32_t m = arr.numrows;
  for (std::int32_t i = 1; i <= m; ++i) {
    const double p = arr.arr[i][1], n = arr.arr[i][2];
    // A NaN fails both range comparisons, so it needs its own test to be refused.
    if (!ismissing(p) && (p < 0 || p > 100 || std::isnan(p))) return refused("Illegal proportion (percentage) value");
    // Sizes past the integer range have no sound truncation.
    if (!ismissing(n) && !(n >= 2 && n < static_cast<double>(std::numeric_limits<std::int32_t>::max())))
      return refused("Illegal value for sample size N (must be >1 and <2147483647)");
  }
  r.m = m;
  r.percent = TarrayD(m + 1);
  r.n = TarrayI(m + 1);
  r.lower = TarrayD(m + 1);
  r.upper = TarrayD(m + 1);
  // The rows are independent: their limits are computed on all cores, a
  // piece of rows at a time.
  constexpr std::int32_t piece = 256;
  // The last index is inclusive. With m = 600 it is 599 / 256 = 2, and piece 2 covers rows 513 to
  // 600, cut short by the min. With m = 0 it is 0, and that piece's loop runs no row.
  parallelfor(0, (m - 1) / piece, [&](std::int64_t c) {
    const auto first = static_cast<std::int32_t>(c) * piece + 1;
    for (std::int32_t i = first; i <= std::min(m, first + piece - 1); ++i) {
      const double p = arr.arr[i][1], n = arr.arr[i][2];
      r.percent[i] = p;
      r.n[i] = ismissing(n) ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(truncate(n));
      if (ismissing(p) || ismissing(n)) {
        r.lower[i] = r.upper[i] = missingvalue;
        continue;
      }
      // Recovers the whole count behind a rounded percentage: 33.3 with n = 30 gives 9.99, hence k
      // = 10.
      const double k = std::nearbyint(p * 0.01 * r.n[i]);
      clopperpearson(k, r.n[i], r.lower[i], r.upper[i]);
    }
  });
  return r;
}

}  // namespace vemra
