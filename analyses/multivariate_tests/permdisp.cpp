#include "permdisp.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/eigen.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

#include "testdistances.h"

namespace vemra {

namespace {

// Whether a within-group sum of squares of the distances to the centroids is
// rounding: its root within rounding of the largest distance, which the
// unit analysed brings into [0.5, 1). Groups of identical rows lie at
// distances near 1E-16 from their centroids, whose spread no threshold in
// absolute terms tells from data in every unit.
bool nowithinvariance(double ssw) { return zerowithinrounding(std::sqrt(ssw), 1.0); }

// How many of run.N shuffles (Fisher-Yates) of labels[1..n] over z reach the
// observed F. Distances to the centroids that are equal in exact arithmetic
// come out of the principal coordinates a few units in their last place
// apart, so a shuffle that only exchanges them ties the observed F within
// rounding: it counts (reacheswithinrounding).
std::int64_t dispersionreaching(const double* z, TarrayI& labels, std::int32_t n, std::int32_t k,
                                std::int32_t dfbetween, std::int32_t dfwithin, double F, Tpermutationrun& run) {
  return countreaching(
      labels, fisheryates(n), F,
      [&](const std::int32_t* L) { return dispersionanova(z, L, n, k, dfbetween, dfwithin).F; }, run,
      reacheswithinrounding);
}

// The pair's dispersion F, or NaN when it cannot be formed (two rows, or no
// variance within the two groups).
double pairdispersionF(const double* z, const std::int32_t* labels, std::int32_t n, std::int32_t k) {
  if (n - 2 == 0) return std::numeric_limits<double>::quiet_NaN();
  const Tdispersionanova a = dispersionanova(z, labels, n, k, 1, n - 2);
  return nowithinvariance(a.ssw) ? std::numeric_limits<double>::quiet_NaN() : a.F;
}

Tpairwise dispersionpairs(const Tpermdisp& r, Tpermutationrun& run) {
  Tpairwise pairs(r.pg);
  forpairs(r.pg, [&](std::int32_t a, std::int32_t b) {
    const std::vector<std::int32_t> rows = pairrows(r.grouporg, r.M, a, b);
    const auto n = static_cast<std::int32_t>(rows.size());
    TarrayD z(n + 1);
    for (std::int32_t q = 1; q <= n; ++q) z[q] = r.z[rows[q - 1]];
    TarrayI labels = rowlabels(r.grouporg, rows);
    const double F = pairdispersionF(z.data(), labels.data(), n, r.pg);
    if (std::isnan(F)) {
      pairs.setpair(a, b, 1.0, F);
      return true;
    }
    run.N = r.P;
    const std::int64_t reached = dispersionreaching(z.data(), labels, n, r.pg, 1, n - 2, F, run);
    pairs.setpair(a, b, permutationp(reached, r.P), F);
    return true;
  });
  sequentialbonferroni(pairs);
  return pairs;
}

}  // namespace

Tdispersionanova dispersionanova(const double* z, const std::int32_t* labels, std::int32_t n, std::int32_t k,
                                 std::int32_t dfbetween, std::int32_t dfwithin) {
  std::vector<std::int32_t> count(static_cast<std::size_t>(k) + 1, 0);
  std::vector<double> mean(static_cast<std::size_t>(k) + 1, 0.0), squares(static_cast<std::size_t>(k) + 1, 0.0);
  double total = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    ++count[labels[i]];
    mean[labels[i]] += z[i];
    total += z[i];
  }
  const double zbar = total / n;
  for (std::int32_t g = 1; g <= k; ++g)
    if (count[g] > 0) mean[g] /= count[g];
  for (std::int32_t i = 1; i <= n; ++i) {
    const double e = z[i] - mean[labels[i]];
    squares[labels[i]] += e * e;
  }
  Tdispersionanova a;
  for (std::int32_t g = 1; g <= k; ++g) {
    if (count[g] == 0) continue;  // a group without rows here (the other groups of a pair)
    const double s2 = count[g] > 1 ? squares[g] / (count[g] - 1) : 0.0;
    const double e = mean[g] - zbar;
    a.ssb += count[g] * (e * e);
    a.ssw += (count[g] - 1) * s2;
  }
  // Groups of equal dispersion in exact arithmetic differ by rounding.
  a.ssb = withoutresidue(a.ssb, a.ssb + a.ssw);
  a.msb = a.ssb / dfbetween;
  a.msw = a.ssw / dfwithin;
  a.F = a.msb / a.msw;
  return a;
}

Tcentroiddistances centroiddistances(const TarrayDD& d, std::int32_t M, std::int32_t N, const TarrayI& labels,
                                     std::int32_t k) {
  Tcentroiddistances found;
  TarrayDD A(M + 1, M + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= M; ++j) A[i][j] = -0.5 * d[i][j] * d[i][j];
  doublecentre(A, M);
  TarrayD values;
  TarrayDD vectors;
  if (!symeigensorted(A, M, values, vectors)) found.warnings << jacobifailuretext();
  // Axes whose eigenvalue is rounding (below 1e-30, or within rounding of
  // the largest magnitude) carry coordinates of its square root, 1E-8 for
  // an eigenvalue of 1E-16, that would read as spread.
  std::int32_t& axes = found.axes;
  axes = std::min(M, N);
  const double largest = std::max(std::fabs(values[1]), std::fabs(values[M]));
  while (axes > 0 && (values[axes] < 1e-30 || zerowithinrounding(values[axes], largest))) --axes;

  TarrayDD x(M + 1, axes + 1), centroid(k + 1, axes + 1);
  TarrayI n(k + 1);
  for (std::int32_t i = 1; i <= M; ++i) {
    ++n[labels[i]];
    for (std::int32_t a = 1; a <= axes; ++a) {
      x[i][a] = vectors[i][a] * std::sqrt(values[a]);
      centroid[labels[i]][a] += x[i][a];
    }
  }
  for (std::int32_t g = 1; g <= k; ++g)
    for (std::int32_t a = 1; a <= axes; ++a) centroid[g][a] /= n[g];
  TarrayD& z = found.z;
  z.setlength(M + 1);
  for (std::int32_t i = 1; i <= M; ++i) {
    double s = 0;
    for (std::int32_t a = 1; a <= axes; ++a) {
      const double e = x[i][a] - centroid[labels[i]][a];
      s += e * e;
    }
    z[i] = std::sqrt(s);
  }
  return found;
}

Tpermdisp permdisp(const Tmyarray& selection, Tdistanceitem item, std::int32_t P, const Tmixedchoice& mixed,
                   const std::function<void(int percent)>& progress) {
  Tpermdisp r;
  Ttestdistances built = buildtestdistances(item, selection, mixed);
  r.warnings = built.warnings;
  r.refusal = built.refusal;
  if (!r.refusal.isEmpty()) return r;
  TarrayDD& d = built.d;
  // The distances are analysed in the unit of the power of two that brings
  // the largest into [0.5, 1) (exact), where the thresholds apply, so that
  // distances near 1E-16 are no zero variance and the squares of those near
  // 1E-300 do not underflow nor those near 1E160 overflow; F and p are those
  // of the distances, z and the sums of squares are given back in their unit.
  const std::int32_t M = selection.numrows;
  const double unit = unitscalefor(largestpresent(d, M, M));
  scalepresent(d, M, M, unit);
  r.M = M;
  r.pg = selection.numgroups1;
  r.P = P;
  r.grouporg = selection.group1nums;
  Tcentroiddistances centroids = centroiddistances(d, r.M, selection.numcolumns, r.grouporg, r.pg);
  r.z = std::move(centroids.z);
  r.axes = centroids.axes;
  r.warnings << centroids.warnings;
  if (progress) progress(50);
  r.dfbetween = r.pg - 1;
  r.dfwithin = r.M - r.pg;
  r.anova = dispersionanova(r.z.data(), r.grouporg.data(), r.M, r.pg, r.dfbetween, r.dfwithin);
  r.failed = r.dfwithin == 0 || nowithinvariance(r.anova.ssw);
  if (!r.failed) {
    Tpermutationrun run;
    run.N = P;
    TarrayI labels = r.grouporg;
    const std::int64_t reached =
        dispersionreaching(r.z.data(), labels, r.M, r.pg, r.dfbetween, r.dfwithin, r.anova.F, run);
    r.p = permutationp(reached, P);
    if (progress) progress(75);
    Tpermutationrun pairrun;
    r.pairs = dispersionpairs(r, pairrun);
  }
  todataunit(r, unit);
  return r;
}

}  // namespace vemra
