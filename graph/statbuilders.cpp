/*
 * Turns samples into display-list objects: box plots, rose diagrams and binned scatter densities.
 * Vectors hold their values from index 1, so a length of n + 1 means n values. plotbox sorts and
 * hands over to plotsortedbox, which takes the quartiles, finds the whiskers and adds its parts
 * through Tboxaxes, so one set of formulas serves both orientations. plotrose reduces the angles
 * first, and both the sector counts and the kernel curve use the reduced ones. plotdensity passes
 * over the pairs twice, once for the bounds and once for the counts.
 */
#include "statbuilders.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPolygonF>

#include <numerics/descriptive.h>
#include <numerics/mathfunctions.h>
#include <numerics/sorting.h>
#include <numerics/truncate.h>
#include <platform/alphacolors.h>

#include "arcs.h"
#include "builders.h"
#include "histogram.h"
#include "lines.h"
#include "matriximage.h"
#include "polygons.h"
#include "symbols.h"
#include "viewport.h"

namespace vemra {

namespace {

constexpr TalphaColor tancolor = 0xFFD2B48Cu;
constexpr TalphaColor marooncolor = 0xFF800000u;

// A box plot's geometry: (a, v) stands at (a, v), or at (v, a) when horizontal.
struct Tboxaxes {
  bool horizontal;
  QPointF at(double a, double v) const { return horizontal ? QPointF(v, a) : QPointF(a, v); }
};

void boxline(grcontext& g, const Tboxaxes& ax, double a1, double v1, double a2, double v2) {
  const QPointF p = ax.at(a1, v1), q = ax.at(a2, v2);
  addline(g, p.x(), p.y(), q.x(), q.y(), 2, claBlack, TStrokeDash::Solid, -1);
}

// The fences of a box plot: values beyond `low` and `high` are outliers,
// beyond `lowfar` and `highfar` far outliers.
struct Tfences {
  double low, high, lowfar, highfar;
  // With quartiles 10 and 20 the range between them is 10, so the fences are -5 and 35 and the far
  // fences -20 and 50.
  Tfences(double q1, double q3)
      : low(q1 - 1.5 * (q3 - q1)), high(q3 + 1.5 * (q3 - q1)), lowfar(q1 - 3 * (q3 - q1)),
        highfar(q3 + 3 * (q3 - q1)) {}
};

// Marks the values beyond the fences (a Star beyond a far fence, else a
// Circle) and sets their flags.
void addoutliers(grcontext& g, const Tboxaxes& ax, const TarrayD& x, double a, const Tfences& f,
                 TarrayBool& flags) {
  for (std::ptrdiff_t j = 1; j < x.length(); ++j) {
    // A value exactly on a fence is no outlier, which matches the strict comparisons that place
    // the whiskers in plotsortedbox.
    if (!(x[j] > f.high || x[j] < f.low)) continue;
    const QPointF p = ax.at(a, x[j]);
    if (x[j] > f.highfar || x[j] < f.lowfar)
      addstar(g, p.x(), p.y(), 1, claBlack);
    else
      addcircle(g, p.x(), p.y(), 1, claBlack);
    flags[j] = true;
  }
}

// The notched box: ten vertices from the top left, clockwise for a vertical box.
void addnotchedbox(grcontext& g, const Tboxaxes& ax, double a, double w, double q1, double q2,
                   double q3, double notchlow, double notchhigh, TalphaColor fillcolor) {
  // The waist at q2 is half as wide as the box: w / 8 to each side against w / 4.
  const QPolygonF v{ax.at(a - w / 4, q3),        ax.at(a + w / 4, q3),
                    ax.at(a + w / 4, notchhigh), ax.at(a + w / 8, q2),
                    ax.at(a + w / 4, notchlow),  ax.at(a + w / 4, q1),
                    ax.at(a - w / 4, q1),        ax.at(a - w / 4, notchlow),
                    ax.at(a - w / 8, q2),        ax.at(a - w / 4, notchhigh)};
  addvertices(g, otype::Polygon, v, 0, claBlack).fillColor = fillcolor;
}

// The angles reduced to [0, 360] (only those outside it, so 360 stays 360),
// without values that are missing or not finite.
TarrayD validangles(const TarrayD& angles) {
  // Index 0 is kept even for an empty vector, so the result's length less 1 is a valid count.
  TarrayD v(std::max<std::ptrdiff_t>(angles.length(), 1));
  std::ptrdiff_t m = 0;
  for (std::ptrdiff_t i = 1; i < angles.length(); ++i) {
    double t = angles[i];
    if (ismissing(t) || !std::isfinite(t)) continue;
    if (t < 0 || t > 360) {
      // fmod keeps the sign of its argument, so -30 stays -30 and needs the added 360 to become
      // 330, while 725 becomes 5 at once.
      t = std::fmod(t, 360.0);
      if (t < 0) t += 360;
    }
    v[++m] = t;
  }
  v.setlength(m + 1);
  return v;
}

// The Gaussian kernel density of the angular distances (degrees) at 100
// directions from 0 to 2 pi, scaled to the area `area`, as a closed polyline.
void addrosekernel(grcontext& g, const TarrayD& angles, double area, bool equalarea) {
  const std::ptrdiff_t n = angles.length() - 1;
  const double h = kernelbandwidth(angles) / 1.5;
  // A zero bandwidth would divide by zero below, so no curve is added.
  if (h == 0) return;
  TarrayD x(101), y(101);
  for (int j = 1; j <= 100; ++j) {
    // 100 points span 99 steps, so the last one, at 2 pi, falls on the first and closes the curve.
    const double phi = (j - 1) * 2 * M_PI / 99;
    double sum = 0;
    for (std::ptrdiff_t i = 1; i <= n; ++i) {
      const double theta = angles[i] * degree;
      // Kept within [-1, 1]: rounding may step just outside for equal angles.
      const double c = std::clamp(std::cos(phi) * std::cos(theta) + std::sin(phi) * std::sin(theta), -1.0, 1.0);
      // The arc cosine gives the shorter way round, 0 to 180 degrees, so directions 350 and 10 are
      // 20 apart and not 340.
      const double delta = std::acos(c) / degree;
      sum += std::exp(-0.5 * ((delta / h) * (delta / h)));
    }
    // The sum becomes a density per degree, which the factor `area` brings to the scale of the
    // counts.
    double d = area * sum / (h * n * std::sqrt(2 * M_PI));
    if (equalarea) d = std::sqrt(d);
    x[j] = d * std::cos(phi);
    y[j] = d * std::sin(phi);
  }
  addpolyline(g, x, y, 1, marooncolor, TStrokeDash::Solid, false, -1);
}

}  // namespace

double quartile(const TarrayD& x, double p, int method) {
  if (method == quartileinterpolation) return vecpercentile(x, p);
  const std::ptrdiff_t n = x.length() - 1;
  const std::int64_t r = truncate(std::nearbyint((n + 1) * p));
  // The clamp matters for small samples: with n = 1 and p = 0.25 the rank 0.5 rounds to 0, and
  // index 0 holds no value.
  return x[std::clamp<std::int64_t>(r, 1, n)];
}

void plotbox(grcontext& g, TarrayD& values, double position, double width, int quartilemethod,
             bool notch, bool outliers, bool horizontal, TalphaColor fillcolor,
             TarrayBool& outlierflags) {
  const std::ptrdiff_t n = values.length() - 1;
  if (n < 1) return;
  heapsort(std::int32_t(n), values);
  plotsortedbox(g, values, position, width, quartilemethod, notch, outliers, horizontal, fillcolor, outlierflags);
}

void plotsortedbox(grcontext& g, const TarrayD& x, double position, double width, int quartilemethod,
                   bool notch, bool outliers, bool horizontal, TalphaColor fillcolor,
                   TarrayBool& outlierflags) {
  const std::ptrdiff_t n = x.length() - 1;
  if (n < 1) return;
  // The vector only grows, so one can be reused for several samples; entries beyond n keep their
  // old content.
  if (outlierflags.length() < n + 1) outlierflags.setlength(n + 1);
  for (std::ptrdiff_t j = 1; j <= n; ++j) outlierflags[j] = false;
  const double q1 = quartile(x, 0.25, quartilemethod), q2 = quartile(x, 0.5, quartilemethod),
               q3 = quartile(x, 0.75, quartilemethod);
  const double iqr = q3 - q1;
  const double a = position, w = width;
  const Tboxaxes ax{horizontal};

  double low = x[1], high = x[n];
  if (outliers) {
    const Tfences f(q1, q3);
    // Relies on the ascending order: each walk starts at an extreme and stops at the first value
    // that is not beyond the fence.
    std::ptrdiff_t j = n;
    while (j > 1 && x[j] > f.high) --j;
    high = x[j];
    j = 1;
    while (j < n && x[j] < f.low) ++j;
    low = x[j];
    addoutliers(g, ax, x, a, f, outlierflags);
  }
  // A whisker must not end inside the box. For 0, 0, 0, 0, 0, 10 interpolation gives q3 = 2.5 and
  // an upper fence of 6.25, so 10 is an outlier and the last value within is 0; the whisker end is
  // raised to 2.5.
  high = std::max(high, q3);
  low = std::min(low, q1);

  boxline(g, ax, a - 0.1 * w, low, a + 0.1 * w, low);
  boxline(g, ax, a - 0.1 * w, high, a + 0.1 * w, high);
  const double d = notch ? w / 8 : w / 4;
  boxline(g, ax, a - d, q2, a + d, q2);
  boxline(g, ax, a, q3, a, high);
  boxline(g, ax, a, q1, a, low);
  if (notch) {
    // 25 values with an interquartile range of 10 give h = 1.58 * 10 / 5 = 3.16. The cut at the
    // quartiles keeps the notch from reaching past the box's ends.
    const double h = 1.58 * iqr / std::sqrt(double(n));
    addnotchedbox(g, ax, a, w, q1, q2, q3, std::max(q1, q2 - h), std::min(q3, q2 + h), fillcolor);
  } else {
    const QPointF p = ax.at(a - w / 4, q1), q = ax.at(a + w / 4, q3);
    addrec(g, p.x(), p.y(), q.x(), q.y(), 1, fillcolor, false, false);
  }
}

void plotrose(grcontext& g, const TarrayD& angles, int k, bool equalarea, bool axial, bool draw,
              bool sectors, bool kernel, bool counts, int& largest) {
  // Set before the first return, so the caller gets 0 for k < 1 as well.
  largest = 0;
  if (k < 1) return;
  const TarrayD theta = validangles(angles);
  const std::ptrdiff_t n = theta.length() - 1;
  std::vector<std::int64_t> count(k + 1, 0);
  // With k = 12 an angle of 45 gives 1.5, truncated to 1, which is sector 2 because the counts
  // start at index 1.
  for (std::ptrdiff_t i = 1; i <= n; ++i) {
    // 360 (and a product rounded up to k) counts in the last sector.
    const double t = std::min(k * theta[i] / 360, double(k - 1));
    ++count[truncate(t) + 1];
  }
  for (int i = 1; i <= k; ++i) largest = int(std::max<std::int64_t>(largest, count[i]));
  if (!draw) return;

  const auto edge = [&](int i) { return (i - 1) * 360.0 / k; };
  if (sectors)
    for (int i = 1; i <= k; ++i)
      addsector(g, edge(i), edge(i + 1), double(count[i]), 0, 0, 1, tancolor, TStrokeDash::Solid,
                equalarea, counts && !(axial && i > k / 2));
  if (kernel) {
    double area = 0;
    // Count times sector width, summed: 50 angles in 12 sectors of 30 degrees give 1500.
    for (int i = 1; i <= k; ++i) area += double(count[i]) * (edge(2) - edge(1));
    addrosekernel(g, theta, area, equalarea);
  }
}

double plotdensity(grcontext& g, const TarrayD& x, const TarrayD& y, int cells) {
  // n is a length here and not a count, hence the loops below run while i < n.
  const std::ptrdiff_t n = std::min(x.length(), y.length());
  const auto complete = [&](std::ptrdiff_t i) {
    return !ismissing(x[i]) && !ismissing(y[i]) && finitepoint(x[i], y[i]);
  };
  // The bounds start reversed, and the first complete pair puts them in order, so x1 > x2 after
  // the loop means there was none.
  double x1 = HUGE_VAL, x2 = -HUGE_VAL, y1 = HUGE_VAL, y2 = -HUGE_VAL;
  for (std::ptrdiff_t i = 1; i < n; ++i) {
    if (!complete(i)) continue;
    x1 = std::min(x1, x[i]);
    x2 = std::max(x2, x[i]);
    y1 = std::min(y1, y[i]);
    y2 = std::max(y2, y[i]);
  }
  if (x1 > x2) return 0;
  // Without the widening, equal values would make hi - lo zero in the division below.
  widenempty(x1, x2);
  widenempty(y1, y2);
  // The cell of a value from 0, the upper edge in the last.
  const auto cell = [cells](double v, double lo, double hi) {
    // With 10 cells over 0 to 5, the value 2.5 falls in cell 5, and 5 itself gives 10, which is
    // lowered to 9.
    return std::min(cells - 1, static_cast<int>((v - lo) / (hi - lo) * cells));
  };
  TarrayDD counts(cells + 1, cells + 1);
  double largest = 0;
  for (std::ptrdiff_t i = 1; i < n; ++i) {
    if (!complete(i)) continue;
    double& c = counts[cells - cell(y[i], y1, y2)][cell(x[i], x1, x2) + 1];  // row 1 along the top
    largest = std::max(largest, ++c);
  }
  for (int r = 1; r <= cells; ++r)
    for (int c = 1; c <= cells; ++c)
      if (counts[r][c] == 0) counts[r][c] = missingvalue;
  addmatrix(g, counts, x1, y1, x2, y2, 0, 0, false);
  return largest;
}

}  // namespace vemra
