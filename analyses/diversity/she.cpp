/*
 * Pools the samples one column at a time and records richness, entropy and evenness after each.
 * The pooled counts and ntot carry over from column to column, while H and S are summed afresh.
 * The series build up in a local, so a refusal leaves the caller's she unchanged.
 */
#include "she.h"

#include <cmath>

#include <numerics/records.h>
#include <numerics/truncate.h>

#include "countlimits.h"
#include "diversityindices.h"

namespace vemra {

QString shepooled(const TarrayDD& table, std::int32_t m, std::int32_t n, Tshe& she) {
  if (QString refusal = countsrefusal(pooledindividuals(table, m, n), maxcountedindividuals); !refusal.isEmpty())
    return refusal;
  std::vector<double> pooled(static_cast<std::size_t>(m) + 1, 0.0);
  Tshe r;
  for (TarrayD* v : {&r.nvec, &r.lnnvec, &r.lnsvec, &r.hvec, &r.lnevec}) v->setlength(n + 1);
  std::int64_t ntot = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= m; ++j) {
      const double x = table[j][i];
      if (x == missingvalue) return QStringLiteral("Missing values not supported in SHE analysis");
      pooled[j] += divcount(x);
      ntot += truncate(divcount(x));
    }
    // ntot never falls, so only the first column can trigger this. Past it, some pooled count is
    // at least 1, which keeps S above 0 and its logarithm finite.
    if (ntot == 0) return QStringLiteral("First column contains all zero counts");
    const double N = static_cast<double>(ntot);
    double H = 0, S = 0;
    for (std::int32_t j = 1; j <= m; ++j) {
      const double p = pooled[j] / N;
      if (p <= 0) continue;
      H -= p * std::log(p);
      S += 1;
    }
    r.nvec[i] = N;
    r.lnnvec[i] = std::log(N);
    r.hvec[i] = H;
    r.lnsvec[i] = std::log(S);
    r.lnevec[i] = H - std::log(S);
  }
  she = std::move(r);
  return {};
}

}  // namespace vemra
