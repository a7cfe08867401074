/*
 * Builds the data graph of all pairs, or the residual graph of one, from the columns and the
 * finished fits. The points are read from the columns again and put on the scale of the fit, so
 * that they share coordinates with the line, the bands and the predictions. Both graphs keep one
 * order: axis titles, updatescale, the objects, autoscale, and plot at the end.
 */
#include "linfitplot.h"

#include <cmath>

#include <graph/bands.h>
#include <graph/builders.h>
#include <graph/grouppalette.h>
#include <graph/histogram.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>
#include <plots/rowattributes.h>

namespace vemra {

namespace {


// A plotted value: its logarithm under "Log-log" when above 0.
double plotted(double v, bool loglog) { return loglog && v != missingvalue && v > 0.0 ? std::log10(v) : v; }

// Every cell of pair k: x (the position with one column) and y.
void pairpoints(const Tcolumns& columns, const Tlinfitrun& run, std::int32_t k, TarrayD& x, TarrayD& y) {
  // Rows with a missing cell are kept, unlike in the fitting arrays, so that index i still leads
  // to the symbol, name and colour of its own row.
  const Tcolumn& xc = linfitxcolumn(columns, k);
  const Tcolumn& yc = linfitycolumn(columns, k);
  x.setlength(yc.nall + 1);
  y.setlength(yc.nall + 1);
  for (std::int32_t i = 1; i <= yc.nall; ++i) {
    x[i] = plotted(run.onecolumn ? i : xc.vec[i], run.options.loglog);
    y[i] = plotted(yc.vec[i], run.options.loglog);
  }
}

QString axistitle(const QString& name, bool loglog) { return loglog ? QStringLiteral("log10 ") + name : name; }

// The lower and upper limits of an interval at m points over the pair's x range.
template <typename Finterval>
void intervalband(grcontext& g, const Tlinfit& f, std::int32_t m, TalphaColor color, TalphaColor linecolor,
                  Finterval interval) {
  TarrayD x(m + 1), lo(m + 1), hi(m + 1);
  for (std::int32_t j = 0; j < m; ++j) {
    // The ends are included: with m = 11 the step is a tenth of the range, j = 0 gives minx and j
    // = 10 gives maxx. m must be at least 2, as m - 1 is the divisor.
    x[j + 1] = f.minx + j * (f.maxx - f.minx) / (m - 1);
    const Tlinfitinterval i = interval(x[j + 1]);
    lo[j + 1] = i.lo;
    hi[j + 1] = i.hi;
  }
  addband(g, x, lo, hi, color, linecolor);
}

void pairbands(grcontext& g, const Tlinfit& f, const Tlinfitrun& run, const Tlinfitplotoptions& o, TalphaColor L) {
  const bool zero = run.options.zero, ols = run.options.method == Tlinfitmethod::ols;
  // One quantile serves all points of both least squares bands, since it depends on the fit and
  // the origin option but not on X.
  const double t = linfitquantile(f, zero);
  if (o.confidence && ols)
    intervalband(g, f, 11, L, claBlue, [&](double X) { return lineinterval(f, X, zero, t); });
  if (o.bootstrap && run.options.method != Tlinfitmethod::prais && !f.boot.bandlo.empty()) {
    // The limits were made by the bootstrap and hold no x of their own, so this grid must have as
    // many points as they have, spread evenly from minx to maxx.
    TarrayD x(regbootbandpoints + 1);
    for (std::int32_t j = 0; j < regbootbandpoints; ++j)
      x[j + 1] = f.minx + j * (f.maxx - f.minx) / (regbootbandpoints - 1);
    addband(g, x, f.boot.bandlo, f.boot.bandhi, L, claGreen);
  }
  if (o.forecast && ols)
    intervalband(g, f, 11, L, claBrown, [&](double X) { return predictioninterval(f, X, zero, t); });
}

void predictionmarks(grcontext& g, const Tcolumns& columns, const Tlinfitrun& run) {
  // Attributes are looked up through the x column, because these rows have no y value.
  const Trowattributes rows = rowattributes(columns, linfitxcolumn(columns, 1));
  for (const Tlinfitforecast& m : run.forecasts) {
    if (!m.defined) continue;
    // Only x needs the logarithm: the forecast keeps it as in the sheet, while y, lo and hi are
    // already on the scale of the fit.
    const double x = run.options.loglog ? std::log10(m.x) : m.x;
    // Colours count from 1, symbols and names from 0: value 3 reads colors[3] but item 2 of the
    // other two.
    const TalphaColor c = rows.colors[m.value];
    addsymbol(g, x, m.y, 2, rows.symbols.value(m.value - 1), rows.names.value(m.value - 1), c);
    addvertbarline(g, m.lo, m.hi, x, 2, c, TStrokeDash::Solid);
  }
}

}  // namespace

void linfitplot(grcontext& g, const Tcolumns& columns, const Tlinfitrun& run, const Tlinfitplotoptions& o) {
  const std::int32_t numreg = static_cast<std::int32_t>(run.fits.size());
  const bool loglog = run.options.loglog;
  TarrayCol colours;
  grouppalette(colours, numreg, g.discretecolorscheme);
  if (numreg == 1) {
    g.xlabeltext = axistitle(run.onecolumn ? QStringLiteral("i") : linfitxcolumn(columns, 1).name, loglog);
    g.ylabeltext = axistitle(linfitycolumn(columns, 1).name, loglog);
  } else {
    g.xlabeltext = axistitle(QStringLiteral("x"), loglog);
    g.ylabeltext = axistitle(QStringLiteral("y"), loglog);
    g.legend = true;
    g.legendstringlist.clear();
    // Filled from index 1, whereas the palette counts from 0, so pair k takes legendcolors[k] from
    // colours[k - 1].
    g.legendcolors.setlength(numreg + 1);
  }
  updatescale(g);
  for (std::int32_t k = 1; k <= numreg; ++k) {
    const Tlinfit& f = run.fits[static_cast<std::size_t>(k - 1)];
    const TalphaColor L = numreg == 1 ? claRed : colours[k - 1];
    TarrayD x, y;
    pairpoints(columns, run, k, x, y);
    const Trowattributes rows = rowattributes(columns, linfitycolumn(columns, k));
    if (numreg == 1) {
      plotsymbols(g, x, y, 2, rows.symbols, rows.names, rows.colors, false);
    } else {
      plotxy(g, x, y, colours[k - 1], false);
      g.legendstringlist << linfitycolumn(columns, k).name;
      g.legendcolors[k] = colours[k - 1];
    }
    plotrowlabels(g, x, y, claBlue, rows.names, o.labels, false);
    // The points, labels and legend entry are already added, so a refused pair still appears in
    // the graph.
    if (!f.fitted) continue;
    // The line spans only the observed x range. Under "Log-log" it stays straight, because minx,
    // maxx, a and b all belong to the logged values.
    addline(g, f.minx, f.a + f.b * f.minx, f.maxx, f.a + f.b * f.maxx, 2, L, TStrokeDash::Solid, -1);
    pairbands(g, f, run, o, L);
    if (k == 1 && o.predictions) predictionmarks(g, columns, run);
  }
  autoscale(g, true, true);
  plot(g);
}

bool linfitresidualplot(grcontext& g, const Tcolumns& columns, const Tlinfitrun& run, std::int32_t k,
                        const Tlinfitresidualoptions& o) {
  const Tlinfit& f = run.fits[static_cast<std::size_t>(k - 1)];
  // Left before the graph is touched, so the caller gets it back as it was.
  if (!f.fitted) return false;
  updatescale(g);
  if (o.histogram) {
    g.xlabeltext = QStringLiteral("Residual");
    g.ylabeltext = QStringLiteral("Frequency");
  } else {
    g.xlabeltext = axistitle(linfitxcolumn(columns, k).name, run.options.loglog);
    g.ylabeltext = QStringLiteral("Residual");
  }
  TarrayD x, y;
  pairpoints(columns, run, k, x, y);
  TarrayD r(x.length());
  std::int32_t present = 0;
  for (std::ptrdiff_t i = 1; i < x.length(); ++i) {
    // Under "Log-log" a fit is refused when a complete row has a value at or below 0. Where both
    // cells are present here, they are therefore the logarithms the line was fitted to.
    const bool both = x[i] != missingvalue && y[i] != missingvalue;
    r[i] = both ? lineresidual(f, x[i], y[i]) : missingvalue;
    if (both) ++present;
  }
  if (o.histogram && present > 0) {
    // The histogram gets the residuals without gaps: those of rows 1, 2 and 4 go to values[1],
    // values[2] and values[3].
    TarrayD values(present + 1);
    std::int32_t m = 0;
    for (std::ptrdiff_t i = 1; i < r.length(); ++i)
      if (r[i] != missingvalue) values[++m] = r[i];
    TarrayCol first;
    grouppalette(first, 1, g.discretecolorscheme);
    double start = missingvalue, end = missingvalue;
    plothistogram(g, values, 0, 1, first[0], histbins(values), start, end, o.normal, o.kernel, false, false, false);
  } else if (!o.histogram) {
    const Trowattributes rows = rowattributes(columns, linfitycolumn(columns, k));
    plotsymbols(g, x, r, 1, rows.symbols, rows.names, rows.colors, false);
    plotrowlabels(g, x, r, claBlue, rows.names, o.labels, false);
  }
  autoscale(g, true, true);
  // Added after autoscale because it takes its ends from the x scale found there.
  addline(g, g.xscalestart, 0.0, g.xscaleend, 0.0, 1, claBlack, TStrokeDash::Solid, -1);
  plot(g);
  return true;
}

}  // namespace vemra
