/*
 * Fits a smooth plane mapping that carries source landmarks onto targets, and evaluates it. The
 * fit centres and scales the sources, refuses degenerate layouts, solves one bordered linear
 * system for both target coordinates and stores the coefficients with the origin and unit used.
 * The evaluating methods only read that state and must bring each point into the same unit before
 * applying the coefficients, so they need a successful fit first.
 */
#include "thinplatespline.h"

#include <cmath>

#include "linsolve.h"
#include "numfailures.h"
#include "roundingzero.h"
#include "series.h"

namespace vemra {

namespace {

// True when the centred configuration (x[i], y[i]), i = 1..n, lies on one
// line: the smaller eigenvalue of its scatter matrix, det / (larger one), is
// within rounding of the larger one (points on a line leave a rounding
// residue there, not 0).
bool tpsonaline(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  double sxx = 0, syy = 0, sxy = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    sxx += x[i] * x[i];
    syy += y[i] * y[i];
    sxy += x[i] * y[i];
  }
  // The larger eigenvalue of the 2 x 2 scatter matrix, from its trace and determinant. Comparing
  // det / larger with larger is the same as comparing det with larger², which avoids a division by
  // zero when all points coincide. For (-1,-1), (0,0), (1,1) all three sums are 2, larger is 4 and
  // det is 0: a line.
  const double larger = (sxx + syy + std::hypot(sxx - syy, 2 * sxy)) / 2;
  return zerowithinrounding(sxx * syy - sxy * sxy, larger * larger);
}

}  // namespace

double tpskernel(double dx, double dy) {
  const double r = std::sqrt(dx * dx + dy * dy);
  // At r = 0 the logarithm is minus infinity and the product would be NaN, so the limit 0 is
  // returned directly.
  return r > 0 ? r * r * std::log(r) : 0;
}

void Tthinplatespline::map(double x, double y, double& fx, double& fy) const {
  const double px = (x - origin[0]) * unit, py = (y - origin[1]) * unit;
  fx = c[0] + A[0][0] * px + A[0][1] * py;
  fy = c[1] + A[1][0] * px + A[1][1] * py;
  for (std::int32_t i = 1; i <= n; ++i) {
    // The origin cancels in a difference of two points, so only the unit is applied here.
    const double u = tpskernel((x - sx[i]) * unit, (y - sy[i]) * unit);
    fx += wx[i] * u;
    fy += wy[i] * u;
  }
}

void Tthinplatespline::affinemap(double x, double y, double& fx, double& fy) const {
  const double px = (x - origin[0]) * unit, py = (y - origin[1]) * unit;
  // Scaling by unit adds ln(unit) |P' - P'_i|² to each kernel term. Since the weights sum to 0,
  // also when multiplied by the landmark coordinates, only a constant survives the summation, and
  // affineshift holds it.
  fx = c[0] + A[0][0] * px + A[0][1] * py + affineshift[0];
  fy = c[1] + A[1][0] * px + A[1][1] * py + affineshift[1];
}

void Tthinplatespline::jacobian(double x, double y, double J[2][2]) const {
  J[0][0] = A[0][0];
  J[0][1] = A[0][1];
  J[1][0] = A[1][0];
  J[1][1] = A[1][1];
  for (std::int32_t i = 1; i <= n; ++i) {
    const double dx = (x - sx[i]) * unit, dy = (y - sy[i]) * unit;
    const double r2 = dx * dx + dy * dy;
    // A landmark's own term has gradient 0 in the limit; skipping it keeps log(0) out of the sum.
    if (r2 == 0) continue;
    const double e = std::log(r2) + 1;
    J[0][0] += wx[i] * dx * e;
    J[0][1] += wx[i] * dy * e;
    J[1][0] += wy[i] * dx * e;
    J[1][1] += wy[i] * dy * e;
  }
  for (std::int32_t r = 0; r < 2; ++r)
    for (std::int32_t k = 0; k < 2; ++k) J[r][k] *= unit;
}

double Tthinplatespline::expansion(double x, double y) const {
  double J[2][2];
  jacobian(x, y, J);
  return std::fabs(J[0][0] * J[1][1] - J[1][0] * J[0][1]);
}

bool fitthinplatespline(Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
                        const TarrayD& ty, std::int32_t n, bool energy) {
  s.err = 0;
  double ox = 0, oy = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    ox += sx[i];
    oy += sy[i];
  }
  if (n > 0) {
    ox /= n;
    oy /= n;
  }
  double largest = 0;
  for (std::int32_t i = 1; i <= n; ++i) largest = std::fmax(largest, std::fmax(std::fabs(sx[i] - ox), std::fabs(sy[i] - oy)));
  const double unit = unitscalefor(largest);
  TarrayD px(n + 1), py(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    px[i] = (sx[i] - ox) * unit;
    py[i] = (sy[i] - oy) * unit;
  }
  if (n < 3 || tpsonaline(px, py, n)) {
    s.err = tpscollinear;
    return false;
  }
  const std::int32_t m = n + 3;
  TarrayDD L(m + 1, m + 1), b(m + 1, 3);
  // Rows n + 1 to n + 3 of b stay zero: they demand that the weights sum to 0, alone and
  // multiplied by x' and by y', so the kernel part contains no affine part.
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) L[i][j] = tpskernel(px[i] - px[j], py[i] - py[j]);
    L[n + 1][i] = L[i][n + 1] = 1;
    L[n + 2][i] = L[i][n + 2] = px[i];
    L[n + 3][i] = L[i][n + 3] = py[i];
    b[i][1] = tx[i];
    b[i][2] = ty[i];
  }
  gaussinvert(L, m, b, 2, s.err);
  // After success L holds the inverse and b the solution. On failure only s.err has been changed.
  if (s.err != 0) return false;
  s.n = n;
  s.origin[0] = ox;
  s.origin[1] = oy;
  s.unit = unit;
  s.sx = TarrayD(n + 1);
  s.sy = TarrayD(n + 1);
  s.wx = TarrayD(n + 1);
  s.wy = TarrayD(n + 1);
  const double lnunit = std::log(unit);
  s.affineshift[0] = s.affineshift[1] = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    s.sx[i] = sx[i];
    s.sy[i] = sy[i];
    s.wx[i] = b[i][1];
    s.wy[i] = b[i][2];
    const double r2 = px[i] * px[i] + py[i] * py[i];
    s.affineshift[0] += lnunit * s.wx[i] * r2;
    s.affineshift[1] += lnunit * s.wy[i] * r2;
  }
  s.c[0] = b[n + 1][1];
  s.c[1] = b[n + 1][2];
  s.A[0][0] = b[n + 2][1];
  s.A[0][1] = b[n + 3][1];
  s.A[1][0] = b[n + 2][2];
  s.A[1][1] = b[n + 3][2];
  if (energy) {
    // The block scales with the unit squared: Be(P) = Be(P') unit².
    s.Be = TarrayDD(n + 1, n + 1);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) s.Be[i][j] = L[i][j] * unit * unit;
  }
  return true;
}

QString tpsfailuretext(std::int32_t err) {
  return err == tpscollinear ? QStringLiteral("A thin-plate spline needs at least three landmarks not on a line")
                             : gaussfailuretext(err);
}

}  // namespace vemra
