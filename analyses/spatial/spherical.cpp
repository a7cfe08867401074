/*
 * Turns pairs of angles into lines on the sphere, flattens them onto a net and back, and sums them
 * up statistically. sphereline brings each data format to one trend and plunge, from which
 * spheredirection makes the unit vector that sphereproject flattens. The statistics take another
 * path: sphstat reads angles in radians, and the matrix T it returns is what binghamtest works on.
 * No state is kept between calls.
 */
#include "spherical.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <numerics/mathfunctions.h>
#include <numerics/svd.h>

namespace vemra {

namespace {
constexpr double sphereradian = std::numbers::pi / 180;
}  // namespace

// A strike of 30 and a dip of 40 give trend 120 and plunge -50, the upward end of the plane's
// pole, which sphereproject flips to the lower end.
void sphereline(Tsphereformat format, double first, double second, double& trend, double& plunge) {
  trend = format == strikedip ? first + 90 : first;
  plunge = format == trendplunge ? second : second - 90;
}

std::array<double, 3> spheredirection(double trend, double plunge) {
  const double c = plunge * sphereradian, e = trend * sphereradian;
  return {std::cos(c) * std::sin(e), std::cos(c) * std::cos(e), -std::sin(c)};
}

Tspheremean sphstat(const TarrayD& colatitude, const TarrayD& azimuth, std::int32_t n) {
  Tspheremean m;
  double sx = 0, sy = 0, sz = 0;
  for (std::int32_t i = 1; i <= n; ++i) {
    const double x = std::sin(colatitude[i]) * std::cos(azimuth[i]);
    const double y = std::sin(colatitude[i]) * std::sin(azimuth[i]);
    const double z = std::cos(colatitude[i]);
    sx += x;
    sy += y;
    sz += z;
    const double products[6] = {x * x, x * y, x * z, y * y, y * z, z * z};
    for (int k = 0; k < 6; ++k) m.T[static_cast<std::size_t>(k)] += products[k];
  }
  for (double& t : m.T) t /= n;
  const double R = std::sqrt(sx * sx + sy * sy + sz * sz);
  if (R < 1e-8) return m;
  const double xbar = sx / R, ybar = sy / R, zbar = sz / R;
  // Near either pole the azimuth has no meaning and sin(colatitude) below would be a divisor close
  // to 0, so the azimuth stays 0; T is already filled.
  if (zbar > 0.99999999) return m;
  if (zbar < -0.99999999) {
    m.colatitude = std::numbers::pi;
    return m;
  }
  m.colatitude = std::acos(zbar);
  // Rounding can take the quotient just beyond 1 in magnitude.
  m.azimuth = std::acos(std::clamp(xbar / std::sin(m.colatitude), -1.0, 1.0));
  // acos covers only 0 to pi, so the sign of ybar picks the half: with xbar 0 and ybar negative,
  // 90 degrees becomes 270.
  if (ybar < 0) m.azimuth = 2 * std::numbers::pi - m.azimuth;
  return m;
}

void sphereproject(const std::array<double, 3>& d, int projection, double& x, double& y) {
  double dx = d[0], dy = d[1], z = -d[2];
  if (z < 0) {
    dx = -dx;
    dy = -dy;
    z = -z;
  }
  const double b = projection == equalarea ? 1 / std::sqrt(z + 1) : 1 / (z + 1);
  x = b * dx;
  y = b * dy;
}

std::array<double, 3> spherebproject(double x, double y, int projection) {
  const double a = x * x + y * y;
  double z = 0, b = 0;
  if (projection == equalangle) {
    z = (1 - a) / (1 + a);
    b = z + 1;
  } else {
    z = 1 - a;
    b = std::sqrt(std::fabs(2 - a));
  }
  return {b * x, b * y, -z};
}

Tbingham binghamtest(const std::array<double, 6>& T, std::int32_t n) {
  TarrayDD a(4, 4), v(4, 4);
  const int at[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a[i + 1][j + 1] = T[static_cast<std::size_t>(at[i][j])];
  TarrayD w(4);
  std::int32_t err = 0;
  svd(a, 3, 3, w, v, err);
  Tbingham b;
  const double N = n;
  // Eigenvalues of 1/3 each, as for evenly spread axes, give S = 0; axes all along one line have
  // 1, 0, 0 and give S = 5 n.
  b.S = 7.5 * N * (w[1] * w[1] + w[2] * w[2] + w[3] * w[3] - 1.0 / 3);
  b.starred = b.S <= 30;
  b.Sstar = b.S * (1 - (1 / N) * (0.7380952380952381 - 0.13945578231292516 * b.S + 0.003779289493575208 * b.S * b.S));
  b.p = gammq(2.5, (n > 50 || !b.starred ? b.S : b.Sstar) / 2);
  return b;
}

}  // namespace vemra
