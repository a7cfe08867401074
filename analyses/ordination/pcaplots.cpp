/*
 * Turns the arrays of a finished run into graph objects. The plots share one order of steps: clear
 * the graph, add the objects, let autoscale find the ranges, and render last. Fixed x limits are
 * set after autoscale, followed by updatescale, so that they replace the automatic ones. Bootstrap
 * intervals of the loadings and scree plots both go through addinterval, which drops an interval
 * lacking a limit.
 */
#include "pcaplots.h"

#include <algorithm>
#include <cmath>

#include <graph/builders.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include <kit/ordinationscatter.h>

namespace vemra {

namespace {

constexpr TalphaColor aqua = 0xFF00FFFFu;
constexpr TalphaColor orange = 0xFFFFA500u;

// Column k of the scores times f.
TarrayD scorecolumn(const Tpcaresult& r, std::int32_t k, double f) {
  TarrayD x(r.M + 1);
  for (std::int32_t i = 1; i <= r.M; ++i) x[i] = f * r.scores[i][k];
  return x;
}

// A bootstrap interval as a vertical line at x, when both limits exist.
void addinterval(grcontext& g, double x, double lower, double upper) {
  // A bootstrap of one replicate has a lower limit but a missing upper one, so it draws no line.
  if (ismissing(lower) || ismissing(upper)) return;
  addvertbarline(g, lower, upper, x, 1, claBlack, TStrokeDash::Solid);
}

// The run had a bootstrap; after a failed one its limits are 0.
bool hasintervals(const Tpcaresult& r) { return r.bootn > 0; }

}  // namespace

void setupscattergraph(grcontext& g) {
  g.axes = true;
  g.centerAx = true;
  g.frame = false;
}

void setupscreegraph(grcontext& g) {
  g.axes = true;
  g.xlabeltext = QStringLiteral("Component");
  g.ylabeltext = QStringLiteral("Eigenvalue %");
}

double scorefactor(const Tpcaresult& r, std::int32_t k, bool eigenvaluescale) {
  if (!eigenvaluescale) return 1.0;
  // An eigenvalue of 0 has no reciprocal root; the factor 0 puts all points of that component at
  // the origin.
  return r.d[k] == 0.0 ? 0.0 : 1.0 / owneigenvalueroot(r.d[k], r.unitexponent);
}

void pcascatterplot(grcontext& g, const Tpcaresult& r, const Tmyarray& data, const Tscatteroptions& o) {
  cleargraph(g);
  updatescale(g);
  g.legend = o.overlays.grouplegend;
  g.xlabeltext = QStringLiteral("Component ") + QString::number(o.a);
  g.ylabeltext = QStringLiteral("Component ") + QString::number(o.b);
  const double fa = scorefactor(r, o.a, o.eigenvaluescale), fb = scorefactor(r, o.b, o.eigenvaluescale);
  const TarrayD x = scorecolumn(r, o.a, fa), y = scorecolumn(r, o.b, fb);
  // The distances are passed as a function, so rowdistances runs only if it is called. Both
  // lambdas hold references to locals and arguments and must not outlive this call.
  plotordinationrows(g, x, y, data, [&r]() -> const Tdisttriangle& { return rowdistances(r); }, o.overlays, [&] {
    const auto [ymin, ymax] = std::minmax_element(y.begin() + 1, y.end());
    // The vectors are sized by the spread of the y scores after scaling: scores from -3 to 2 give
    // L = 3.5, and a coefficient of 0.4 with factor 1 ends at 1.4.
    const double L = 0.7 * (*ymax - *ymin);
    if (o.biplot) {
      TarrayD vx(r.p + 1), vy(r.p + 1);
      for (std::int32_t j = 1; j <= r.p; ++j) {
        vx[j] = L * fa * r.V[j][o.a];
        vy[j] = L * fb * r.V[j][o.b];
      }
      // The first envn columns are the environmental variables, which the analysis leaves out;
      // with envn = 2 the names start at the third column.
      plotordinationvectors(g, vx, vy, data.colnames.mid(r.envn), claGreen);
    }
    if (o.triplot && r.envn > 0) {
      TarrayD ex(r.envn + 1), ey(r.envn + 1);
      for (std::int32_t e = 1; e <= r.envn; ++e) {
        // Correlations are not multiplied by fa or fb; the eigenvalue scale reaches them only
        // through L.
        ex[e] = L * r.envcorr[e][o.a];
        ey[e] = L * r.envcorr[e][o.b];
      }
      plotordinationvectors(g, ex, ey, data.colnames, claBlue);
    }
  });
  autoscale(g, true, true);
  plot(g);
}

void plotnamedbars(grcontext& g, const TarrayD& v, const QStringList& names, TalphaColor color) {
  // Element 0 of the array is unused, so the number of bars is one less than its length.
  const auto n = static_cast<std::int32_t>(v.length() - 1);
  g.xlabels = true;
  g.xlabelstringlist = names;
  g.M = n;
  TarrayCol colors(n + 1);
  colors.fill(color);
  plotbars(g, v, 1, 1, 1, colors, false);
}

void finishnamedbars(grcontext& g, std::int32_t n) {
  autoscale(g, true, true);
  // Half-open space is left on both sides: with 5 bars the axis runs from 0 to 6 and the outer
  // bars at 1 and 5 stay clear of its ends.
  g.xscalestart = 0;
  g.xscaleend = n + 1;
  updatescale(g);
}

void pcaloadingsplot(grcontext& g, const Tpcaresult& r, const QStringList& names, std::int32_t k,
                     bool correlations) {
  cleargraph(g);
  updatescale(g);
  TarrayD v(r.p + 1);
  for (std::int32_t j = 1; j <= r.p; ++j) v[j] = correlations ? loadingcorrelation(r, j, k) : r.V[j][k];
  plotnamedbars(g, v, names, aqua);
  // The limits were taken from the coefficients, not from the correlations, so they fit only that
  // view. They are added before finishnamedbars, so that the automatic range is found with them in
  // the graph.
  if (!correlations && hasintervals(r))
    for (std::int32_t j = 1; j <= r.p; ++j) addinterval(g, j, r.bootloadlo[j][k], r.bootloadhi[j][k]);
  finishnamedbars(g, r.p);
  g.ylabeltext = correlations ? QStringLiteral("Correlation") : QStringLiteral("Loading");
  plot(g);
}

void percentscreeplot(grcontext& g, const TarrayD& percent, const TarrayD& lower, const TarrayD& upper,
                      const Tscreeoptions& o) {
  cleargraph(g);
  updatescale(g);
  const auto n = static_cast<std::int32_t>(percent.length()) - 1;
  TarrayD pct = percent, b = brokenstick(n);
  // The average share of a component: 20 for n = 5, or about 3.00 on the logarithmic scale.
  double level = 100.0 / n;
  // ln of a limit that is not positive does not exist: such an interval is left out.
  auto scale = [&o](double x) {
    if (!o.logeigenvalues || ismissing(x)) return x;
    return x > 0.0 ? std::log(x) : missingvalue;
  };
  if (o.logeigenvalues) {
    for (std::int32_t k = 1; k <= n; ++k) {
      // A share of 0 has no logarithm, so it gets a fixed, very low value instead and the array
      // stays complete.
      pct[k] = pct[k] > 0.0 ? std::log(pct[k]) : -2147483647.0;
      b[k] = std::log(b[k]);
    }
    level = std::log(level);
  }
  TarrayD xs(n + 1);
  for (std::int32_t k = 1; k <= n; ++k) xs[k] = k;
  plotvectorline(g, pct, 1, claBlue, TStrokeDash::Solid, false, -1);
  plotxy(g, xs, pct, claBlue, false);
  // An empty array fails this test, which is how a run without a bootstrap draws no intervals; a
  // filled one has n + 1 elements.
  if (lower.length() > n)
    for (std::int32_t k = 1; k <= n; ++k) addinterval(g, k, scale(lower[k]), scale(upper[k]));
  if (o.brokenstick) plotvectorline(g, b, 1, claRed, o.brokenstickdash, false, 0.5);
  if (o.kaiserguttman) addline(g, 1, level, n, level, 1, orange, TStrokeDash::Solid, 0.5);
  autoscale(g, true, true);
  g.xscalestart = 0;
  g.xscaleend = n + 1;
  // The axis from 0 to n + 1 holds n + 2 integers, so 18 components need 20 ticks, 0 to 19.
  if (n < 19) g.mintick = n + 2;
  updatescale(g);
  plot(g);
}

void pcascreeplot(grcontext& g, const Tpcaresult& r, const Tscreeoptions& o) {
  if (hasintervals(r))
    percentscreeplot(g, percentvariance(r), r.booteiglo, r.booteighi, o);
  else
    percentscreeplot(g, percentvariance(r), TarrayD(), TarrayD(), o);
}

}  // namespace vemra
