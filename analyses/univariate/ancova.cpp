#include "ancova.h"

#include <algorithm>
#include <cmath>

#include <numerics/linefit.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

Tancova ancovarefused(const char* text) {
  Tancova a;
  a.refusal = QString::fromLatin1(text);
  return a;
}

// The columns pair up, x then y of each group, over at least three rows;
// the refusal where they do not, else nullptr.
const char* ancovashape(const Tcolumns& columns) {
  if (columns.numcolumns <= 2) return "At least four columns required";
  if (columns.numcolumns % 2 != 0) return "Even number of columns required";
  for (std::int32_t g = 1; g <= columns.numcolumns / 2; ++g) {
    if (columns.columnlist[2 * g - 2]->nall < 3) return "At least three points are required in each group";
  }
  return nullptr;
}

// The complete pairs of a group and the sums of squares and products about
// the group's means.
struct Tancovapairs {
  TarrayD x, y;  // the columns as read (missing values kept)
  std::vector<std::int32_t> complete;
  double wxx = 0, wyy = 0, wxy = 0;
};

// The present values of a column times unit.
TarrayD ancovacolumnin(const Tcolumn& col, double unit) {
  TarrayD v = columnvalues(col);
  for (std::int32_t i = 1; i < v.length(); ++i)
    if (!ismissing(v[i])) v[i] *= unit;
  return v;
}

// The powers of two (exact) that bring the largest present x and the largest
// present y of the groups into [0.5, 1): in these units the squares of data
// near 1E-300 do not underflow to 0 nor those near 1E160 overflow, while F
// and p are those of the data.
void ancovaunits(const Tcolumns& columns, std::int32_t k, double& xunit, double& yunit) {
  double largestx = 0, largesty = 0;
  for (std::int32_t g = 1; g <= k; ++g) {
    const TarrayD x = columnvalues(*columns.columnlist[2 * g - 2]);
    const TarrayD y = columnvalues(*columns.columnlist[2 * g - 1]);
    largestx = std::max(largestx, largestpresent(x, static_cast<std::int32_t>(x.length()) - 1));
    largesty = std::max(largesty, largestpresent(y, static_cast<std::int32_t>(y.length()) - 1));
  }
  xunit = unitscalefor(largestx);
  yunit = unitscalefor(largesty);
}

Tancovapairs ancovapairs(const Tcolumn& xcol, const Tcolumn& ycol, double xunit, double yunit,
                         Tancovagroup& group) {
  Tancovapairs p;
  p.x = ancovacolumnin(xcol, xunit);
  p.y = ancovacolumnin(ycol, yunit);
  bool anyx = false;
  for (std::int32_t i = 1; i <= xcol.nall; ++i) {
    if (p.x[i] != missingvalue) {
      group.xmin = anyx ? std::min(group.xmin, p.x[i]) : p.x[i];
      group.xmax = anyx ? std::max(group.xmax, p.x[i]) : p.x[i];
      anyx = true;
      if (p.y[i] != missingvalue) p.complete.push_back(i);
    }
  }
  group.n = static_cast<std::int32_t>(p.complete.size());
  for (std::int32_t i : p.complete) {
    group.meanx += p.x[i];
    group.meany += p.y[i];
  }
  group.meanx /= group.n;
  group.meany /= group.n;
  for (std::int32_t i : p.complete) {
    const double dx = p.x[i] - group.meanx, dy = p.y[i] - group.meany;
    p.wxx += dx * dx;
    p.wyy += dy * dy;
    p.wxy += dx * dy;
  }
  return p;
}

// Whether the complete rows of a group hold values of v equal within
// rounding (0.3 beside 0.1 + 0.2), which have no spread for a line.
bool ancovaallequal(const Tancovapairs& p, const TarrayD& v) {
  double lowest = HUGE_VAL, highest = -HUGE_VAL;
  for (std::int32_t i : p.complete) {
    lowest = std::min(lowest, v[i]);
    highest = std::max(highest, v[i]);
  }
  return rangewithinrounding(lowest, highest);
}

// One group: its pairs, means, own line and sums; the refusal when it cannot
// take part, else nullptr.
const char* ancovagroup(const Tcolumns& columns, std::int32_t g, double xunit, double yunit, Tancovagroup& group,
                 Tancovapairs& pairs) {
  const Tcolumn& xcol = *columns.columnlist[2 * g - 2];
  const Tcolumn& ycol = *columns.columnlist[2 * g - 1];
  group.name = ycol.name;
  group.nall = xcol.nall;
  pairs = ancovapairs(xcol, ycol, xunit, yunit, group);
  if (group.n == 0) return "At least three points are required in each group";
  if (ancovaallequal(pairs, pairs.x)) return "Group contains all equal x values";
  const TarrayD nosig;
  double siga = 0, sigb = 0, chi2 = 0, q = 0;
  bool err = false;
  linefit(pairs.x, pairs.y, group.nall, nosig, 0, group.intercept, group.slope, siga, sigb, chi2, q, false, err);
  return nullptr;
}

// The total sums of squares and products of all complete pairs about their
// grand means: Txx, Tyy, Txy; X is the grand mean of x.
void ancovatotals(const std::vector<Tancovapairs>& pairs, std::int32_t N, double& X, double& txx, double& tyy,
                  double& txy) {
  double sx = 0, sy = 0;
  for (const Tancovapairs& p : pairs)
    for (std::int32_t i : p.complete) {
      sx += p.x[i];
      sy += p.y[i];
    }
  X = sx / N;
  const double Y = sy / N;
  txx = tyy = txy = 0;
  for (const Tancovapairs& p : pairs)
    for (std::int32_t i : p.complete) {
      txx += (p.x[i] - X) * (p.x[i] - X);
      tyy += (p.y[i] - Y) * (p.y[i] - Y);
      txy += (p.x[i] - X) * (p.y[i] - Y);
    }
}

// The means, lines, sums of squares and mean squares of a, formed in the
// units xunit and yunit, in the data's units.
void ancovaindataunits(Tancova& a, double xunit, double yunit) {
  const double slopeunit = xunit / yunit;
  for (Tancovagroup& group : a.groups) {
    for (double* x : {&group.meanx, &group.xmin, &group.xmax}) *x /= xunit;
    for (double* y : {&group.meany, &group.adjmean, &group.intercept}) *y /= yunit;
    group.slope *= slopeunit;
  }
  a.bwg *= slopeunit;
  for (double* s : {&a.means.ss, &a.means.ms, &a.error.ss, &a.error.ms, &a.adjtotal, &a.slopes.ss, &a.slopes.ms})
    *s = *s / yunit / yunit;
}

}  // namespace

Tancova ancova(const Tcolumns& columns) {
  if (const char* refusal = ancovashape(columns)) return ancovarefused(refusal);
  Tancova a;
  a.k = columns.numcolumns / 2;
  a.groups.resize(static_cast<std::size_t>(a.k));
  std::vector<Tancovapairs> pairs(static_cast<std::size_t>(a.k));
  double xunit = 1, yunit = 1;
  ancovaunits(columns, a.k, xunit, yunit);
  double wxx = 0, wyy = 0, wxy = 0, separate = 0;
  for (std::int32_t g = 1; g <= a.k; ++g) {
    Tancovapairs& p = pairs[static_cast<std::size_t>(g - 1)];
    if (const char* refusal = ancovagroup(columns, g, xunit, yunit, a.groups[static_cast<std::size_t>(g - 1)], p))
      return ancovarefused(refusal);
    a.N += static_cast<std::int32_t>(p.complete.size());
    wxx += p.wxx;
    wyy += p.wyy;
    wxy += p.wxy;
    separate += p.wxy * (p.wxy / p.wxx);
  }
  // Every sum below is a part of Tyy, and zero within its rounding counts as 0.
  double X = 0, txx = 0, tyy = 0, txy = 0;
  ancovatotals(pairs, a.N, X, txx, tyy, txy);
  a.error.ss = wyy - wxy * (wxy / wxx);  // b Sxy: no Sxy^2 to overflow on data near 1e140
  if (!(a.error.ss > 0) || zerowithinrounding(a.error.ss, tyy))
    return ancovarefused("Group contains all equal y values");
  a.bwg = wxy / wxx;

  for (Tancovagroup& group : a.groups) group.adjmean = group.meany - a.bwg * (group.meanx - X);
  a.adjtotal = withoutresidue(tyy - txy * (txy / txx), tyy);
  a.means.ss = a.adjtotal - a.error.ss;
  a.means.df = a.k - 1;
  a.error.df = a.N - a.k - 1;
  setanovams(a.means, tyy);
  setanovams(a.error, tyy);
  testanovaterm(a.means, a.error, false);

  // The slopes: the reduction in error by separate slopes, against what is left.
  a.slopes.ss = separate - wxy * (wxy / wxx);
  a.slopes.df = a.k - 1;
  Tanovaterm rest;
  rest.ss = a.error.ss - a.slopes.ss;
  rest.df = a.N - 2 * a.k;
  setanovams(a.slopes, tyy);
  setanovams(rest, tyy);
  testanovaterm(a.slopes, rest, false);
  ancovaindataunits(a, xunit, yunit);
  return a;
}

}  // namespace vemra
