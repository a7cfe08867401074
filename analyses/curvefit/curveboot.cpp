/*
 * Pairs are resampled, refitted and kept in stream order until enough replicates exist or the
 * tries run out. Workers write only to their own slot of the block's tries; the calling thread
 * then files the successes, the parameters in one array per parameter and the curves as rows of a
 * flat table. Once the replicates are complete, curvelimits turns those arrays and the table's
 * columns into limits. fit runs on the workers, value in the sequential loop after them.
 */
#include "curveboot.h"

#include <QString>

#include <algorithm>
#include <vector>

#include <numerics/bootpositions.h>
#include <numerics/parallel.h>
#include <numerics/runtimerandom.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>

namespace vemra {

namespace {

constexpr std::int32_t curvebootblock = 200;

struct Tcurvetryresult {
  bool ok = false;
  TarrayD p;
};

// The order statistics 50 and 1950 of the replicates' values, sorted in
// place, into lo[at], hi[at].
void curvelimits(TarrayD& values, TarrayD& lo, TarrayD& hi, std::int64_t at) {
  // A function-local static is initialised once even when several threads arrive together, as they
  // can from the band's parallel loop.
  static const Tbootpositions positions = bootpositions(curvebootreplicates);
  heapsort(curvebootreplicates, values);
  lo[at] = values[positions.lower];
  hi[at] = values[positions.upper];
}

}  // namespace

double curveplotpoint(double minx, double maxx, std::int32_t p) {
  return minx + (p - 1) / 199.0 * (maxx - minx);
}

Tcurveboot curvebootstrap(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t npar, double minx,
                          double maxx, const Tcurvetry& fit, const Tcurvevalue& value,
                          const Tcurveprogress& progress) {
  std::vector<TarrayD> par(npar, TarrayD(curvebootreplicates + 1));
  std::vector<double> curve(static_cast<std::size_t>(curvebootreplicates) * curvebandpoints);
  std::vector<Tcurvetryresult> tries;
  std::int32_t j = 1, t = 0, report = 200;
  while (j <= curvebootreplicates && t < curvebootattempts) {
    // No more tries than replicates still wanted: every try drawn is used.
    const std::int32_t block = std::min({curvebootblock, curvebootattempts - t, curvebootreplicates - j + 1});
    const std::uint32_t start = runtimereserve(static_cast<std::uint64_t>(block) * n);
    tries.assign(block, Tcurvetryresult{});
    parallelfor(0, block - 1, [&](std::int64_t l) {
      TarrayD xs(n + 1), ys(n + 1);
      // A try uses exactly n draws, so try l begins l * n draws into the reserved stretch,
      // whichever thread runs it: with n = 10, try 3 starts 30 draws in.
      std::uint32_t s = runtimeadvance(start, static_cast<std::uint64_t>(l) * n);
      for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t i = runtimerandomfrom(s, n) + 1;
        xs[k] = x[i];
        ys[k] = y[i];
      }
      Tcurvetryresult& r = tries[l];
      r.p.setlength(npar + 1);
      r.ok = fit(xs, ys, r.p);
    });
    for (const Tcurvetryresult& r : tries) {
      ++t;
      // A failed try leaves j alone, so the next success takes that replicate's place.
      if (!r.ok) continue;
      for (std::int32_t c = 1; c <= npar; ++c) par[c - 1][j] = r.p[c];
      double* row = curve.data() + static_cast<std::size_t>(j - 1) * curvebandpoints;
      for (std::int32_t p = 1; p <= curvebandpoints; ++p) row[p - 1] = value(r.p, curveplotpoint(minx, maxx, p));
      ++j;
    }
    for (; report <= j - 1 && report <= curvebootreplicates; report += 200)
      if (progress) progress(static_cast<int>(truncate(100.0 * (report - 1) / curvebootreplicates)));
  }
  Tcurveboot b;
  if (j <= curvebootreplicates) {
    b.refusal = QStringLiteral("Bootstrapping failed");
    return b;
  }
  b.lo.setlength(npar + 1);
  b.hi.setlength(npar + 1);
  // Sorting in place breaks the link between the parameters of one replicate; the curves were
  // stored beforehand and do not need it.
  for (std::int32_t c = 1; c <= npar; ++c) curvelimits(par[c - 1], b.lo, b.hi, c);
  b.conflo.setlength(curvebandpoints + 1);
  b.confhi.setlength(curvebandpoints + 1);
  // Workers write different elements of conflo and confhi, whose lengths must be set before the
  // loop.
  parallelfor(1, curvebandpoints, [&](std::int64_t p) {
    TarrayD column(curvebootreplicates + 1);
    for (std::int32_t r = 1; r <= curvebootreplicates; ++r)
      column[r] = curve[static_cast<std::size_t>(r - 1) * curvebandpoints + p - 1];
    curvelimits(column, b.conflo, b.confhi, p);
  });
  return b;
}

}  // namespace vemra
