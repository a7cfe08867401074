#include "gridding.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include <numerics/descriptive.h>
#include <numerics/lapackcalls.h>
#include <numerics/numfailures.h>
#include <numerics/linsolve.h>
#include <numerics/parallel.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>
#include <numerics/sorting.h>

namespace vemra {
namespace {

constexpr std::int32_t griddingminrows = 4;
// Kriging evaluates a block of nodes as one matrix product of at most about
// this many elements.
constexpr double krigingblockelements = 4e6;
// Leave-one-out estimates are made this many at a time between reports.
constexpr std::int32_t jackblock = 64;

bool completerow(const Tmyarray& a, std::int32_t i) {
  return a.arr[i][1] != missingvalue && a.arr[i][2] != missingvalue && a.arr[i][3] != missingvalue;
}

double pointdistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// The node coordinates of the grid over the square.
double nodex(const Tgriddingsquare& s, std::int32_t j, std::int32_t N) {
  return s.minx + (j - 1) * (s.maxx - s.minx) / (N - 1);
}
double nodey(const Tgriddingsquare& s, std::int32_t i, std::int32_t M) {
  return s.miny + (M - i) * (s.maxy - s.miny) / (M - 1);
}

// Runs rows(first, last) over the rows 1..M in blocks of `block` rows, the
// rows of a block in parallel when rowsparallel, reporting trunc(100 i / M)
// at the start of each block (i its first row) when report.
void rowblocks(std::int32_t M, std::int32_t block, bool report, const Tgriddingprogress& progress,
               const std::function<void(std::int32_t first, std::int32_t last)>& rows) {
  for (std::int32_t first = 1; first <= M; first += block) {
    if (report && progress) progress(static_cast<int>(100.0 * first / M));
    rows(first, std::min(M, first + block - 1));
  }
}

// Rows per block: about 20 reports over the grid, at least one row.
std::int32_t reportblock(std::int32_t M) { return std::max(1, M / 20); }

// Inverse distance weighting (power 1) of the residuals r[1..count] at the
// distances d[1..count] over the nn nearest (d and r are sorted together by
// heapsort2); a point at distance 0 gives its residual.
double inversedistance(TarrayD& d, TarrayD& r, std::int32_t count, std::int32_t nn) {
  heapsort2(count, d, r);
  if (d[1] == 0) return r[1];
  double sum = 0, weights = 0;
  for (std::int32_t k = 1; k <= std::min(nn, count); ++k) {
    sum += r[k] / d[k];
    weights += 1 / d[k];
  }
  return sum / weights;
}

void movingaverage(const Tgriddingpoints& p, const Tgriddingoptions& o, Tgriddingresult& res,
                   const Tgriddingprogress& progress) {
  rowblocks(o.M, reportblock(o.M), o.M % 100 == 0, progress, [&](std::int32_t first, std::int32_t last) {
    parallelfor(
        first, last,
        [&](std::int64_t i) {
          TarrayD d(p.n + 1), r(p.n + 1);
          const double y = nodey(res.square, static_cast<std::int32_t>(i), o.M);
          for (std::int32_t j = 1; j <= o.N; ++j) {
            const double x = nodex(res.square, j, o.N);
            for (std::int32_t k = 1; k <= p.n; ++k) {
              d[k] = pointdistance(x, y, p.x[k], p.y[k]);
              r[k] = p.z[k];
            }
            res.grd[i][j] = inversedistance(d, r, p.n, o.nn);
          }
        },
        o.parallel);
  });
}

double movingaverage_jack(const Tgriddingpoints& p, std::int32_t nn, std::int32_t l) {
  TarrayD d(p.n), r(p.n);
  std::int32_t c = 0;
  for (std::int32_t k = 1; k <= p.n; ++k)
    if (k != l) {
      ++c;
      d[c] = pointdistance(p.x[l], p.y[l], p.x[k], p.y[k]);
      r[c] = p.z[k];
    }
  return inversedistance(d, r, c, nn);
}

// The spline kernel at the squared distance r2.
double splinekernel(double r2, bool thinplate) {
  if (!thinplate) return std::sqrt(r2);
  return r2 > 0 ? 0.5 * r2 * std::log(r2) : 0;
}

// The points in the spline's coordinates: (v - centre) unit, the centre the
// points' mean and unit the power of two that brings their largest offset
// from it into [0.5, 1). The kernel mixes r^2 ln r^2 (or r) with 1, x and y,
// so the system is solved where the points spread over about 1: the
// interpolating surface is the same in any unit, the solver's verdict on
// its system was not.
struct Tsplinepoints {
  TarrayD x, y;
  bool thinplate = true;
  double cx = 0, cy = 0, unit = 1;
  Tsplinepoints(const Tgriddingpoints& p, bool thin) : x(p.n + 1), y(p.n + 1), thinplate(thin) {
    for (std::int32_t k = 1; k <= p.n; ++k) {
      cx += p.x[k];
      cy += p.y[k];
    }
    cx /= p.n;
    cy /= p.n;
    double largest = 0;
    for (std::int32_t k = 1; k <= p.n; ++k)
      largest = std::fmax(largest, std::fmax(std::fabs(p.x[k] - cx), std::fabs(p.y[k] - cy)));
    unit = unitscalefor(largest);
    for (std::int32_t k = 1; k <= p.n; ++k) {
      x[k] = ux(p.x[k]);
      y[k] = uy(p.y[k]);
    }
  }
  double ux(double v) const { return (v - cx) * unit; }
  double uy(double v) const { return (v - cy) * unit; }
  // The kernel between point k and (px, py), both in the spline's coordinates.
  double kernel(std::int32_t k, double px, double py) const {
    const double dx = px - x[k], dy = py - y[k];
    return splinekernel(dx * dx + dy * dy, thinplate);
  }
};

// The inverse of a solved system: a leave-one-out system (the system without
// row and column l) is solved from it by the bordering identity
// (A without l)^-1 = B_{-l,-l} - B_{-l,l} B_{l,-l} / B_ll, B = A^-1, the
// same solution as solving that system anew to rounding, in O(size^2).
struct Tsolvedsystem {
  TarrayDD inverse;  // [1..size][1..size]
  std::int32_t size = 0;
  // x[i], i != l, := the solution of the system without l for the
  // right-hand side b (b[l] is ignored); false when that system is singular
  // (B_ll = 0).
  bool solvewithout(std::int32_t l, TarrayD& b, TarrayD& x) const {
    if (inverse[l][l] == 0) return false;
    b[l] = 0;
    for (std::int32_t i = 1; i <= size; ++i) {
      const double* row = inverse[i].data();
      double u = 0;
      for (std::int32_t m = 1; m <= size; ++m) u += row[m] * b[m];
      x[i] = u;
    }
    const double c = x[l] / inverse[l][l];
    for (std::int32_t i = 1; i <= size; ++i) x[i] -= inverse[i][l] * c;
    return true;
  }
};

// The spline through all points: w[1..n] the kernel weights, then a, b, c
// (w[n + 1..n + 3]), with the system's inverse kept for the jackknife.
bool splinesolve(const Tgriddingpoints& p, const Tsplinepoints& sp, TarrayD& w, Tsolvedsystem& system) {
  const std::int32_t n = p.n, size = n + 3;
  TarrayDD a(size + 1, size + 1), b(size + 1, 2);
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t m = 1; m <= n; ++m) a[i][m] = i == m ? 0 : sp.kernel(m, sp.x[i], sp.y[i]);
    a[i][n + 1] = a[n + 1][i] = 1;
    a[i][n + 2] = a[n + 2][i] = sp.x[i];
    a[i][n + 3] = a[n + 3][i] = sp.y[i];
    b[i][1] = p.z[i];
  }
  std::int32_t err = 0;
  gaussinvert(a, size, b, 1, err);
  if (err != 0) return false;
  w = TarrayD(size + 1);
  for (std::int32_t i = 1; i <= size; ++i) w[i] = b[i][1];
  system.inverse = std::move(a);
  system.size = size;
  return true;
}

// The spline with weights w[1..n + 3] at (px, py), point `skip` left out.
double splineat(const Tsplinepoints& sp, std::int32_t n, const TarrayD& w, double px, double py, std::int32_t skip) {
  double v = w[n + 1] + w[n + 2] * px + w[n + 3] * py;
  for (std::int32_t k = 1; k <= n; ++k)
    if (k != skip) v += w[k] * sp.kernel(k, px, py);
  return v;
}

bool gridspline(const Tgriddingpoints& p, const Tgriddingoptions& o, Tgriddingresult& res, Tsolvedsystem& system,
                const Tgriddingprogress& progress) {
  const Tsplinepoints sp(p, o.method == Tgriddingmethod::spline);
  TarrayD w;
  if (!splinesolve(p, sp, w, system)) return false;
  rowblocks(o.M, reportblock(o.M), true, progress, [&](std::int32_t first, std::int32_t last) {
    parallelfor(
        first, last,
        [&](std::int64_t i) {
          const double y = sp.uy(nodey(res.square, static_cast<std::int32_t>(i), o.M));
          for (std::int32_t j = 1; j <= o.N; ++j) res.grd[i][j] = splineat(sp, p.n, w, sp.ux(nodex(res.square, j, o.N)), y, 0);
        },
        o.parallel);
  });
  return true;
}

// The leave-one-out estimate of point l from the spline of the others.
bool gridspline_jack(const Tgriddingpoints& p, bool thinplate, const Tsolvedsystem& system, std::int32_t l,
                     double& estimate) {
  const Tsplinepoints sp(p, thinplate);
  TarrayD b(system.size + 1), w(system.size + 1);
  for (std::int32_t k = 1; k <= p.n; ++k) b[k] = p.z[k];
  if (!system.solvewithout(l, b, w)) return false;
  estimate = splineat(sp, p.n, w, sp.x[l], sp.y[l], l);
  return true;
}

// The semivariogram model in the unit of a power of two (exact) that brings
// its sill |nugget| + |scale| into [0.5, 1), and that unit: the kriging
// system borders the semivariances with ones, so it is solved where they lie
// near 1. The weights are the same in any unit; the kriging variance is the
// model's, times 1 / unit.
Tsemiparameters krigingmodel(const Tsemiparameters& semi, double& unit) {
  unit = unitscalefor(std::fabs(semi.nugget) + std::fabs(semi.scale));
  Tsemiparameters inunit = semi;
  inunit.nugget *= unit;
  inunit.scale *= unit;
  return inunit;
}

bool kriging(const Tgriddingpoints& p, const Tgriddingoptions& o, Tgriddingresult& res, Tsolvedsystem& system,
             const Tgriddingprogress& progress) {
  // Gamma: the model's semivariance between distinct points, 0 on the
  // diagonal, bordered by ones.
  const std::int32_t size = p.n + 1;
  double unit = 1;
  const Tsemiparameters semi = krigingmodel(o.semi, unit);
  TarrayDD gamma(size + 1, size + 1), ones(size + 1, 2);
  for (std::int32_t i = 1; i <= p.n; ++i) {
    for (std::int32_t k = 1; k <= p.n; ++k)
      gamma[i][k] = i == k ? 0 : semimodel(pointdistance(p.x[i], p.y[i], p.x[k], p.y[k]), semi);
    gamma[i][size] = gamma[size][i] = 1;
  }
  for (std::int32_t i = 1; i <= size; ++i) ones[i][1] = 1;
  std::int32_t err = 0;
  gaussinvert(gamma, size, ones, 1, err);
  if (err != 0) return false;
  // lambda = Gamma^-1 g for a block of nodes at once: Lambda = G (Gamma^-1)^T.
  TarrayDD inverseT(size + 1, size + 1);
  for (std::int32_t l = 1; l <= size; ++l)
    for (std::int32_t m = 1; m <= size; ++m) inverseT[m][l] = gamma[l][m];
  const std::int32_t block = std::clamp(
      static_cast<std::int32_t>(krigingblockelements / (static_cast<double>(size) * o.N)), 1, reportblock(o.M));
  TarrayDD G(static_cast<std::ptrdiff_t>(block) * o.N + 1, size + 1), L(G.length(), size + 1);
  rowblocks(o.M, block, true, progress, [&](std::int32_t first, std::int32_t last) {
    const std::int32_t nodes = (last - first + 1) * o.N;
    parallelfor(
        0, nodes - 1,
        [&](std::int64_t q) {
          const std::int32_t i = first + static_cast<std::int32_t>(q / o.N), j = static_cast<std::int32_t>(q % o.N) + 1;
          const double x = nodex(res.square, j, o.N), y = nodey(res.square, i, o.M);
          auto g = G[q + 1];
          for (std::int32_t k = 1; k <= p.n; ++k) g[k] = semimodel(pointdistance(p.x[k], p.y[k], x, y), semi);
          g[size] = 1;
        },
        o.parallel);
    matrixproduct(G, inverseT, L, nodes, size, size);
    parallelfor(
        0, nodes - 1,
        [&](std::int64_t q) {
          const std::int32_t i = first + static_cast<std::int32_t>(q / o.N), j = static_cast<std::int32_t>(q % o.N) + 1;
          const auto lambda = L[q + 1];
          const auto g = G[q + 1];
          double value = 0, variance = lambda[size];
          for (std::int32_t l = 1; l <= p.n; ++l) {
            value += lambda[l] * p.z[l];
            variance += lambda[l] * g[l];
          }
          res.grd[i][j] = value;
          res.varians[i][j] = variance < 0 ? 0 : std::sqrt(variance / unit);
        },
        o.parallel);
  });
  system.inverse = std::move(gamma);
  system.size = size;
  return true;
}

// The kriging estimate of point l from the others: lambda from Gamma of the
// others and g_j = the model at the distance from other point j to point l.
bool kriging_jack(const Tgriddingpoints& p, const Tsemiparameters& model, const Tsolvedsystem& system, std::int32_t l,
                  double& estimate) {
  double unit = 1;
  const Tsemiparameters semi = krigingmodel(model, unit);
  TarrayD g(system.size + 1), lambda(system.size + 1);
  for (std::int32_t m = 1; m <= p.n; ++m) g[m] = semimodel(pointdistance(p.x[m], p.y[m], p.x[l], p.y[l]), semi);
  g[system.size] = 1;
  if (!system.solvewithout(l, g, lambda)) return false;
  estimate = 0;
  for (std::int32_t i = 1; i <= p.n; ++i)
    if (i != l) estimate += lambda[i] * p.z[i];
  return true;
}

// The leave-one-out estimate of point l (residual); false on a singular system.
bool jackestimate(const Tgriddingpoints& p, const Tgriddingoptions& o, const Tsolvedsystem& system, std::int32_t l,
                  double& estimate) {
  switch (o.method) {
    case Tgriddingmethod::inverse:
      estimate = movingaverage_jack(p, o.nn, l);
      return true;
    case Tgriddingmethod::spline:
    case Tgriddingmethod::multiquadric:
      return gridspline_jack(p, o.method == Tgriddingmethod::spline, system, l, estimate);
    case Tgriddingmethod::kriging:
      return kriging_jack(p, o.semi, system, l, estimate);
  }
  return false;
}

bool crossvalidate(const Tgriddingpoints& p, const Tgriddingoptions& o, const Tsolvedsystem& system,
                   Tgriddingresult& res, const Tgriddingprogress& progress) {
  res.jack = TarrayD(p.n + 1);
  std::atomic<bool> singular = false;
  for (std::int32_t first = 1; first <= p.n && !singular; first += jackblock) {
    if (progress) progress(static_cast<int>(100.0 * (first - 1) / p.n));
    parallelfor(
        first, std::min(p.n, first + jackblock - 1),
        [&](std::int64_t l) {
          double e = 0;
          if (!jackestimate(p, o, system, static_cast<std::int32_t>(l), e) || !std::isfinite(e)) singular = true;
          res.jack[l] = e + p.b0 + p.b1 * p.x[l] + p.b2 * p.y[l];
        },
        o.parallel);
  }
  return !singular;
}

// v[1..n] with each value equal within rounding (rangewithinrounding) of an
// earlier one set to that earlier value: two points at one place in exact
// arithmetic (4 times 0.7 typed, and 2.8 a unit in its last place apart)
// are at one place here too, at distance 0, and make the systems of the
// interpolators singular as points listed twice do. O(n^2), as the pairs of
// the semivariogram.
void joincoordinateties(TarrayD& v, std::int32_t n) {
  for (std::int32_t k = 2; k <= n; ++k)
    for (std::int32_t l = 1; l < k; ++l)
      if (rangewithinrounding(v[l], v[k])) {
        v[k] = v[l];
        break;
      }
}

// The points' deviations from their means, [1..n][1..3] for x, y and z:
// exactly 0 in a column whose values are equal within rounding (0.7 eight
// times, 0.3 beside 0.1 + 0.2), whose mean rounds off them.
struct Ttrenddeviations {
  TarrayDD d;
  double mean[4] = {0, 0, 0, 0};
};

Ttrenddeviations trenddeviations(const Tgriddingpoints& p) {
  TarrayDD values(p.n + 1, 4), means(2, 4);
  for (std::int32_t k = 1; k <= p.n; ++k) {
    values[k][1] = p.x[k];
    values[k][2] = p.y[k];
    values[k][3] = p.zorg[k];
  }
  const std::vector<std::int32_t> onelabel(static_cast<std::size_t>(p.n) + 1, 1);
  labelmeans(values, p.n, 3, onelabel.data(), 1, means);
  Ttrenddeviations t;
  t.d = labeldeviations(values, p.n, 3, onelabel.data(), 1, means);
  for (int j = 1; j <= 3; ++j) t.mean[j] = means[1][j];
  return t;
}

// The slopes (b1, b2) of points on one line, from the centred cross products
// s of x and y (of rank 1 at most) and sxz, syz of x and y with z: the
// least-squares slope along the line and none across it, so that the trend
// follows the points whatever the unit and the origin of their coordinates.
// The line's direction is the row of s with the larger diagonal; points at
// one place (s of zeros) have no slope.
void slopesalongline(const TarrayDD& s, double sxz, double syz, double& b1, double& b2) {
  const std::int32_t row = s[1][1] >= s[2][2] ? 1 : 2;
  const double vx = s[row][1], vy = s[row][2];
  const double along = vx * (s[1][1] * vx + s[1][2] * vy) + vy * (s[2][1] * vx + s[2][2] * vy);
  const double slope = along == 0 ? 0.0 : (vx * sxz + vy * syz) / along;
  b1 = slope * vx;
  b2 = slope * vy;
}

// The least-squares plane z = b0 + b1 x + b2 y and the residuals from it.
// The slopes solve the centred cross products of x and y (x and y in one
// unit, z in another: powers of two that bring their largest deviations near
// 1) by crossproductinvert, which also finds points on one line within
// rounding (points at two places in a decimal unit); such points are
// reported as the singular system they make and get the slope along their
// line. A plane that fits the values within rounding (a residual sum of
// squares within rounding of the values' own, roundingzero.h) leaves
// residuals of exactly 0, whose rounding the semivariogram would read as
// spread.
void fittrend(Tgriddingpoints& p) {
  const Ttrenddeviations t = trenddeviations(p);
  const double uxy = unitscalefor(largestpresent(t.d, p.n, 2));
  double largestz = 0;
  for (std::int32_t k = 1; k <= p.n; ++k) largestz = std::fmax(largestz, std::fabs(t.d[k][3]));
  const double uz = unitscalefor(largestz);
  TarrayDD s(3, 3);
  double sxz = 0, syz = 0, szz = 0;
  for (std::int32_t k = 1; k <= p.n; ++k) {
    const double dx = t.d[k][1] * uxy, dy = t.d[k][2] * uxy, dz = t.d[k][3] * uz;
    s[1][1] += dx * dx;
    s[1][2] += dx * dy;
    s[2][2] += dy * dy;
    sxz += dx * dz;
    syz += dy * dz;
    szz += dz * dz;
  }
  s[2][1] = s[1][2];
  TarrayDD inverse = s;
  std::int32_t err = 0;
  crossproductinvert(inverse, 2, err);
  double b1 = 0, b2 = 0;
  if (err == 0) {
    b1 = inverse[1][1] * sxz + inverse[1][2] * syz;
    b2 = inverse[2][1] * sxz + inverse[2][2] * syz;
  } else {
    p.warnings << gaussfailuretext(2);
    slopesalongline(s, sxz, syz, b1, b2);
  }
  p.b1 = b1 * uxy / uz;
  p.b2 = b2 * uxy / uz;
  p.b0 = t.mean[3] - p.b1 * t.mean[1] - p.b2 * t.mean[2];
  double ssres = 0;
  for (std::int32_t k = 1; k <= p.n; ++k) {
    p.z[k] = t.d[k][3] - (p.b1 * t.d[k][1] + p.b2 * t.d[k][2]);
    ssres += (p.z[k] * uz) * (p.z[k] * uz);
  }
  if (zerowithinrounding(ssres, szz))
    for (std::int32_t k = 1; k <= p.n; ++k) p.z[k] = 0;
}

}  // namespace

QString griddingrefusal(const Tmyarray& a) {
  if (a.numcolumns != 3) return QStringLiteral("Three columns required (x, y, z)");
  std::int32_t n = 0;
  for (std::int32_t i = 1; i <= a.numrows; ++i) n += completerow(a, i);
  if (n < griddingminrows) return QStringLiteral("At least 4 rows must be selected");
  return {};
}

Tgriddingpoints griddingpoints(const Tmyarray& a) {
  Tgriddingpoints p;
  for (std::int32_t i = 1; i <= a.numrows; ++i) p.n += completerow(a, i);
  p.x = TarrayD(p.n + 1);
  p.y = TarrayD(p.n + 1);
  p.zorg = TarrayD(p.n + 1);
  p.z = TarrayD(p.n + 1);
  std::int32_t k = 0;
  for (std::int32_t i = 1; i <= a.numrows; ++i)
    if (completerow(a, i)) {
      ++k;
      p.x[k] = a.arr[i][1];
      p.y[k] = a.arr[i][2];
      p.zorg[k] = a.arr[i][3];
      p.names << (i <= a.rownames.size() ? a.rownames[i - 1] : QString());
    }
  joincoordinateties(p.x, p.n);
  joincoordinateties(p.y, p.n);
  fittrend(p);
  for (std::int32_t i = 2; i <= p.n; ++i)
    for (k = 1; k < i; ++k) p.maxx = std::max(p.maxx, pointdistance(p.x[i], p.y[i], p.x[k], p.y[k]));
  return p;
}

Tsemibins griddingbins(const Tgriddingpoints& p, std::int32_t numbins) {
  Tsemibinsums sums(p.maxx, numbins);
  for (std::int32_t i = 2; i <= p.n; ++i)
    for (std::int32_t k = 1; k < i; ++k)
      sums.add(pointdistance(p.x[i], p.y[i], p.x[k], p.y[k]), 0.5 * (p.z[i] - p.z[k]) * (p.z[i] - p.z[k]));
  return sums.bins();
}

TarrayD griddingdistances(const Tgriddingpoints& p) {
  TarrayD d(static_cast<std::ptrdiff_t>(p.n) * (p.n - 1) / 2 + 1);
  std::ptrdiff_t q = 0;
  for (std::int32_t i = 2; i <= p.n; ++i)
    for (std::int32_t k = 1; k < i; ++k) d[++q] = pointdistance(p.x[i], p.y[i], p.x[k], p.y[k]);
  return d;
}

Tgriddingresult griddingcompute(const Tgriddingpoints& p, const Tgriddingoptions& o,
                                const Tgriddingprogress& progress) {
  Tgriddingresult res;
  if (o.method == Tgriddingmethod::inverse && o.nn > p.n) {
    res.failure = Tgriddingfailure::neighbourhood;
    return res;
  }
  res.square = boundgridding(p.x, p.y, p.n);
  res.grd = TarrayDD(o.M + 1, o.N + 1);
  res.varians = TarrayDD(o.M + 1, o.N + 1);
  bool solved = true;
  Tsolvedsystem system;
  switch (o.method) {
    case Tgriddingmethod::inverse:
      movingaverage(p, o, res, progress);
      break;
    case Tgriddingmethod::spline:
    case Tgriddingmethod::multiquadric:
      solved = gridspline(p, o, res, system, progress);
      break;
    case Tgriddingmethod::kriging:
      solved = kriging(p, o, res, system, progress);
      break;
  }
  if (solved && o.crossvalidate) solved = crossvalidate(p, o, system, res, progress);
  if (!solved) {
    res.failure = Tgriddingfailure::singular;
    return res;
  }
  for (std::int32_t i = 1; i <= o.M; ++i)
    for (std::int32_t j = 1; j <= o.N; ++j)
      res.grd[i][j] += p.b0 + p.b1 * nodex(res.square, j, o.N) + p.b2 * nodey(res.square, i, o.M);
  return res;
}

}  // namespace vemra
