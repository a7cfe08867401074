/*
 * Draws the residuals into a graph as one of three plots. residualplot clears the graph, lets the
 * chosen type add its objects, and only then scales and renders, so a new type needs only its own
 * case there. Warnings come solely from the normal probability plot.
 */
#include "anovaresidualplot.h"

#include <algorithm>

#include <graph/builders.h>
#include <graph/histogram.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <numerics/descriptive.h>
#include <numerics/distributions.h>
#include <numerics/sorting.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {

constexpr TalphaColor residualdotcolor = claBlack;
constexpr TalphaColor residuallinecolor = claRed;
constexpr TalphaColor residualbarcolor = claBlue;

QStringList normalprobabilityplot(grcontext& g, TarrayD r, bool flip) {
  g.xlabeltext = QStringLiteral("Normal order statistic medians");
  g.ylabeltext = QStringLiteral("Residual");
  // Index 0 is unused, so the length is one more than N. r is a copy, sorted here without
  // disturbing the caller's pairing of r with m.
  const auto N = static_cast<std::int32_t>(r.length()) - 1;
  heapsort(N, r);
  TarrayD x(N + 1);
  for (std::int32_t j = 1; j <= N; ++j) x[j] = invnormapprox(normplotpos(j, N));
  const double sx = vecstdev(x), sr = vecstdev(r);
  QStringList warnings;
  if (sx == 0) warnings << QStringLiteral("Zero variance on X");
  if (sr == 0) warnings << QStringLiteral("Zero variance on Y");
  if (sx != 0 && sr != 0) {
    // With both means 0, sr = 2 and sx = 1, b is 2 and a is 0, so x[1] = -1.5 gives y1 = -3.
    const double b = sr / sx, a = vecmean(r) - b * vecmean(x);
    double x1 = x[1], y1 = a + b * x[1], x2 = x[N], y2 = a + b * x[N];
    // addline takes no flip argument, unlike plotxy, so the ends are exchanged here.
    if (flip) {
      std::swap(x1, y1);
      std::swap(x2, y2);
    }
    addline(g, x1, y1, x2, y2, 1, residuallinecolor, TStrokeDash::Solid, -1);
  }
  plotxy(g, x, r, residualdotcolor, flip);
  return warnings;
}

}  // namespace

QStringList residualplot(grcontext& g, const TarrayD& r, const TarrayD& m, Tresidualplot type, bool flip,
                         Tresidualhistogram& histogram) {
  QStringList warnings;
  cleargraph(g);
  updatescale(g);
  g.flipaxes = flip;
  switch (type) {
    case residualnormal: warnings = normalprobabilityplot(g, r, flip); break;
    case residualmeans:
      g.xlabeltext = QStringLiteral("Group means");
      g.ylabeltext = QStringLiteral("Residual");
      plotxy(g, m, r, residualdotcolor, flip);
      break;
    case residualhistogram:
      g.xlabeltext = QStringLiteral("Residual");
      g.ylabeltext = QStringLiteral("Frequency");
      plothistogram(g, r, 0, 1, residualbarcolor, histogram.bins, histogram.start, histogram.end, histogram.normal,
                    histogram.kernel, flip, false, false);
      break;
  }
  autoscale(g, true, true);
  plot(g);
  return warnings;
}

}  // namespace vemra
