/*
 * Computes Tukey's Q and p for pairs of level means or cell means from the counts and error term
 * of a finished two-way analysis. Both routes share tukeyq and differ in the number of means given
 * to the studentized range: the level count for a factor, interactionmeans for cells. Cell pairs
 * are listed first and evaluated in parallel afterwards.
 */
#include "twowayposthoc.h"

#include <algorithm>
#include <cmath>

#include <numerics/distributions.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>

namespace vemra {

namespace {

// k' by [smaller - 2][larger - 2] for 2 <= smaller <= larger <= 7.
constexpr std::int32_t interactionmeantable[6][6] = {
    {3, 5, 6, 8, 9, 10},   {0, 7, 8, 10, 12, 13}, {0, 0, 10, 12, 14, 16},
    {0, 0, 0, 15, 17, 19}, {0, 0, 0, 0, 19, 22},  {0, 0, 0, 0, 0, 25},
};

// Q of two means and their counts, errorsd = sqrt(MSE).
double tukeyq(double m1, double m2, double n1, double n2, double errorsd) {
  // With errorsd 3 and counts 2 and 8 the standard error is 3 / sqrt(sqrt(16)) = 1.5, so means 6
  // apart give Q = 4. errorsd must be above 0.
  return std::fabs(differencewithoutresidue(m1, m2)) / (errorsd / std::sqrt(std::sqrt(n1 * n2)));
}

}  // namespace

std::int32_t interactionmeans(std::int32_t r, std::int32_t c) {
  const std::int32_t lo = std::min(r, c), hi = std::max(r, c);
  // A 3 x 4 layout, or 4 x 3, reads [1][2] = 8 instead of its 12 cells.
  if (lo >= 2 && hi <= 7) return interactionmeantable[lo - 2][hi - 2];
  return r * c;
}

void tukeylevels(const TarrayD& means, const TarrayI& counts, std::int32_t L, double errorsd, std::int32_t dfe,
                 TarrayDD& q, TarrayDD& p) {
  q = TarrayDD(L + 1, L + 1);
  p = TarrayDD(L + 1, L + 1);
  for (std::int32_t i = 1; i <= L; ++i)
    for (std::int32_t j = i + 1; j <= L; ++j) {
      // Only entries with i < j are filled, so readers must put the smaller level first.
      q[i][j] = tukeyq(means[i], means[j], counts[i], counts[j], errorsd);
      p[i][j] = 1 - studrangecdf(q[i][j], 1, L, dfe);
    }
}

std::vector<Ttukeycellpair> tukeycells(const Ttwowayanova& t) {
  std::vector<Ttukeycellpair> pairs;
  for (std::int32_t a1 = 1; a1 <= t.r; ++a1)
    for (std::int32_t b1 = 1; b1 <= t.c; ++b1)
      for (std::int32_t a2 = a1; a2 <= t.r; ++a2)
        for (std::int32_t b2 = 1; b2 <= t.c; ++b2) {
          // b2 restarts at 1 even in the first cell's own row, so this test drops the cell itself
          // and pairs already taken. A 2 x 2 layout leaves 4 pairs, without the two diagonal ones.
          const bool after = a2 > a1 || b2 > b1;
          if (after && (a2 == a1 || b2 == b1)) pairs.push_back({a1, b1, a2, b2, 0, 0});
        }
  const std::int32_t k = interactionmeans(t.r, t.c);
  // Each step writes only its own element and the vector no longer grows, so no locking is needed.
  // The upper bound is the last index, -1 when there are no pairs.
  parallelfor(0, static_cast<std::int64_t>(pairs.size()) - 1, [&](std::int64_t i) {
    Ttukeycellpair& pair = pairs[static_cast<std::size_t>(i)];
    pair.q = tukeyq(t.meang[pair.a1][pair.b1], t.meang[pair.a2][pair.b2], t.cellcount[pair.a1][pair.b1],
                    t.cellcount[pair.a2][pair.b2], t.errorsd);
    pair.p = 1 - studrangecdf(pair.q, 1, k, t.E.df);
  });
  return pairs;
}

}  // namespace vemra
