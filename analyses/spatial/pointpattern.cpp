/*
 * Reads the complete pairs of two columns into one-based arrays, fits an enlarged rectangle round
 * them and generates uniformly random patterns to set against them. pointcolumnsrefusal has to
 * accept a selection before pointsfromcolumns indexes its columns, and pointrectangle has to run
 * before simulatepatterns, which reads the rectangle's edges. pointrectangle also rescales the
 * pattern in place, so distances measured afterwards go through datadistances to return to the
 * data's unit. patternenvelopes reduces a set of curves bin by bin.
 */
#include "pointpattern.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include <numerics/parallel.h>
#include <numerics/random.h>
#include <numerics/records.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>

namespace vemra {

namespace {

// The pattern's coordinates and extents multiplied by its unit.
void topointunit(Tpointpattern& p) {
  const double unit = pointunit(p.x, p.y, p.n);
  if (unit == 1) return;
  // Multiplied rather than assigned, so that s / p.unit still leads back to the data's unit if the
  // pattern had been scaled before.
  p.unit *= unit;
  for (std::int32_t i = 1; i <= p.n; ++i) {
    p.x[i] *= unit;
    p.y[i] *= unit;
  }
  for (double* v : {&p.rangex, &p.rangey, &p.minx, &p.maxx, &p.miny, &p.maxy}) *v *= unit;
}

std::int32_t pointpaircount(const Tcolumn& cx, const Tcolumn& cy) {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= cx.nall; ++i)
    if (!ismissing(cx.vec[i]) && !ismissing(cy.vec[i])) ++count;
  return count;
}

}  // namespace

QString pointcolumnsrefusal(const Tcolumns& c) {
  if (c.numcolumns != 2 || c.columnlist.size() != 2) return QStringLiteral("Two columns must be selected");
  if (pointpaircount(*c.columnlist[0], *c.columnlist[1]) < 2)
    return QStringLiteral("More than one value pair must be given");
  return {};
}

Tpointpattern pointsfromcolumns(const Tcolumns& c) {
  const Tcolumn& cx = *c.columnlist[0];
  const Tcolumn& cy = *c.columnlist[1];
  Tpointpattern p;
  // Counted with the same missing-value test as the loop below, so p.n ends at count and the
  // arrays, one longer for the unused index 0, are exactly filled.
  const std::int32_t count = pointpaircount(cx, cy);
  p.x.setlength(count + 1);
  p.y.setlength(count + 1);
  p.rows.setlength(count + 1);
  for (std::int32_t i = 1; i <= cx.nall; ++i) {
    if (ismissing(cx.vec[i]) || ismissing(cy.vec[i])) continue;
    ++p.n;
    p.x[p.n] = cx.vec[i];
    p.y[p.n] = cy.vec[i];
    p.rows[p.n] = i;
  }
  const Tpointextent e = pointextent(p.x, p.y, p.n);
  p.rangex = pointrange(e.xmin, e.xmax);
  p.rangey = pointrange(e.ymin, e.ymax);
  p.minx = e.xmin;
  p.maxx = e.xmax;
  p.miny = e.ymin;
  p.maxy = e.ymax;
  return p;
}

Tpointextent pointextent(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  Tpointextent e{x[1], x[1], y[1], y[1]};
  for (std::int32_t i = 2; i <= n; ++i) {
    e.xmin = std::min(e.xmin, x[i]);
    e.xmax = std::max(e.xmax, x[i]);
    e.ymin = std::min(e.ymin, y[i]);
    e.ymax = std::max(e.ymax, y[i]);
  }
  return e;
}

double pointrange(double lo, double hi) { return rangewithinrounding(lo, hi) ? 0.0 : hi - lo; }

std::int32_t pointrow(const Tcolumns& c, const Tpointpattern& p, std::int32_t k, const TarrayI& rows) {
  const Tcolumn& cx = *c.columnlist[0];
  const std::int32_t gridrow = cx.gridrows.length() > p.rows[k] ? cx.gridrows[p.rows[k]] : 0;
  return rowposition(rows, gridrow);
}

double pointunit(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  return ordinaryunitscale(std::max(largestpresent(x, n), largestpresent(y, n)));
}

TarrayD datadistances(const Tpointpattern& p, const TarrayD& s, std::int32_t count) {
  TarrayD d(count + 1);
  for (std::int32_t k = 1; k <= count; ++k) d[k] = s[k] / p.unit;
  return d;
}

bool pointrectangle(Tpointpattern& p) {
  topointunit(p);
  // Extents 2 to 6 give centre 4 and half-extent 2.002, so the rectangle runs from 1.998 to 6.002
  // and the outermost points lie inside it. A direction without extent keeps width 0, which makes
  // A zero and the result false.
  const double cx = (p.minx + p.maxx) / 2, hx = pointrange(p.minx, p.maxx) / 2 * 1.001;
  const double cy = (p.miny + p.maxy) / 2, hy = pointrange(p.miny, p.maxy) / 2 * 1.001;
  p.minx = cx - hx;
  p.maxx = cx + hx;
  p.miny = cy - hy;
  p.maxy = cy + hy;
  p.A = (p.maxx - p.minx) * (p.maxy - p.miny);
  return p.A > 0;
}

QString simulatepatterns(const Tpointpattern& p, std::int32_t count,
                      const std::function<void(std::int32_t, const TarrayD&, const TarrayD&)>& evaluate,
                      const std::function<void(int)>& progress, bool parallel) {
  // Formed in 64 bits, since the product can exceed the int32 that randomuniforms is given: with
  // 400 patterns that happens from 2684355 points on.
  const std::int64_t draws = 2 * std::int64_t(p.n) * count;
  if (draws >= std::numeric_limits<std::int32_t>::max()) return QStringLiteral("Too many points for the random patterns");
  TarrayD u(draws + 1);
  randomuniforms(std::int32_t(draws), u);
  const double w = p.maxx - p.minx, h = p.maxy - p.miny;
  std::atomic<std::int32_t> done{0};
  parallelfor(
      1, count,
      [&](std::int64_t i) {
        TarrayD x(p.n + 1), y(p.n + 1);
        // Each pattern has a fixed stretch of u, so its points don't depend on which thread runs
        // it: with n = 3, pattern 2 has base 6 and reads u[7] to u[12].
        const std::int64_t base = (i - 1) * 2 * std::int64_t(p.n);
        for (std::int32_t k = 1; k <= p.n; ++k) {
          x[k] = p.minx + u[base + 2 * k - 1] * w;
          y[k] = p.miny + u[base + 2 * k] * h;
        }
        evaluate(std::int32_t(i), x, y);
        // The atomic increment gives each finished pattern its own number, so no tenth one is
        // reported twice.
        const std::int32_t finished = ++done;
        if (finished % 10 == 0) progress(int(std::int64_t(finished) * 100 / count));
      },
      parallel);
  return {};
}

void patternenvelopes(const TarrayDD& all, std::int32_t count, std::int32_t bins, std::int32_t lorank,
                      std::int32_t hirank, TarrayD& lo, TarrayD& hi, TarrayD* mean) {
  lo.setlength(bins + 1);
  hi.setlength(bins + 1);
  if (mean) mean->setlength(bins + 1);
  TarrayD sorted(count + 1);
  for (std::int32_t l = 1; l <= bins; ++l) {
    double sum = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
      // Copied out because the sort reorders its input and all must keep its rows; lorank and
      // hirank have to lie in 1..count.
      sorted[i] = all[i][l];
      sum += sorted[i];
    }
    heapsort(count, sorted);
    lo[l] = sorted[lorank];
    hi[l] = sorted[hirank];
    if (mean) (*mean)[l] = sum / count;
  }
}

}  // namespace vemra
