#include "boxplot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPolygonF>

#include <kit/document.h>
#include <graph/builders.h>
#include <graph/histogram.h>
#include <graph/lines.h>
#include <graph/polygons.h>
#include <graph/statbuilders.h>
#include <graph/symbols.h>
#include <graph/viewport.h>
#include <numerics/descriptive.h>
#include <numerics/runtimerandom.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>

#include "rowattributes.h"
#include "seriesvalues.h"

namespace vemra {

namespace {

constexpr std::uint32_t jitterseed = 100;
constexpr int violinlevels = 200;

// One drawn figure: where it stands and how wide, its colour and values.
struct Tfigure {
  const Tcolumn* column;
  TarrayD v;       // the present values from the first value row on
  double x = 0;    // position
  double w = 1;    // width
  TalphaColor color = 0;
  double centre = 0;  // the value the connecting line passes through
};

// A point (a, v) on the position and value axes, exchanged when flipped.
QPointF boxpoint(bool flip, double a, double v) { return flip ? QPointF(v, a) : QPointF(a, v); }

void boxsegment(grcontext& g, bool flip, double a1, double v1, double a2, double v2) {
  const QPointF p = boxpoint(flip, a1, v1), q = boxpoint(flip, a2, v2);
  addline(g, p.x(), p.y(), q.x(), q.y(), 2, claBlack, TStrokeDash::Solid, -1);
}

// A whisker of +- s about the mean: two caps and the stem.
void addwhisker(grcontext& g, const Tfigure& f, double mean, double s, bool flip) {
  boxsegment(g, flip, f.x - 0.1 * f.w, mean + s, f.x + 0.1 * f.w, mean + s);
  boxsegment(g, flip, f.x - 0.1 * f.w, mean - s, f.x + 0.1 * f.w, mean - s);
  boxsegment(g, flip, f.x, mean - s, f.x, mean + s);
}

// "Bar chart" and "Mean and whisker".
void addmeanfigure(grcontext& g, Tfigure& f, const Tboxplotoptions& o) {
  const double mean = vecmean(f.v);
  double s = vecstdev(f.v);
  if (o.conf95) s *= 1.96;
  if (o.type == Tboxtype::bar) {
    const QPointF p = boxpoint(o.flip, f.x - 0.25 * f.w, 0), q = boxpoint(o.flip, f.x + 0.25 * f.w, mean);
    addrec(g, p.x(), p.y(), q.x(), q.y(), 1, f.color, false, false);
  } else {
    const QPointF p = boxpoint(o.flip, f.x, mean);
    adddot(g, p.x(), p.y(), 1, claBlack);
  }
  if (o.stdev) addwhisker(g, f, mean, s, o.flip);
  if (o.stderror) addwhisker(g, f, mean, s / std::sqrt(double(f.v.length() - 1)), o.flip);
  f.centre = mean;
}

// The box of the figure at the width; returns the sorted values and their
// outlier flags.
void addbox(grcontext& g, const Tfigure& f, double width, const Tboxplotoptions& o, TarrayD& sorted,
            TarrayBool& flags) {
  sorted = f.v;
  flags = TarrayBool(sorted.length());
  plotbox(g, sorted, f.x, width, o.interpolation ? quartileinterpolation : 0, o.notches, o.outliers, o.flip,
          f.color, flags);
}

// Whether the value is one the box marked as an outlier (flags follow the
// ascending sorted values; equal values share their flag).
bool isoutlier(const TarrayD& sorted, const TarrayBool& flags, double value) {
  const double* first = &sorted[0] + 1;
  const double* last = first + (sorted.length() - 1);
  const double* at = std::lower_bound(first, last, value);
  return at != last && *at == value && flags[at - first + 1];
}

// The jitter points: one draw of the runtime generator's stream from the
// plot's own state per present value of the column in row order (the
// position row's draw made and discarded), outliers of the box left out.
void addjitter(grcontext& g, const Tfigure& f, const Tboxplotdata& d, const Tboxplotoptions& o,
               const TarrayD* sorted, const TarrayBool* flags, std::uint32_t& jitter) {
  const Tcolumn& c = *f.column;
  const TarrayD all = columnvalues(c);
  TarrayD x(c.nall + 1), y(c.nall + 1);
  x.fill(missingvalue);
  y.fill(missingvalue);
  for (std::int32_t k = 1; k <= c.nall; ++k) {
    if (ismissing(all[k])) continue;
    const double r = runtimeuniformfrom(jitter);
    if (o.xpos && k == 1) continue;
    if (sorted && isoutlier(*sorted, *flags, all[k])) continue;
    x[k] = f.x + f.w * (r - 0.5) * o.jitter / 100;
    y[k] = all[k];
  }
  if (d.groupdata()) {
    plotxy(g, x, y, claBlack, o.flip);
  } else {
    const Trowattributes rows = rowattributes(*d.selection, c);
    plotsymbols(g, x, y, 2, rows.symbols, rows.names, rows.colors, o.flip);
  }
}

// The violin: a Gaussian kernel density at 200 levels over the values'
// range, mirrored about the position, 0.4 w at its widest.
void addviolin(grcontext& g, const Tfigure& f, bool flip) {
  const double h = kernelbandwidth(f.v);
  if (h == 0) return;
  const std::ptrdiff_t m = f.v.length() - 1;
  double low = f.v[1], high = f.v[1];
  for (std::ptrdiff_t j = 2; j <= m; ++j) {
    low = std::min(low, f.v[j]);
    high = std::max(high, f.v[j]);
  }
  std::vector<double> level(violinlevels), density(violinlevels);
  double largest = 0;
  for (int i = 0; i < violinlevels; ++i) {
    level[i] = low + i * (high - low) / (violinlevels - 1);
    double sum = 0;
    for (std::ptrdiff_t j = 1; j <= m; ++j) {
      const double z = (level[i] - f.v[j]) / h;
      sum += std::exp(-0.5 * z * z);
    }
    density[i] = sum;
    largest = std::max(largest, sum);
  }
  QPolygonF outline(2 * violinlevels);
  for (int i = 0; i < violinlevels; ++i) {
    const double half = 0.4 * f.w * density[i] / largest;
    outline[i] = boxpoint(flip, f.x + half, level[i]);
    outline[2 * violinlevels - 1 - i] = boxpoint(flip, f.x - half, level[i]);
  }
  grobject& o = addvertices(g, otype::Polygon, outline, 2, f.color);
  o.fillColor = 0;
  o.force_nofill = true;
}

void addfigure(grcontext& g, Tfigure& f, const Tboxplotdata& d, const Tboxplotoptions& o, std::uint32_t& jitter) {
  TarrayD sorted;
  TarrayBool flags;
  switch (o.type) {
    case Tboxtype::bar:
    case Tboxtype::meanwhisker:
      addmeanfigure(g, f, o);
      break;
    case Tboxtype::box:
      addbox(g, f, f.w, o, sorted, flags);
      f.centre = vecmedian(f.v);
      break;
    case Tboxtype::jitter:
      addjitter(g, f, d, o, nullptr, nullptr, jitter);
      f.centre = vecmean(f.v);
      break;
    case Tboxtype::boxjitter:
      addbox(g, f, f.w, o, sorted, flags);
      addjitter(g, f, d, o, o.outliers ? &sorted : nullptr, &flags, jitter);
      f.centre = vecmean(f.v);
      break;
    case Tboxtype::violin:
    case Tboxtype::violinbox:
      addviolin(g, f, o.flip);
      if (o.type == Tboxtype::violinbox) addbox(g, f, 0.2 * f.w, o, sorted, flags);
      f.centre = vecmedian(f.v);
      break;
  }
}

// The position labels: the drawn columns' names, or the first group's labels
// in the colour of their first row with the legend of the second group.
void setlabels(grcontext& g, const Tboxplotdata& d, bool clusters) {
  const Tcolumns& s = *d.selection;
  g.xlabelstringlist.clear();
  g.xlabelpos = TarrayD();
  g.xlabelcolors = TarrayCol();
  g.legend = false;
  if (!clusters) {
    for (const TcolumnP& c : d.columns().columnlist) g.xlabelstringlist << c->name;
    g.M = d.columns().numcolumns;
    g.xlabelpos.setlength(g.M + 1);
    for (int k = 1; k <= g.M; ++k) g.xlabelpos[k] = k;
    return;
  }
  const int n1 = s.numgroups1, n2 = s.numgroups2;
  g.xlabelstringlist = s.group1names.mid(0, n1);
  g.M = n1;
  g.xlabelpos.setlength(n1 + 1);
  g.xlabelcolors.setlength(n1 + 1);
  for (int i = 1; i <= n1; ++i) {
    g.xlabelpos[i] = (i - 1) * (n2 + 2) + n2 / 2.0 + 0.5;
    g.xlabelcolors[i] = claBlack;
    for (std::ptrdiff_t r = 1; r < s.group1nums.length(); ++r) {
      if (s.group1nums[r] != i) continue;
      const std::int32_t row = rowposition(s.gridrows, s.group1rows[r]);
      if (row > 0 && row < s.rowcolors.length()) g.xlabelcolors[i] = s.rowcolors[row];
      break;
    }
  }
  const TarrayCol colors = seriescolors(g, n2);
  g.legend = true;
  g.legendstringlist = s.group2names.mid(0, n2);
  g.legendcolors = colors;
}

}  // namespace

std::unique_ptr<Tboxplotdata> boxplotdata(TcolumnsP selection) {
  if (!selection) return nullptr;
  auto d = std::make_unique<Tboxplotdata>();
  d->twogroupcolumns = selection->numgroups >= 2;
  if (selection->numcolumns == 1) {
    document().getgroups_ascolumns(selection, d->split);
    if (d->split->numcolumns <= 1) d->split.reset();
  }
  d->selection = std::move(selection);
  return d;
}

bool boxclusters(const Tboxplotdata& d) { return d.twogroupcolumns && d.groupdata(); }

void setupboxplot(grcontext& g) {
  g.xlabels = true;
  g.filledpoly = true;
  g.discretecolorscheme = 1;
}

void boxplotplot(grcontext& g, const Tboxplotdata& d, const Tboxplotoptions& o) {
  const bool clusters = boxclusters(d);
  const bool xpos = o.xpos && !d.twogroupcolumns;
  g.flipaxes = o.flip;
  setlabels(g, d, clusters);
  // The jitter draws the runtime generator's stream from 100 on, in a state
  // of the plot's own: it repeats exactly and leaves the program's stream
  // alone.
  std::uint32_t jitter = jitterseed;
  updatescale(g);

  const Tcolumns& columns = d.columns();
  const std::int32_t first = xpos ? 2 : 1;
  std::ptrdiff_t nmax = 0;
  for (const TcolumnP& c : columns.columnlist) nmax = std::max(nmax, presentvalues(*c, first).length() - 1);
  const int n2 = std::max(d.selection->numgroups2, 1);
  const TarrayCol colors = seriescolors(g, clusters ? n2 : columns.numcolumns);

  double largest = 0;
  bool previous = false;
  double px = 0, pc = 0;
  for (int k = 1; k <= columns.numcolumns; ++k) {
    const Tcolumn& c = *columns.columnlist[static_cast<std::size_t>(k - 1)];
    Tfigure f{&c, presentvalues(c, first)};
    const std::ptrdiff_t m = f.v.length() - 1;
    if (m < 1) continue;
    if (xpos) {
      const TarrayD all = columnvalues(c);
      if (ismissing(all[1])) continue;
      f.x = all[1];
    } else if (clusters) {
      f.x = (c.groupnum1 - 1) * (n2 + 2) + c.groupnum2;
    } else {
      f.x = k;
    }
    if (!clusters) g.xlabelpos[k] = f.x;
    f.w = o.width / 100.0;
    if (o.sqrtwidth) f.w *= std::sqrt(double(m)) / std::sqrt(double(nmax));
    f.color = colors[clusters ? c.groupnum2 : k];
    addfigure(g, f, d, o, jitter);
    if (o.connect && columns.numcolumns > 1 && previous) {
      const QPointF p = boxpoint(o.flip, px, pc), q = boxpoint(o.flip, f.x, f.centre);
      addline(g, p.x(), p.y(), q.x(), q.y(), 2, claBlack, TStrokeDash::Solid, -1);
    }
    previous = true;
    px = f.x;
    pc = f.centre;
    largest = std::max(largest, f.x);
  }

  autoscale(g, true, true);
  if (!xpos) setaxisrange(g, o.flip, 0, largest + 1);
}

}  // namespace vemra
