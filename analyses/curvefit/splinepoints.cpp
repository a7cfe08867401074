#include "splinepoints.h"

#include <algorithm>
#include <cmath>

#include <numerics/descriptive.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// The value of column c (1-based) at value number k, or `fallback` where
// the cell is missing.
double splinecell(const Tcolumns& columns, int c, std::int32_t k, double fallback) {
  const double v = columns.columnlist[c - 1]->vec[k];
  return v == missingvalue ? fallback : v;
}

QString splinecolumnrefusal(const Tcolumns& columns) {
  const int ncols = columns.numcolumns;
  if (ncols < 2) return QStringLiteral("At least two columns must be selected");
  if (ncols == 5) return QStringLiteral("Need additional column with x upper boundaries");
  return {};
}

// The reduced points x, and y with its errors, each in the unit of a power
// of two that brings values beyond 2^-64 .. 2^64 near 1 (exact): the
// smoothing parameter balances squared slopes of y against lengths of x,
// which near 1E-298 rounded it to 1, and the third derivatives of such
// data have no number in their own unit.
void splineunits(Tsplinedata& d) { putinunits(d, ordinaryunitscale(d.x, d.n), ordinaryunitscale(d.y, d.n)); }

}  // namespace

void putinunits(Tsplinedata& d, double xunit, double yunit) {
  d.xunit = xunit;
  d.yunit = yunit;
  for (std::int32_t i = 1; i <= d.n; ++i) {
    d.x[i] *= xunit;
    d.y[i] *= yunit;
    d.dy[i] *= yunit;
  }
}

QString splinepoints(const Tcolumns& columns, Tsplinepoints& p) {
  const QString refusal = splinecolumnrefusal(columns);
  if (!refusal.isEmpty()) return refusal;
  Tsplinepoints f;
  f.ncols = columns.numcolumns;
  const Tcolumn& xc = *columns.columnlist[0];
  const Tcolumn& yc = *columns.columnlist[1];
  const std::int32_t nall = xc.nall;
  for (TarrayD* v : {&f.x, &f.y, &f.dy, &f.dx1, &f.dx2, &f.dy2}) v->setlength(nall + 1);
  f.rows.setlength(nall + 1);
  const double dymean = f.ncols >= 3 ? vecmean(columns.columnlist[2]->vec) : 0;
  for (std::int32_t k = 1; k <= nall; ++k) {
    if (xc.vec[k] == missingvalue || yc.vec[k] == missingvalue) continue;
    const std::int32_t i = ++f.npoints;
    f.rows[i] = k;
    f.x[i] = xc.vec[k];
    f.y[i] = yc.vec[k];
    if (f.ncols >= 3) f.dy[i] = splinecell(columns, 3, k, dymean);
    if (f.ncols >= 6) {
      f.dx1[i] = splinecell(columns, 5, k, f.x[i]);
      f.dx2[i] = splinecell(columns, 6, k, f.x[i]);
    }
    if (f.ncols >= 7) f.dy2[i] = splinecell(columns, 7, k, 0);
  }
  if (f.npoints < 2) return QStringLiteral("At least 2 value pairs must be given");
  for (TarrayD* v : {&f.x, &f.y, &f.dy, &f.dx1, &f.dx2, &f.dy2}) v->setlength(f.npoints + 1);
  f.rows.setlength(f.npoints + 1);
  if (equalwithinrounding(f.x, f.npoints)) return QStringLiteral("All x values are identical");
  if (f.ncols < 3) {
    // y equal within rounding has no spread, hence errors of 0, as one
    // value throughout has.
    const double e = equalwithinrounding(f.y, f.npoints) ? 0.0 : 0.1 * vecstdev(f.y);
    for (std::int32_t i = 1; i <= f.npoints; ++i) f.dy[i] = e;
  }
  for (std::int32_t i = 1; i <= f.npoints; ++i)
    if (!(f.dy[i] > 0)) return QStringLiteral("Standard errors must be positive");
  if (f.ncols >= 4) {
    const Tcolumn& ic = *columns.columnlist[3];
    f.interpx.setlength(ic.n + 1);
    for (std::int32_t k = 1; k <= ic.nall; ++k)
      if (ic.vec[k] != missingvalue) f.interpx[++f.ninterp] = ic.vec[k];
  }
  f.red = reduceties(f.x, f.y, f.dy, f.npoints);
  splineunits(f.red);
  p = std::move(f);
  return {};
}

bool splinecurve(const Tsplinepoints& p, double factor, Tsplinecurve& curve) {
  Tsplinecurve c;
  c.factor = factor;
  const Tsplinedata& r = p.red;
  if (!smooth(r.x, r.y, r.dy, r.n, factor * factor * r.n, c.a)) return false;
  std::int32_t ilo = 1;
  c.expy.setlength(p.npoints + 1);
  for (std::int32_t i = 1; i <= p.npoints; ++i) c.expy[i] = splinevalue(p, c, p.x[i], ilo);
  // A spline through the points (two points, points on a line) leaves
  // residuals of rounding, a few eps times the values, where they are 0.
  double largest = 0;
  for (std::int32_t i = 1; i <= p.npoints; ++i) largest = std::max(largest, std::fabs(p.y[i]));
  c.residual.setlength(p.npoints + 1);
  for (std::int32_t i = 1; i <= p.npoints; ++i) c.residual[i] = withoutresidue(p.y[i] - c.expy[i], largest);
  ilo = 1;
  c.interpy.setlength(p.ninterp + 1);
  for (std::int32_t k = 1; k <= p.ninterp; ++k) c.interpy[k] = splinevalue(p, c, p.interpx[k], ilo);
  c.diff.setlength(p.ninterp + 1);
  for (std::int32_t k = 1; k < p.ninterp; ++k) c.diff[k] = c.interpy[k + 1] - c.interpy[k];
  curve = std::move(c);
  return true;
}

double splinevalue(const Tsplinepoints& p, const Tsplinecurve& curve, double t, std::int32_t& ilo) {
  return ppvalu(p.red.x, curve.a, p.red.n - 1, t * p.red.xunit, ilo) / p.red.yunit;
}

}  // namespace vemra
