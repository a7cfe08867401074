#include "geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "eigen.h"
#include "roundingzero.h"
#include "series.h"

namespace vemra {

namespace {

// The sorted principal axes of the n points whose coordinates are coords[0..dim-1]:
// v[1..dim][k] is the unit vector of axis k, signs fixed so that every
// eigenvalue is non-negative. converged := false when the Jacobi rotations
// did not converge (their last estimates are taken).
TarrayDD principalaxes(const TarrayD* const* coords, std::int32_t dim, std::int32_t n, bool& converged) {
  TarrayD mean(dim + 1);
  for (std::int32_t r = 1; r <= dim; ++r) {
    const TarrayD& u = *coords[r - 1];
    for (std::int32_t i = 1; i <= n; ++i) mean[r] += u[i];
    mean[r] /= n;
  }
  TarrayDD c(dim + 1, dim + 1);
  for (std::int32_t r = 1; r <= dim; ++r)
    for (std::int32_t s = 1; s <= dim; ++s) {
      const TarrayD& u = *coords[r - 1];
      const TarrayD& w = *coords[s - 1];
      double sum = 0.0;
      for (std::int32_t i = 1; i <= n; ++i) sum += (u[i] - mean[r]) * (w[i] - mean[s]);
      c[r][s] = sum / (n - 1);
    }
  TarrayD d(dim + 1);
  TarrayDD v(dim + 1, dim + 1);
  std::int32_t nrot = 0;
  converged = jacobieigen(c, dim, d, v, nrot);
  sorteigen(d, v, dim);
  for (std::int32_t k = 1; k <= dim; ++k)
    if (d[k] < 0.0) {
      d[k] = -d[k];
      for (std::int32_t r = 1; r <= dim; ++r) v[r][k] = -v[r][k];
    }
  return v;
}

}  // namespace

bool pcarotate2d(TarrayD& x, TarrayD& y, std::int32_t n) {
  if (n < 2) return true;  // no axes to find
  const TarrayD* coords[] = {&x, &y};
  bool converged = true;
  const TarrayDD v = principalaxes(coords, 2, n, converged);
  const double theta = std::atan2(v[2][1], v[1][1]);
  const double c = std::cos(theta);
  const double s = std::sin(theta);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double xi = x[i];
    x[i] = c * xi + s * y[i];
    y[i] = -s * xi + c * y[i];
  }
  return converged;
}

bool pcarotate3d(TarrayD& x, TarrayD& y, TarrayD& z, std::int32_t n) {
  if (n < 2) return true;
  const TarrayD* coords[] = {&x, &y, &z};
  bool converged = true;
  const TarrayDD v = principalaxes(coords, 3, n, converged);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double xi = x[i], yi = y[i], zi = z[i];
    x[i] = v[1][1] * xi + v[2][1] * yi + v[3][1] * zi;
    y[i] = v[1][2] * xi + v[2][2] * yi + v[3][2] * zi;
    z[i] = v[1][3] * xi + v[2][3] * yi + v[3][3] * zi;
  }
  return converged;
}

bool inconvexpolygon(double px, double py, const TarrayD& xs, const TarrayD& ys) {
  const std::ptrdiff_t m = xs.length() - 1;
  // The differences in the unit of the power of two that brings the largest
  // coordinate into [0.5, 1) (exact), where the cross products of points near
  // 1E-300 do not underflow to 0 (every point inside).
  double largest = std::max(std::fabs(px), std::fabs(py));
  for (std::ptrdiff_t i = 1; i <= m; ++i) largest = std::max({largest, std::fabs(xs[i]), std::fabs(ys[i])});
  const double unit = unitscalefor(largest);
  for (std::ptrdiff_t i = 1; i <= m; ++i) {
    const std::ptrdiff_t k = i == m ? 1 : i + 1;
    if (((xs[k] - px) * unit) * ((ys[i] - py) * unit) - ((xs[i] - px) * unit) * ((ys[k] - py) * unit) > 0.0)
      return false;
  }
  return true;
}

std::int32_t distinctpoints(const TarrayD& x, const TarrayD& y, std::int32_t n, std::int32_t enough) {
  std::vector<std::int32_t> found;  // the first point of each distinct one
  for (std::int32_t i = 1; i <= n && static_cast<std::int32_t>(found.size()) < enough; ++i) {
    bool seen = false;
    for (std::int32_t j : found) seen = seen || (x[j] == x[i] && y[j] == y[i]);
    if (!seen) found.push_back(i);
  }
  return static_cast<std::int32_t>(found.size());
}

void convexhull(const TarrayD& x, const TarrayD& y, TarrayD& hx, TarrayD& hy, double tolerance) {
  const std::ptrdiff_t count = x.length() - 1;
  TarrayD ux(count + 1), uy(count + 1);
  // With a tolerance (coordinates read from a sheet) a point equal within
  // rounding of an earlier one is that point again: the walk would step from
  // it to its twin, with no point strictly to the right of that step.
  const auto same = [tolerance](double a, double b) { return tolerance > 0 ? rangewithinrounding(a, b) : a == b; };
  std::ptrdiff_t k = 0;
  for (std::ptrdiff_t j = 1; j <= count; ++j) {
    if (ismissing(x[j]) || ismissing(y[j])) continue;
    bool repeated = false;
    for (std::ptrdiff_t l = 1; l <= k && !repeated; ++l) repeated = same(ux[l], x[j]) && same(uy[l], y[j]);
    if (repeated) continue;
    ++k;
    ux[k] = x[j];
    uy[k] = y[j];
  }
  TarrayI vertex(k + 2);  // the start and at most k steps
  std::ptrdiff_t v = 0;
  if (k > 0) {
    std::ptrdiff_t start = 1, top = 1;
    for (std::ptrdiff_t j = 2; j <= k; ++j) {
      if (uy[j] < uy[start]) start = j;
      if (uy[j] > uy[top]) top = j;
    }
    vertex[++v] = static_cast<std::int32_t>(start);
    // The cross products are taken in the unit of the power of two that
    // brings the largest coordinate into [0.5, 1) (exact), where those of
    // points near 1E-300 do not underflow to 0 nor those near 1E200
    // overflow, and where the tolerance is set.
    double largest = 0.0;
    for (std::ptrdiff_t j = 1; j <= k; ++j) largest = std::max({largest, std::fabs(ux[j]), std::fabs(uy[j])});
    const double unit = unitscalefor(largest);
    const double bound = tolerance > 0 ? -tolerance * ((uy[top] - uy[start]) * unit) : 0.0;
    // From p, the first q in order with no point strictly to the right of p -> q.
    auto next = [&](std::ptrdiff_t p) -> std::ptrdiff_t {
      for (std::ptrdiff_t q = 1; q <= k; ++q) {
        if (q == p) continue;
        const double qx = (ux[q] - ux[p]) * unit, qy = (uy[q] - uy[p]) * unit;
        bool accepted = true;
        for (std::ptrdiff_t r = 1; r <= k && accepted; ++r)
          accepted = qx * ((uy[r] - uy[p]) * unit) - qy * ((ux[r] - ux[p]) * unit) >= bound;
        if (accepted) return q;
      }
      return 0;
    };
    std::ptrdiff_t p = start;
    for (std::ptrdiff_t step = 1; step <= k; ++step) {
      const std::ptrdiff_t q = next(p);
      if (q == 0 || q == start) break;
      vertex[++v] = static_cast<std::int32_t>(q);
      p = q;
    }
  }
  hx.setlength(v + 1);
  hy.setlength(v + 1);
  for (std::ptrdiff_t i = 1; i <= v; ++i) {
    hx[i] = ux[vertex[i]];
    hy[i] = uy[vertex[i]];
  }
}

}  // namespace vemra
