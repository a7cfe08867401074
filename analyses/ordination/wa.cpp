#include "wa.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/dataunit.h>
#include <numerics/descriptive.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

#include "calibration.h"

namespace vemra {
namespace {

// A weighted-averaging model on a set of training rows.
struct Twamodel {
  TarrayD u, t;           // [1..ntax]
  std::vector<char> use;  // taxa with abundance in the training rows
  bool tolweighted = false;
  double smallest = 0;    // the smallest positive tolerance, weighting taxa of tolerance 0
  double a = 0, b = 1;    // deshrinking
};

double wainitial(const Twamodel& m, const double* y, std::int32_t ntax) {
  double num = 0, den = 0;
  for (std::int32_t k = 1; k <= ntax; ++k) {
    if (!m.use[k] || y[k] == 0) continue;
    const double t = m.t[k] > 0 ? m.t[k] : m.smallest;
    const double w = m.tolweighted ? y[k] / (t * t) : y[k];
    num += w * m.u[k];
    den += w;
  }
  return den == 0 ? calibrationundefined : num / den;
}

// The deshrunk estimate; none when the model's deshrinking is undefined (the
// training rows or their initial estimates without spread: b = 0/0 or 0).
double wadeshrunk(const Twamodel& m, double initial) {
  if (ismissing(initial) || !std::isfinite(m.b) || m.b == 0) return calibrationundefined;
  return (initial - m.a) / m.b;
}

double waestimate(const Twamodel& m, const double* y, std::int32_t ntax) {
  return wadeshrunk(m, wainitial(m, y, ntax));
}

// The model of the rows rows[0..n - 1] of y; their initial estimates into
// initial[1..n].
Twamodel wabuild(const TarrayDD& y, const TarrayD& x, const std::vector<std::int32_t>& rows, std::int32_t ntax,
                 bool tolweighted, TarrayD& initial) {
  Twamodel m;
  m.u = TarrayD(ntax + 1);
  m.t = TarrayD(ntax + 1);
  m.use.assign(ntax + 1, 0);
  for (std::int32_t k = 1; k <= ntax; ++k) {
    double C = 0, sx = 0;
    for (const std::int32_t i : rows) {
      C += y[i][k];
      sx += y[i][k] * x[i];
    }
    if (C == 0) continue;
    m.use[k] = 1;
    m.u[k] = sx / C;
    // With the weights y/C the squares of data near 1e140 do not overflow.
    // Where the values the taxon meets are equal within rounding (0.7
    // throughout, 0.3 beside 0.1 + 0.2) the deviations are rounding of that
    // value: the tolerance is 0.
    double ss = 0;
    Troundingspread met;
    for (const std::int32_t i : rows) {
      ss += y[i][k] / C * (x[i] - m.u[k]) * (x[i] - m.u[k]);
      if (y[i][k] != 0) met.add(x[i]);
    }
    m.t[k] = met.none() ? 0.0 : std::sqrt(ss);
  }
  if (tolweighted) {
    for (std::int32_t k = 1; k <= ntax; ++k)
      if (m.use[k] && m.t[k] > 0 && (m.smallest == 0 || m.t[k] < m.smallest)) m.smallest = m.t[k];
    m.tolweighted = m.smallest > 0;
  }
  const auto n = static_cast<std::int32_t>(rows.size());
  initial = TarrayD(n + 1);
  TarrayD observed(n + 1);
  for (std::int32_t j = 1; j <= n; ++j) {
    initial[j] = wainitial(m, &y[rows[j - 1]][0], ntax);
    observed[j] = x[rows[j - 1]];
  }
  // Initial estimates or observed values equal within rounding have no
  // spread: estimates equal in exact arithmetic (one taxon, each its
  // optimum) differ by rounding alone, which deshrinking would blow up to the
  // spread of the observed values. The model then makes no estimates (b 0).
  m.b = equalwithinrounding(initial, n) || equalwithinrounding(observed, n) ? 0.0
                                                                             : vecstdev(initial) / vecstdev(observed);
  m.a = vecmean(initial) - m.b * vecmean(observed);
  return m;
}

}  // namespace

Twaresult waanalysis(const TarrayDD& y, const TarrayD& xdata, std::int32_t nmod, std::int32_t npal,
                     std::int32_t ntax, bool tolweighted, const std::function<void(int)>& progress, bool parallel) {
  // The models in a power-of-two unit of the environmental variable, where
  // the squared deviations of the tolerances near 1E-298 do not underflow
  // (nor those near 1E140 overflow); optima, tolerances and estimates are
  // handed back in the variable's unit.
  const double unit = ordinaryunitscale(xdata, nmod);
  TarrayD x(nmod + 1);
  for (std::int32_t i = 1; i <= nmod; ++i) x[i] = xdata[i] * unit;
  Twaresult r;
  std::vector<std::int32_t> all(nmod);
  for (std::int32_t i = 1; i <= nmod; ++i) all[i - 1] = i;
  TarrayD initial;
  const Twamodel full = wabuild(y, x, all, ntax, tolweighted, initial);
  r.uhat = full.u;
  r.that = full.t;
  r.xhat = TarrayD(nmod + 1);
  for (std::int32_t i = 1; i <= nmod; ++i) r.xhat[i] = wadeshrunk(full, initial[i]);
  r.xpal = TarrayD(npal + 1);
  for (std::int32_t j = 1; j <= npal; ++j) r.xpal[j] = waestimate(full, &y[nmod + j][0], ntax);
  r.crossval = calibrationleaveoneout(
      nmod,
      [&](const std::vector<std::int32_t>& rows, std::int32_t k) {
        TarrayD unused;
        return waestimate(wabuild(y, x, rows, ntax, tolweighted, unused), &y[k][0], ntax);
      },
      progress, parallel);
  // An undefined estimate (missing) stays undefined.
  todataunit(r, unit);
  r.rmse = calibrationrms(xdata, r.xhat, nmod);
  r.rmsep = calibrationrms(xdata, r.crossval, nmod);
  return r;
}

}  // namespace vemra
