// Diversity t tests of two samples.

#include "divttest.h"

#include <cmath>

#include "countlimits.h"
#include "diversityindices.h"
#include "numerics/mathfunctions.h"
#include "numerics/roundingzero.h"

namespace vemra {

Tdivttestsample divttestsample(const std::vector<double>& values) {
  Tdivttestsample r;
  for (double cell : values) r.N += divcount(cell);
  const double N = r.N;
  double sump2 = 0.0, sump3 = 0.0, sumnln = 0.0, sumnln2 = 0.0, S = 0.0;
  for (double cell : values) {
    const double n = divcount(cell), p = n / N;
    sump2 += p * p;
    sump3 += p * p * p;
    if (p > 0.0) {
      const double ln = std::log(n);
      r.H -= p * std::log(p);
      sumnln += n * ln;
      sumnln2 += n * ln * ln;
      S += 1.0;
    }
  }
  r.D = sump2;
  r.VD = simpsonvariance(sump2, sump3, N);
  // sum n (ln n - mean)^2 as a difference of sums: 0 for one taxon, but for rounding.
  r.VH = withoutresidue(sumnln2 - sumnln * sumnln / N, sumnln2) / (N * N) + (S - 1.0) / (2.0 * N * N);
  return r;
}

QString divttestrefusal(const Tdivttestsample& a, const Tdivttestsample& b, double largestindividuals) {
  if (!(a.N >= 2.0 && b.N >= 2.0)) return QStringLiteral("A column contains fewer than two individuals");
  return countsrefusal(largestindividuals, maxcountedindividuals);
}

Tdivttest divttest(double X1, double V1, double N1, double X2, double V2, double N2) {
  Tdivttest r;
  if (V1 + V2 <= 0.0) {
    r.refusal = QStringLiteral("t test failed due to zero variance");
    return r;
  }
  // Samples in the same proportions have equal indices in exact arithmetic,
  // which their counts (0.7 times 3, 5, 8, 1 beside 3, 5, 8, 1) reach by
  // other roundings: their difference within rounding is 0.
  r.t = differencewithoutresidue(X1, X2) / std::sqrt(V1 + V2);
  r.df = (V1 + V2) * (V1 + V2) / (V1 * V1 / N1 + V2 * V2 / N2);
  r.p = incbeta(r.df / 2.0, 0.5, r.df / (r.df + r.t * r.t));
  return r;
}

}  // namespace vemra
