/*
 * Lays the pies out in a row in fixed world units and cuts each column into slices by running an
 * angle down from the top. The sum comes first, since it turns a value into degrees. Colours and
 * the pulled-out slice go by grid row, which ties the same row together across pies. Negative
 * values are noted along the way and reported to the caller.
 */
#include "piechart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <graph/arcs.h>
#include <graph/lines.h>
#include <graph/polygons.h>
#include <graph/textobjects.h>
#include <graph/viewport.h>
#include <platform/alphacolors.h>

#include "rowattributes.h"
#include "seriesvalues.h"

namespace vemra {

namespace {

constexpr double pieradius = 100, piespacing = 400, pieexplode = 15;
constexpr double pieleaderstart = 105, pielabeldistance = 120, pietitley = 165, piemargin = 180;
constexpr double doughnutradius = 50;
constexpr TalphaColor doughnutwhite = 0xFFFFFFFFu;

// The row name of a slice outside the pie with a leader line: left-aligned
// on the right half, right-aligned on the left half.
void pierowlabel(grcontext& g, double cx, double cy, double m, const QString& name) {
  // The label stands at 120 from the pie's centre and its leader starts at 105, just outside the
  // radius of 100.
  const double lx = cx + pielabeldistance * std::cos(m), ly = cy + pielabeldistance * std::sin(m);
  // Expects m within 0 to 2 pi; a negative angle in the right half would be taken for the left.
  if (m < std::numbers::pi / 2 || m > 3 * std::numbers::pi / 2)
    addtext(g, lx, ly, 1, claBlack, QStringLiteral(" ") + name, true);
  else
    addtextright(g, lx, ly, 1, claBlack, name + QStringLiteral("  "), true);
  addline(g, cx + pieleaderstart * std::cos(m), cy + pieleaderstart * std::sin(m), lx, ly, 1, claBlack,
          TStrokeDash::Solid, -1);
}

}  // namespace

QString piechartrefusal(const Tcolumns& columns) {
  return columns.numcolumns > 5 ? QStringLiteral("Max 5 columns") : QString();
}

void setuppiechart(grcontext& g) {
  g.axes = false;
  g.frame = false;
  g.discretecolorscheme = 1;
}

double piesum(const Tcolumn& column) {
  double sum = 0;
  for (std::int32_t i = 1; i <= column.nall; ++i)
    if (const double v = column.vec[i]; v != missingvalue && v >= 0) sum += v;
  return sum;
}

bool piechartplot(grcontext& g, const Tcolumns& columns, const Tpieoptions& o) {
  const int n = columns.numcolumns;
  // Two pies give x from -180 to 580 and y from -180 to 180.
  setviewport(g, -piemargin, (n - 1) * piespacing + piemargin, -piemargin, piemargin);

  std::int32_t colours = columns.numrows;
  // The palette must also reach the longest column, because a slice whose row is not found takes
  // its colour by its index.
  for (const TcolumnP& column : columns.columnlist) colours = std::max(colours, column->nall);
  const TarrayCol palette = seriescolors(g, colours);
  g.legend = o.legend;
  if (o.legend) {
    g.legendstringlist = columns.rownames.mid(0, columns.numrows);
    g.legendcolors = palette;
  }

  bool negative = false;
  for (int s = 1; s <= n; ++s) {
    const Tcolumn& column = *columns.columnlist[static_cast<std::size_t>(s - 1)];
    const double centre = (s - 1) * piespacing;
    if (n > 1) addtextcenter(g, centre, pietitley, 1, claBlack, column.name, true);
    const double sum = piesum(column);
    // Runs before the skip below, so a column of negative values alone still sets the flag.
    for (std::int32_t i = 1; i <= column.nall; ++i) negative = negative || column.vec[i] < 0;
    // Also keeps the division by the sum from meeting zero.
    if (sum <= 0) continue;
    const Trowattributes rows = rowattributes(columns, column);
    // 90 degrees is the top; c falls by each span, which makes the order clockwise.
    double c = 90;
    for (std::int32_t i = 1; i <= column.nall; ++i) {
      const double v = column.vec[i];
      // Must leave out the same values as piesum, or the spans would not add up to 360.
      if (v == missingvalue || v < 0) continue;
      const double span = v * 360 / sum;
      // The middle of the slice, in radians. Values 1 and 3 span 90 and 270 degrees: the first has
      // its middle at 45, the second at -135, which the next lines turn into 225, so its label
      // goes to the left half.
      double m = (c - span / 2) * std::numbers::pi / 180;
      if (m < 0) m += 2 * std::numbers::pi;
      else if (m > 2 * std::numbers::pi) m -= 2 * std::numbers::pi;
      const std::int32_t gridrow = column.gridrows[i];
      const bool out = o.explodeall || (o.exploderow != 0 && o.exploderow == gridrow);
      const double dx = out ? pieexplode * std::cos(m) : 0, dy = out ? pieexplode * std::sin(m) : 0;
      // The slice's colour is that of its row's place in the selection.
      const std::int32_t row = rowposition(columns.gridrows, gridrow);
      const TalphaColor colour = palette[row > 0 ? row : std::min(i, colours)];
      addsector(g, c - span, c, pieradius, centre + dx, dy, 1, colour, TStrokeDash::Solid, false, false);
      if (o.rowlabels) pierowlabel(g, centre + dx, dy, m, rows.names.value(i - 1));
      c -= span;
    }
    // Drawn after the slices to cover their inner part; it stays at the pie's centre even when
    // slices are pulled out.
    if (o.doughnut) addbubble(g, centre, 0, doughnutradius, claBlack, doughnutwhite, false, 0, 1, true);
  }
  updatescale(g);
  return negative;
}

int piepaintboxheight(int width, int n) {
  static constexpr int extra[] = {0, 83, 109, 123, 130};
  // Keeps the index into extra valid. One pie gives a height equal to the width; two pies at width
  // 760 give 360 + 83 = 443.
  n = std::clamp(n, 1, 5);
  return width * 360 / (400 * n - 40) + extra[n - 1];
}

}  // namespace vemra
