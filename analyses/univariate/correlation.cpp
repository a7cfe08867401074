#include "correlation.h"

#include <numerics/descriptive.h>
#include <numerics/mathfunctions.h>
#include <numerics/permutation.h>
#include <numerics/rankcorr.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

#include <algorithm>
#include <cmath>

#include "correlationranks.h"
#include "polyserial.h"

namespace vemra {

namespace {

constexpr std::int32_t corrpermutations = 9999;

// Values v[1..n] equal within rounding (0.3 beside 0.1 + 0.2) all as the
// first: one value, without spread for every statistic, as a column typed
// with one value is (their deviations from a mean and their ranks would
// read the rounding as spread).
void asonevalue(TarrayD& v, std::int32_t n) {
  if (!equalwithinrounding(v, n)) return;
  for (std::int32_t i = 2; i <= n; ++i) v[i] = v[1];
}

// The complete cases of columns u and v in row order: x from u, y from v.
struct Tcorrpair {
  TarrayD x, y;  // [1..n]
  std::int32_t n = 0;
  Tcorrpair(const Tmyarray& a, std::int32_t u, std::int32_t v) {
    auto complete = [&](std::int32_t i) { return !ismissing(a.arr[i][u]) && !ismissing(a.arr[i][v]); };
    for (std::int32_t i = 1; i <= a.numrows; ++i) n += complete(i);
    x = TarrayD(n + 1);
    y = TarrayD(n + 1);
    std::int32_t k = 0;
    for (std::int32_t i = 1; i <= a.numrows; ++i) {
      if (!complete(i)) continue;
      ++k;
      x[k] = a.arr[i][u];
      y[k] = a.arr[i][v];
    }
    asonevalue(x, n);
    asonevalue(y, n);
  }
};

void setpair(TarrayDD& m, std::int32_t u, std::int32_t v, double value) {
  m[u][v] = value;
  m[v][u] = value;
}

TarrayDD missingmatrix(std::int32_t N) {
  TarrayDD m(N + 1, N + 1);
  for (std::int32_t i = 0; i <= N; ++i)
    for (std::int32_t j = 0; j <= N; ++j) m[i][j] = missingvalue;
  return m;
}

double twotailedt(double t2, double df) { return incbeta(df / 2.0, 0.5, df / (df + t2)); }

// The pair statistics of one run, with the permutation counter shared by
// all its pairs (progress over the whole run).
class Tcorrrun {
 public:
  Tcorrrun(const Tmyarray& a, const Tcorroptions& o, Tcorrelations& out) : a_(a), o_(o), out_(out) {
    const std::int32_t N = a.numcolumns;
    run_.N = corrpermutations;
    run_.parallel = o.parallel;
    const double total = static_cast<double>(N) * (N - 1) / 2.0 * corrpermutations;
    run_.tick = [this, total](std::int64_t counter) {
      if (o_.progress) o_.progress(static_cast<int>(100.0 * counter / total));
    };
  }

  // Runs the pairwise branch; false when a pair has fewer than 3 cases.
  bool pairwise() {
    for (std::int32_t u = 1; u <= a_.numcolumns; ++u)
      for (std::int32_t v = 1; v < u; ++v) {
        Tcorrpair pair(a_, u, v);
        if (pair.n < 3) return false;
        switch (o_.statistic) {
          case Tcorrstatistic::spearmanD:
          case Tcorrstatistic::spearmanrs:
          case Tcorrstatistic::kendall: rank(pair, u, v); break;
          case Tcorrstatistic::phi: phi(pair, u, v); break;
          case Tcorrstatistic::tetrachoric: tetra(pair, u, v); break;
          default: pearson(pair, u, v); break;
        }
      }
    return true;
  }

 private:
  const Tmyarray& a_;
  const Tcorroptions& o_;
  Tcorrelations& out_;
  Tpermutationrun run_;

  // The permutation p of the pair: y reordered by Fisher-Yates chains of
  // labels, |statistic| against the observed |statistic|.
  void permute(std::int32_t u, std::int32_t v, std::int32_t n, double observed, const Tpermstatistic& statistic) {
    TarrayI labels(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) labels[i] = i;
    const std::int64_t reached = countreaching(labels, fisheryates(n), observed, statistic, run_);
    setpair(out_.ppvals, u, v, permutationp(reached, corrpermutations));
    out_.haveperm = true;
  }

  // The sums are formed from the deviations scaled by a power of two
  // (exact), so r and the permutation counts are those of the data in any
  // unit; a column without spread gives r = 0 and p = 1.
  void pearson(const Tcorrpair& pair, std::int32_t u, std::int32_t v) {
    const std::int32_t n = pair.n;
    const TarrayD dx = scaleddeviations(pair.x, n), dy = scaleddeviations(pair.y, n);
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
      sxx += dx[i] * dx[i];
      syy += dy[i] * dy[i];
      sxy += dx[i] * dy[i];
    }
    const double r = pearsonfromsums(sxy, sxx, syy);
    const double df = n - 2;
    const double t2 = std::max(0.0, r * r * df / ((1.0 - r + 1e-10) * (1.0 + r + 1e-10)));
    setpair(out_.rvals, u, v, r);
    setpair(out_.pvals, u, v, twotailedt(t2, df));
    setpair(out_.bayesvals, u, v, pearsonbayesfactor(n, r));
    if (!o_.permutation) return;
    permute(u, v, n, std::fabs(sxy), [&dx, &dy, n](const std::int32_t* labels) {
      double s = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) s += dx[i] * dy[labels[i]];
      return std::fabs(s);
    });
  }

  void rank(const Tcorrpair& pair, std::int32_t u, std::int32_t v) {
    const std::int32_t n = pair.n;
    if (o_.statistic == Tcorrstatistic::kendall) {
      double tau, z, p;
      kendalltau(pair.x, pair.y, n, tau, z, p);
      setpair(out_.rvals, u, v, tau);
      setpair(out_.pvals, u, v, ismissing(tau) ? missingvalue : p);
      if (!o_.permutation || ismissing(tau)) return;
      const Tkendallperm scorer(pair.x, pair.y, n);
      permute(u, v, n, std::fabs(tau), [&scorer](const std::int32_t* labels) { return std::fabs(scorer.tau(labels)); });
      return;
    }
    double d, zd, pd, rs, prs;
    spearman(pair.x, pair.y, n, d, zd, pd, rs, prs);
    const bool isD = o_.statistic == Tcorrstatistic::spearmanD;
    if (!isD && n <= 9) spearmanexact(pair.x, pair.y, n, prs);
    setpair(out_.rvals, u, v, isD ? d : rs);
    setpair(out_.pvals, u, v, isD ? pd : prs);
    if (!o_.permutation) return;
    const Tspearmanperm scorer(pair.x, pair.y, n);
    if (isD) {
      const double expected = scorer.expectedd();
      permute(u, v, n, std::fabs(d - expected),
              [&scorer, expected](const std::int32_t* labels) { return std::fabs(scorer.d(labels) - expected); });
    } else {
      permute(u, v, n, std::fabs(scorer.rs(d)),
              [&scorer](const std::int32_t* labels) { return std::fabs(scorer.rs(scorer.d(labels))); });
    }
  }

  void phi(const Tcorrpair& pair, std::int32_t u, std::int32_t v) {
    const std::int32_t n = pair.n;
    const double gx = vecgeomean(pair.x), gy = vecgeomean(pair.y);
    TarrayD ratio(n + 1), a(n + 1), b(n + 1);
    for (std::int32_t i = 1; i <= n; ++i) {
      ratio[i] = std::log(pair.x[i] / pair.y[i]);
      a[i] = std::log(pair.x[i] / gx);
      b[i] = std::log(pair.y[i] / gy);
    }
    // Var ln(x/y) over Var ln x: without spread in x there is no ratio ("NA").
    setpair(out_.rvals, u, v, vecallequal(a) ? missingvalue : vecvariance(ratio) / vecvariance(a));
    const double ma = vecmean(a), mb = vecmean(b);
    double saa = 0.0, sbb = 0.0, sab = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
      saa += (a[i] - ma) * (a[i] - ma);
      sbb += (b[i] - mb) * (b[i] - mb);
      sab += (a[i] - ma) * (b[i] - mb);
    }
    const double D = (saa + sbb) * (saa + sbb) - 4.0 * sab * sab;
    // D vanishes exactly when Var a = Var b cannot be told from the data
    // (identical or mirrored log-ratios): no evidence against it. Its
    // rounding is relative to its terms, whatever the size of the log-ratios.
    if (zerowithinrounding(D, (saa + sbb) * (saa + sbb))) {
      setpair(out_.pvals, u, v, 1.0);
      return;
    }
    const double rho2 = (saa - sbb) * (saa - sbb) / D;
    const double df = n - 2;
    setpair(out_.pvals, u, v, twotailedt(df * rho2 / (1.0 - rho2), df));
  }

  void tetra(const Tcorrpair& pair, std::int32_t u, std::int32_t v) {
    const std::int32_t n = pair.n;
    double r, p;
    tetrachoric(pair.x, pair.y, n, r, p);
    setpair(out_.rvals, u, v, r);
    setpair(out_.pvals, u, v, p);
    if (!o_.permutation) return;
    permute(u, v, n, std::fabs(r), [&pair, n](const std::int32_t* labels) {
      TarrayD ystar(n + 1);
      for (std::int32_t i = 1; i <= n; ++i) ystar[i] = pair.y[labels[i]];
      double rstar, pstar;
      tetrachoric(pair.x, ystar, n, rstar, pstar);
      return std::fabs(rstar);
    });
  }
};

bool allpositive(const Tmyarray& a) {
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    for (std::int32_t j = 1; j <= a.numcolumns; ++j)
      if (a.arr[i][j] <= 0.0) return false;
  return true;
}

// Each column of the M x N matrix times the power of two that brings its
// largest magnitude into [0.5, 1). A partial correlation does not change
// when a column is scaled, and the normal equations of columns near 1E-100
// are then no longer taken for singular.
void scalecolumns(TarrayDD& data, std::int32_t M, std::int32_t N) {
  for (std::int32_t j = 1; j <= N; ++j) {
    double largest = 0.0;
    for (std::int32_t i = 1; i <= M; ++i) largest = std::max(largest, std::fabs(data[i][j]));
    const double scale = unitscalefor(largest);
    for (std::int32_t i = 1; i <= M; ++i) data[i][j] *= scale;
  }
}

// Partial correlation of every pair given all other columns, on the matrix
// with each missing cell replaced by its column's mean.
void partialcorrelations(const Tmyarray& a, Tcorrelations& out) {
  const std::int32_t M = a.numrows, N = a.numcolumns;
  TarrayDD data(M + 1, N + 1);
  for (std::int32_t i = 1; i <= M; ++i)
    for (std::int32_t j = 1; j <= N; ++j) data[i][j] = a.arr[i][j];
  imputecolmeans(data);
  scalecolumns(data, M, N);
  TarrayD x(M + 1), y(M + 1);
  TarrayDD z(M + 1, N - 1);
  for (std::int32_t u = 1; u <= N; ++u)
    for (std::int32_t v = 1; v < u; ++v) {
      for (std::int32_t i = 1; i <= M; ++i) {
        x[i] = data[i][u];
        y[i] = data[i][v];
        std::int32_t k = 0;
        for (std::int32_t j = 1; j <= N; ++j)
          if (j != u && j != v) z[i][++k] = data[i][j];
      }
      double r = 0.0, prob = 0.0;
      parscorr(x, y, z, M, N - 2, r, prob);
      // Singular controls, or no degrees of freedom left for a test.
      const bool none = prob == -1.0 || ismissing(prob) || !std::isfinite(r);
      setpair(out.rvals, u, v, none ? missingvalue : r);
      setpair(out.pvals, u, v, none ? missingvalue : prob);
    }
}

QString polyserialcolumns(const Tmyarray& a, Tcorrelations& out) {
  if (a.numcolumns != 2) return QStringLiteral("Polyserial correlation supported for two columns only");
  Tcorrpair pair(a, 1, 2);
  if (pair.n < 3) return QStringLiteral("The columns contain too few non-missing values");
  double rho = missingvalue, p = missingvalue;
  polyserialpair(pair.x, pair.y, pair.n, rho, p);
  setpair(out.rvals, 2, 1, rho);
  setpair(out.pvals, 2, 1, p);
  return {};
}

}  // namespace

QString correlationcompute(const Tmyarray& a, const Tcorroptions& o, Tcorrelations& out) {
  const std::int32_t N = a.numcolumns;
  out.N = N;
  out.haveperm = false;
  out.rvals = missingmatrix(N);
  out.pvals = missingmatrix(N);
  out.ppvals = missingmatrix(N);
  out.bayesvals = missingmatrix(N);
  Tcorroptions options = o;
  if (o.statistic == Tcorrstatistic::partial && N < 3) options.statistic = Tcorrstatistic::pearson;
  switch (options.statistic) {
    case Tcorrstatistic::partial: partialcorrelations(a, out); return {};
    case Tcorrstatistic::polyserial: return polyserialcolumns(a, out);
    case Tcorrstatistic::phi:
      if (!allpositive(a)) return QStringLiteral("All values must be positive (not 0)");
      options.permutation = false;
      break;
    default: break;
  }
  Tcorrrun run(a, options, out);
  if (!run.pairwise()) return QStringLiteral("Some pair of columns contains too many missing values");
  return {};
}

}  // namespace vemra
