#include "gridding.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <numerics/lapackcalls.h>
#include <numerics/linsolve.h>
#include <numerics/parallel.h>
#include <numerics/pseudoinverse.h>
#include <numerics/sorting.h>

namespace vemra {
namespace {

constexpr std::int32_t griddingminrows = 4;
// The spline methods work in coordinates divided by this.
constexpr double splinecoordinatescale = 1000;
// Kriging evaluates a block of nodes as one matrix product of at most about
// this many elements.
constexpr double krigingblockelements = 4e6;
// Leave-one-out estimates are made this many at a time between reports.
constexpr std::int32_t jackblock = 32;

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

// The spline through the points other than `skip` (0: all), in coordinates
// divided by 1000: w[1..count] the kernel weights, then a, b, c.
struct Tsplinesurface {
  TarrayD x, y, w;
  std::int32_t count = 0;
  bool thinplate = true;
  double at(double px, double py) const {
    double v = w[count + 1] + w[count + 2] * px + w[count + 3] * py;
    for (std::int32_t k = 1; k <= count; ++k) {
      const double dx = px - x[k], dy = py - y[k];
      v += w[k] * splinekernel(dx * dx + dy * dy, thinplate);
    }
    return v;
  }
};

bool splinesolve(const Tgriddingpoints& p, bool thinplate, std::int32_t skip, Tsplinesurface& s) {
  const std::int32_t c = skip > 0 ? p.n - 1 : p.n, size = c + 3;
  s.thinplate = thinplate;
  s.count = c;
  s.x = TarrayD(c + 1);
  s.y = TarrayD(c + 1);
  TarrayD r(c + 1);
  std::int32_t k = 0;
  for (std::int32_t m = 1; m <= p.n; ++m)
    if (m != skip) {
      ++k;
      s.x[k] = p.x[m] / splinecoordinatescale;
      s.y[k] = p.y[m] / splinecoordinatescale;
      r[k] = p.z[m];
    }
  TarrayDD a(size + 1, size + 1), b(size + 1, 2);
  for (std::int32_t i = 1; i <= c; ++i) {
    for (std::int32_t m = 1; m <= c; ++m) {
      const double dx = s.x[i] - s.x[m], dy = s.y[i] - s.y[m];
      a[i][m] = i == m ? 0 : splinekernel(dx * dx + dy * dy, thinplate);
    }
    a[i][c + 1] = a[c + 1][i] = 1;
    a[i][c + 2] = a[c + 2][i] = s.x[i];
    a[i][c + 3] = a[c + 3][i] = s.y[i];
    b[i][1] = r[i];
  }
  std::int32_t err = 0;
  gaussinvert(a, size, b, 1, err, true);
  if (err != 0) return false;
  s.w = TarrayD(size + 1);
  for (std::int32_t i = 1; i <= size; ++i) s.w[i] = b[i][1];
  return true;
}

bool gridspline(const Tgriddingpoints& p, const Tgriddingoptions& o, Tgriddingresult& res,
                const Tgriddingprogress& progress) {
  Tsplinesurface s;
  if (!splinesolve(p, o.method == Tgriddingmethod::spline, 0, s)) return false;
  rowblocks(o.M, reportblock(o.M), true, progress, [&](std::int32_t first, std::int32_t last) {
    parallelfor(
        first, last,
        [&](std::int64_t i) {
          const double y = nodey(res.square, static_cast<std::int32_t>(i), o.M) / splinecoordinatescale;
          for (std::int32_t j = 1; j <= o.N; ++j)
            res.grd[i][j] = s.at(nodex(res.square, j, o.N) / splinecoordinatescale, y);
        },
        o.parallel);
  });
  return true;
}

// Gamma of the points other than `skip` (0: all): the model's semivariance
// between distinct points, 0 on the diagonal, bordered by ones.
TarrayDD krigingmatrix(const Tgriddingpoints& p, const Tsemiparameters& semi, std::int32_t skip,
                       std::int32_t& size) {
  const std::int32_t c = skip > 0 ? p.n - 1 : p.n;
  size = c + 1;
  TarrayDD g(size + 1, size + 1);
  std::int32_t i = 0;
  for (std::int32_t a = 1; a <= p.n; ++a) {
    if (a == skip) continue;
    ++i;
    std::int32_t k = 0;
    for (std::int32_t b = 1; b <= p.n; ++b) {
      if (b == skip) continue;
      ++k;
      g[i][k] = i == k ? 0 : semimodel(pointdistance(p.x[a], p.y[a], p.x[b], p.y[b]), semi);
    }
    g[i][size] = g[size][i] = 1;
  }
  return g;
}

bool kriging(const Tgriddingpoints& p, const Tgriddingoptions& o, Tgriddingresult& res,
             const Tgriddingprogress& progress) {
  std::int32_t size = 0;
  TarrayDD gamma = krigingmatrix(p, o.semi, 0, size);
  TarrayDD ones(size + 1, 2);
  for (std::int32_t i = 1; i <= size; ++i) ones[i][1] = 1;
  std::int32_t err = 0;
  gaussinvert(gamma, size, ones, 1, err, true);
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
          for (std::int32_t k = 1; k <= p.n; ++k) g[k] = semimodel(pointdistance(p.x[k], p.y[k], x, y), o.semi);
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
          res.varians[i][j] = variance < 0 ? 0 : std::sqrt(variance);
        },
        o.parallel);
  });
  return true;
}

// The kriging estimate of point l from the others; false when their system
// is singular.
bool kriging_jack(const Tgriddingpoints& p, const Tsemiparameters& semi, std::int32_t l, double& estimate) {
  std::int32_t size = 0;
  TarrayDD gamma = krigingmatrix(p, semi, l, size);
  TarrayDD g(size + 1, 2);
  TarrayD r(size);
  std::int32_t k = 0;
  for (std::int32_t m = 1; m <= p.n; ++m)
    if (m != l) {
      ++k;
      g[k][1] = semimodel(pointdistance(p.x[m], p.y[m], p.x[l], p.y[l]), semi);
      r[k] = p.z[m];
    }
  g[size][1] = 1;
  std::int32_t err = 0;
  gaussinvert(gamma, size, g, 1, err, true);
  if (err != 0) return false;
  estimate = 0;
  for (std::int32_t i = 1; i < size; ++i) estimate += g[i][1] * r[i];
  return true;
}

// The leave-one-out estimate of point l (residual); false on a singular system.
bool jackestimate(const Tgriddingpoints& p, const Tgriddingoptions& o, std::int32_t l, double& estimate) {
  switch (o.method) {
    case Tgriddingmethod::inverse:
      estimate = movingaverage_jack(p, o.nn, l);
      return true;
    case Tgriddingmethod::spline:
    case Tgriddingmethod::multiquadric: {
      Tsplinesurface s;
      if (!splinesolve(p, o.method == Tgriddingmethod::spline, l, s)) return false;
      estimate = s.at(p.x[l] / splinecoordinatescale, p.y[l] / splinecoordinatescale);
      return true;
    }
    case Tgriddingmethod::kriging:
      return kriging_jack(p, o.semi, l, estimate);
  }
  return false;
}

bool crossvalidate(const Tgriddingpoints& p, const Tgriddingoptions& o, Tgriddingresult& res,
                   const Tgriddingprogress& progress) {
  res.jack = TarrayD(p.n + 1);
  std::atomic<bool> singular = false;
  for (std::int32_t first = 1; first <= p.n && !singular; first += jackblock) {
    if (progress) progress(static_cast<int>(100.0 * (first - 1) / p.n));
    parallelfor(
        first, std::min(p.n, first + jackblock - 1),
        [&](std::int64_t l) {
          double e = 0;
          if (!jackestimate(p, o, static_cast<std::int32_t>(l), e)) singular = true;
          res.jack[l] = e + p.b0 + p.b1 * p.x[l] + p.b2 * p.y[l];
        },
        o.parallel);
  }
  return !singular;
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
  TarrayDD normal(4, 4), rhs(4, 2);
  for (k = 1; k <= p.n; ++k) {
    const double v[4] = {0, 1, p.x[k], p.y[k]};
    for (int r = 1; r <= 3; ++r) {
      for (int c = 1; c <= 3; ++c) normal[r][c] += v[r] * v[c];
      rhs[r][1] += v[r] * p.zorg[k];
    }
  }
  const TarrayDD normalcopy = normal, rhscopy = rhs;
  std::int32_t err = 0;
  gaussinvert(normal, 3, rhs, 1, err, true);
  if (err != 0) {
    p.singulartrend = true;
    TarrayDD a3 = normalcopy, inverse;
    std::int32_t rank = 0;
    pseudoinverse(a3, 3, inverse, rank);
    for (int r = 1; r <= 3; ++r) {
      rhs[r][1] = 0;
      if (!inverse.empty())
        for (int c = 1; c <= 3; ++c) rhs[r][1] += inverse[r][c] * rhscopy[c][1];
    }
  }
  p.b0 = rhs[1][1];
  p.b1 = rhs[2][1];
  p.b2 = rhs[3][1];
  for (k = 1; k <= p.n; ++k) p.z[k] = p.zorg[k] - (p.b0 + p.b1 * p.x[k] + p.b2 * p.y[k]);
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

Tgriddingsquare boundgridding(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  double x0 = x[1], x1 = x[1], y0 = y[1], y1 = y[1];
  for (std::int32_t k = 2; k <= n; ++k) {
    x0 = std::min(x0, x[k]);
    x1 = std::max(x1, x[k]);
    y0 = std::min(y0, y[k]);
    y1 = std::max(y1, y[k]);
  }
  const double side = 1.05 * std::max(x1 - x0, y1 - y0), cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  return {cx - side / 2, cx + side / 2, cy - side / 2, cy + side / 2};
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
  switch (o.method) {
    case Tgriddingmethod::inverse:
      movingaverage(p, o, res, progress);
      break;
    case Tgriddingmethod::spline:
    case Tgriddingmethod::multiquadric:
      solved = gridspline(p, o, res, progress);
      break;
    case Tgriddingmethod::kriging:
      solved = kriging(p, o, res, progress);
      break;
  }
  if (solved && o.crossvalidate) solved = crossvalidate(p, o, res, progress);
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
