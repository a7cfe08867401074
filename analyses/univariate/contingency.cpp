/*
 * Computes the statistics of a table of counts. contingencycounts turns a selection into the
 * 1-based integer table that the tests work on, or says why it cannot. One helper gives the
 * margins and expected counts to cntab1, montecarl and the association residuals, and another
 * gives the chi-square to cntab1 and montecarl, so an observed table and the random ones are
 * measured alike. sampleexpected instead takes its expected values from column 2 of the selection.
 */
#include "contingency.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <numerics/fisherexact.h>
#include <numerics/mathfunctions.h>
#include <numerics/randomtable.h>
#include <numerics/truncate.h>

#include "countcells.h"

namespace vemra {
namespace {

constexpr double contingencynan = std::numeric_limits<double>::quiet_NaN();

// The margins of a table and the expected counts under independence.
struct Tcntabmargins {
  TarrayD rowtot, coltot;
  double n = 0;
  std::int32_t rows = 0, cols = 0;  // rows and columns whose total is not 0
  TarrayDD expected;                // r_i c_j / n; 0 when n = 0
};

// The arrays have one extra element so that indexes run from 1. For the rows (3, 1), (0, 0), (2,
// 4) the row totals are 4, 0, 6, both column totals are 5 and n is 10; rows is 2 because the empty
// row is not counted, and expected[1][1] is 4 * 5 / 10 = 2.
Tcntabmargins cntabmargins(const TarrayII& nn, std::int32_t ni, std::int32_t nj) {
  Tcntabmargins mg;
  mg.rowtot = TarrayD(ni + 1);
  mg.coltot = TarrayD(nj + 1);
  for (std::int32_t i = 1; i <= ni; ++i)
    for (std::int32_t j = 1; j <= nj; ++j) {
      mg.rowtot[i] += nn[i][j];
      mg.coltot[j] += nn[i][j];
    }
  for (std::int32_t i = 1; i <= ni; ++i) {
    mg.n += mg.rowtot[i];
    if (mg.rowtot[i] != 0) ++mg.rows;
  }
  for (std::int32_t j = 1; j <= nj; ++j)
    if (mg.coltot[j] != 0) ++mg.cols;
  mg.expected = TarrayDD(ni + 1, nj + 1);
  if (mg.n != 0)
    for (std::int32_t i = 1; i <= ni; ++i)
      for (std::int32_t j = 1; j <= nj; ++j) mg.expected[i][j] = mg.rowtot[i] * mg.coltot[j] / mg.n;
  return mg;
}

// The chi-square of a table against its expected counts; with yates the
// deviations are |O - E| - 0.5 clamped at 0 and cells with E = 0 add nothing.
double cntabstatistic(const TarrayII& nn, const TarrayDD& expected, std::int32_t ni, std::int32_t nj, bool yates) {
  double chisq = 0;
  for (std::int32_t i = 1; i <= ni; ++i) {
    const std::int32_t* o = nn[i].data();
    const double* e = expected[i].data();
    for (std::int32_t j = 1; j <= nj; ++j) {
      double d = o[j] - e[j];
      if (yates) {
        if (!(e[j] > 0)) continue;
        d = std::max(std::fabs(d) - 0.5, 0.0);
      }
      // The small addend keeps an empty row or column from giving 0 / 0: there O and E are both 0
      // and the cell adds 0.
      chisq += d * d / (e[j] + 1e-10);
    }
  }
  return chisq;
}

double chisquareprob(double df, double chisq) { return df != 0 ? gammq(df / 2, chisq / 2) : 1.0; }

}  // namespace

Tcontingencycounts contingencycounts(const Tmyarray& arr) {
  Tcontingencycounts r;
  TarrayII c(arr.numrows + 1, arr.numcolumns + 1);
  bool anycount = false;
  for (std::int32_t i = 1; i <= arr.numrows; ++i)
    for (std::int32_t j = 1; j <= arr.numcolumns; ++j) {
      if (ismissing(arr.arr[i][j])) {
        r.refusal = QStringLiteral("Missing values not supported");
        return r;
      }
      // anycount looks at the truncated value, so a table of cells such as 0.7 is refused as all
      // zero. Negative cells are looked for after the loop, in the untruncated selection, hence a
      // missing cell is reported first.
      c[i][j] = static_cast<std::int32_t>(truncate(arr.arr[i][j]));
      anycount = anycount || c[i][j] > 0;
    }
  r.refusal = negativecountrefusal(arr);
  if (!r.refusal.isEmpty()) return r;
  if (!anycount)
    r.refusal = QStringLiteral("All elements of table are zero");
  else
    r.counts = std::move(c);
  return r;
}

// For the rows (10, 20) and (20, 10) each E is 15 and each corrected deviation 5 - 0.5 = 4.5, so
// chisq is 4 * 20.25 / 15 = 5.4 with df 1; V is sqrt(5.4 / 60) = 0.3 and C is sqrt(5.4 / 65.4),
// about 0.29.
Tcntab cntab1(const TarrayII& nn, std::int32_t ni, std::int32_t nj) {
  const Tcntabmargins mg = cntabmargins(nn, ni, nj);
  Tcntab r;
  r.df = static_cast<double>(mg.rows - 1) * (mg.cols - 1);
  r.yates = mg.rows == 2 && mg.cols == 2;
  r.chisq = cntabstatistic(nn, mg.expected, ni, nj, r.yates);
  r.prob = chisquareprob(r.df, r.chisq);
  const std::int32_t k = std::min(mg.rows, mg.cols) - 1;
  r.cramrv = k > 0 ? std::sqrt(r.chisq / (mg.n * k)) : 0.0;
  r.ccc = r.chisq + mg.n > 0 ? std::sqrt(r.chisq / (r.chisq + mg.n)) : 0.0;
  return r;
}

Tmontecarlo montecarl(const TarrayII& counts, std::int32_t m, std::int32_t n, std::int32_t reps, double chisqorg,
                      const std::function<void(int)>& progress) {
  Tmontecarlo r;
  // The random tables have the margins of counts, so one set of expected counts serves all
  // repetitions.
  const Tcntabmargins mg = cntabmargins(counts, m, n);
  TarrayI rowtot(m + 1), coltot(n + 1), work(n + 1);
  for (std::int32_t i = 1; i <= m; ++i) rowtot[i] = static_cast<std::int32_t>(mg.rowtot[i]);
  for (std::int32_t j = 1; j <= n; ++j) coltot[j] = static_cast<std::int32_t>(mg.coltot[j]);
  // randomtable refuses totals above 200000 before it fills lnfact.
  TarrayD lnfact(static_cast<std::ptrdiff_t>(std::clamp(mg.n, 0.0, 200000.0)) + 2);
  TarrayII table(m + 1, n + 1);
  const bool yates = m == 2 && n == 2;  // every row and column of a drawn table is non-empty
  bool key = false;
  std::int32_t fault = 0, total = 0, nrowm = 0, ncolm = 0;
  std::int64_t reaching = 0;
  // At least 1, since rep % step would divide by zero for fewer than 100 repetitions.
  const std::int32_t step = std::max(reps / 100, 1);
  for (std::int32_t rep = 1; rep <= reps; ++rep) {
    randomtable(m, n, rowtot, coltot, work, table, key, fault, total, nrowm, ncolm, lnfact);
    if (fault != 0) {
      if (fault == 3) r.refusal = QStringLiteral("Error in Monte Carlo: zero row total");
      if (fault == 4) r.refusal = QStringLiteral("Error in Monte Carlo: zero column total");
      if (fault == 5) r.refusal = QStringLiteral("Error in Monte Carlo: total count > 200,000");
      return r;
    }
    if (cntabstatistic(table, mg.expected, m, n, yates) >= chisqorg) ++reaching;
    if (progress && rep % step == 0) progress(static_cast<int>(100.0 * rep / reps));
  }
  // Adding 1 to both counts keeps p above 0: 49 of 999 tables reaching chisqorg give 50 / 1000 =
  // 0.05, and reps = 0 gives 1.
  r.p = static_cast<double>(reaching + 1) / (static_cast<double>(reps) + 1);
  return r;
}

Tcntab sampleexpected(const TarrayII& counts, const Tmyarray& arr) {
  const std::int32_t m = arr.numrows;
  double sumo = 0, sume = 0;
  for (std::int32_t i = 1; i <= m; ++i) {
    sumo += counts[i][1];
    sume += arr.arr[i][2];
  }
  Tcntab r;
  r.df = m - 1;
  for (std::int32_t i = 1; i <= m; ++i) {
    if (!(arr.arr[i][2] > 0)) continue;
    // The expected values are scaled to the observed total, so proportions work too: observed 30
    // and 70 against 1 and 3 give 25 and 75, and chisq is 25 / 25 + 25 / 75, about 1.33.
    const double e = arr.arr[i][2] * sumo / sume, d = counts[i][1] - e;
    r.chisq += d * d / e;
  }
  r.prob = chisquareprob(r.df, r.chisq);
  return r;
}

Tcontingencyfisher contingencyfisher(TarrayII counts, std::int32_t m, std::int32_t n) {
  Tcontingencyfisher f;
  double prt = 0;
  std::int32_t position = 0;
  bool failed = false;
  QString message;
  fisherexact(m, n, counts, m, -1, 0, 0, prt, f.p, message, failed, position);
  if (failed) f.refusal = message;
  return f;
}

TarrayDD contingencyresiduals(const TarrayII& counts, const Tmyarray& arr, bool expected, Tresidualview view) {
  const std::int32_t m = arr.numrows, n = arr.numcolumns;
  TarrayDD v(m + 1, n + 1);
  if (expected) {
    for (std::int32_t i = 1; i <= m; ++i) {
      const double e = arr.arr[i][2], d = counts[i][1] - e;
      if (view == residraw || view == residstandardized) {
        v[i][1] = view == residraw ? d : d / std::sqrt(e);
        v[i][2] = 0;
      } else {
        v[i][1] = v[i][2] = contingencynan;
      }
    }
    return v;
  }
  const Tcntabmargins mg = cntabmargins(counts, m, n);
  for (std::int32_t i = 1; i <= m; ++i)
    for (std::int32_t j = 1; j <= n; ++j) {
      const double e = mg.expected[i][j], d = counts[i][j] - e;
      const double a = d / std::sqrt(e * (1 - mg.rowtot[i] / mg.n) * (1 - mg.coltot[j] / mg.n));
      const double p = std::isfinite(a) ? erfcomp(std::fabs(a) / std::sqrt(2.0)) : contingencynan;
      double x = 0;
      switch (view) {
        case residraw: x = d; break;
        case residstandardized: x = d / std::sqrt(e); break;
        case residadjusted: x = a; break;
        case residp: x = p; break;
        // The product has to be the first argument: std::min returns it when the comparison with
        // NaN is false, so a cell without a p stays NaN instead of becoming 1.
        case residbonferroni: x = std::min(p * m * n, 1.0); break;
        case residexpected: x = e; break;
      }
      v[i][j] = std::isfinite(x) ? x : contingencynan;
    }
  return v;
}

}  // namespace vemra
