/*
 * Turns a finished ranking and scaling into the contents of four graphs. The scattergram and the
 * variance graph share one path: rascpoints picks a well's found events in sequence order and
 * fitquad puts a curve through them. Three kinds of index meet here: a position leads through
 * sc.ircode to a retained event, and through eventindices to a column of the selection. Limits set
 * by hand must follow autoscale and be applied by another updatescale.
 */
#include "rascgraphs.h"

#include <algorithm>

#include <numerics/descriptive.h>
#include <numerics/linefit.h>
#include <numerics/sorting.h>
#include <numerics/svd.h>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "rascranking.h"

namespace vemra {

namespace {


// y := the rank of each y among the points, equal values sharing a rank.
void rascrankdepths(Trascpoints& pts) {
  TarrayD sorted = pts.y;
  TarrayI index(pts.n + 1);
  for (std::int32_t i = 1; i <= pts.n; ++i) index[i] = i;
  // heapsort2 carries index along with the depths, so index[i] is the point holding the i-th
  // smallest depth and its rank can be written back there.
  heapsort2(pts.n, sorted, index);
  std::int32_t rank = 0;
  for (std::int32_t i = 1; i <= pts.n; ++i) {
    // Only a new value raises the rank, so ties leave no gap: depths 30, 10, 30, 50 become 2, 1,
    // 2, 3.
    if (i == 1 || sorted[i] != sorted[i - 1]) ++rank;
    pts.y[index[i]] = rank;
  }
}

// Columns count from 1 and colnames from 0, so column 3 reads colnames[2]; a column without a name
// gives an empty text.
QString rasccolumnname(const Tmyarray& arr, std::int32_t column) {
  return column >= 1 && column <= arr.colnames.size() ? arr.colnames[column - 1] : QString();
}

}  // namespace

void rascgraphsetup(grcontext& g, Trascgraph kind) {
  g.axes = true;
  switch (kind) {
    case Trascgraph::evdistrib:
      g.xlabeltext = QStringLiteral("Wells");
      g.ylabeltext = QStringLiteral("Events");
      break;
    case Trascgraph::scatter:
      g.xlabeltext = QStringLiteral("Optimal sequence");
      g.ylabeltext = QStringLiteral("Depth in well");
      break;
    case Trascgraph::dendro:
      g.xlabeltext = QStringLiteral("Interevent distance");
      break;
    case Trascgraph::variance:
      g.centerAx = true;
      g.xlabels = true;
      g.ylabeltext = QStringLiteral("Deviation from LOC");
      break;
  }
}

Trascpoints rascpoints(const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc, std::int32_t well,
                       bool scaled, bool rankeddepths) {
  Trascpoints pts;
  std::vector<double> xs, ys;
  for (std::int32_t p = 1; p <= sc.N; ++p) {
    const std::int32_t e = eventindices[sc.ircode[p]];
    const double d = arr.arr[well][e];
    // Events the well lacks are left out, so point i need not be position i; columns records which
    // event each point belongs to.
    if (!rascfound(d)) continue;
    xs.push_back(scaled ? sc.qdar[p] : p);
    ys.push_back(d);
    pts.columns.push_back(e);
  }
  pts.n = static_cast<std::int32_t>(xs.size());
  pts.x.setlength(pts.n + 1);
  pts.y.setlength(pts.n + 1);
  for (std::int32_t i = 1; i <= pts.n; ++i) {
    pts.x[i] = xs[static_cast<std::size_t>(i - 1)];
    pts.y[i] = ys[static_cast<std::size_t>(i - 1)];
  }
  if (rankeddepths) rascrankdepths(pts);
  return pts;
}

Tlinecorr fitquad(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  Tlinecorr fit;
  if (n < 3) return fit;
  TarrayD xs(n + 1), ys(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    xs[i] = x[i];
    ys[i] = y[i];
  }
  const double mean = vecmean(xs), sd = vecstdev(xs), meany = vecmean(ys);
  // Written as a negation so that a spread that is not a number is refused like a zero one, before
  // anything is divided by sd.
  if (!(sd > 0)) return fit;
  TarrayEE u(n + 1, 4), v(4, 4);
  TarrayE w(4), b(n + 1), coef(4);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double xp = (xs[i] - mean) / sd;
    u[i][1] = 1;
    u[i][2] = xp;
    u[i][3] = xp * xp;
    b[i] = ys[i] - meany;
  }
  std::int32_t err = 0;
  svd2(u, n, 3, w, v, err);
  if (err != 0) return fit;
  double wmax = 0;
  for (std::int32_t j = 1; j <= 3; ++j) wmax = std::max(wmax, w[j]);
  // Directions the data hardly determine, as when three coefficients meet only two distinct x
  // values, are zeroed so that the solution drops them instead of dividing by a tiny number.
  for (std::int32_t j = 1; j <= 3; ++j)
    if (w[j] < 1e-5 * wmax) w[j] = 0;
  svdsolve2(u, w, v, n, 3, n, 3, b, coef);
  // Undoes the standardising, and the order matters: a needs b before the c term changes it. With
  // mean 10, sd 2 and coef 1, 4, 8, b is 2, a is -19, c is 2, then a becomes 181 and b -38; at x =
  // 10 that gives 1 again, to which meany is added.
  fit.a = coef[1];
  fit.b = coef[2] / sd;
  fit.a -= fit.b * mean;
  fit.c = coef[3] / (sd * sd);
  fit.a += fit.c * mean * mean;
  fit.b -= 2 * fit.c * mean;
  fit.a += meany;
  // With c = 0 the quotient is infinite or not a number, both comparisons fail, and the fit,
  // already a straight line, is kept.
  const double turning = -fit.b / (2 * fit.c);
  if (turning > xs[1] && turning < xs[n]) {
    double siga, sigb, chi2, q;
    bool lineerr = false;
    linefit(xs, ys, n, TarrayD(), 0, fit.a, fit.b, siga, sigb, chi2, q, false, lineerr);
    // a and b now belong to the straight line, so the parabola's c must not stay in at().
    fit.c = 0;
  }
  fit.fitted = true;
  return fit;
}

void plotevdistrib(grcontext& g, const Tmyarray& arr) {
  updatescale(g);
  TarrayD counts(arr.numrows + 1);
  for (std::int32_t m = 1; m <= arr.numrows; ++m) {
    std::int32_t found = 0;
    for (std::int32_t k = 1; k <= arr.numcolumns; ++k)
      if (rascfound(arr.arr[m][k])) ++found;
    // Negated counts put the largest first in an ascending sort: 3, 7, 5 sort as -7, -5, -3 and
    // turn back into 7, 5, 3.
    counts[m] = -found;
  }
  heapsort(arr.numrows, counts);
  for (std::int32_t m = 1; m <= arr.numrows; ++m) counts[m] = -counts[m];
  plotvectorline(g, counts, 1, claRed, TStrokeDash::Solid, false, -1);
  autoscale(g, true, true);
}

void plotscatter(grcontext& g, const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc,
                 const Tscattergramoptions& options) {
  updatescale(g);
  const Trascpoints pts = rascpoints(arr, eventindices, sc, options.well, options.scaled, options.rankeddepths);
  plotxy(g, pts.x, pts.y, claBlue, false);
  // Each name is added even with labels off; only the last argument of addtext differs.
  for (std::int32_t i = 1; i <= pts.n; ++i)
    addtext(g, pts.x[i], pts.y[i], 1, claBlue, rasccolumnname(arr, pts.columns[static_cast<std::size_t>(i - 1)]),
            options.labels);
  const Tlinecorr fit = options.linecorr ? fitquad(pts.x, pts.y, pts.n) : Tlinecorr();
  if (fit.fitted) {
    TarrayD residuals(pts.n + 1);
    for (std::int32_t i = 1; i <= pts.n; ++i) residuals[i] = pts.y[i] - fit.at(pts.x[i]);
    const double band = 2 * vecstdev(residuals);
    TarrayD cx(51), cy(51), upper(51), lower(51);
    for (std::int32_t k = 1; k <= 50; ++k) {
      // 49 steps between 50 points, so k = 1 falls on the first point and k = 50 on the last; a
      // fitted curve guarantees at least 3 points.
      cx[k] = pts.x[1] + (k - 1) / 49.0 * (pts.x[pts.n] - pts.x[1]);
      cy[k] = fit.at(cx[k]);
      upper[k] = cy[k] + band;
      lower[k] = cy[k] - band;
    }
    addpolyline(g, cx, cy, 1, claRed, TStrokeDash::Solid, false, -1);
    addpolyline(g, cx, upper, 1, claBlue, TStrokeDash::Solid, false, -1);
    addpolyline(g, cx, lower, 1, claBlue, TStrokeDash::Solid, false, -1);
  }
  autoscale(g, true, true);
  g.xscaleend += 1;
  updatescale(g);
}

void plotdendro(grcontext& g, const QStringList& names, const Tscaling& sc,
                const std::function<QString(double)>& number) {
  updatescale(g);
  const std::int32_t N = sc.N;
  const auto distance = [&sc](std::int32_t p) { return sc.qdar[p + 1] - sc.qdar[p]; };
  // open[p] means that position p still starts a group of joined positions. Position 1 is never
  // closed, which ends the search for a group's start.
  std::vector<bool> open(static_cast<std::size_t>(N + 1), true);
  double e = 0;
  for (std::int32_t round = 1; round < N; ++round) {
    e = 99;
    std::int32_t j = 0;
    for (std::int32_t p = 1; p < N; ++p)
      if (open[static_cast<std::size_t>(p + 1)] && distance(p) < e) {
        e = distance(p);
        j = p;
      }
    // Distances that are not numbers (or not below 99) join nothing.
    if (j == 0) break;
    // Walks up from j to the start of its group, where the vertical line ends. With distances 0.5,
    // 0.2, 1.0 the joins are 3 to 2 at 0.2, 2 to 1 at 0.5, and 4 at 1.0 up to position 1, past the
    // closed 3 and 2.
    std::int32_t i = j;
    while (!open[static_cast<std::size_t>(i)]) --i;
    open[static_cast<std::size_t>(j + 1)] = false;
    addline(g, 0, j + 1, e, j + 1, 1, claBlue, TStrokeDash::Solid, -1);
    addline(g, e, j + 1, e, i, 1, claBlue, TStrokeDash::Solid, -1);
  }
  autoscale(g, false, false);
  for (std::int32_t p = 1; p <= N; ++p) {
    // After the last join e is the largest distance, so the texts stand to the right of the tree.
    // names must be in sequence order, as entry p - 1 is written at position p.
    addtext(g, e + 0.4, p + 0.2, 0, claBlack, p <= names.size() ? names[p - 1] : QString(), true);
    if (p < N) addtext(g, e + 0.05, p + 0.6, 0, claBlack, number(distance(p)), true);
  }
  g.xscaleend = e + 0.8;
  g.yscalestart = 0;
  g.yscaleend = N + 1;
  updatescale(g);
}

TarrayD rascdeviations(const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc, std::int32_t column,
                       bool rankeddepths, bool scaled) {
  TarrayD deviation(arr.numrows + 1);
  for (std::int32_t w = 1; w <= arr.numrows; ++w) {
    // Set first, so that both ways of finding no deviation, a missing event and a failed fit,
    // leave the well without a value.
    deviation[w] = missingvalue;
    const Trascpoints pts = rascpoints(arr, eventindices, sc, w, scaled, rankeddepths);
    std::int32_t at = 0;
    for (std::int32_t i = 1; i <= pts.n; ++i)
      if (pts.columns[static_cast<std::size_t>(i - 1)] == column) at = i;
    if (at == 0) continue;
    const Tlinecorr fit = fitquad(pts.x, pts.y, pts.n);
    // Positive when the event lies deeper in this well than its line predicts.
    if (fit.fitted) deviation[w] = pts.y[at] - fit.at(pts.x[at]);
  }
  return deviation;
}

void plotvariance(grcontext& g, const Tmyarray& arr, const TarrayI& eventindices, const Tscaling& sc,
                  std::int32_t column, bool rankeddepths, bool scaled) {
  g.xlabelstringlist = arr.rownames;
  g.M = arr.numrows;
  updatescale(g);
  const TarrayD deviation = rascdeviations(arr, eventindices, sc, column, rankeddepths, scaled);
  TarrayCol colors(arr.numrows + 1);
  colors.fill(claBlue);
  plotbars(g, deviation, 1, 1, 1, colors, false);
  autoscale(g, false, true);
  // Leaves one free place on either side of the bars: 3 wells give a scale from 0 to 4.
  g.xscalestart = 0;
  g.xscaleend = arr.numrows + 1;
  updatescale(g);
}

}  // namespace vemra
