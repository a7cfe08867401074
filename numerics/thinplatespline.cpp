#include "thinplatespline.h"

#include <cmath>

#include "linsolve.h"

namespace vemra {

double tpskernel(double dx, double dy) {
  const double r = std::sqrt(dx * dx + dy * dy);
  return r > 0 ? r * r * std::log(r) : 0;
}

void Tthinplatespline::map(double x, double y, double& fx, double& fy) const {
  fx = c[0] + A[0][0] * x + A[0][1] * y;
  fy = c[1] + A[1][0] * x + A[1][1] * y;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double u = tpskernel(x - sx[i], y - sy[i]);
    fx += wx[i] * u;
    fy += wy[i] * u;
  }
}

void Tthinplatespline::jacobian(double x, double y, double J[2][2]) const {
  J[0][0] = A[0][0];
  J[0][1] = A[0][1];
  J[1][0] = A[1][0];
  J[1][1] = A[1][1];
  for (std::int32_t i = 1; i <= n; ++i) {
    const double dx = x - sx[i], dy = y - sy[i];
    const double r2 = dx * dx + dy * dy;
    if (r2 == 0) continue;
    const double e = std::log(r2) + 1;
    J[0][0] += wx[i] * dx * e;
    J[0][1] += wx[i] * dy * e;
    J[1][0] += wy[i] * dx * e;
    J[1][1] += wy[i] * dy * e;
  }
}

double Tthinplatespline::expansion(double x, double y) const {
  double J[2][2];
  jacobian(x, y, J);
  return std::fabs(J[0][0] * J[1][1] - J[1][0] * J[0][1]);
}

bool fitthinplatespline(Tthinplatespline& s, const TarrayD& sx, const TarrayD& sy, const TarrayD& tx,
                        const TarrayD& ty, std::int32_t n, bool energy) {
  const std::int32_t m = n + 3;
  TarrayDD L(m + 1, m + 1), b(m + 1, 3);
  for (std::int32_t i = 1; i <= n; ++i) {
    for (std::int32_t j = 1; j <= n; ++j) L[i][j] = tpskernel(sx[i] - sx[j], sy[i] - sy[j]);
    L[n + 1][i] = L[i][n + 1] = 1;
    L[n + 2][i] = L[i][n + 2] = sx[i];
    L[n + 3][i] = L[i][n + 3] = sy[i];
    b[i][1] = tx[i];
    b[i][2] = ty[i];
  }
  s.err = 0;
  gaussinvert(L, m, b, 2, s.err);
  if (s.err != 0) return false;
  s.n = n;
  s.sx = TarrayD(n + 1);
  s.sy = TarrayD(n + 1);
  s.wx = TarrayD(n + 1);
  s.wy = TarrayD(n + 1);
  for (std::int32_t i = 1; i <= n; ++i) {
    s.sx[i] = sx[i];
    s.sy[i] = sy[i];
    s.wx[i] = b[i][1];
    s.wy[i] = b[i][2];
  }
  s.c[0] = b[n + 1][1];
  s.c[1] = b[n + 1][2];
  s.A[0][0] = b[n + 2][1];
  s.A[0][1] = b[n + 3][1];
  s.A[1][0] = b[n + 2][2];
  s.A[1][1] = b[n + 3][2];
  if (energy) {
    s.Be = TarrayDD(n + 1, n + 1);
    for (std::int32_t i = 1; i <= n; ++i)
      for (std::int32_t j = 1; j <= n; ++j) s.Be[i][j] = L[i][j];
  }
  return true;
}

}  // namespace vemra
