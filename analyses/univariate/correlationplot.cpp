/*
 * Draws a matrix of column pairs in which each pair owns one unit cell. Axis, label and colour
 * scale settings go into the cleared graph first, then a double loop adds the marks of each cell,
 * and the viewport and the rendering come last. Circles, ellipses, numbers and significance marks
 * depend on the statistics in c, while the miniature scatters go back to the raw rows of a.
 */
#include "correlationplot.h"

#include <algorithm>
#include <cmath>

#include <graph/builders.h>
#include <graph/ellipses.h>
#include <graph/gradient.h>
#include <graph/lines.h>
#include <graph/plot.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <numerics/numbertext.h>
#include <platform/alphacolors.h>

namespace vemra {

namespace {


// The range of column c over the rows where columns c and other are known.
void pairrange(const Tmyarray& a, std::int32_t c, std::int32_t other, double& lo, double& hi) {
  // Both limits stay missing when no row has the two values; cellscatter skips the same rows, so
  // it then plots no point.
  lo = hi = missingvalue;
  for (std::int32_t r = 1; r <= a.numrows; ++r) {
    const double v = a.arr[r][c];
    if (ismissing(v) || ismissing(a.arr[r][other])) continue;
    if (ismissing(lo) || v < lo) lo = v;
    if (ismissing(hi) || v > hi) hi = v;
  }
}

// Maps lo..hi to 0..0.8; the caller adds a margin of 0.1, so points stay within 0.1..0.9 of the
// cell. A column without spread gets 0.4, the cell's middle, instead of 0/0.
double cellfraction(double v, double lo, double hi) { return hi == lo ? 0.4 : 0.8 * (v - lo) / (hi - lo); }

// The miniature scatter of column i (x) against column j (y) in the cell
// whose lower left corner is (i - 1, N - j).
void cellscatter(grcontext& g, const Tmyarray& a, std::int32_t i, std::int32_t j) {
  // The row position counts down from a.numcolumns while correlationplot uses c.N, so the two must
  // agree for the points to land in their own cell.
  const std::int32_t N = a.numcolumns;
  double xlo, xhi, ylo, yhi;
  pairrange(a, i, j, xlo, xhi);
  pairrange(a, j, i, ylo, yhi);
  for (std::int32_t r = 1; r <= a.numrows; ++r) {
    const double x = a.arr[r][i], y = a.arr[r][j];
    if (ismissing(x) || ismissing(y)) continue;
    // Symbols are looked up from index 0 and fall back to a dot, whereas colours are indexed by
    // the row number from 1.
    addsymbol(g, i - 0.9 + cellfraction(x, xlo, xhi), N - j + 0.1 + cellfraction(y, ylo, yhi), 1,
              a.rowsymbols.value(r - 1, QStringLiteral("Dot")), QString(), a.rowcolors[r]);
  }
}

// The circle, or the ellipse or line, of the value in the cell centred at (cx, cy).
void cellmark(grcontext& g, double cx, double cy, double value, bool ellipses) {
  if (!ellipses) {
    addcolcircle(g, cx, cy, 0.45 * std::fabs(value), value, 2, false);
    return;
  }
  // Near 1 or -1 the ellipse would shrink to zero width, so a diagonal line stands in for it,
  // rising for positive and falling for negative values.
  if (value > 0.9999) {
    addline(g, cx - 0.3, cy - 0.3, cx + 0.3, cy + 0.3, 2, gradientcolor(g, 1.0), TStrokeDash::Solid, 2);
  } else if (value < -0.9999) {
    addline(g, cx - 0.3, cy + 0.3, cx + 0.3, cy - 0.3, 2, gradientcolor(g, -1.0), TStrokeDash::Solid, 2);
  } else {
    // Ratio of the short to the long axis: 0.6 gives sqrt(0.4 / 1.6) = 0.5, hence a half axis of
    // 0.225 against 0.45, and 0 gives a full circle.
    const double minor = value >= 0 ? std::sqrt((1.0 - value) / (1.0 + value)) : std::sqrt((1.0 + value) / (1.0 - value));
    addellipse(g, cx, cy, 0.45, 0.45 * minor, value >= 0 ? M_PI / 4 : -M_PI / 4, 1, gradientcolor(g, value),
               TStrokeDash::Solid, 0, false, false);
  }
}

}  // namespace

void correlationgraphdefaults(grcontext& g) {
  g.axes = true;
  g.colorscheme = 4;
  g.colorscaletitle = QStringLiteral("Correlation");
  g.symbolsize = 1.0;
}

void correlationplot(grcontext& g, const Tmyarray& a, const Tcorrelations& c, const Tcorrplotoptions& o) {
  cleargraph(g);
  const std::int32_t N = c.N;
  addcolumnnames(g, a.colnames, N);
  g.xlabels = true;
  g.M = 0;
  g.xlabelstringlist.clear();
  g.ylabels = true;
  g.N = N;
  g.ylabelstringlist = a.colnames.mid(0, N);
  g.ylabelcolors = TarrayCol(N + 1);
  g.ylabelcolors.fill(claBlack);
  g.xlabeloffset = N - 0.5;  // y label k faces N - k + 0.5, the middle of row k
  // Scatter points take their row colours, not the gradient, so there is no scale to show for
  // them.
  g.colorscale = !o.points;
  g.colorscalemin = -1.0;
  g.colorscalemax = 1.0;
  g.filledpoly = true;
  g.grid = true;
  updatescale(g);
  const double pairs = N * (N - 1) / 2.0;
  for (std::int32_t i = 1; i <= N; ++i)
    for (std::int32_t j = 1; j <= N; ++j) {
      const double value = i == j ? 1.0 : c.rvals[i][j];
      // Row j lies below the diagonal when j > i, so i < j picks the lower triangle; the upper one
      // has no switch.
      if (ismissing(value) || (i == j && !o.diagonal) || (i < j && !o.lower)) continue;
      // With p at 0 the diagonal is boxed when boxes are on, and is never crossed or blanked.
      double p = i == j ? 0.0 : c.pvals[i][j];
      // Five columns make 10 pairs, so p = 0.02 becomes 0.2 and no longer counts as significant.
      if (o.bonferroni) p = std::min(1.0, p * pairs);
      const double x0 = i - 1, y0 = N - j, cx = i - 0.5, cy = N - j + 0.5;
      if (o.significance == Tcorrsignificance::boxed && p < 0.05)
        addrec(g, x0 + 0.05, y0 + 0.05, x0 + 0.95, y0 + 0.95, 1, corrboxcolor, false, false);
      if (o.significance == Tcorrsignificance::crossed && p > 0.05) {
        addline(g, x0 + 0.2, y0 + 0.2, x0 + 0.8, y0 + 0.8, 3, claBlack, TStrokeDash::Solid, -1);
        addline(g, x0 + 0.2, y0 + 0.8, x0 + 0.8, y0 + 0.2, 3, claBlack, TStrokeDash::Solid, -1);
      }
      // Blanking drops only the circle or ellipse; a scatter or a number is still drawn.
      const bool hidden = o.significance == Tcorrsignificance::blank && p > 0.05;
      if (o.points)
        cellscatter(g, a, i, j);
      else if (!hidden)
        cellmark(g, cx, cy, value, o.ellipses);
      if (o.numbers) {
        const bool grey = (g.colorscheme == 1 || g.colorscheme == 4) && value > 0.7;
        addtextcenter(g, cx, cy, 2, grey ? corrnumbercolor : claBlack,
                      fixedfloattext(value, 15, 2, localedecimalseparator()), true);
      }
    }
  setviewport(g, 0, N, 0, N);
  plot(g);
}

}  // namespace vemra
