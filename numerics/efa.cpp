/*
 * Turns a closed outline into elliptic Fourier coefficients and back. efadiffs gives the edge
 * vectors that efacoeffs takes; efacoeffs sums over the edges to get the constant terms, the
 * perimeter and the harmonics; efanormalize can then rewrite these in place, and efareconstruct
 * evaluates either set as points. The functions keep no state between calls, so the caller carries
 * the arrays from one to the next and must look at err before using the coefficients.
 */
#include "efa.h"

#include <cmath>
#include <numbers>

namespace vemra {

void efadiffs(std::int32_t n, const TarrayD& x, const TarrayD& y, TarrayD& dx, TarrayD& dy, double& mx,
              double& my, double& x1, double& y1) {
  if (n < 1) return;
  double sx = 0, sy = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    // For n = 1 the point follows itself, which gives a zero edge that efacoeffs rejects.
    const std::int32_t next = i < n ? i + 1 : 1;
    dx[i] = x[next] - x[i];
    dy[i] = y[next] - y[i];
    sx += x[i];
    sy += y[i];
  }
  mx = sx / n;
  my = sy / n;
  x1 = x[1];
  y1 = y[1];
}

void efacoeffs(std::int32_t /*specimen*/, std::int32_t n, const TarrayD& dx, const TarrayD& dy,
               std::int32_t nharm, double ox, double oy, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d,
               double& A0, double& C0, double& T, TarrayD& rx, TarrayD& ry, TarrayD& dt, std::int32_t& err) {
  err = 0;
  A0 = 0;
  C0 = 0;
  // The constant terms: the integral of (x(t) - x1) along each edge, whose
  // start lies sx = x[p] - x1 from the first point.
  double tau = 0, sx = 0, sy = 0, ia = 0, ic = 0;
  for (std::int32_t p = 1; p <= n; ++p) {
    dt[p] = std::sqrt(dx[p] * dx[p] + dy[p] * dy[p]);
    // rx and ry divide by this length. On this return A0 and C0 are 0 and T is not set.
    if (dt[p] == 0) {
      err = 1;
      return;
    }
    rx[p] = dx[p] / dt[p];
    ry[p] = dy[p] / dt[p];
    // The edge as a line in t: x(t) - x1 = xi + rx t. On the third edge of the unit square, from
    // (1, 1) to (0, 1), sx = 1, tau = 2 and rx = -1, so xi = 3.
    const double xi = p > 1 ? sx - rx[p] * tau : 0.0;
    const double delta = p > 1 ? sy - ry[p] * tau : 0.0;
    // Half of h is the integral of t over the edge.
    const double h = (tau + dt[p]) * (tau + dt[p]) - tau * tau;
    ia += rx[p] * 0.5 * h + xi * dt[p];
    ic += ry[p] * 0.5 * h + delta * dt[p];
    tau += dt[p];
    sx += dx[p];
    sy += dy[p];
  }
  if (tau > 0) {
    ia = ox + ia / tau;
    ic = oy + ic / tau;
  }
  A0 = ia;
  C0 = ic;
  T = tau;

  for (std::int32_t k = 1; k <= nharm; ++k) {
    const double omega = k * 6.283185 / T;
    double phi = 0, cosprev = 1, sinprev = 0;
    double sa = 0, sb = 0, sc = 0, sd = 0;
    for (std::int32_t p = 1; p <= n; ++p) {
      phi += dt[p] * omega;
      const double cosphi = std::cos(phi), sinphi = std::sin(phi);
      sa += rx[p] * (cosphi - cosprev);
      sb += rx[p] * (sinphi - sinprev);
      sc += ry[p] * (cosphi - cosprev);
      sd += ry[p] * (sinphi - sinprev);
      cosprev = cosphi;
      sinprev = sinphi;
    }
    // This equals 2 pi^2 k^2 / T, the inverse of the factor in the closed formula.
    const double denominator = omega * k * std::numbers::pi;
    a[k] = sa / denominator;
    b[k] = sb / denominator;
    c[k] = sc / denominator;
    d[k] = sd / denominator;
  }
}

void efanormalize(std::int32_t nharm, TarrayD& a, TarrayD& b, TarrayD& c, TarrayD& d, std::int32_t sizeflag,
                  std::int32_t rotflag, std::int32_t startflag, double& scale, double& psi, double& theta,
                  double& A0, double& C0) {
  // The first harmonic's ellipse: the phase of its semi-major axis, the
  // axis's direction and its length.
  double th = 0.5 * std::atan2(2 * (a[1] * b[1] + c[1] * d[1]), a[1] * a[1] + c[1] * c[1] - b[1] * b[1] - d[1] * d[1]);
  const double astar = a[1] * std::cos(th) + b[1] * std::sin(th);
  const double cstar = c[1] * std::cos(th) + d[1] * std::sin(th);
  double ps = std::atan2(cstar, astar);
  double e = std::sqrt(astar * astar + cstar * cstar);
  // The flags are applied after all three values are known, since the axis's angle and length
  // depend on the true phase th.
  if (e == 0 || sizeflag == 0) e = 1;
  if (rotflag == 0) ps = 0;
  if (startflag == 0) th = 0;

  const double cospsi = std::cos(ps), sinpsi = std::sin(ps);
  for (std::int32_t k = 1; k <= nharm; ++k) {
    const double g = a[k] * cospsi + c[k] * sinpsi;
    const double h = b[k] * cospsi + d[k] * sinpsi;
    const double cc = c[k] * cospsi - a[k] * sinpsi;
    const double f = d[k] * cospsi - b[k] * sinpsi;
    const double coskt = std::cos(k * th), sinkt = std::sin(k * th);
    a[k] = (coskt * g + sinkt * h) / e;
    b[k] = (coskt * h - sinkt * g) / e;
    c[k] = (coskt * cc + sinkt * f) / e;
    d[k] = (coskt * f - sinkt * cc) / e;
  }
  scale = e;
  psi = ps;
  theta = th;
  // C0 below still needs the A0 from before the rotation.
  const double oldA0 = A0;
  A0 = (cospsi * oldA0 + sinpsi * C0) / e;
  C0 = (-sinpsi * oldA0 + cospsi * C0) / e;
}

void efareconstruct(std::int32_t nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c, const TarrayD& d,
                    double A0, double C0, std::int32_t m, TarrayD& x, TarrayD& y) {
  for (std::int32_t i = 1; i <= m; ++i) {
    // The last phase is one step short of 2 pi, so the first point is not repeated: m = 4 gives 0,
    // pi/2, pi and 3 pi/2.
    const double t = (i - 1) * 6.283185307179586 / m;
    double sx = 0, sy = 0, kt = 0;
    for (std::int32_t k = 1; k <= nharm; ++k) {
      kt += t;  // k t by repeated addition
      const double coskt = std::cos(kt), sinkt = std::sin(kt);
      sx += a[k] * coskt + b[k] * sinkt;
      sy += c[k] * coskt + d[k] * sinkt;
    }
    x[i] = A0 + sx;
    y[i] = C0 + sy;
  }
}

}  // namespace vemra
