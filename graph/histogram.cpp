#include "histogram.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPolygonF>

#include <numerics/descriptive.h>
#include <numerics/fquantile.h>
#include <numerics/roundingzero.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>

#include "grouppalette.h"
#include "lines.h"
#include "polygons.h"

namespace vemra {

namespace {

// Vertices of the normal and kernel curves.
constexpr int curvepoints = 201;
const double sqrt2pi = std::sqrt(2 * M_PI);

// The non-missing values from index 1, sorted ascending by heap sort.
TarrayD sortedpresent(const TarrayD& values) {
  std::ptrdiff_t m = 0;
  for (std::ptrdiff_t i = 1; i < values.length(); ++i) m += !ismissing(values[i]);
  TarrayD c(m + 1);
  for (std::ptrdiff_t i = 1, j = 0; i < values.length(); ++i)
    if (!ismissing(values[i])) c[++j] = values[i];
  heapsort(std::int32_t(m), c);
  return c;
}

// The m non-missing values sorted into c[1..m], their range and quartile
// spread c[floor(3m/4 + 1)] - c[floor(m/4 + 1)]; range and spread 0 without
// values, and the spread 0 for quartiles equal within rounding
// (rangewithinrounding: 0.3 and 0.1 + 0.2), as for equal ones.
struct Tspread {
  TarrayD c;
  std::ptrdiff_t m = 0;
  double range = 0, quartiles = 0;
};

Tspread spreadof(const TarrayD& values) {
  Tspread sp;
  sp.c = sortedpresent(values);
  sp.m = sp.c.length() - 1;
  if (sp.m < 1) return sp;
  const double m = double(sp.m);
  sp.range = sp.c[sp.m] - sp.c[1];
  const double lower = sp.c[truncate(0.25 * m + 1)], upper = sp.c[truncate(0.75 * m + 1)];
  sp.quartiles = rangewithinrounding(lower, upper) ? 0.0 : upper - lower;
  return sp;
}

// One series of a histogram: its bins, counts and placement.
struct Tseries {
  int k = 0;
  double start = 0, end = 0, b = 0;  // range and bin width
  double sign = 1, offset = 0;       // -1 for a lower half; shift against other series
  bool horizontal = false;
  std::int64_t n = 0;                // non-missing values
  std::vector<std::int64_t> counts;  // bins 1..k at 0..k-1

  double edge(int i) const { return start + (i - 1) * b; }
  // The point at `value` on the value axis and `height` counts.
  QPointF at(double value, double height) const {
    return horizontal ? QPointF(sign * height, value) : QPointF(value, sign * height);
  }
};

// The series' bin counts and its number of present values.
void countbins(const TarrayD& values, Tseries& s) {
  s.counts = bincounts(values, s.k, s.start, s.end);
  for (std::ptrdiff_t i = 1; i < values.length(); ++i) s.n += !ismissing(values[i]);
}

void addbars(grcontext& g, const Tseries& s, TalphaColor color) {
  for (int i = 1; i <= s.k; ++i) {
    const double c = double(s.counts[i - 1]);
    if (c <= 0) continue;
    const QPointF p = s.at(s.edge(i) + s.offset, c), q = s.at(s.edge(i + 1) + s.offset, 0);
    addrec(g, p.x(), p.y(), q.x(), q.y(), 1, color, true, false);
  }
}

// The exact 95 % interval of each bin's count out of n as a bar line.
void addintervals(grcontext& g, const Tseries& s) {
  const double n = double(s.n);
  for (int i = 1; i <= s.k; ++i) {
    const double c = double(s.counts[i - 1]);
    double lower = 0, upper = 0;
    countlimits(c, n, lower, upper);
    const double centre = (s.edge(i) + s.edge(i + 1)) / 2 + s.offset;
    if (s.horizontal)
      addhoribarline(g, s.sign * lower, s.sign * upper, centre, 1, claBlack, TStrokeDash::Solid);
    else
      addvertbarline(g, s.sign * lower, s.sign * upper, centre, 1, claBlack, TStrokeDash::Solid);
  }
}

// A curve of 201 points t = from + (j - 1) span / 200 on the value axis,
// closed along that axis by giving its first and last vertex height 0.
template <class Fheight>
void addcurve(grcontext& g, const Tseries& s, double from, double span, TalphaColor color,
              Fheight height) {
  QPolygonF curve(curvepoints);
  for (int j = 1; j <= curvepoints; ++j) {
    const double t = from + (j - 1) * span / (curvepoints - 1);
    curve[j - 1] = s.at(t, j == 1 || j == curvepoints ? 0 : height(t));
  }
  addvertices(g, otype::Polygon, curve, 2, color);
}

// A bound given as the missing value becomes the smallest or the largest
// value; both stay as they are when there is no value. Any other bound,
// however large, is taken as given.
void rangefromdata(const TarrayD& values, double& start, double& end) {
  const bool lowfromdata = ismissing(start), highfromdata = ismissing(end);
  bool any = false;
  double low = 0, high = 0;
  for (std::ptrdiff_t i = 1; i < values.length(); ++i) {
    if (ismissing(values[i])) continue;
    low = any ? std::min(low, values[i]) : values[i];
    high = any ? std::max(high, values[i]) : values[i];
    any = true;
  }
  if (!any) return;
  if (lowfromdata) start = low;
  if (highfromdata) end = high;
}

}  // namespace

std::vector<std::int64_t> bincounts(const TarrayD& values, int k, double start, double end) {
  std::vector<std::int64_t> counts(static_cast<std::size_t>(std::max(k, 0)), 0);
  if (k < 1 || !(start < end) || rangewithinrounding(start, end)) return counts;
  for (std::ptrdiff_t i = 1; i < values.length(); ++i) {
    const double x = values[i];
    if (ismissing(x) || !(x >= start && x <= end)) continue;
    const double size = std::fmax(std::fabs(x), std::fmax(std::fabs(start), std::fabs(end)));
    const double t = binwithinrounding(x - start, end - start, k, size);
    if (!(t >= 0)) continue;
    counts[std::min<std::int64_t>(truncate(std::min(t, double(k))), k - 1)] += 1;
  }
  return counts;
}

void countlimits(double c, double n, double& lower, double& upper) {
  clopperpearson(c, n, lower, upper);
  lower *= n;
  upper *= n;
}

int histbins(const TarrayD& values) {
  const Tspread sp = spreadof(values);
  if (sp.m < 1) return 2;
  const double s = vecstdev(sp.c);  // of the sorted copy
  const double h = 3.49 * std::min(s, sp.quartiles / 1.349) * std::pow(double(sp.m), -1.0 / 3);
  if (h == 0) return 2;
  // Clamped before it becomes an integer: a far outlier asks for billions.
  const double bins = std::nearbyint(sp.range / h);
  if (!(bins >= 2)) return 2;
  return bins >= histbinscap ? histbinscap : int(bins);
}

double kernelbandwidth(const TarrayD& values) {
  const Tspread sp = spreadof(values);
  if (sp.m < 1 || rangewithinrounding(sp.c[1], sp.c[sp.m])) return 0;
  const double iqr = sp.quartiles / 1.34;
  const double s = vecstdev(values);  // in the values' own order
  const double b = iqr == 0 ? s : std::min(s, iqr);
  return 0.9 * b * std::pow(double(sp.m), -1.0 / 5);
}

void plothistogram(grcontext& g, const TarrayD& values, int series, int seriescount,
                   TalphaColor color, int k, double& start, double& end, bool normal, bool kernel,
                   bool horizontal, bool intervals, bool downward) {
  seriescount = std::max(seriescount, 1);
  TarrayCol palette(std::max(seriescount, series + 1));
  grouppalette(palette, seriescount, g.discretecolorscheme);
  const TalphaColor seriescolor = palette[series];

  rangefromdata(values, start, end);
  if (rangewithinrounding(start, end)) {  // 0.3 beside 0.1 + 0.2 too
    dialogs().showerror(QStringLiteral("No spread in data"));
    return;
  }
  if (!(start < end) || k < 1) return;

  Tseries s;
  s.k = k;
  s.start = start;
  s.end = end;
  s.b = (end - start) / k;
  s.sign = downward ? -1 : 1;
  s.offset = downward ? 0 : series * 0.2 * s.b / seriescount;
  s.horizontal = horizontal;
  countbins(values, s);

  addbars(g, s, color == 0 ? seriescolor : color);
  const double from = start - 0.2 * (end - start), to = end + 0.2 * (end - start);  // F and G
  if (intervals) addintervals(g, s);
  const double n = double(s.n);
  // No curve for values without spread, equal within rounding too: a
  // standard deviation of their rounding would draw a spike. Else from the
  // standard deviation, which is a number wherever the data are (the
  // variance of values near 1E-300 is not): the bin width over it and the
  // standardised distance are the same in any unit.
  if (normal && !equalwithinrounding(values, std::int32_t(values.length() - 1))) {
    const double sd = vecstdev(values), mean = vecmean(values);
    addcurve(g, s, from, to - from, seriescolor, [&](double t) {
      const double z = (t - mean) / sd;
      return std::exp(-0.5 * (z * z)) / sqrt2pi * (s.b / sd) * n;
    });
  }
  const double h = kernelbandwidth(values);
  if (kernel && h != 0) {
    double area = 0;
    for (const std::int64_t c : s.counts) area += double(c) * s.b;
    addcurve(g, s, from - 3 * h, to + 6 * h - from, seriescolor, [&](double t) {
      double sum = 0;
      for (std::ptrdiff_t i = 1; i < values.length(); ++i) {
        if (ismissing(values[i])) continue;
        const double z = (t - values[i]) / h;
        sum += std::exp(-0.5 * (z * z));
      }
      return area * sum / (h * n * sqrt2pi);
    });
  }
}

}  // namespace vemra
