#include "spiral.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <numerics/amoeba.h>
#include <numerics/dataunit.h>
#include <numerics/linefit.h>
#include <numerics/roundingzero.h>
#include <numerics/series.h>

namespace vemra {

namespace {

// Unwraps theta[1..n] in place along the sequence.
void spiralunwrap(TarrayD& theta, std::int32_t n) {
  constexpr double pi = std::numbers::pi;
  for (std::int32_t i = 2; i <= n; ++i) {
    while (theta[i] - theta[i - 1] < -pi) theta[i] += 2 * pi;
    while (theta[i] - theta[i - 1] > pi) theta[i] -= 2 * pi;
  }
}

double spiralextent(const TarrayD& v, std::int32_t n) {
  double lo = v[1], hi = v[1];
  for (std::int32_t i = 2; i <= n; ++i) {
    lo = std::min(lo, v[i]);
    hi = std::max(hi, v[i]);
  }
  return hi - lo;
}

}  // namespace

void spiralangles(const TarrayD& x, const TarrayD& y, std::int32_t n, double cx, double cy, TarrayD& theta) {
  for (std::int32_t i = 1; i <= n; ++i) theta[i] = std::atan2(y[i] - cy, x[i] - cx);
  spiralunwrap(theta, n);
}

double spiralcriterion(const TarrayD& x, const TarrayD& y, std::int32_t n, Tspiraltype type, double cx, double cy,
                       double& a, double& b) {
  constexpr double infinite = std::numeric_limits<double>::infinity();
  TarrayD theta(n + 1), r(n + 1), v(n + 1), sig(n + 1);
  spiralangles(x, y, n, cx, cy, theta);
  for (std::int32_t i = 1; i <= n; ++i) {
    r[i] = std::hypot(x[i] - cx, y[i] - cy);
    if (r[i] == 0) return infinite;
    v[i] = type == Tspiraltype::logarithmic ? std::log(r[i]) : r[i];
  }
  double alpha, siga, sigb, chi2, q;
  bool err;
  linefit(theta, v, n, sig, 0, alpha, b, siga, sigb, chi2, q, false, err);
  if (err) return infinite;
  a = type == Tspiraltype::logarithmic ? std::exp(alpha) : alpha;
  double sse = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double fit = type == Tspiraltype::logarithmic ? a * std::exp(b * theta[i]) : a + b * theta[i];
    sse += (r[i] - fit) * (r[i] - fit);
  }
  return std::sqrt(sse / n);
}

void spiralstart(const TarrayD& x, const TarrayD& y, std::int32_t n, double& cx, double& cy) {
  constexpr double halfpi = std::numbers::pi / 2;
  TarrayD s(n), phi(n);
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const double dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
    s[i] = std::sqrt(dx * dx + dy * dy);
    phi[i] = std::atan2(dy, dx);
  }
  spiralunwrap(phi, n - 1);
  cx = 0;
  cy = 0;
  for (std::int32_t i = 1; i <= n - 2; ++i) {
    const double rho = s[i] * std::tan(halfpi - (phi[i + 1] - phi[i]));
    cx += x[i] + rho * std::cos(phi[i] + halfpi);
    cy += y[i] + rho * std::sin(phi[i] + halfpi);
  }
  cx /= n - 2;
  cy /= n - 2;
  // Nearly straight runs give huge radii: a start beyond 1,000,000 in the
  // unit where the points' largest magnitude lies in [0.5, 1), so that the
  // choice is the same in any unit of the data.
  const double limit = 1000000 / unitscalefor(std::max(largestpresent(x, n), largestpresent(y, n)));
  if (std::fabs(cx) > limit || std::fabs(cy) > limit || !std::isfinite(cx) || !std::isfinite(cy)) {
    cx = 0;
    cy = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
      cx += x[i];
      cy += y[i];
    }
    cx /= n;
    cy /= n;
  }
}

namespace {

// The shape at the centre found: a and b refitted there with their rms
// (spiralcriterion); where the radii are equal within rounding
// (Troundingspread), the points lie on a circle about it, a spiral of
// exponent 0 through the first radius with no residual, which the rounding
// of the radii left near 1E-18 and 1E-31.
void spiralshape(const TarrayD& x, const TarrayD& y, std::int32_t n, Tspiraltype type, Tspiralfit& f) {
  f.rms = spiralcriterion(x, y, n, type, f.xc, f.yc, f.a, f.b);
  Troundingspread radii;
  for (std::int32_t i = 1; i <= n; ++i) radii.add(std::hypot(x[i] - f.xc, y[i] - f.yc));
  if (!radii.none()) return;
  f.a = std::hypot(x[1] - f.xc, y[1] - f.yc);
  f.b = 0;
  f.rms = 0;
}

// fitspiral in the unit of x and y.
Tspiralfit fitspiralinunit(const TarrayD& x, const TarrayD& y, std::int32_t n, Tspiraltype type) {
  double cx, cy;
  spiralstart(x, y, n, cx, cy);
  const double stepx = cx != 0 ? cx / 10 : spiralextent(x, n) / 10;
  const double stepy = cy != 0 ? cy / 10 : spiralextent(y, n) / 10;
  TarrayDD p(4, 3);
  p[1][1] = cx;
  p[1][2] = cy;
  p[2][1] = cx + stepx;
  p[2][2] = cy;
  p[3][1] = cx;
  p[3][2] = cy + stepy;
  double a, b;
  auto criterion = [&](const TarrayD& c) { return spiralcriterion(x, y, n, type, c[1], c[2], a, b); };
  TarrayD v(4), vertex(3);
  for (std::int32_t i = 1; i <= 3; ++i) {
    vertex[1] = p[i][1];
    vertex[2] = p[i][2];
    v[i] = criterion(vertex);
  }
  Tspiralfit f;
  f.evaluations = amoeba(p, v, 2, 1e-8, criterion);
  f.xc = p[1][1];
  f.yc = p[1][2];
  spiralshape(x, y, n, type, f);
  TarrayD theta(n + 1);
  spiralangles(x, y, n, f.xc, f.yc, theta);
  f.thmin = f.thmax = theta[1];
  for (std::int32_t i = 2; i <= n; ++i) {
    f.thmin = std::min(f.thmin, theta[i]);
    f.thmax = std::max(f.thmax, theta[i]);
  }
  return f;
}

}  // namespace

Tspiralfit fitspiral(const TarrayD& x, const TarrayD& y, std::int32_t n, Tspiraltype type) {
  const double unit = unitscalefor(std::max(largestpresent(x, n), largestpresent(y, n)));
  Tspiralfit f = fitspiralinunit(scaledpresent(x, n, unit), scaledpresent(y, n, unit), n, type);
  // Lengths back to the data's unit; the logarithmic b is per radian, the
  // Archimedean b a length per radian.
  todataunit(f, unit);
  if (type == Tspiraltype::archimedean) f.b /= unit;
  return f;
}

bool onstraightline(const TarrayD& x, const TarrayD& y, std::int32_t n) {
  // x and y each in their unit (a line stays a line): the sum of squares
  // about the line of points near 1E-298 underflows in the data's unit.
  double a, b, siga, sigb, chi2, q;
  bool err;
  linefit(scaledpresent(x, n, unitscale(x, n)), scaledpresent(y, n, unitscale(y, n)), n, TarrayD(), 0, a, b, siga,
          sigb, chi2, q, false, err);
  return err || chi2 == 0;
}

void spiralcurve(const Tspiralfit& f, Tspiraltype type, bool inwards, TarrayD& cx, TarrayD& cy) {
  double th0 = f.thmin, th1 = f.thmax;
  if (inwards) {
    if (type == Tspiraltype::logarithmic) {
      const double m = 1.5 * (th1 - th0);
      if (f.b > 0)
        th0 -= m;
      else
        th1 += m;
    } else if (f.b > 0) {
      th0 = -f.a / f.b;
    } else if (f.b < 0) {
      th1 = -f.a / f.b;
    }
  }
  cx.setlength(202);
  cy.setlength(202);
  for (std::int32_t k = 0; k <= 200; ++k) {
    const double th = th0 + k * (th1 - th0) / 200;
    const double r = type == Tspiraltype::logarithmic ? f.a * std::exp(f.b * th) : f.a + f.b * th;
    cx[k + 1] = r * std::cos(th) + f.xc;
    cy[k + 1] = r * std::sin(th) + f.yc;
  }
}

}  // namespace vemra
