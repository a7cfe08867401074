/*
 * Computes Hill number curves for the columns of a 1-based count table and, by resampling
 * individuals, percentile limits around them. The profile routine turns a column into proportions
 * and evaluates hillnumber at each order. The bootstrap does the same with simulated columns, then
 * sorts the replicate values of each order and reads off two positions. Both routines mark a
 * column they can't handle with NaN in every row, so a caller can test row 1 alone.
 */
#include "divfamily.h"

#include <cmath>
#include <limits>
#include <vector>

#include <numerics/parallel.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

#include "diversityindices.h"

namespace vemra {

double hillnumber(const double* p, std::int32_t m, double alpha) {
  double sum = 0;
  // The general formula divides by 1 - alpha, so order 1 needs its limit form. The exact
  // comparison is enough because row 26 gives 25 / 25.0, which is exactly 1.
  if (alpha == 1) {
    for (std::int32_t j = 0; j < m; ++j)
      if (p[j] > 0) sum -= p[j] * std::log(p[j]);
    return std::exp(sum);
  }
  // The p > 0 test matters at order 0, where pow(0, 0) is 1 and would count absent taxa. For p =
  // 0.5, 0.5, 0 the sum is 2 and the result exp(ln 2) = 2, the number of taxa present.
  for (std::int32_t j = 0; j < m; ++j)
    if (p[j] > 0) sum += std::pow(p[j], alpha);
  return std::exp(std::log(sum) / (1 - alpha));
}

TarrayDD divfamilyprofiles(const TarrayDD& table, std::int32_t m, std::int32_t n) {
  TarrayDD out(divfamilyorders + 1, n + 1);
  std::vector<double> p(static_cast<std::size_t>(m));
  for (std::int32_t i = 1; i <= n; ++i) {
    double total = 0;
    for (std::int32_t j = 1; j <= m; ++j) total += divcount(table[j][i]);
    for (std::int32_t j = 1; j <= m; ++j) p[j - 1] = divcount(table[j][i]) / total;
    for (std::int32_t r = 1; r <= divfamilyorders; ++r)
      out[r][i] = total == 0 ? std::numeric_limits<double>::quiet_NaN() : hillnumber(p.data(), m, divfamilyalpha(r));
  }
  return out;
}

void divfamilybootstrap(const TarrayDD& table, std::int32_t m, std::int32_t n, TarrayDD& lo, TarrayDD& hi,
                        std::int32_t replicates, bool parallel) {
  lo = TarrayDD(divfamilyorders + 1, n + 1);
  hi = TarrayDD(divfamilyorders + 1, n + 1);
  std::vector<std::int64_t> c(static_cast<std::size_t>(m) + 1, 0);
  // values[(r - 1) * replicates + k]: the profile of replicate k at row r.
  std::vector<double> values(static_cast<std::size_t>(divfamilyorders) * replicates);
  for (std::int32_t i = 1; i <= n; ++i) {
    // The draws take whole numbers of the runtime generator's range: a
    // sample beyond it (or with a count beyond it) has no limits.
    constexpr double drawable = std::numeric_limits<std::int32_t>::max();
    double total = 0;
    bool fits = true;
    for (std::int32_t j = 1; j <= m; ++j) {
      total += divcount(table[j][i]);
      fits = fits && divcount(table[j][i]) <= drawable;
    }
    // Written as a negation so that a NaN total is refused too. A total of 0.5 is refused because
    // it holds no whole individual to draw.
    if (!fits || !(total >= 1 && total <= drawable)) {
      for (std::int32_t r = 1; r <= divfamilyorders; ++r) lo[r][i] = hi[r][i] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    const std::int64_t T = truncate(total);
    for (std::int32_t j = 1; j <= m; ++j) c[j] = c[j - 1] + truncate(divcount(table[j][i]));
    // The steps of all replicates are reserved before the parallel loop, so no thread touches the
    // shared generator; each advances its own copy of the state. With T = 10, replicate 3 begins
    // 30 steps after start.
    const std::uint32_t start = runtimereserve(static_cast<std::uint64_t>(T) * replicates);
    parallelfor(
        0, replicates - 1,
        [&](std::int64_t k) {
          std::uint32_t s = runtimeadvance(start, static_cast<std::uint64_t>(k) * T);
          std::vector<double> count(static_cast<std::size_t>(m), 0.0);
          for (std::int64_t d = 0; d < T; ++d) {
            const std::int64_t e = runtimerandomfrom(s, static_cast<std::int32_t>(T));
            std::int32_t a = 0, b = m;
            // Finds the first running sum that reaches e + 1. Counts 3, 0, 2 give the sums 3, 3,
            // 5: e = 2 falls in taxon 1 and e = 3 in taxon 3, while the empty taxon 2 is passed
            // over because its sum equals the one before.
            while (b - a > 1) {
              const std::int32_t mid = (a + b) / 2;
              if (c[mid] >= e + 1)
                b = mid;
              else
                a = mid;
            }
            count[b - 1] += 1;
          }
          for (double& x : count) x /= total;
          for (std::int32_t r = 1; r <= divfamilyorders; ++r)
            values[static_cast<std::size_t>(r - 1) * replicates + k] = hillnumber(count.data(), m, divfamilyalpha(r));
        },
        parallel);
    TarrayD sorted;
    sorted.setlength(replicates + 1);
    // The sorted values start at position 1, so replicates must be at least 40 for the lower
    // position to reach 1.
    const auto lower = static_cast<std::int32_t>(truncate(0.025 * replicates));
    const auto upper = static_cast<std::int32_t>(truncate(0.975 * replicates));
    for (std::int32_t r = 1; r <= divfamilyorders; ++r) {
      for (std::int32_t k = 0; k < replicates; ++k) sorted[k + 1] = values[static_cast<std::size_t>(r - 1) * replicates + k];
      heapsort(replicates, sorted);
      lo[r][i] = sorted[lower];
      hi[r][i] = sorted[upper];
    }
  }
}

}  // namespace vemra
