#include "overlays.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <numerics/eigen.h>
#include <numerics/geometry.h>
#include <numerics/numfailures.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <platform/alphacolors.h>
#include <platform/dialogs.h>

#include "ellipses.h"
#include "textobjects.h"

namespace vemra {

namespace {


// The complete rows of each group number 1..(length of groups - 1), in row
// order; rows[g - 1] belongs to group g.
std::vector<std::vector<std::int32_t>> grouprows(const TarrayD& x, const TarrayD& y,
                                                 const TarrayI& groups) {
  const std::int32_t count = std::int32_t(std::max<std::ptrdiff_t>(groups.length() - 1, 0));
  std::vector<std::vector<std::int32_t>> rows(count);
  const std::ptrdiff_t n = std::min({x.length(), y.length(), groups.length()}) - 1;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (ismissing(x[i]) || ismissing(y[i])) continue;
    const std::int32_t group = groups[i];
    if (group >= 1 && group <= count) rows[group - 1].push_back(i);
  }
  return rows;
}

// The colour of a row (black beyond the colours given).
TalphaColor rowcolor(const TarrayCol& colors, std::int32_t row) {
  return row < colors.length() ? colors[row] : claBlack;
}

// The points of the rows, exchanged with flip.
struct Tpoints {
  std::vector<double> x, y;
};
Tpoints grouppoints(const TarrayD& x, const TarrayD& y, const std::vector<std::int32_t>& rows,
                    bool flip) {
  Tpoints p;
  for (const std::int32_t i : rows) {
    p.x.push_back(flip ? y[i] : x[i]);
    p.y.push_back(flip ? x[i] : y[i]);
  }
  return p;
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (const double a : v) sum += a;
  return sum / double(v.size());
}

// Whether the coordinates are equal within rounding (Troundingspread): 0.7
// three times, whose mean rounds off 0.7, or 0.3 beside 0.1 + 0.2.
bool withoutspread(const std::vector<double>& v) {
  Troundingspread spread;
  for (const double a : v) spread.add(a);
  return spread.none();
}

// The confidence ellipse of one group's points: variances along the principal
// axes of their covariance matrix (Jacobi rotations, sorted descending; an
// eigenvalue below 0 is made positive and its eigenvector reversed) and the
// direction of the first axis. A coordinate without spread has deviations
// of exactly 0 (not those from its rounded mean), so the axes follow the
// other one alone. Rotations that do not converge are said in an error box
// and their last estimates drawn.
void addgroupellipse(grcontext& g, const Tpoints& p, TalphaColor color) {
  const std::int32_t n = std::int32_t(p.x.size());
  const double mx = mean(p.x), my = mean(p.y);
  const bool flatx = withoutspread(p.x), flaty = withoutspread(p.y);
  double sxx = 0, sxy = 0, syy = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double dx = flatx ? 0.0 : p.x[i] - mx, dy = flaty ? 0.0 : p.y[i] - my;
    sxx += dx * dx;
    sxy += dx * dy;
    syy += dy * dy;
  }
  TarrayDD c(3, 3), v(3, 3);
  c[1][1] = sxx / (n - 1);
  c[1][2] = c[2][1] = sxy / (n - 1);
  c[2][2] = syy / (n - 1);
  TarrayD d(3);
  std::int32_t rotations = 0;
  if (!jacobieigen(c, 2, d, v, rotations)) dialogs().showerror(jacobifailuretext());
  sorteigen(d, v, 2);
  for (int k = 1; k <= 2; ++k)
    if (d[k] < 0) {
      d[k] = -d[k];
      v[1][k] = -v[1][k];
      v[2][k] = -v[2][k];
    }
  const double angle = v[1][1] != 0 ? std::atan2(v[2][1], v[1][1]) : v[2][1] > 0 ? M_PI / 2 : -M_PI / 2;
  addellipse(g, mx, my, d[1], d[2], angle, 0, color, TStrokeDash::Solid, n, true, false);
}

bool allatonepoint(const Tpoints& p) { return withoutspread(p.x) && withoutspread(p.y); }

// The group's points without those within 1e-10 (in x and in y) of one
// taken before, from index 1 for the hull. The distance is measured in the
// unit of the power of two that brings the group's largest coordinate into
// [0.5, 1), so that points near 1E-12 apart are not all one point.
void distinctpoints(const Tpoints& p, TarrayD& x, TarrayD& y) {
  double largest = 0.0;
  for (std::size_t i = 0; i < p.x.size(); ++i) largest = std::max({largest, std::fabs(p.x[i]), std::fabs(p.y[i])});
  const double within = 1e-10 / unitscalefor(largest);
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < p.x.size(); ++i) {
    bool repeated = false;
    for (std::size_t k = 0; k < kept.size() && !repeated; ++k)
      repeated = std::fabs(p.x[i] - p.x[kept[k]]) <= within && std::fabs(p.y[i] - p.y[kept[k]]) <= within;
    if (!repeated) kept.push_back(i);
  }
  x = TarrayD(std::ptrdiff_t(kept.size()) + 1);
  y = TarrayD(std::ptrdiff_t(kept.size()) + 1);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    x[std::ptrdiff_t(k) + 1] = p.x[kept[k]];
    y[std::ptrdiff_t(k) + 1] = p.y[kept[k]];
  }
}

}  // namespace

void plothulls(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
               std::int32_t groupcount, const TarrayCol& colors, bool flip) {
  const std::vector<std::vector<std::int32_t>> rows = grouprows(x, y, groups);
  for (std::size_t k = 0; k < rows.size() && std::int32_t(k) < groupcount; ++k) {
    if (rows[k].size() < 3) continue;
    TarrayD px, py, hx, hy;
    distinctpoints(grouppoints(x, y, rows[k], flip), px, py);
    convexhull(px, py, hx, hy, sheethulltolerance);
    const std::ptrdiff_t vertices = hx.length() - 1;
    if (vertices < 3) continue;
    grobject& o = appendobject(g, otype::Polygon, 0, 0, 0, 0, 0, rowcolor(colors, rows[k].front()));
    o.pointlistx = TarrayD(vertices);
    o.pointlisty = TarrayD(vertices);
    for (std::ptrdiff_t v = 0; v < vertices; ++v) {
      o.pointlistx[v] = hx[v + 1];
      o.pointlisty[v] = hy[v + 1];
    }
  }
}

void plotellipses(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                  const TarrayCol& colors, bool flip) {
  for (const std::vector<std::int32_t>& rows : grouprows(x, y, groups)) {
    if (rows.size() <= 2) continue;
    const Tpoints p = grouppoints(x, y, rows, flip);
    if (!allatonepoint(p)) addgroupellipse(g, p, rowcolor(colors, rows.front()));
  }
}

void plotgrouplabels(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                     const QStringList& names, bool flip) {
  const std::vector<std::vector<std::int32_t>> rows = grouprows(x, y, groups);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].empty()) continue;
    const Tpoints p = grouppoints(x, y, rows[k], flip);
    addtextcenter(g, mean(p.x), mean(p.y), 3, 0xFFFF0000u, names.value(qsizetype(k)), true);
  }
}

void grouplegend(grcontext& g, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                 const QStringList& names, const TarrayCol& colors, const QStringList& symbols) {
  g.legendstringlist = QStringList();
  g.symbolstringlist = QStringList();
  g.legendcolors = TarrayCol(std::max<std::ptrdiff_t>(groups.length(), 1));
  const std::vector<std::vector<std::int32_t>> rows = grouprows(x, y, groups);
  std::ptrdiff_t entry = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (rows[k].empty()) continue;
    const std::int32_t first = rows[k].front();
    g.legendstringlist << names.value(qsizetype(k));
    g.symbolstringlist << symbols.value(first - 1);
    g.legendcolors[++entry] = rowcolor(colors, first);
  }
  g.grouplegend = true;
}

}  // namespace vemra
